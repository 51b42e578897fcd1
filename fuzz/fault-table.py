#!/usr/bin/env python3
"""Prints the fault tests of a ctest JUnit file as Markdown tables, one for each
thing done to the program. Exits non-zero when the file holds no test.
    fuzz/fault-table.py <junit file>"""
import re
import sys
import xml.etree.ElementTree as ET

# What each fault suite does to the program.
GROUPS = [
    ("The line hangs up, or another program holds the port",
     ["ConnectHangUpFault", "ConnectDrainHangUpFault", "WriteHangUpFault", "HeldPortFault"]),
    ("The unit stays silent or answers with garbage",
     ["SilentUnitFault", "GarbageFault", "LongLineFault"]),
    ("The operator closes the window inside a running handler",
     ["DialogCloseFault", "DrainCloseFault", "WaitCloseFault"]),
    ("The operator clicks inside a running handler",
     ["ConnectInConnectFault", "DisconnectInConnectFault", "ClickInSetFault"]),
]
OTHER = "Other faults"


def outcome(case):
    if case.find("failure") is not None or case.get("status") == "fail":
        return "FAIL"
    if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
        return "skipped"
    return "pass"


def shown_name(case):
    """The test's name without the parameter dump that ctest's discovery appends."""
    return case.get("name").split("  # GetParam()")[0]


def group(name):
    suite = re.search(r"(\w+Fault)\.", name)
    for heading, suites in GROUPS:
        if suite and suite.group(1) in suites:
            return heading
    return OTHER


def main(path):
    try:
        cases = list(ET.parse(path).getroot().iter("testcase"))
    except (OSError, ET.ParseError):
        cases = []
    if not cases:
        sys.exit(f'no test whose name holds "Fault" ran (results: {path})')
    grouped = {}
    counts = {}
    for case in cases:
        grouped.setdefault(group(case.get("name")), []).append(case)
        counts[outcome(case)] = counts.get(outcome(case), 0) + 1
    print(f"{len(cases)} fault tests: "
          + ", ".join(f"{n} {o}" for o, n in sorted(counts.items())) + ".")
    for heading in [g for g, _ in GROUPS] + [OTHER]:
        if heading in grouped:
            print(f"\n### {heading}\n\n| Test | Result |\n|---|---|")
            for case in sorted(grouped[heading], key=shown_name):
                print(f"| {shown_name(case)} | {outcome(case)} |")


if __name__ == "__main__":
    main(sys.argv[1])
