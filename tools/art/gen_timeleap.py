"""Generates the pictures of the time-leap edition from its content document (assets/content/time-leap.json):

- illust/stage/tl<case>_1.svg, tl<case>_2.svg  750 x 1000, each case's scene before and after the crime; the two
                                               differ exactly where the "after" sections' answers lie
- illust/answer/tla<case>_<n>.svg              the section's picture with its answer spotlighted
- illust/stage/tl<case>.svg                    480 x 360, the stage-list thumbnail: a crop of the "before" scene
- image/timeleap/*                             the frames and time badges of the play screen, the warp and its
                                               plate, the pora button, the top screen's background

python3 tools/art/gen_timeleap.py. Every box comes from the content, so moving an answer moves its clue.
"""

import json
import math
import os
import random

from gen_illust import THUMB_H, THUMB_W, Box, picture_name, section_box, seed_of, spotlight, thumbnail_view
from motifs import clouds, crescent, hills, moon, night_sky, stars
from props import (WOOD, armchair, bookshelf, boot, desk, door, lamp, picture_frame, rug, spill, vignette, window)
from props import room as props_room
from kit import wall_clock
from svgkit import P, Svg, circle, ellipse, g, glow, line, path, polygon, rect, repo_root, vertical_fill

W, H = 750, 1000
SW, SH = 750, 1334


def room(svg, floor_y, **kw):
    return props_room(svg, W, H, floor_y, **kw)


def nail(x, y):
    return [circle(x, y, 6, fill="#3a3a40"), circle(x - 1.5, y - 1.5, 2, fill="#ffffff", fill_opacity=0.5)]


# --- case 1: the writer's study, the night before and the morning after --------------------------------------------

def study(svg, rng, after, boxes):
    frame = boxes[0]
    svg.add(room(svg, 640, wall=("#3b2f4a", "#241b30") if not after else ("#4a4258", "#2e2838")))
    outside = "stars" if not after else "snow_morning"
    svg.add(window(svg, 50, 130, 190, 330, rng, outside=outside, moon_at=(120, 200, 24) if not after else None))
    svg.add(bookshelf(svg, 640, 120, 120, 500, rng, shelves=5))
    x, y = frame.x0 + 10, frame.y0 + 10
    if not after:
        svg.add(nail(frame.cx, frame.y0 - 4), line(frame.cx, frame.y0 - 4, x + 20, y, stroke="#5a4a30", stroke_width=2),
                line(frame.cx, frame.y0 - 4, x + frame.w - 40, y, stroke="#5a4a30", stroke_width=2))
        svg.add(picture_frame(svg, x, y, frame.w - 20, frame.h - 20, "landscape", depth=8))
    else:
        # Where the painting hung the wallpaper kept its colour: a pale square and the bare nail.
        svg.add(rect(x, y, frame.w - 20, frame.h - 20, 2, fill="#ffffff", fill_opacity=0.16))
        svg.add(rect(x, y, frame.w - 20, frame.h - 20, 2, fill="none", stroke="#000000", stroke_opacity=0.18, stroke_width=3))
        svg.add(nail(frame.cx, frame.y0 - 4))
    svg.add(wall_clock(330, 250, 48, 9 if not after else 7, 0 if not after else 30))
    svg.add(rug(svg, 380, 850, 560, 200))
    svg.add(desk(svg, 190, 720, 330, 160))
    svg.add(lamp(svg, 300, 700, 0.8, lit=not after))
    svg.add(rect(400, 672, 70, 46, 3, fill="#f4ead5"), rect(408, 678, 54, 4, fill="#bfae84"), rect(408, 688, 40, 4, fill="#bfae84"))
    svg.add(armchair(svg, 560, 960, 170, 190))
    if after:
        # The writer lies where he fell, between the desk and the chair.
        svg.add(ellipse(420, 935, 150, 34, fill="#000000", fill_opacity=0.35))
        svg.add(rect(300, 905, 220, 50, 22, fill="#2b2f3e"), circle(540, 922, 26, fill="#e8c4a0"),
                circle(552, 914, 22, fill="#6e6e76"))
    svg.add(vignette(svg, W, H, 0.55))


# --- case 2: the snowbound lodge at four and at ten -----------------------------------------------------------------

