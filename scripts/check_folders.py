#!/usr/bin/env python3
"""Checks how the source folders include each other: check_folders.py SOURCE_DIR

Each top-level folder (a `qt/` subfolder counts as a folder of its own) may
include only the folders LAYERS gives it, the Qt-free folders include no Qt
header and no Qt folder, and the folders' include graph has no cycle. A
program's `main.cpp` belongs to the program, not to its folder: it may include
any folder and is included by none. Tests, benchmarks, the fuzzer and the tools
are not checked. Prints one line per offending include, naming the file, and
exits 1 when there is any; run by `make test`."""
import pathlib
import re
import sys

# Folder -> the folders its files may include, lowest layer first. A new
# dependency between folders is a change of this table.
LAYERS = {
    # Qt-free
    "core": [],
    "store": ["core"],
    "rules": ["core", "store"],
    "charfile": ["core", "store", "rules"],
    "print": ["core", "store", "rules", "charfile"],
    "wizard": ["core", "store", "rules", "charfile"],
    "share": ["core", "store", "rules", "charfile", "print"],
    "odds": ["core", "store", "rules", "charfile", "wizard"],
    "batch": ["core", "store", "rules", "charfile", "print", "wizard", "share"],
    # Qt
    "ui": ["core", "store"],
    "dialogs": ["core", "store", "rules", "ui"],
    "print/qt": ["core", "store", "rules", "charfile", "print", "ui"],
    "wizard/qt": ["core", "store", "rules", "charfile", "wizard", "odds", "ui", "dialogs"],
    "report": ["core", "store", "batch"],
    "app": ["core", "store", "rules", "charfile", "print", "wizard", "share",
            "ui", "dialogs", "print/qt", "wizard/qt"],
}

QT_FREE = {"core", "store", "rules", "charfile", "print", "wizard", "share", "odds", "batch"}

# Top-level folders that are not part of the program's layers.
NOT_CHECKED = {"tests", "bench", "fuzz", "tools", "scripts", "resources", "docs"}

# A program's entry file: main.cpp, or NAME_main.cpp for a folder's second
# program, at the top, beside every folder.
PROGRAM_FILE = "main.cpp"

# Includes named for each pair of folders on a loop; the rest are counted.
LOOP_LINES_SHOWN = 3

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cpp.in")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]")


def folder_of(path):
    """The folder a path inside the source tree belongs to: its first part, or
    its first two when the second is `qt` and that is a folder of its own."""
    parts = path.split("/")
    if len(parts) > 2 and parts[1] == "qt" and f"{parts[0]}/qt" in LAYERS:
        return f"{parts[0]}/qt"
    return parts[0]


def is_program(relative):
    parts = relative.split("/")
    return len(parts) == 2 and (parts[1] == PROGRAM_FILE or parts[1].endswith("_" + PROGRAM_FILE))


def source_files(root):
    """Every checked source file as a path relative to `root`, sorted."""
    files = []
    for top in sorted(p for p in root.iterdir() if p.is_dir()):
        name = top.name
        # Build folders (any name: BUILD=... in the Makefile) hold generated sources.
        if name.startswith(".") or name in NOT_CHECKED or (top / "CMakeCache.txt").exists():
            continue
        for path in sorted(top.rglob("*")):
            if path.is_file() and path.name.endswith(SOURCE_SUFFIXES):
                files.append(path.relative_to(root).as_posix())
    return files


def includes(root, relative):
    """(line number, '<' or '"', included path) for each include of a file."""
    text = (root / relative).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def strongly_connected(graph):
    """The groups of nodes of `graph` (node -> set of nodes) that reach each
    other, each of two or more nodes (Tarjan's algorithm)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def check(root):
    """The problems of the tree at `root`, one line each; empty when it is sound."""
    root = pathlib.Path(root)
    problems = []
    for group in strongly_connected({f: set(may) for f, may in LAYERS.items()}):
        problems.append(f"check_folders.py: LAYERS has a cycle: {' -> '.join(group)}")

    known = set(LAYERS) | NOT_CHECKED
    edges = {}  # (from folder, to folder) -> ["file:line: include", ...]
    for relative in source_files(root):
        folder = folder_of(relative)
        program = is_program(relative)
        if folder not in LAYERS:
            problems.append(f"{relative}: folder {folder}/ is not in the LAYERS table of check_folders.py")
            continue
        for number, kind, included in includes(root, relative):
            where = f"{relative}:{number}: includes {kind}{included}{'>' if kind == '<' else kind}"
            if kind == "<":
                if folder in QT_FREE and not program and QT_HEADER.match(included):
                    problems.append(f"{where}: a Qt header in the Qt-free folder {folder}/")
                continue
            if "/" not in included or included.split("/")[0] not in known:
                continue
            target = folder_of(included)
            if is_program(included):
                problems.append(f"{where}: a program's {PROGRAM_FILE} is included by no file")
                continue
            if program or target == folder:
                continue
            edges.setdefault((folder, target), []).append(where)
            if folder in QT_FREE and target not in QT_FREE:
                problems.append(f"{where}: the Qt-free folder {folder}/ includes the Qt folder {target}/")
            elif target not in LAYERS.get(folder, []):
                allowed = ", ".join(LAYERS[folder]) or "nothing"
                problems.append(f"{where}: {folder}/ may include only {allowed}")

    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
    for group in strongly_connected(graph):
        problems.append(f"folders include each other in a loop: {', '.join(group)}")
        for source, target in sorted(edges):
            if source in group and target in group:
                lines = edges[(source, target)]
                problems.extend(f"  {line}" for line in lines[:LOOP_LINES_SHOWN])
                if len(lines) > LOOP_LINES_SHOWN:
                    problems.append(f"  ... and {len(lines) - LOOP_LINES_SHOWN} more from {source}/ to {target}/")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = check(argv[1])
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
