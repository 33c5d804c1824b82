#!/usr/bin/env python3
"""The include check names each include that runs against the layer order, and only those."""
import subprocess
import sys

checker, root = sys.argv[1], sys.argv[2]
run = subprocess.run([sys.executable, checker, root], capture_output=True, text=True)
expected = {
    f"{root}/core/Upward.cpp:3",
    f"{root}/core/OtherForms.cpp:2",
    f"{root}/core/OtherForms.cpp:3",
    f"{root}/engine/base/Clock.cpp:2",
    f"{root}/engine/render/Walk.cpp:3",
    f"{root}/engine/scene/Scheduled.cpp:2",
    f"{root}/engine/scene/Scheduled.cpp:3",
    f"{root}/screens/common/Base.cpp:2",
}
reported = {":".join(line.split(":")[:2]) for line in run.stdout.splitlines()}
failures = []
if run.returncode != 1:
    failures.append(f"exit code {run.returncode}, expected 1")
if reported != expected:
    failures.append(f"reported {sorted(reported)}, expected {sorted(expected)}")
for failure in failures:
    print(failure)
print(run.stdout, end="")
sys.exit(1 if failures else 0)
