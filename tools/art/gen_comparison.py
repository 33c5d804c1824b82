"""Generates the pictures of the comparison edition from its content document:

- illust/stage/<illust>.svg, <illust2>.svg  750 x 1000, a case's scene before and after it happened; each section's
                                            box holds what changed between the two
- illust/answer/<answer_image>.svg          the after picture with the section's box spotlighted
- image/comparison/banner, tap_bg           the "BEFORE" / "AFTER" banner and the plate under the tap text
- image/comparison/btn_before               the button that shows the before picture again

python3 tools/art/gen_comparison.py. A section box that no change of its scene fills stops the run, so the document
and the drawings cannot drift apart.
"""

import json
import os
import random
import sys

from gen_illust import Box, spotlight
from motifs import round_face
from props import (bookshelf, candelabra, clock_face, cup, desk, door, envelope, lamp, picture_frame, rain, room, rug,
                   spill, sugar_bowl, table, vignette, wax_seal, window)
from svgkit import P, Svg, circle, ellipse, g, line, path, polygon, rect, repo_root

W, H = 750, 1000

# What changed in each scene (centre x, centre y, width, height in picture pixels, y down), as the document gives it.
CANDLES = (250, 500, 200, 220)
WINDOW = (150, 330, 220, 380)
DOOR = (600, 560, 200, 380)
LETTER = (330, 690, 200, 150)


def study(svg, rng, after):
    """A study at night: a candelabra on the desk and a closed window; afterwards the candelabra is gone and the
    window stands open to the rain."""
    svg.add(room(svg, W, H, 720, wall=("#3b3040", "#221b26")))
    wx, wy, ww, wh = WINDOW
    x0, y0 = wx - 80, wy - 160
    svg.add(window(svg, x0, y0, 160, 300, rng, outside="rain", curtains=not after))
    if after:
        # The sash swung into the room, its curtain blown aside, rain on the sill and the floor below.
        svg.add(polygon([(x0 + 160, y0), (x0 + 205, y0 + 30), (x0 + 205, y0 + 330), (x0 + 160, y0 + 300)],
                        fill="#5b3b22", stroke="#2a170b", stroke_width=4))
        svg.add(polygon([(x0 + 168, y0 + 16), (x0 + 198, y0 + 38), (x0 + 198, y0 + 310), (x0 + 168, y0 + 290)],
                        fill="#9fb6d9", fill_opacity=0.45))
        svg.add(path(f"M{x0 - 30},{y0 - 10} Q{x0 - 70},{y0 + 140} {x0 - 20},{y0 + 330} L{x0 - 4},{y0 + 330} "
                     f"Q{x0 - 40},{y0 + 150} {x0 - 8},{y0 - 10} Z", fill=P["crimson_dark"]))
        svg.add(rain(rng, x0 - 20, y0 + 20, x0 + 200, y0 + 340, 40, opacity=0.5))
        svg.add(ellipse(wx, wy + 180, 100, 14, fill="#9fb6d9", fill_opacity=0.35))
    svg.add(picture_frame(svg, 330, 120, 150, 190, "portrait"))
    svg.add(bookshelf(svg, 530, 140, 190, 520, rng))
    cx, cy, _, ch = CANDLES
    svg.add(desk(svg, 120, cy + ch / 2 - 10, 330, 180))
    if not after:
        svg.add(candelabra(svg, cx, cy + ch / 2 - 14, 1.0, lit=True))
    else:
        # Only the ring it left in the dust and a drop of wax.
        svg.add(ellipse(cx, cy + ch / 2 - 18, 36, 8, fill="none", stroke="#e9dcc0", stroke_width=3, stroke_opacity=0.7))
        svg.add(circle(cx + 28, cy + ch / 2 - 20, 5, fill="#efe6cf"))
    svg.add(lamp(svg, 400, cy + ch / 2 - 14, 0.6, lit=after))
    svg.add(rug(svg, 375, 860, 560, 160))
    svg.add(vignette(svg, W, H))