def lodge(svg, rng, after, boxes):
    boots_box = boxes[0]
    clock_box = boxes[1] if len(boxes) > 1 else Box(135, 330, 150, 130)
    svg.add(room(svg, 700, wall=("#5a3a26", "#3a2416"), stripes=False))
    for y in range(40, 560, 56):
        svg.add(rect(0, y, W, 6, fill="#000000", fill_opacity=0.18))
    # The big window: a few flakes at four, a white-out at ten.
    svg.add(window(svg, 260, 110, 230, 300, rng, outside="snow" if after else "snow_morning", curtains=True))
    if after:
        for _ in range(160):
            svg.add(circle(round(rng.uniform(266, 484), 1), round(rng.uniform(116, 404), 1), round(rng.uniform(1.5, 3.5), 1),
                           fill="#ffffff", fill_opacity=0.9))
    # The fireplace with the mantel clock.
    fx = clock_box.cx
    svg.add(rect(fx - 110, 400, 220, 300, 4, fill="#6e6a66"), rect(fx - 125, 392, 250, 22, 3, fill=WOOD["dark"]))
    svg.add(rect(fx - 70, 470, 140, 230, 40, fill="#1a120c"))
    flames = 1.0 if not after else 0.45
    svg.add(glow(svg, fx, 650, 110 * flames, "#ffb347", 0.55))
    for dx, hh in ((-30, 80), (0, 110), (30, 70)):
        h = hh * flames
        svg.add(path(f"M{fx + dx - 18:.1f},690 Q{fx + dx:.1f},{690 - h * 1.4:.1f} {fx + dx + 18:.1f},690 Z", fill="#f49b3a"))
    svg.add(rect(fx - 60, 684, 120, 14, 4, fill="#4a2c1a"))
    cx, cy = clock_box.cx, clock_box.cy
    svg.add(rect(cx - 52, cy - 44, 104, 100, 12, fill=WOOD["mid"]), rect(cx - 60, cy + 50, 120, 14, 3, fill=WOOD["dark"]))
    svg.add(clock_face_small(cx, cy + 4, 36, 8 if after else 4, 0))
    # The door, the coat rack and the boots under it.
    svg.add(door(svg, 560, 300, 150, 400))
    bx, by = boots_box.cx, boots_box.y1 - 22
    svg.add(rect(bx - 86, by - 6, 172, 30, 6, fill="#6b4a32"), rect(bx - 80, by - 2, 160, 22, 4, fill="#8a6a42"))
    colors = ("#2a3a5a", "#5a2a2a", "#2a4a3a")
    for i, color in enumerate(colors):
        x = bx - 70 + i * 52
        wet = after and i == 1
        svg.add(boot(svg, x, by, 0.62, color, wet=False, facing=1))
        if wet:
            svg.add(path(f"M{x - 2:.1f},{by - 40:.1f} q12,-14 24,-6 q10,-12 20,2 l0,10 l-44,0 Z", fill="#ffffff"))
            svg.add(ellipse(x + 16, by - 52, 16, 8, fill="#ffffff"))
    if after:
        svg.add(spill(svg, bx, by + 34, 90, 16, rng, color="#9fc0e8"))
    svg.add(armchair(svg, 330, 930, 200, 200, color="#3a4a6a"))
    svg.add(vignette(svg, W, H, 0.5))


def clock_face_small(cx, cy, r, hour, minute):
    return wall_clock(cx, cy, r, hour, minute, face_color="#f7efe0", rim=P["gold_dark"])


# --- case 3: the gallery before closing and the next morning ------------------------------------------------------

