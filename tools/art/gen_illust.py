"""Generates the stage illustrations from the bundled content document (assets/content/standard.json):

- illust/stage/<section illust>.svg   750 x 1000, the play picture; the clue sits on the section's answer rectangle
                                      (answer_x/answer_y centre, answer_w/answer_h size, illustration pixels, y down)
- illust/answer/<answer_image>.svg    750 x 1000, the same picture with the answer spotlighted and ringed
- illust/stage/<stage illust>.svg     480 x 360, the stage-select thumbnail: a crop of the stage's first picture

python3 tools/art/gen_illust.py [content.json]. A picture name without a drawing in SCENES stops the run with its
name, so new content is noticed rather than shipped with missing pictures.
"""

import json
import os
import random
import sys

from cases import H, SCENES, W
from motifs import magnifier
from svgkit import P, Svg, path, rect, repo_root

THUMB_W, THUMB_H = 480, 360
PICTURE_KEYS = ("question_image", "hint", "result_image", "bad_image", "item_img1", "item_img2", "item_img3", "item_img4",
                "item_img5")


class Box:
    """The answer rectangle: centre and full size, as the content gives it."""

    def __init__(self, cx, cy, w, h, decoys=()):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h
        self.decoys = list(decoys)
        self.x0, self.y0 = cx - w / 2, cy - h / 2
        self.x1, self.y1 = cx + w / 2, cy + h / 2


def section_box(section):
    decoys = [(d["x"], d["y"]) for d in section.get("decoys") or []]
    return Box(section["answer_x"], section["answer_y"], section["answer_w"], section["answer_h"], decoys)


def picture_name(value):
    return value.replace(".png", "") if value else ""


def seed_of(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


def draw(name, box, width=W, height=H, viewbox=None):
    svg = Svg(width, height, viewbox)
    SCENES[name](svg, random.Random(seed_of(name)), box)
    return svg


def spotlight(svg, box):
    """Darken everything but the answer rectangle, ring the rectangle itself and point a magnifier at it."""
    hole = f"M{box.x0:.1f},{box.y0:.1f} L{box.x0:.1f},{box.y1:.1f} L{box.x1:.1f},{box.y1:.1f} L{box.x1:.1f},{box.y0:.1f} Z"
    svg.add(path(f"M0,0 L{W},0 L{W},{H} L0,{H} Z " + hole, fill="#000000", fill_opacity=0.55, fill_rule="evenodd"))
    # The ring's strokes lie inside the rectangle, so the ring is exactly as large as the spot that counts.
    svg.add(rect(box.x0 + 6, box.y0 + 6, box.w - 12, box.h - 12, 10, fill="none", stroke=P["gold"], stroke_width=12))
    svg.add(rect(box.x0 + 6, box.y0 + 6, box.w - 12, box.h - 12, 10, fill="none", stroke=P["crimson"], stroke_width=5))
    # Magnifier just outside the ring, on the side with more room.
    side = 1 if box.cx < W / 2 else -1
    mx = box.cx + side * (box.w / 2 + 56)
    my = min(max(box.cy - box.h * 0.2, 60), H - 140)
    svg.add(magnifier(svg, mx, my, 30, angle_deg=45 if side > 0 else 135, lens_opacity=0.3, ring_w=8))


def thumbnail_view(box):
    """A 4:3 crop of the picture away from the clue, so the stage list does not give the first answer away."""
    vh = W * THUMB_H / THUMB_W
    y = 0 if box.cy > H / 2 else H - vh
    return (0, round(y, 1), W, round(vh, 1))


def stages(content):
    data = content.get("data_android")
    return data if data is not None else content.get("data", [])


def main(argv):
    source = argv[0] if argv else os.path.join(repo_root(), "assets", "content", "standard.json")
    with open(source, encoding="utf-8") as f:
        content = json.load(f)
    missing, written, unmade = [], [], []
    for stage in stages(content):
        sections = stage.get("section") or []
        for section in sections:
            name = picture_name(section.get("illust"))
            if name not in SCENES:
                missing.append(name)
                continue
            box = section_box(section)
            written.append(draw(name, box).save(f"assets/illust/stage/{name}.svg"))
            answer = picture_name(section.get("answer_image"))
            if answer:
                svg = draw(name, box)
                spotlight(svg, box)
                written.append(svg.save(f"assets/illust/answer/{answer}.svg"))
            for key in PICTURE_KEYS:
                value = section.get(key) or ""
                if value.endswith(".png"):
                    unmade.append(f"{key} {value}")
        thumb = picture_name(stage.get("illust"))
        if thumb and sections:
            first = sections[0]
            name = picture_name(first.get("illust"))
            if name in SCENES:
                box = section_box(first)
                written.append(draw(name, box, THUMB_W, THUMB_H, thumbnail_view(box)).save(f"assets/illust/stage/{thumb}.svg"))
    ending = picture_name((content.get("epilogue") or {}).get("image"))
    if ending:
        written.append(draw(ending, Box(W / 2, H / 2, 0, 0)).save(f"assets/illust/answer/{ending}.svg"))
    for item in unmade:
        print(f"warning: no drawing for {item}")
    if missing:
        print("no drawing for section pictures: " + ", ".join(missing))
        return 1
    print(f"{len(written)} illustrations written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
