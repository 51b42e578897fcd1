#!/usr/bin/env python3
"""The two checks of the house fail on a stale page and on an include its target does
not link, and say what they found.

Usage: tests/docs/checkers_test.py <build>/link-graph.json
"""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GRAPH = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None


def run(*arguments):
    return subprocess.run(arguments, capture_output=True, text=True)


class ArchitectureCheck(unittest.TestCase):
    def check(self, page_text):
        with tempfile.TemporaryDirectory() as folder:
            page = Path(folder) / "architecture.md"
            page.write_text(page_text, encoding="utf-8")
            return run(str(ROOT / "docs" / "check-architecture"), str(page))

    def test_the_page_as_it_stands_passes(self):
        result = run(str(ROOT / "docs" / "check-architecture"))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_function_placed_in_the_wrong_file_fails(self):
        result = self.check("The wait is `WaitSlp` (`platform/Clock.cpp`).\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("`WaitSlp` is not in `platform/Clock.cpp`", result.stdout)

    def test_a_file_that_moved_away_fails(self):
        result = self.check("Connect is in `link/ConnectionControl.cpp`.\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("`link/ConnectionControl.cpp` does not exist", result.stdout)

    def test_a_name_no_source_holds_fails(self):
        # Put together here so that this file, a source too, does not hold the name.
        retired = "quorvane_" + "form"
        result = self.check(f"The window is built by `{retired}`.\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"`{retired}` occurs in no source", result.stdout)


class IncludeCheck(unittest.TestCase):
    def check(self, graph):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "link-graph.json"
            path.write_text(json.dumps(graph), encoding="utf-8")
            return run(str(ROOT / "docs" / "check-includes"), str(path))

    def test_the_build_as_it_stands_passes(self):
        result = run(str(ROOT / "docs" / "check-includes"), str(GRAPH))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_an_include_of_a_folder_the_target_does_not_link_fails(self):
        graph = json.loads(GRAPH.read_text(encoding="utf-8"))
        graph["quorvane_link"]["links"].remove("quorvane_platform")
        result = self.check(graph)
        self.assertEqual(result.returncode, 1)
        self.assertIn("includes platform/ but quorvane_link does not link quorvane_platform",
                      result.stdout)


if __name__ == "__main__":
    unittest.main()
