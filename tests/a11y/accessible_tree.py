#!/usr/bin/env python3
"""The main window as a screen reader meets it: the program runs on a private X
server and session bus, and the accessibility bus's own tree of its main
window must hold every control by role and name, the fields linked to their
labels and the characteristic digits described.

Usage: accessible_tree.py PROGRAM. Exits 77 (a skip) only when the
accessibility bus cannot be started here; any other trouble fails."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

# (role, name) of every control the main window must show a screen reader,
# with the description where the name alone does not say enough.
EXPECTED = [
    ("text", "Character name", None),
    # A combo box's name on the bus is its current item; its description
    # says what it is.
    ("combo box", "15", "The tech level of the character's home world"),
    ("radio button", "Male", None),
    ("radio button", "Female", None),
    ("text", "Strength", "Strength not rolled yet"),
    ("text", "Dexterity", "Dexterity not rolled yet"),
    ("text", "Endurance", "Endurance not rolled yet"),
    ("text", "Intelligence", "Intelligence not rolled yet"),
    ("text", "Education", "Education not rolled yet"),
    ("text", "Social Standing", "Social Standing not rolled yet"),
    ("text", "Noble title", None),
    ("push button", "Roll", "Roll a new character's characteristics"),
    ("text", "Age", None),
    ("text", "Office", None),
    ("text", "Rank", None),
    ("text", "Term", None),
    ("radio button", "College", None),
    ("radio button", "Enlistment", None),
    ("push button", "Continue", "Carry out the choice made on this page"),
    ("menu bar", "", None),
]
# Labels and the field each names.
LABELLED = [("Character Name:", "Character name"), ("Noble Title:", "Noble title"), ("Age:", "Age"),
            ("Office:", "Office"), ("Rank:", "Rank"), ("Term:", "Term")]


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIP)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, seconds, probe):
    """Polls probe() until it gives something, for at most `seconds`: the
    program's start-up on a loaded machine, not a measure of anything."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what + " after %d s" % seconds)


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    try:
        out.append((depth, node))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, out)
    except Exception:  # a node that went away while walking
        pass
    return out


def inner(program):
    """Runs inside the private session bus and X server."""
    try:
        import pyatspi
    except ImportError as error:
        fail("python3-pyatspi is missing (scripts/install-deps.sh installs it): %s" % error)
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) \
        if os.path.exists("/usr/libexec/at-spi-bus-launcher") else None
    try:
        desktop = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and desktop is None:
            try:
                desktop = pyatspi.Registry.getDesktop(0)
            except Exception:
                time.sleep(0.2)
        if desktop is None:
            skip("the accessibility bus did not start")

        home = tempfile.mkdtemp(prefix="zelvars-a11y-")
        # A copy of the program beside fresh copies of its resources: a store
        # of its own, so neither a copy already running nor the build's store
        # takes part.
        os.makedirs(home + "/bin")
        shutil.copy2(program, home + "/bin/zelvars")
        resources = os.path.join(os.path.dirname(os.path.dirname(program)), "Resources")
        shutil.copytree(resources, home + "/Resources",
                        ignore=shutil.ignore_patterns("chardata.rsd-*", "*.lock", "*.pending"))
        program = home + "/bin/zelvars"
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_CONFIG_HOME=home + "/config",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            def find_window():
                if app.poll() is not None:
                    fail("the program ended at start (status %d): %s" % (app.returncode, app.stderr.read().decode(errors="replace")))
                for a in range(desktop.childCount):
                    application = desktop.getChildAtIndex(a)
                    if application is None or application.name.lower() != "zelvars":
                        continue
                    for w in range(application.childCount):
                        window = application.getChildAtIndex(w)
                        if window is not None and window.name.endswith("Zelvars") and window.childCount:
                            return window
                return None
            window = wait_for("main window on the accessibility bus", 60, find_window)
            # Its controls come with it; a moment for them all to register.
            nodes = wait_for("controls in the main window", 30,
                             lambda: (lambda n: n if len(n) > 40 else None)(walk(window)))

            print("Accessible tree of '%s':" % window.name)
            seen = []
            for depth, node in nodes:
                role, name = node.getRoleName(), node.name or ""
                description = node.description or ""
                seen.append((role, name, description, node))
                print("  " * depth + "%s '%s'%s" % (role, name, " - " + description if description else ""))

            missing = []
            for role, name, description in EXPECTED:
                matches = [s for s in seen if s[0] == role and s[1] == name]
                if not matches:
                    missing.append("%s '%s'" % (role, name))
                elif description is not None and not any(s[2] == description for s in matches):
                    missing.append("%s '%s' described as '%s' (is '%s')" % (role, name, description, matches[0][2]))
            for label, field in LABELLED:
                fields = [s[3] for s in seen if s[1] == field and s[0] in ("text", "combo box")]
                named_by = set()
                for node in fields:
                    for relation in node.getRelationSet():
                        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                            for t in range(relation.getNTargets()):
                                named_by.add(relation.getTarget(t).name)
                if label not in named_by:
                    missing.append("'%s' labelled by '%s' (labelled by %s)" % (field, label, sorted(named_by)))
            unnamed = [s for s in seen if s[0] in ("push button", "radio button", "check box", "text", "combo box")
                       and not s[1]]
            for role, _, _, _ in unnamed:
                missing.append("a %s without a name" % role)
            if missing:
                fail("not found on the accessibility bus:\n  " + "\n  ".join(missing))
            print("OK: %d controls found by role and name" % len(EXPECTED))
        finally:
            app.terminate()
            try:
                app.wait(10)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
            shutil.rmtree(home, ignore_errors=True)
    finally:
        if launcher:
            launcher.terminate()
            launcher.wait()


def outer(program):
    """Starts a private X server and session bus, and runs inner() in them."""
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            fail(tool + " is missing (scripts/install-deps.sh installs it)")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            fail("Xvfb did not start")
        env = dict(os.environ, DISPLAY=":" + display)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        # The bindings are a Debian package: the system's interpreter has them
        # where another one (a pyenv's) first on the PATH would not.
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        result = subprocess.run(["dbus-run-session", "--", python, os.path.abspath(__file__), "--inner", program],
                                env=env)
        return result.returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        inner(os.path.abspath(sys.argv[2]))
        sys.exit(0)
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
