#!/usr/bin/env python3
"""The folder check on small planted trees: each bad include is caught and
named, and a sound tree passes."""
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_folders  # noqa: E402

# A sound tree: a few files in layers, a program's main including from the top.
SOUND = {
    "core/ports.hpp": "#include <string>\n",
    "store/dice.cpp": '#include "store/dice.hpp"\n#include "core/ports.hpp"\n',
    "store/dice.hpp": "#pragma once\n",
    "wizard/wizard.cpp": '#include "charfile/file_dates.hpp"\n#include "rules/terms.hpp"\n',
    "ui/placement.cpp": "#include <QWidget>\n",
    "report/html_report.hpp": '#include "batch/run_figures.hpp"\n',
    "batch/main.cpp": '#include <QApplication>\n#include "report/html_report.hpp"\n',
    "tests/core/anything_test.cpp": '#include <QWidget>\n#include "app/app.hpp"\n',
    # A build folder of any name, with its generated sources.
    "out/CMakeCache.txt": "",
    "out/generated/store_schema.cpp": "#include <QString>\n",
}


class CheckFolders(unittest.TestCase):
    def problems(self, extra):
        with tempfile.TemporaryDirectory() as root:
            for name, text in {**SOUND, **extra}.items():
                path = pathlib.Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            return check_folders.check(root)

    def test_a_sound_tree_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_each_bad_include_is_named(self):
        cases = [
            # (planted file, its text, words the report must hold)
            ("charfile/open_character.cpp", '#include "wizard/reset_character.hpp"\n',
             ["charfile/open_character.cpp:1", "wizard/reset_character.hpp", "may include only"]),
            ("store/plain.cpp", "#include <QString>\n",
             ["store/plain.cpp:1", "Qt header", "store/"]),
            ("rules/x.cpp", "  #  include <QtWidgets/QWidget>\n",
             ["rules/x.cpp:1", "Qt header"]),
            ("print/form.cpp", '#include "print/qt/form_painter.hpp"\n',
             ["print/form.cpp:1", "Qt folder print/qt/"]),
            ("core/utf8.hpp", '#include "store/dice.hpp"\n',
             ["core/utf8.hpp:1", "may include only nothing"]),
            ("batch/batch_run.cpp", '#include "report/html_report.hpp"\n',
             ["batch/batch_run.cpp:1", "Qt folder report/"]),
            ("app/app.cpp", '#include "batch/main.cpp"\n',
             ["app/app.cpp:1", "included by no file"]),
            ("gadgets/thing.cpp", "",
             ["gadgets/", "not in the LAYERS table"]),
        ]
        for name, text, words in cases:
            with self.subTest(name=name):
                report = "\n".join(self.problems({name: text}))
                for word in words:
                    self.assertIn(word, report)

    def test_a_loop_names_every_include_on_it(self):
        # Both includes are outside the table too; the loop is reported besides.
        report = self.problems({
            "dialogs/skill_browser.cpp": '#include "app/menu_bar.hpp"\n',
            "app/app.cpp": '#include "dialogs/skill_browser.hpp"\n',
        })
        self.assertIn("folders include each other in a loop: app, dialogs", report)
        self.assertIn('  dialogs/skill_browser.cpp:1: includes "app/menu_bar.hpp"', report)
        self.assertIn('  app/app.cpp:1: includes "dialogs/skill_browser.hpp"', report)

    def test_a_cycle_in_the_table_itself_is_caught(self):
        saved = check_folders.LAYERS["core"]
        check_folders.LAYERS["core"] = ["store"]
        try:
            self.assertIn("LAYERS has a cycle: core -> store", "\n".join(self.problems({})))
        finally:
            check_folders.LAYERS["core"] = saved


if __name__ == "__main__":
    unittest.main()
