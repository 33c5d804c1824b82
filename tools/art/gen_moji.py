"""Generates the pictures of the word-entry editions (word, mixed) from their content documents:

- illust/stage/<illust>.svg            750 x 1000, the case picture; every clue a section asks about lies in its box
- illust/question_image/<illust>.svg   the same picture, shown on the word panel of the standard play screen
- illust/answer/<answer_image>.svg     the picture with the section's box spotlighted, for its explanation
- illust/moji/select_word, answer_word the word tiles: a free tile and a used tile or an answer slot
- image/progress_off, progress_on      the section markers of the word-entry play screen
- image/page/*                          the tiles, markers and paging buttons of the paged stage select

python3 tools/art/gen_moji.py. A section box that no clue of its picture fills stops the run, so the documents and
the drawings cannot drift apart.
"""

import json
import math
import os
import random
import sys

from gen_illust import Box, spotlight
from motifs import clouds, fog, icon_back, moon, night_sky, pill_button, stars
from props import (boot, cabin, candle, chair, clock_face, envelope, lamp, picture_frame, pine, rain, rope_coil, room,
                   rug, shards, snow_ground, spill, table, vignette, wax_seal, window, wine_glass)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, repo_root, soft_shadow_rect

W, H = 750, 1000
EDITIONS = ("word", "mixed")

# The clue boxes of each picture (centre x, centre y, width, height in picture pixels, y down), as the content
# documents give them.
CLOCK = (375, 300, 170, 170)
GLASS = (560, 840, 200, 130)
SPILL = (560, 860, 220, 120)
TRACKS = (300, 760, 260, 300)
SMOKE = (540, 250, 140, 190)
SEAL = (250, 620, 160, 130)
KEY = (560, 880, 180, 110)
BOOT = (250, 850, 190, 170)


def w1(svg, rng):
    """The hall of a manor: the tall clock stopped at three, a broken glass of wine on the floor."""
    svg.add(room(svg, W, H, 640, wall=("#3a2f2a", "#221a16")))
    svg.add(window(svg, 70, 150, 150, 300, rng, outside="rain"))
    svg.add(picture_frame(svg, 560, 150, 140, 180, "portrait"))
    cx, cy, _, _ = CLOCK
    # The tall clock: a case rising from the floor, its face in the clue box.
    svg.add(rect(cx - 95, cy - 120, 190, 520, 10, fill="#4a2c18", stroke="#2a170b", stroke_width=6))
    svg.add(path(f"M{cx - 95},{cy - 120} Q{cx},{cy - 190} {cx + 95},{cy - 120} Z", fill="#3a2212"))
    svg.add(circle(cx, cy, 78, fill=P["gold_dark"]))
    svg.add(*clock_face(svg, cx, cy, 68, 3, 0))
    svg.add(rect(cx - 40, cy + 110, 80, 200, 30, fill="#2a170b"))
    svg.add(line(cx, cy + 120, cx, cy + 250, stroke=P["gold"], stroke_width=4))
    svg.add(circle(cx, cy + 262, 22, fill=P["gold"]))
    svg.add(rug(svg, 330, 820, 520, 200))
    svg.add(table(svg, 110, 700, 200, 40, 110))
    svg.add(candle(svg, 170, 690, 0.7, lit=True), candle(svg, 240, 690, 0.7, lit=False))
    svg.add(chair(svg, 300, 930, 1.0, tipped=True))
    gx, gy, _, _ = GLASS
    svg.add(*spill(svg, SPILL[0], SPILL[1] + 10, 90, 34, rng))
    svg.add(*wine_glass(svg, gx - 30, gy, 0.8, angle=78, wine=0.2, broken=True))
    svg.add(*shards(rng, gx + 40, gy + 20, 55, n=8))
    svg.add(vignette(svg, W, H, 0.5))


def w2(svg, rng):
    """A snowy night: footprints lead past the forest to a lit cabin whose chimney smokes."""
    svg.add(night_sky(svg, W, H, bottom="#39406a"))
    svg.add(stars(rng, 90, 0, 0, W, 480, sparkles=6))
    svg.add(moon(svg, 120, 130, 48))
    svg.add(clouds(svg, rng, W, 220, count=3, opacity=0.35))
    svg.add(*snow_ground(svg, W, H, 560, rng))
    for x, h in ((40, 300), (110, 360), (650, 280), (720, 330), (20, 250)):
        svg.add(*pine(x, 600, h))
    sx, sy, _, sh = SMOKE
    base = 600
    svg.add(rect(sx - 22, 330, 44, 110, fill="#3b2a1e"))
    svg.add(*cabin(svg, 470, base, 260, 170, lit=True))
    # Smoke rising from the chimney, inside its box.
    for i in range(6):
        t = i / 5
        svg.add(circle(round(sx + math.sin(t * 5) * 24, 1), round(sy + sh / 2 - 40 - t * (sh - 60), 1), round(18 + t * 16, 1),
                       fill="#c9d0e0", fill_opacity=round(0.75 - t * 0.45, 2)))
    # Footprints from the bottom left to the cabin door.
    tx, ty, tw, th = TRACKS
    for i in range(9):
        t = i / 8
        x = tx - tw / 2 + 30 + t * (tw - 40) + (10 if i % 2 else -10)
        y = ty + th / 2 - 20 - t * (th - 40)
        s = 1.0 - t * 0.45
        svg.add(ellipse(round(x, 1), round(y, 1), round(11 * s, 1), round(18 * s, 1), fill="#8c9bbb", fill_opacity=0.85,
                        transform=f"rotate(35 {x:.1f} {y:.1f})"))
    svg.add(fog(svg, rng, W, 640, count=4, opacity=0.12))
    svg.add(vignette(svg, W, H, 0.45))