def tea_room(svg, rng, after):
    """A tea room in the afternoon: a table laid for two, the clock at half past three, the door shut; afterwards
    the door stands ajar and a sealed letter lies between the cups."""
    svg.add(room(svg, W, H, 740, wall=("#4a3a2c", "#2c2118")))
    svg.add(circle(375, 170, 78, fill=P["gold_dark"]))
    svg.add(clock_face(svg, 375, 170, 68, 3, 30))
    svg.add(picture_frame(svg, 70, 170, 200, 150, "landscape"))
    dx, dy, dw, dh = DOOR
    x0, y0 = dx - 85, dy - 180
    if not after:
        svg.add(door(svg, x0, y0, 170, 360))
    else:
        svg.add(rect(x0 - 10, y0 - 10, 190, 370, 4, fill="#1b130c"))
        svg.add(rect(x0, y0, 170, 360, fill="#0b0805"))
        svg.add(polygon([(x0 + 60, y0 + 40), (x0 + 170, y0), (x0 + 170, y0 + 360), (x0 + 60, y0 + 330)],
                        fill=svg.linear([(0, "#8a5a34"), (1, "#5b3b22")], 0, 0, 1, 0)))
        svg.add(circle(x0 + 80, y0 + 190, 7, fill=P["gold"]))
        svg.add(polygon([(x0 + 10, y0 + 360), (x0 + 60, y0 + 330), (x0 + 40, y0 + 380)], fill="#f4c965", fill_opacity=0.25))
    lx, ly, _, lh = LETTER
    svg.add(table(svg, 110, ly + lh / 2 - 10, 430, 90, 160))
    svg.add(cup(svg, 200, ly + 10, 1.2), cup(svg, 470, ly + 10, 1.2))
    svg.add(sugar_bowl(svg, 250, ly - 60, 1.0))
    if after:
        svg.add(envelope(svg, lx, ly, 150, 96, angle=-8))
        svg.add(wax_seal(svg, lx + 2, ly + 4, 18))
        svg.add(spill(svg, 470, ly + 40, 40, 10, rng, color="#5a3a1c"))
    svg.add(rug(svg, 375, 900, 600, 140, color="#2f4a5a"))
    svg.add(vignette(svg, W, H))


SCENES = {"c1": (study, (CANDLES, WINDOW)), "c2": (tea_room, (DOOR, LETTER))}


def name_of(value):
    return value.replace(".png", "") if value else ""


def draw(scene, after):
    svg = Svg(W, H)
    drawing, _ = SCENES[scene]
    drawing(svg, random.Random(sum((i + 1) * ord(c) for i, c in enumerate(scene))), after)
    return svg


def case_pictures():
    with open(os.path.join(repo_root(), "assets", "content", "comparison.json"), encoding="utf-8") as f:
        stages = json.load(f)["data"]
    problems, written = [], set()
    for stage in stages:
        before, after = name_of(stage.get("illust")), name_of(stage.get("illust2"))
        scene = after.split("_")[0]
        if scene not in SCENES or before != scene + "_before" or after != scene + "_after":
            problems.append(f"stage {stage['stageId']}: no scene for {before} / {after}")
            continue
        written.add(draw(scene, False).save(f"assets/illust/stage/{before}.svg"))
        written.add(draw(scene, True).save(f"assets/illust/stage/{after}.svg"))
        for section in stage["section"]:
            box = (section["answer_x"], section["answer_y"], section["answer_w"], section["answer_h"])
            if box not in SCENES[scene][1]:
                problems.append(f"stage {stage['stageId']}: {section['question'][:20]}... asks about {box}, "
                                f"which does not change in {scene}")
                continue
            answer = name_of(section.get("answer_image"))
            if answer:
                svg = draw(scene, True)
                spotlight(svg, Box(*box))
                written.add(svg.save(f"assets/illust/answer/{answer}.svg"))
    return problems, written


def screen_parts():
    svg = Svg(750, 200)
    svg.add(rect(0, 20, 750, 160, fill=svg.linear([(0, "#3a0d14"), (0.5, P["crimson_dark"]), (1, "#3a0d14")], 0, 0, 1, 0)))
    for y in (30, 170):
        svg.add(rect(0, y - 3, 750, 6, fill=P["gold"]))
    svg.add(rect(0, 40, 750, 2, fill=P["gold_light"], fill_opacity=0.5), rect(0, 158, 750, 2, fill=P["gold_light"],
                                                                             fill_opacity=0.5))
    svg.save("assets/image/comparison/banner.svg")

    svg = Svg(600, 80)
    svg.add(rect(4, 4, 592, 72, 36, fill="#0a0e1c", fill_opacity=0.72, stroke=P["gold"], stroke_width=3))
    svg.save("assets/image/comparison/tap_bg.svg")

    # Two snapshots, the back one tilted, and a turning arrow: look at the picture from before.
    svg = Svg(120, 120)
    svg.add(round_face(svg, 120, "crimson"))
    svg.add(g([rect(-22, -18, 44, 36, 3, fill=P["paper_shade"], stroke=P["ink"], stroke_width=2)],
              transform="translate(54 58) rotate(-12)"))
    svg.add(rect(42, 44, 44, 36, 3, fill=P["paper"], stroke=P["ink"], stroke_width=2))
    svg.add(polygon([(48, 76), (60, 60), (70, 70), (78, 62), (84, 76)], fill="#5a6b8c"))
    svg.add(path("M34,40 A26,26 0 0 1 78,30", fill="none", stroke=P["gold_light"], stroke_width=5, stroke_linecap="round"))
    svg.add(polygon([(26, 34), (40, 30), (36, 46)], fill=P["gold_light"]))
    svg.save("assets/image/comparison/btn_before.svg")


def main(argv=()):
    problems, written = case_pictures()
    screen_parts()
    for problem in problems:
        print(problem)
    print(f"{len(written)} comparison pictures written")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
