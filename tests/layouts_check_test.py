#!/usr/bin/env python3
"""Every edition's written layout and screens are what tools/make_layouts.py gives from the standard ones, and its
--check names each out-of-date file with the command that rewrites it."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

source = sys.argv[1]
TOOLS = ("make_layouts.py", "layout_json.py", "timeleap_layout.py")
COMMAND = "run python3 tools/make_layouts.py"
LAYOUTS = {f"assets/layouts/{e}.json"
           for e in ("word", "mixed", "comparison", "quiz", "diagnosis", "item", "item-tool", "time-leap")}


def check(root):
    run = subprocess.run([sys.executable, os.path.join(root, "tools", "make_layouts.py"), "--check"],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def copy_tree(into):
    os.makedirs(os.path.join(into, "tools"))
    for name in TOOLS:
        shutil.copy(os.path.join(source, "tools", name), os.path.join(into, "tools", name))
    for folder in ("layouts", "prefabs"):
        shutil.copytree(os.path.join(source, "assets", folder), os.path.join(into, "assets", folder))


def edit_json(root, relative, change):
    path = os.path.join(root, relative)
    with open(path, encoding="utf-8") as f:
        tree = json.load(f)
    change(tree)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=2)


def with_planted_layer(tree):
    # A new layer in the standard layout reaches every edition's layout, and no screen of their own.
    next(n for n in tree["children"] if n["name"] == "Layers")["children"].append({"name": "PlantedLayer"})


CASES = [
    ("a written layout edited by hand", lambda root: edit_json(root, "assets/layouts/quiz.json",
                                                               lambda t: t.update(planted=True)),
     {"assets/layouts/quiz.json"}),
    ("a written screen gone", lambda root: os.remove(os.path.join(root, "assets/prefabs/TL_PlayLayer.json")),
     {"assets/prefabs/TL_PlayLayer.json"}),
    ("a written screen whose standard one changed",
     lambda root: edit_json(root, "assets/prefabs/CushionLayer.json", lambda t: t.update(planted=True)),
     {"assets/prefabs/ItemCushionLayer.json"}),
    ("the standard layout changed", lambda root: edit_json(root, "assets/layouts/standard.json", with_planted_layer),
     LAYOUTS),
]

failures = []
code, out = check(source)
if code != 0:
    failures.append(f"the tree itself: exit {code}\n{out}")
for label, plant, expected in CASES:
    with tempfile.TemporaryDirectory() as root:
        copy_tree(root)
        plant(root)
        code, out = check(root)
        named = {line.split(":")[0] for line in out.splitlines()}
        if code != 1 or named != expected or not all(line.endswith(COMMAND) for line in out.splitlines()):
            failures.append(f"{label}: exit {code}, named {sorted(named)}, expected {sorted(expected)}\n{out}")
        # The command named puts it right.
        subprocess.run([sys.executable, os.path.join(root, "tools", "make_layouts.py")], check=True)
        code, out = check(root)
        if code != 0:
            failures.append(f"{label}: still out of date after writing\n{out}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