def w3(svg, rng):
    """A harbour warehouse: a sealed letter on the desk, a key dropped on the floor, a wet boot in its puddle."""
    svg.add(room(svg, W, H, 660, wall=("#2c3a44", "#18222a"), floor=("#4a4036", "#231d17")))
    svg.add(window(svg, 500, 140, 200, 240, rng, outside="rain", curtains=False))
    svg.add(*rain(rng, 505, 145, 695, 375, 30))
    for x, y in ((40, 420), (140, 460)):
        svg.add(rect(x, y, 110, 200, 4, fill="#6a4a2a", stroke="#3a2614", stroke_width=4))
        svg.add(line(x, y + 100, x + 110, y + 100, stroke="#3a2614", stroke_width=4))
    svg.add(rope_coil(svg, 640, 620, 120, 50))
    # The desk and the letter on it.
    svg.add(rect(110, 650, 320, 26, 4, fill="#5a3a24"), rect(130, 676, 20, 150, fill="#3a2414"), rect(390, 676, 20, 150, fill="#3a2414"))
    svg.add(lamp(svg, 380, 650, 0.7))
    ex, ey, _, _ = SEAL
    svg.add(*envelope(svg, ex, ey, 200, 124, angle=-4))
    svg.add(*wax_seal(svg, ex, ey + 4, 44))
    # The key, gold on the dark floor.
    kx, ky, _, _ = KEY
    svg.add(circle(kx - 40, ky, 24, fill="none", stroke=P["gold"], stroke_width=10))
    svg.add(rect(kx - 18, ky - 6, 90, 12, 3, fill=P["gold"]))
    svg.add(rect(kx + 50, ky + 4, 10, 20, fill=P["gold"]), rect(kx + 30, ky + 4, 10, 14, fill=P["gold"]))
    svg.add(glow(svg, kx, ky, 70, P["gold_light"], 0.25))
    # The wet boot standing in sea water.
    bx, by, bw, bh = BOOT
    svg.add(*spill(svg, bx, by + bh / 2 - 30, 85, 22, rng, color="#6f93c9"))
    svg.add(*boot(svg, bx - 40, by + bh / 2 - 32, 1.25, "#2b3a2a", wet=True))
    svg.add(vignette(svg, W, H, 0.5))


SCENES = {"w1": (w1, (CLOCK, GLASS, SPILL)), "w2": (w2, (TRACKS, SMOKE)), "w3": (w3, (SEAL, KEY, BOOT))}


def name_of(value):
    return value.replace(".png", "") if value else ""


def draw(name):
    svg = Svg(W, H)
    scene, _ = SCENES[name]
    scene(svg, random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name))))
    return svg


def case_pictures():
    problems, written = [], set()
    for edition in EDITIONS:
        with open(os.path.join(repo_root(), "assets", "content", edition + ".json"), encoding="utf-8") as f:
            stages = json.load(f)["data"]
        for stage in stages:
            for section in stage["section"]:
                name = name_of(section.get("illust") or stage.get("illust"))
                if name not in SCENES:
                    problems.append(f"{edition}: no drawing for {name}")
                    continue
                box = (section["answer_x"], section["answer_y"], section["answer_w"], section["answer_h"])
                if box not in SCENES[name][1]:
                    problems.append(f"{edition}: {section['question'][:20]}... asks about {box}, which {name} does not draw")
                for folder in ("stage", "question_image"):
                    written.add(draw(name).save(f"assets/illust/{folder}/{name}.svg"))
                answer = name_of(section.get("answer_image"))
                if answer:
                    svg = draw(name)
                    spotlight(svg, Box(*box))
                    written.add(svg.save(f"assets/illust/answer/{answer}.svg"))
    return problems, written


