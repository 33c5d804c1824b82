"""Checks every SVG under assets/ (or the files named) for what SDL_image's nanosvg can draw: well-formed XML, an
<svg> root with integer width/height, no text/filters/masks/clip paths/CSS/external references, and every
url(#id) pointing at a gradient defined earlier in the file. Prints one line per problem; exit status 1 if any.

python3 tools/art/check_svg.py [file.svg ...]
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

from svgkit import repo_root

NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN_TAGS = {"text", "tspan", "filter", "mask", "clipPath", "use", "image", "style", "foreignObject",
                  "pattern", "symbol", "marker"}
FORBIDDEN_ATTRS = {"class", "filter", "mask", "clip-path", "href", "{http://www.w3.org/1999/xlink}href", "style"}
GRADIENTS = {"linearGradient", "radialGradient"}


def check(file):
    problems = []
    try:
        root = ET.parse(file).getroot()
    except ET.ParseError as error:
        return [f"not well-formed XML: {error}"]
    if root.tag != NS + "svg":
        problems.append(f"root is {root.tag}, not svg")
    for key in ("width", "height"):
        if not re.fullmatch(r"\d+", root.get(key, "")):
            problems.append(f"svg {key} missing or not whole pixels")
    defined = set()
    for node in root.iter():
        tag = node.tag.replace(NS, "")
        if tag in FORBIDDEN_TAGS:
            problems.append(f"<{tag}> is not drawn by nanosvg")
        if tag in GRADIENTS:
            defined.add(node.get("id"))
        for key, value in node.attrib.items():
            if key in FORBIDDEN_ATTRS:
                problems.append(f"attribute {key} on <{tag}>")
            if "rgba" in value:
                problems.append(f"rgba() colour on <{tag}>")
            for ref in re.findall(r"url\(#([^)]+)\)", value):
                if ref not in defined:
                    problems.append(f"url(#{ref}) used before or without its gradient")
    return problems


def main(argv):
    files = argv or sorted(os.path.join(d, f) for d, _, fs in os.walk(os.path.join(repo_root(), "assets"))
                           for f in fs if f.endswith(".svg"))
    bad = 0
    for file in files:
        for problem in check(file):
            print(f"{os.path.relpath(file, repo_root())}: {problem}")
            bad += 1
    print(f"{len(files)} SVG files checked, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
