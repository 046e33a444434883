#!/usr/bin/python3
"""Runs the test main's cases (TestMainCases.cpp) each in a child and checks
how each run ends and what it says; then the CTest entries that
VxDiscoverTests.cmake makes of them.
Usage: check_test_main.py <cases executable> <VxDiscoverTests.cmake>"""
import os
import re
import subprocess
import sys
import tempfile

exe, discover = sys.argv[1], sys.argv[2]

# (arguments, exit status, starts of lines the output has, texts it must not have)
CASES = [
    # A test that passes only after another fails alone; the other passes.
    (["--gtest_filter=Order.*"], 1,
     ["[ each in a child ] 2 tests, 1 failed, 0 skipped",
      "[ each in a child ] FAILED Order.NeedsTheFirstOnesState (exit status 1)"],
     ["FAILED Order.SetsState"]),
    # Without the option both run in one process, one after the other.
    (["--gtest_filter=Order.*", "--no-each"], 0, ["[  PASSED  ] 2 tests."], ["each in a child"]),
    # A crash ends its own child only.
    (["--gtest_filter=Crash.*"], 1,
     ["[ each in a child ] 2 tests, 1 failed, 0 skipped",
      "[ each in a child ] FAILED Crash.Aborts (signal 6)",
      "[       OK ] Crash.Passes"], []),
    # Skipped only when every test skipped; a failure is never hidden by a skip.
    (["--gtest_filter=Skip.*"], 0,
     ["[ each in a child ] 2 tests, 0 failed, 2 skipped", "[ each in a child ] every test skipped"], []),
    (["--gtest_filter=SkipAndFail.*"], 1,
     ["[ each in a child ] FAILED SkipAndFail.Fails (exit status 1)"], ["every test skipped"]),
    (["--gtest_filter=SkipAndPass.*"], 0,
     ["[ each in a child ] 2 tests, 0 failed, 1 skipped"], ["every test skipped"]),
    # Disabled tests stay out unless asked for, as in GoogleTest's own runs.
    (["--gtest_filter=Disabled.*"], 0, ["[ each in a child ] 1 tests, 0 failed, 0 skipped"], []),
    (["--gtest_filter=Disabled.*", "--gtest_also_run_disabled_tests"], 1,
     ["[ each in a child ] FAILED Disabled.DISABLED_Fails (exit status 1)"], []),
    # The filter's wildcards and negative patterns select as GoogleTest's do.
    (["--gtest_filter=*Pass*:Order.Sets?tate-Skip*"], 0,
     ["[ each in a child ] 3 tests, 0 failed, 0 skipped", "[ RUN      ] Crash.Passes",
      "[ RUN      ] Disabled.Passes", "[ RUN      ] Order.SetsState"], ["SkipAndPass"]),
    # The child ends as a program: a static destructor's exit status is the test's.
    (["--gtest_filter=Exit.*"], 1, ["[ each in a child ] FAILED Exit.DestructorOfAStaticFails (exit status 3)"], []),
]

failures = []
for args, status, present, absent in CASES:
    each = [] if "--no-each" in args else ["--vx_each_in_child"]
    run = subprocess.run([exe] + each + [a for a in args if a != "--no-each"], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    what = " ".join(args)
    if run.returncode != status:
        failures.append(f"{what}: exit status {run.returncode}, expected {status}")
    for line in present:
        if not any(have.startswith(line) for have in lines):
            failures.append(f"{what}: no line {line!r}")
    for text in absent:
        if text in run.stdout:
            failures.append(f"{what}: says {text!r}")
    if failures and failures[-1].startswith(what):
        failures.append(f"{what}: output was\n{run.stdout}{run.stderr}")

# The entries of the suites: one a suite, a disabled test its own entry marked disabled.
with tempfile.TemporaryDirectory() as tmp:
    ctest_file = os.path.join(tmp, "suites.cmake")
    script = os.path.join(tmp, "discover.cmake")
    with open(script, "w") as f:
        f.write(f'include([==[{discover}]==])\n'
                f'vx_discover_suites([==[{exe}]==] cases [==[{tmp}]==] [==[{ctest_file}]==] LABELS x)\n')
    subprocess.run(["cmake", "-P", script], check=True)
    text = open(ctest_file).read()
names = re.findall(r"^add_test\(\[=\[([^]]+)\]=\]", text, re.M)
expected = ["cases.Order", "cases.Crash", "cases.Skip", "cases.SkipAndFail", "cases.SkipAndPass",
            "cases.Disabled.DISABLED_Fails", "cases.Disabled", "cases.Exit"]
if sorted(names) != sorted(expected):
    failures.append(f"entries {names}, expected {expected}")
if "--vx_each_in_child [==[--gtest_filter=SkipAndFail.*]==]" not in text:
    failures.append("the entry of SkipAndFail does not run its suite each in a child")
if not re.search(r"set_tests_properties\(\[=\[cases\.Disabled\.DISABLED_Fails\]=\] PROPERTIES DISABLED TRUE\)", text):
    failures.append("the disabled test is not an entry marked disabled")
# An entry's cost is its number of tests (a disabled one not counted).
for suite, cost in [("Order", 2), ("Disabled", 1), ("Exit", 1)]:
    if not re.search(r"set_tests_properties\(\[=\[cases\." + suite + r"\]=\] PROPERTIES .* COST " + str(cost) + " ", text):
        failures.append(f"the entry of {suite} has not the cost {cost}")
if text.count("[=[LABELS]=] [=[x]=]") != len(expected) - 1:
    failures.append("the properties given are not on every suite's entry")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