def gallery(svg, rng, after, boxes):
    painting = boxes[0]
    vent = boxes[1] if len(boxes) > 1 else Box(375, 95, 220, 130)
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#e9e2d2", "#d9cfba", "#c9bea6"])))
    svg.add(rect(0, 0, W, 40, fill="#bfb39a"), rect(0, 660, W, 340, fill=vertical_fill(svg, ["#8a7a62", "#5a4a36"])))
    for x in range(-200, 950, 110):
        svg.add(line(375 + (x - 375) * 0.5, 660, x, H, stroke="#000000", stroke_opacity=0.12, stroke_width=2))
    # The vent grille in the ceiling: screwed shut, or hanging from one corner.
    vx, vy, vw, vh = vent.x0 + 20, vent.y0 + 25, vent.w - 40, vent.h - 60
    svg.add(rect(vx - 8, vy - 8, vw + 16, vh + 16, 4, fill="#9a8e76"))
    if not after:
        svg.add(rect(vx, vy, vw, vh, 3, fill="#6e6656"))
        for i in range(1, 8):
            svg.add(line(vx + vw * i / 8, vy + 4, vx + vw * i / 8, vy + vh - 4, stroke="#3a352c", stroke_width=4))
        for sx, sy in ((vx + 8, vy + 8), (vx + vw - 8, vy + 8), (vx + 8, vy + vh - 8), (vx + vw - 8, vy + vh - 8)):
            svg.add(circle(sx, sy, 4, fill="#d8d0bc"))
    else:
        svg.add(rect(vx, vy, vw, vh, 3, fill="#0e0c0a"))
        hanging = [rect(vx, vy, vw, vh, 3, fill="#6e6656")]
        for i in range(1, 8):
            hanging.append(line(vx + vw * i / 8, vy + 4, vx + vw * i / 8, vy + vh - 4, stroke="#3a352c", stroke_width=4))
        svg.add(g(hanging, transform=f"rotate(38 {vx:.1f} {vy:.1f})"))
        svg.add(path(f"M{vx + 30:.1f},{vy + vh:.1f} q-6,60 4,120", fill="none", stroke="#5a4a36", stroke_width=3))
    # Three paintings; the middle one is the blue moon, whose crescent turns the wrong way in the fake.
    for cx, kind in ((130, "flowers"), (painting.cx, "moon"), (620, "portrait")):
        w, h = painting.w - 20, painting.h - 20
        x, y = cx - w / 2, painting.cy - h / 2
        if kind == "moon":
            svg.add(picture_frame(svg, x, y, w, h, "empty", depth=6))
            b = max(8, min(w, h) * 0.09)
            svg.add(rect(x + b, y + b, w - 2 * b, h - 2 * b, fill=vertical_fill(svg, ["#0e1a4a", "#1e3a8a", "#2d4fa8"])))
            svg.add(stars(rng, 14, x + b + 4, y + b + 4, x + w - b - 4, y + h * 0.6))
            shape = crescent(cx, painting.cy - 10, 44, P["moon"])
            svg.add(g([shape], transform=f"translate({2 * cx:.1f},0) scale(-1,1)") if after else shape)
            svg.add(path(f"M{x + b:.1f},{y + h - b:.1f} L{x + b:.1f},{y + h * 0.78:.1f} Q{cx:.1f},{y + h * 0.68:.1f} {x + w - b:.1f},{y + h * 0.8:.1f}"
                         f" L{x + w - b:.1f},{y + h - b:.1f} Z", fill="#0a1430"))
        else:
            svg.add(picture_frame(svg, x, y, w, h, kind, depth=6))
        svg.add(rect(cx - 40, painting.y1 + 16, 80, 22, 3, fill="#f7f3ea", stroke="#bfb39a", stroke_width=2))
    # Rope barrier and the bench (moved by the morning cleaners).
    for px in (100, 650):
        svg.add(rect(px - 6, 600, 12, 120, 4, fill=P["gold_dark"]), ellipse(px, 722, 26, 8, fill=P["gold_dark"]))
    svg.add(path("M100,616 Q375,690 650,616", fill="none", stroke="#8a2128", stroke_width=8))
    bench_x = 375 if not after else 470
    svg.add(rect(bench_x - 150, 820, 300, 34, 6, fill=WOOD["mid"]), rect(bench_x - 140, 854, 20, 70, fill=WOOD["dark"]),
            rect(bench_x + 120, 854, 20, 70, fill=WOOD["dark"]))
    if after:
        # The guard asleep against the wall.
        svg.add(rect(20, 760, 90, 160, 30, fill="#2a3550"), circle(64, 740, 30, fill="#e8c4a0"), rect(34, 706, 62, 20, 6, fill="#1c2440"))
    svg.add(vignette(svg, W, H, 0.45))


SCENES = {"tl1": study, "tl2": lodge, "tl3": gallery}


# --- the play screen's pieces ---------------------------------------------------------------------------------------

def frame_picture(color_a, color_b, glow_color):
    """A border round the 750 x 1000 illustration; the middle stays empty so taps see the picture."""
    svg = Svg(W, H)
    fill = svg.linear([(0, color_a), (0.5, color_b), (1, color_a)], 0, 0, 1, 1)
    t = 14
    outer = f"M0,0 L{W},0 L{W},{H} L0,{H} Z"
    inner = f"M{t},{t} L{t},{H - t} L{W - t},{H - t} L{W - t},{t} Z"
    svg.add(path(outer + " " + inner, fill=fill, fill_rule="evenodd"))
    svg.add(rect(t + 3, t + 3, W - 2 * t - 6, H - 2 * t - 6, 4, fill="none", stroke=glow_color, stroke_opacity=0.7, stroke_width=3))
    for cx, cy in ((t, t), (W - t, t), (t, H - t), (W - t, H - t)):
        svg.add(circle(cx, cy, 22, fill=color_b), circle(cx, cy, 12, fill=glow_color))
    return svg