def tile(name, face, rim, shade):
    svg = Svg(96, 96)
    svg.add(*soft_shadow_rect(6, 6, 84, 84, 14, spread=6, steps=4, opacity=0.3, dy=4))
    svg.add(rect(6, 6, 84, 84, 14, fill=rim))
    svg.add(rect(11, 11, 74, 74, 10, fill=svg.linear([(0, face), (1, shade)])))
    svg.add(rect(15, 15, 66, 66, 8, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.7))
    svg.save(f"assets/illust/moji/{name}.svg")


def word_tiles():
    tile("select_word", P["paper"], P["night"], P["paper_shade"])
    tile("answer_word", "#d7cdb8", P["grey_dark"], "#b9ad95")


def progress_markers():
    for name, style, glow_on in (("progress_off", "navy", False), ("progress_on", "crimson", True)):
        svg = Svg(110, 64)
        if glow_on:
            svg.add(ellipse(55, 32, 52, 30, fill=svg.radial([(0.55, P["gold_light"], 0.55), (1, P["gold_light"], 0)])))
        svg.add(pill_button(svg, 110, 64, style, rim_width=3, margin=8))
        svg.save(f"assets/image/{name}.svg")


def page_pictures():
    svg = Svg(110, 110)
    svg.add(*soft_shadow_rect(5, 5, 100, 100, 16, spread=6, steps=4, opacity=0.35, dy=4))
    svg.add(rect(5, 5, 100, 100, 16, fill=P["night"]))
    svg.add(rect(10, 10, 90, 90, 12, fill=svg.linear([(0, P["paper"]), (1, P["paper_shade"])])))
    svg.add(rect(15, 15, 80, 80, 9, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.8))
    svg.save("assets/image/page/tile.svg")

    svg = Svg(110, 110)
    svg.add(rect(5, 5, 100, 100, 16, fill="#0a0e1c", fill_opacity=0.72))
    svg.add(rect(38, 50, 34, 30, 5, fill=P["grey"]))
    svg.add(path("M44,50 L44,40 A11,11 0 0 1 66,40 L66,50", fill="none", stroke=P["grey"], stroke_width=6))
    svg.add(circle(55, 63, 4, fill=P["night"]))
    svg.save("assets/image/page/lock.svg")

    svg = Svg(110, 110)
    svg.add(circle(55, 55, 44, fill="none", stroke=P["crimson"], stroke_width=6, stroke_opacity=0.85))
    svg.add(circle(55, 55, 36, fill="none", stroke=P["crimson"], stroke_width=2, stroke_opacity=0.6))
    svg.save("assets/image/page/icon_clear.svg")

    # An open case: a gold ribbon across the tile's top corner, clear of its number.
    svg = Svg(110, 110)
    svg.add(polygon([(70, 5), (90, 5), (105, 20), (105, 40)], fill=P["crimson"], fill_opacity=0.9))
    svg.add(polygon([(80, 5), (90, 5), (105, 20), (105, 30)], fill=P["gold"], fill_opacity=0.9))
    svg.save("assets/image/page/open.svg")

    for name, flip in (("btn_next_page", True), ("btn_back_page", False)):
        svg = Svg(100, 100)
        svg.add(circle(50, 54, 44, fill="#000000", fill_opacity=0.3))
        svg.add(circle(50, 50, 44, fill=svg.radial([(0, P["crimson_light"]), (0.8, P["crimson"]), (1, P["crimson_dark"])], cx=0.4, cy=0.35)))
        svg.add(circle(50, 50, 36, fill="none", stroke=P["gold"], stroke_width=3))
        arrow = icon_back(46 if not flip else 54, 50, 40, P["paper"], 8)
        if flip:
            arrow = [f'<g transform="translate(100 0) scale(-1 1)">{"".join(icon_back(46, 50, 40, P["paper"], 8))}</g>']
        svg.add(*arrow)
        svg.save(f"assets/image/page/{name}.svg")

    svg = Svg(700, 760)
    svg.add(*soft_shadow_rect(10, 10, 680, 740, 28, spread=10, steps=5, opacity=0.35, dy=8))
    svg.add(rect(10, 10, 680, 740, 28, fill=P["night_deep"], fill_opacity=0.85))
    svg.add(rect(20, 20, 660, 720, 22, fill="none", stroke=P["gold"], stroke_width=3, stroke_opacity=0.7))
    svg.save("assets/image/page/panel.svg")

    svg = Svg(700, 330)
    svg.add(*soft_shadow_rect(8, 8, 684, 314, 26, spread=8, steps=4, opacity=0.35, dy=6))
    svg.add(rect(8, 8, 684, 314, 26, fill=P["night"], fill_opacity=0.92))
    svg.add(rect(18, 18, 664, 294, 20, fill="none", stroke=P["gold"], stroke_width=3, stroke_opacity=0.75))
    svg.save("assets/image/page/word_panel.svg")


def main(argv=()):
    problems, written = case_pictures()
    word_tiles()
    progress_markers()
    page_pictures()
    for problem in problems:
        print(problem)
    print(f"{len(written)} case pictures written")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
