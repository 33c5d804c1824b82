#!/usr/bin/env python3
"""./play and scripts/bootstrap stay out of the way when there is nothing to do.

    play_test.py SOURCE_DIR BUILD_DIR

./play runs against BUILD_DIR, which the tests have just built, so nothing needs building: its standard
error must stay empty. bootstrap runs on a PATH without Debian's package tools: with everything there it
succeeds silently, with a tool missing it names it and fails without trying to install anything.
"""
import os
import pathlib
import subprocess
import sys
import tempfile

source, build = pathlib.Path(sys.argv[1]), sys.argv[2]
failures = []


def run(command, env, **kw):
    return subprocess.run(command, capture_output=True, text=True, env=env, timeout=120, **kw)


env = dict(os.environ, MYSTERY_BUILD_DIR=build)
for args in (["--version"], ["--help"]):
    result = run([str(source / "play"), *args], env)
    if result.returncode != 0:
        failures.append(f"./play {args[0]} exited {result.returncode}")
    if result.stderr:
        failures.append(f"./play {args[0]} printed on standard error:\n{result.stderr}")
    if not result.stdout:
        failures.append(f"./play {args[0]} printed nothing")
    # The help names the program as the player called it, not the binary ./play runs.
    if args[0] == "--help" and not result.stdout.startswith(f"usage: {source / 'play'} [options]"):
        failures.append(f"./play --help does not name ./play:\n{result.stdout[:200]}")

PACKAGE_TOOLS = {"dpkg", "dpkg-query", "apt", "apt-get", "sudo"}


def fake_path(directory, leave_out):
    """A folder of links to every command on PATH but those left out."""
    for folder in os.environ["PATH"].split(os.pathsep):
        try:
            names = os.listdir(folder)
        except OSError:
            continue
        for name in names:
            target = os.path.join(folder, name)
            link = os.path.join(directory, name)
            if name in leave_out or os.path.lexists(link) or not os.access(target, os.X_OK):
                continue
            os.symlink(target, link)
    return directory


bootstrap = str(source / "scripts" / "bootstrap")
for what, leave_out in (("everything there", set()), ("cmake missing", {"cmake"})):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, PATH=fake_path(folder, PACKAGE_TOOLS | leave_out))
        for mode in ([], ["play"]):
            result = run(["bash", bootstrap, *mode], env)
            label = f"bootstrap {' '.join(mode) or 'all'} ({what}, no package tools)"
            if not leave_out:
                if result.returncode != 0 or result.stderr:
                    failures.append(f"{label} exited {result.returncode}:\n{result.stderr}")
            else:
                if result.returncode == 0 or "cmake (cmd)" not in result.stderr:
                    failures.append(f"{label} exited {result.returncode}, expected a failure naming cmake:\n"
                                    f"{result.stderr}")
                if "installing" in result.stderr:
                    failures.append(f"{label} tried to install:\n{result.stderr}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
