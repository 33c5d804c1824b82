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

from motifs import magnifier
from scenes_a import H, W, s1_1, s1_2, s1_3, s2_1, s2_2, s3_1, s3_2, s3_3, s3_4
from scenes_b import s4_1, s4_2, s4_3, s5_1, s5_2, s5_3, s5_4, s6_1, s6_2, s6_3
from svgkit import P, Svg, ellipse, path, repo_root

SCENES = {f.__name__: f for f in (s1_1, s1_2, s1_3, s2_1, s2_2, s3_1, s3_2, s3_3, s3_4,
                                  s4_1, s4_2, s4_3, s5_1, s5_2, s5_3, s5_4, s6_1, s6_2, s6_3)}
THUMB_W, THUMB_H = 480, 360
PICTURE_KEYS = ("question_image", "hint", "result_image", "bad_image", "item_img1", "item_img2", "item_img3", "item_img4",
                "item_img5")


class Box:
    """The answer rectangle: centre and full size, as the content gives it."""

    def __init__(self, cx, cy, w, h):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h
        self.x0, self.y0 = cx - w / 2, cy - h / 2
        self.x1, self.y1 = cx + w / 2, cy + h / 2


def picture_name(value):
    return value.replace(".png", "") if value else ""


def seed_of(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


def draw(name, box, width=W, height=H, viewbox=None):
    svg = Svg(width, height, viewbox)
    SCENES[name](svg, random.Random(seed_of(name)), box)
    return svg


def spotlight(svg, box):
    """Darken everything but an ellipse around the answer, ring it and point a magnifier at it."""
    rx, ry = box.w * 0.6 + 16, box.h * 0.6 + 16
    hole = (f"M{box.cx - rx:.1f},{box.cy:.1f} A{rx:.1f},{ry:.1f} 0 1 0 {box.cx + rx:.1f},{box.cy:.1f}"
            f" A{rx:.1f},{ry:.1f} 0 1 0 {box.cx - rx:.1f},{box.cy:.1f} Z")
    svg.add(path(f"M0,0 L{W},0 L{W},{H} L0,{H} Z " + hole, fill="#000000", fill_opacity=0.55, fill_rule="evenodd"))
    svg.add(ellipse(box.cx, box.cy, rx, ry, fill="none", stroke=P["gold"], stroke_width=12))
    svg.add(ellipse(box.cx, box.cy, rx, ry, fill="none", stroke=P["crimson"], stroke_width=5))
    # Magnifier just outside the ring, on the side with more room.
    side = 1 if box.cx < W / 2 else -1
    mx = box.cx + side * (rx + 46)
    my = min(max(box.cy - ry * 0.4, 60), H - 140)
    svg.add(magnifier(svg, mx, my, 30, angle_deg=45 if side > 0 else 135, lens_opacity=0.3, ring_w=8))


def thumbnail_view(box):
    """A 4:3 crop of the picture, halfway between its middle and the clue, so the scene still reads."""
    vh = W * THUMB_H / THUMB_W
    y = ((H - vh) / 2 + min(max(box.cy - vh / 2, 0), H - vh)) / 2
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
            box = Box(section["answer_x"], section["answer_y"], section["answer_w"], section["answer_h"])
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
                box = Box(first["answer_x"], first["answer_y"], first["answer_w"], first["answer_h"])
                written.append(draw(name, box, THUMB_W, THUMB_H, thumbnail_view(box)).save(f"assets/illust/stage/{thumb}.svg"))
    for item in unmade:
        print(f"warning: no drawing for {item}")
    if missing:
        print("no drawing for section pictures: " + ", ".join(missing))
        return 1
    print(f"{len(written)} illustrations written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