def badge_picture(before):
    """The time badge: a clock on a ribbon, sepia with the hand at dusk for "before", blue with it past midnight after."""
    svg = Svg(220, 90)
    colors = ("#c98a3a", "#7a4a1a") if before else ("#3a7ac9", "#1a3a7a")
    svg.add(polygon([(0, 10), (220, 10), (200, 45), (220, 80), (0, 80), (20, 45)], fill=svg.linear([(0, colors[0]), (1, colors[1])])))
    svg.add(circle(60, 45, 31, fill="#000000", fill_opacity=0.2))
    svg.add(wall_clock(60, 45, 24, 6 if before else 12, 0 if before else 30, face_color="#fff6e0", rim=P["gold"]))
    return svg


def warp_picture(rng):
    """Rings rushing into a bright centre, with clock marks wheeling round it."""
    svg = Svg(SW, SH)
    svg.add(rect(0, 0, SW, SH, fill=svg.radial([(0, "#fff6dc"), (0.12, "#9fd0ff"), (0.45, "#3a4aa8"), (1, "#0a0e24")], r=0.75)))
    cx, cy = SW / 2, SH / 2
    for i in range(14):
        r = 40 + i * i * 6
        svg.add(circle(cx, cy, r, fill="none", stroke="#cfe6ff", stroke_opacity=round(0.5 - i * 0.03, 2), stroke_width=3 + i))
    for i in range(60):
        a = math.radians(i * 6 + rng.uniform(-2, 2))
        r0, r1 = rng.uniform(80, 220), rng.uniform(420, 900)
        svg.add(line(round(cx + math.cos(a) * r0, 1), round(cy + math.sin(a) * r0, 1), round(cx + math.cos(a) * r1, 1),
                     round(cy + math.sin(a) * r1, 1), stroke="#ffffff", stroke_opacity=round(rng.uniform(0.1, 0.4), 2),
                     stroke_width=round(rng.uniform(1, 4), 1)))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(rect(round(cx + math.cos(a) * 300 - 8, 1), round(cy + math.sin(a) * 300 - 22, 1), 16, 44, 4, fill=P["gold_light"],
                     fill_opacity=0.8, transform=f"rotate({i * 30 + 90} {cx + math.cos(a) * 300:.1f} {cy + math.sin(a) * 300:.1f})"))
    svg.add(glow(svg, cx, cy, 160, "#ffffff", 0.6))
    return svg


def warp_plate():
    """The plate the warp's words stand on: an hourglass between two arrows pointing on."""
    svg = Svg(600, 200)
    svg.add(rect(0, 20, 600, 160, 80, fill=svg.linear([(0, "#1a2a6a"), (1, "#3a6ac9")], 0, 0, 1, 0)))
    svg.add(rect(8, 28, 584, 144, 72, fill="none", stroke=P["gold_light"], stroke_width=5))
    for x, sign in ((60, 1), (540, 1)):
        svg.add(polygon([(x - 22 * sign, 70), (x + 22 * sign, 100), (x - 22 * sign, 130)], fill=P["gold_light"]))
    return svg


def pora_icon():
    """An instant photograph tilted on a round button: the picture of the "before" time."""
    svg = Svg(120, 120)
    svg.add(circle(60, 60, 58, fill=svg.linear([(0, "#3a6ac9"), (1, "#1a2a6a")])), circle(60, 60, 52, fill="none", stroke=P["gold_light"], stroke_width=4))
    photo = [rect(30, 28, 60, 68, 3, fill="#f7f3ea"), rect(36, 34, 48, 44, fill=svg.linear([(0, "#f0c987"), (1, "#c97a5a")])),
             circle(70, 46, 7, fill="#fff1c2"), polygon([(36, 78), (52, 58), (64, 70), (74, 62), (84, 78)], fill="#4f7047")]
    svg.add(g(photo, transform="rotate(-10 60 60)"))
    return svg


