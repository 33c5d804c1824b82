#!/usr/bin/env python3
"""Holds every #include under a source root to the layer order of the build.

A file in src/<layer>/ may include headers of its own layer and of the layers below it:
app -> screens -> dialogs -> ads -> ui -> core -> content -> util -> sdk -> engine.
Inside the engine its rooms keep an order of their own, the world (the files of engine/ itself) at the top:
world -> script -> platform -> audio -> tween -> input -> widgets -> render -> scene -> assets -> base.
Inside screens, common/ includes no sibling screen folder.
Every form counts, resolved as the compiler does with -I SRC_ROOT: "quoted" includes from the including file's
folder first, then from the root; <angled> ones from the root; "./" and "../" paths from the file's folder.
Prints FILE:LINE: what runs against the order, for each such include, and exits 1 when there is one.

    check_layers.py SRC_ROOT
"""
import os
import pathlib
import re
import sys

ORDER = ["engine", "sdk", "util", "content", "core", "ui", "ads", "dialogs", "screens", "app"]
# "" is the world: the files directly in engine/ (Engine.h), which only the layers above the engine include.
ENGINE_ROOMS = ["base", "assets", "scene", "render", "widgets", "input", "tween", "audio", "platform", "script", ""]
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}


def room(parts, index):
    return parts[index] if len(parts) > index + 1 else ""


def violation(file_parts, target):
    """Why an include from the file at file_parts (relative to the root) of target is refused, or None."""
    layer = file_parts[0]
    target_parts = target.split("/")
    target_layer = target_parts[0]
    if layer not in ORDER or target_layer not in ORDER:
        return None  # a system or third-party header, or a folder outside the layers
    if ORDER.index(target_layer) > ORDER.index(layer):
        return f"{layer}/ may not include {target} ({target_layer}/ is above {layer}/)"
    if layer == "engine" == target_layer:
        here, there = room(file_parts, 1), room(target_parts, 1)
        if here in ENGINE_ROOMS and there in ENGINE_ROOMS and ENGINE_ROOMS.index(there) > ENGINE_ROOMS.index(here):
            above = "the world" if there == "" else f"engine/{there}/"
            return f"engine/{here}/ may not include {target} ({above} is above engine/{here}/)"
    if layer == "screens" == target_layer and room(file_parts, 1) == "common":
        if room(target_parts, 1) not in ("", "common"):
            return f"screens/common/ may not include {target} (a screen folder builds on common/, not the reverse)"
    return None


def resolve(root, path, quoted, target):
    """The include's path relative to root as a list of parts, or None for one outside it (a system header)."""
    here = path.parent
    if quoted and (target.startswith("./") or target.startswith("../") or (here / target).is_file()):
        candidate = pathlib.Path(os.path.normpath(here / target))
    else:
        candidate = pathlib.Path(os.path.normpath(root / target))
    try:
        return list(candidate.relative_to(root).parts)
    except ValueError:
        return None


def check(root):
    root = pathlib.Path(root)
    real = pathlib.Path(os.path.normpath(root.absolute()))
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        parts = path.relative_to(root).parts
        with path.open(encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) is not None
                target = resolve(real, real / path.relative_to(root), quoted,
                                 match.group(1) if quoted else match.group(2))
                if not target:
                    continue
                why = violation(parts, "/".join(target))
                if why:
                    problems.append(f"{path}:{number}: {why}")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = check(argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