def top_bg(rng):
    svg = Svg(SW, SH)
    svg.add(night_sky(svg, SW, SH, top="#070b1e", mid="#1a2250", bottom="#3a3f7a"))
    svg.add(stars(rng, 150, 0, 0, SW, 900, sparkles=10))
    svg.add(moon(svg, 590, 180, 40))
    svg.add(clouds(svg, rng, SW, 300, count=3, opacity=0.35))
    # A great clock face behind the title, its hands sweeping on.
    cx, cy, r = 375, 700, 300
    svg.add(circle(cx, cy, r + 24, fill="none", stroke=P["gold"], stroke_opacity=0.35, stroke_width=10))
    svg.add(circle(cx, cy, r, fill="#ffffff", fill_opacity=0.04))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(line(round(cx + math.sin(a) * r * 0.82, 1), round(cy - math.cos(a) * r * 0.82, 1), round(cx + math.sin(a) * r * 0.95, 1),
                     round(cy - math.cos(a) * r * 0.95, 1), stroke=P["gold_light"], stroke_opacity=0.4, stroke_width=8 if i % 3 == 0 else 4))
    for deg, length, width, op in ((300, 0.55, 14, 0.35), (40, 0.8, 8, 0.35), (70, 0.8, 8, 0.18), (100, 0.8, 8, 0.08)):
        a = math.radians(deg)
        svg.add(line(cx, cy, round(cx + math.sin(a) * r * length, 1), round(cy - math.cos(a) * r * length, 1), stroke=P["gold_light"],
                     stroke_opacity=op, stroke_width=width, stroke_linecap="round"))
    svg.add(hills(svg, SW, SH, 1160, 30, "#151b3c", rng))
    svg.add(rect(0, 1200, SW, 134, fill=svg.linear([(0, P["ink"], 0), (1, P["ink"], 0.9)])))
    return svg


def stages(content):
    return content.get("data_android") or content.get("data", [])


def main(argv=()):
    source = argv[0] if argv else os.path.join(repo_root(), "assets", "content", "time-leap.json")
    with open(source, encoding="utf-8") as f:
        content = json.load(f)
    written = 0
    for stage in stages(content):
        sections = stage.get("section") or []
        by_picture = {}
        for section in sections:
            by_picture.setdefault(picture_name(section["illust"]), []).append(section)
        case = picture_name(sections[0]["illust"]).split("_")[0]
        draw = SCENES[case]
        before_boxes = [section_box(s) for s in sections if s["sectionId"] == 1]
        after_boxes = [section_box(s) for s in sections if s["sectionId"] != 1]
        # Both times are drawn over the same boxes, so the "before" picture shows every spot the "after" one changes.
        boxes = after_boxes or before_boxes
        for name, shown in by_picture.items():
            after = shown[0]["sectionId"] != 1
            svg = Svg(W, H)
            draw(svg, random.Random(seed_of(case)), after, boxes)
            svg.save(f"assets/illust/stage/{name}.svg")
            written += 1
            for section in shown:
                answer = picture_name(section.get("answer_image"))
                if not answer:
                    continue
                svg = Svg(W, H)
                draw(svg, random.Random(seed_of(case)), after, boxes)
                spotlight(svg, section_box(section))
                svg.save(f"assets/illust/answer/{answer}.svg")
                written += 1
        thumb = picture_name(stage.get("illust"))
        if thumb:
            box = before_boxes[0] if before_boxes else boxes[0]
            svg = Svg(THUMB_W, THUMB_H, thumbnail_view(box))
            draw(svg, random.Random(seed_of(case)), False, boxes)
            svg.save(f"assets/illust/stage/{thumb}.svg")
            written += 1
    rng = random.Random(2501)
    pieces = {
        "frame_before": frame_picture("#8a5a2a", "#e0b04a", "#f6d98a"),
        "frame_after": frame_picture("#1a3a7a", "#5a9ae0", "#bfe0ff"),
        "badge_before": badge_picture(True),
        "badge_after": badge_picture(False),
        "warp": warp_picture(rng),
        "warp_text": warp_plate(),
        "btn_pora": pora_icon(),
        "top_bg": top_bg(random.Random(2502)),
    }
    for name, svg in pieces.items():
        svg.save(f"assets/image/timeleap/{name}.svg")
        written += 1
    print(f"{written} time-leap pictures written")
    return 0


if __name__ == "__main__":
    import sys

    sys.exit(main(sys.argv[1:]))
