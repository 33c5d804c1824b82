"""Generates the item and item-tool editions: their cases (assets/content/item.json, item-tool.json) and every
picture they show, so that each answer rectangle lies exactly on the spot its drawing puts there.

- illust/stage/<illust>.svg   the scene of a section (item: 750 x 560, item-tool: 750 x 620) and a 480 x 360 stage
                              thumbnail (the first scene, cropped)
- illust/answer/<image>.svg   the scene with the right item in its place and the spot ringed
- illust/item/<name>.svg      item pictures (200 x 200), drawn as objects on a plain ground
- illust/result/<name>.svg    tool pictures (400 x 400): the same drawings, larger
- image/item/*.svg            the panels, slots and frames of the two screens

python3 tools/art/gen_items.py. A case names its items; the item that answers it is drawn so that the question and
the scene tell it apart from the others (a keyhole's emblem, a dark room, a frozen lock).
"""

import json
import math
import os
import random

from motifs import magnifier, stars
from props import WOOD, bookshelf, desk, door, footprint, picture_frame, pine, room, snow_ground, vignette, window
from svgkit import (P, Svg, circle, ellipse, glow, line, path, polygon, rect, repo_root, soft_shadow_rect,
                    vertical_fill)

ITEM_W, ITEM_H = 750, 560
TOOL_W, TOOL_H = 750, 620
STEEL = "#aab3c2"
STEEL_DARK = "#5d6675"
BRASS = "#d8a93c"


# --- items, each drawn about a centre (100, 100) on a 200 x 200 ground --------------------------------------------

def bow(shape, cx, cy, r, fill):
    if shape == "moon":
        return [circle(cx, cy, r, fill=fill), circle(cx + r * 0.45, cy - r * 0.2, r * 0.78, fill="#fffaf0")]
    if shape == "star":
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        return [polygon(pts, fill=fill)]
    if shape == "sun":
        out = [circle(cx, cy, r * 0.62, fill=fill)]
        for i in range(8):
            a = math.radians(i * 45)
            out.append(line(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7, cx + math.cos(a) * r,
                            cy + math.sin(a) * r, stroke=fill, stroke_width=7, stroke_linecap="round"))
        return out
    # heart
    return [path(f"M{cx},{cy + r * 0.85} C{cx - r * 1.3},{cy - r * 0.1} {cx - r * 0.6},{cy - r * 1.1} {cx},{cy - r * 0.35} "
                 f"C{cx + r * 0.6},{cy - r * 1.1} {cx + r * 1.3},{cy - r * 0.1} {cx},{cy + r * 0.85} Z", fill=fill)]


def key(svg, shape):
    out = [rect(92, 70, 16, 110, 4, fill=BRASS), rect(108, 150, 22, 10, 2, fill=BRASS), rect(108, 166, 16, 10, 2, fill=BRASS)]
    out += [circle(100, 52, 34, fill=BRASS), circle(100, 52, 26, fill="#fffaf0")]
    out += bow(shape, 100, 52, 20, P["gold_dark"])
    return out


def lantern(svg):
    return [glow(svg, 100, 110, 70, P["window"], 0.55),
            path("M80,38 Q100,14 120,38", fill="none", stroke=STEEL_DARK, stroke_width=6),
            rect(68, 44, 64, 14, 4, fill=STEEL_DARK), rect(74, 58, 52, 86, 8, fill=P["window"], fill_opacity=0.85),
            ellipse(100, 104, 9, 18, fill="#fff3c4"), line(74, 58, 74, 144, stroke=STEEL_DARK, stroke_width=5),
            line(126, 58, 126, 144, stroke=STEEL_DARK, stroke_width=5), rect(64, 144, 72, 16, 4, fill=STEEL_DARK)]


def magnifier_item(svg):
    return magnifier(svg, 86, 86, 46)


def glasses(svg):
    return [circle(66, 104, 28, fill="#cfe6ff", fill_opacity=0.35, stroke=P["ink"], stroke_width=7),
            circle(134, 104, 28, fill="#cfe6ff", fill_opacity=0.35, stroke=P["ink"], stroke_width=7),
            path("M92,100 Q100,90 108,100", fill="none", stroke=P["ink"], stroke_width=6),
            line(38, 98, 18, 86, stroke=P["ink"], stroke_width=6), line(162, 98, 182, 86, stroke=P["ink"], stroke_width=6)]


def notebook(svg):
    out = [rect(56, 36, 92, 128, 6, fill=P["crimson_dark"]), rect(64, 40, 80, 120, 4, fill="#fffaf0")]
    for i in range(6):
        out.append(line(72, 62 + i * 16, 136, 62 + i * 16, stroke=P["fog"], stroke_width=3))
    for i in range(6):
        out.append(circle(58, 50 + i * 20, 5, fill="none", stroke=STEEL_DARK, stroke_width=3))
    return out


def brush(svg):
    return [ellipse(64, 150, 40, 16, fill="#3a3f4a"), ellipse(64, 142, 40, 14, fill="#5d6675"),
            ellipse(64, 140, 30, 9, fill="#1a1c22"),
            rect(124, 34, 12, 84, 4, fill=WOOD["light"], transform="rotate(30 130 76)"),
            path("M104,118 Q98,150 116,156 Q132,150 128,118 Z", fill="#2a2420", transform="rotate(30 116 136)"),
            rect(108, 110, 22, 12, 2, fill=STEEL, transform="rotate(30 119 116)")]


def tweezers(svg):
    return [path("M96,28 L70,168 L78,170 L104,40 Z", fill=STEEL), path("M104,28 L130,168 L122,170 L96,40 Z", fill=STEEL),
            rect(92, 22, 16, 20, 4, fill=STEEL_DARK)]


def tape_measure(svg):
    return [rect(40, 60, 96, 96, 20, fill="#e8c23a"), circle(88, 108, 26, fill="#3a3f4a"), circle(88, 108, 8, fill="#e8c23a"),
            rect(132, 132, 48, 14, 2, fill="#f4ead5"), line(146, 132, 146, 140, stroke=P["ink"], stroke_width=2),
            line(160, 132, 160, 142, stroke=P["ink"], stroke_width=2), line(174, 132, 174, 140, stroke=P["ink"], stroke_width=2)]


def thermometer(svg):
    return [rect(88, 26, 24, 126, 12, fill="#fffaf0", stroke=STEEL_DARK, stroke_width=4), circle(100, 156, 20, fill=P["crimson"]),
            rect(95, 84, 10, 70, 4, fill=P["crimson"])] + \
        [line(112, 40 + i * 14, 122, 40 + i * 14, stroke=STEEL_DARK, stroke_width=3) for i in range(7)]


def lighter(svg):
    return [glow(svg, 100, 48, 40, "#ffb347", 0.6), path("M100,20 Q116,44 100,64 Q84,44 100,20 Z", fill="#ffb347"),
            path("M100,36 Q108,48 100,60 Q92,48 100,36 Z", fill="#fff3c4"), rect(80, 64, 40, 16, 3, fill=STEEL),
            rect(74, 80, 52, 94, 8, fill=P["crimson"]), rect(80, 88, 10, 76, 4, fill="#ffffff", fill_opacity=0.25)]


def shovel(svg):
    return [rect(94, 18, 12, 110, 4, fill=WOOD["light"]), rect(82, 14, 36, 12, 5, fill=WOOD["dark"]),
            path("M70,126 L130,126 L126,168 Q100,190 74,168 Z", fill=STEEL), rect(90, 118, 20, 14, 3, fill=STEEL_DARK)]


def rope(svg):
    out = []
    for r in (62, 48, 34, 20):
        out.append(circle(100, 100, r, fill="none", stroke="#c8a46a", stroke_width=11))
        out.append(circle(100, 100, r, fill="none", stroke="#8a6a3a", stroke_width=2, stroke_dasharray="6 8"))
    out.append(path("M150,140 Q176,160 170,184", fill="none", stroke="#c8a46a", stroke_width=11, stroke_linecap="round"))
    return out


def hammer(svg):
    return [rect(94, 60, 14, 120, 5, fill=WOOD["light"]), rect(56, 36, 90, 34, 6, fill=STEEL_DARK),
            rect(140, 42, 16, 22, 3, fill=STEEL)]


def pencil(svg):
    return [g_rot([rect(90, 30, 22, 120, 2, fill="#e8c23a"), rect(90, 30, 22, 16, 2, fill="#e79aa0"),
                   rect(90, 44, 22, 6, fill=STEEL), polygon([(90, 150), (112, 150), (101, 178)], fill="#f1d2a8"),
                   polygon([(97, 168), (105, 168), (101, 178)], fill=P["ink"])], 30)]


def eraser(svg):
    return [g_rot([rect(54, 80, 96, 44, 6, fill="#fffaf0", stroke="#c9b48a", stroke_width=3),
                   rect(84, 78, 40, 48, 2, fill="#4a7fc1")], -12)]


def ink_bottle(svg):
    return [rect(70, 80, 60, 86, 10, fill="#1b2440"), rect(84, 58, 32, 24, 4, fill=P["ink"]),
            rect(76, 96, 48, 34, 4, fill="#f4ead5"), ellipse(100, 113, 14, 9, fill="#1b2440"),
            line(118, 20, 96, 70, stroke="#fffaf0", stroke_width=5), polygon([(114, 14), (126, 10), (122, 24)], fill="#fffaf0")]


def scissors(svg):
    return [circle(72, 150, 20, fill="none", stroke=P["crimson"], stroke_width=9),
            circle(128, 150, 20, fill="none", stroke=P["crimson"], stroke_width=9),
            polygon([(82, 132), (92, 136), (122, 26), (116, 24)], fill=STEEL),
            polygon([(118, 132), (108, 136), (78, 26), (84, 24)], fill=STEEL_DARK), circle(100, 92, 5, fill=P["ink"])]


def crowbar(svg):
    return [path("M58,176 L132,42 Q142,24 160,30 L156,40 Q144,38 140,48 L68,180 Z", fill=P["crimson_dark"]),
            path("M58,176 L48,170 L52,186 Z", fill=P["crimson_dark"])]


def screwdriver(svg):
    return [g_rot([rect(88, 20, 26, 70, 10, fill="#e8c23a"), rect(96, 90, 10, 80, 2, fill=STEEL),
                   rect(94, 168, 14, 8, 1, fill=STEEL_DARK)], 20)]


def fuse(svg):
    return [rect(62, 72, 76, 56, 10, fill="#f4ead5", stroke="#c9b48a", stroke_width=3), rect(38, 82, 26, 36, 4, fill=BRASS),
            rect(136, 82, 26, 36, 4, fill=BRASS), line(72, 100, 128, 100, stroke=STEEL_DARK, stroke_width=3)]


def binoculars(svg):
    return [rect(46, 66, 46, 96, 14, fill="#2a2f3a"), rect(108, 66, 46, 96, 14, fill="#2a2f3a"), rect(88, 88, 24, 30, 4, fill="#3a3f4a"),
            circle(69, 160, 20, fill="#9fc4f0", stroke="#1a1c22", stroke_width=6),
            circle(131, 160, 20, fill="#9fc4f0", stroke="#1a1c22", stroke_width=6)]


def flashlight(svg):
    return [polygon([(100, 30), (30, 8), (170, 8)], fill=P["window"], fill_opacity=0.35),
            rect(80, 60, 40, 120, 8, fill="#2a2f3a"), path("M70,36 L130,36 L122,64 L78,64 Z", fill=STEEL),
            ellipse(100, 36, 30, 6, fill="#fff3c4"), rect(92, 96, 16, 22, 3, fill=P["crimson"])]


def mirror(svg):
    return [rect(92, 120, 16, 64, 5, fill=WOOD["light"]), ellipse(100, 76, 50, 60, fill=BRASS),
            ellipse(100, 76, 42, 52, fill="#cfe6ff"), path("M76,56 Q86,44 100,40", fill="none", stroke="#ffffff", stroke_width=6,
                                                           stroke_linecap="round")]


def tongs(svg):
    return [path("M92,24 L60,176 L70,178 L100,36 Z", fill=STEEL_DARK), path("M108,24 L140,176 L130,178 L100,36 Z", fill=STEEL_DARK),
            rect(88, 16, 24, 18, 6, fill="#2a2f3a")]


def g_rot(children, angle):
    return f'<g transform="rotate({angle} 100 100)">' + "".join(c for c in children) + "</g>"


ITEMS = {
    "key_moon": lambda svg: key(svg, "moon"), "key_star": lambda svg: key(svg, "star"),
    "key_sun": lambda svg: key(svg, "sun"), "key_heart": lambda svg: key(svg, "heart"),
    "lantern": lantern, "magnifier": magnifier_item, "glasses": glasses, "notebook": notebook, "brush": brush,
    "tweezers": tweezers, "tape_measure": tape_measure, "thermometer": thermometer, "lighter": lighter,
    "shovel": shovel, "rope": rope, "hammer": hammer, "pencil": pencil, "eraser": eraser, "ink_bottle": ink_bottle,
    "scissors": scissors, "crowbar": crowbar, "screwdriver": screwdriver, "fuse": fuse,
}
TOOLS = {"magnifier": magnifier_item, "binoculars": binoculars, "tweezers": tweezers, "brush": brush,
         "flashlight": flashlight, "mirror": mirror, "tongs": tongs, "scissors": scissors}


def item_picture(name, draw, size, folder):
    svg = Svg(size, size, viewbox=(0, 0, 200, 200))
    svg.add(circle(100, 104, 92, fill="#fffaf0", fill_opacity=0.9))
    svg.add(ellipse(100, 186, 60, 8, fill="#000000", fill_opacity=0.12))
    svg.add(draw(svg))
    svg.save(f"assets/illust/{folder}/{name}.svg")


def item_at(svg, name, cx, cy, size):
    """An item drawn into a scene, `size` pixels across about (cx, cy)."""
    s = size / 200
    body = Svg(200, 200)
    parts = ITEMS.get(name) or TOOLS[name]
    body.add(parts(svg))
    return f'<g transform="translate({cx - 100 * s:.1f} {cy - 100 * s:.1f}) scale({s:.3f})">' + "".join(body._body) + "</g>"


# --- scenes: each puts its clue on the section's rectangle (x, y centre; w, h size) -------------------------------

def dark(svg, w, h, cx, cy, r, strength=0.82):
    """A dark room: a black veil with a soft hole of light about (cx, cy)."""
    return [rect(0, 0, w, h, fill=svg.radial([(0, "#000000", 0.15), (0.35, "#000000", strength * 0.7),
                                               (1, "#000000", strength)], cx=cx / w, cy=cy / h, r=r / w))]


def study_drawer(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 380))
    svg.add(window(svg, 540, 70, 150, 220, rng, outside="rain"))
    svg.add(bookshelf(svg, 40, 60, 170, 330, rng, shelves=4))
    svg.add(desk(svg, 230, 330, 300, 190, drawers=False))
    # The middle drawer with its lock plate: a crescent moon on brass.
    svg.add(rect(box.cx - 120, box.cy - 46, 240, 92, 5, fill=WOOD["mid"]), circle(box.cx - 90, box.cy, 6, fill=P["gold"]),
            circle(box.cx + 90, box.cy, 6, fill=P["gold"]))
    svg.add(rect(box.cx - 30, box.cy - 38, 60, 76, 8, fill=BRASS), circle(box.cx, box.cy - 14, 14, fill=P["gold_dark"]),
            circle(box.cx + 6, box.cy - 18, 11, fill=BRASS), rect(box.cx - 4, box.cy + 2, 8, 22, 2, fill=P["ink"]))
    svg.add(candle_stub(box.cx + 120, 318), book_pile(box.cx - 110, 318))
    svg.add(vignette(svg, w, h, 0.5))


def candle_stub(cx, base):
    return [rect(cx - 9, base - 40, 18, 40, 3, fill="#efe6cf"), ellipse(cx, base, 22, 6, fill=BRASS)]


def book_pile(cx, base):
    return [rect(cx - 40, base - 16, 80, 16, 2, fill="#7a2a2e"), rect(cx - 34, base - 30, 70, 14, 2, fill="#2d4a6e"),
            rect(cx - 38, base - 44, 76, 14, 2, fill="#5c6b3a")]


def cellar(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 330, wall=("#2b2a30", "#17161b"), floor=("#3a352e", "#1e1b17"), wainscot=False, stripes=False))
    for i in range(7):
        svg.add(rect(40 + i * 34, 330 - i * 44, 150, 14, 2, fill=WOOD["mid"]), rect(40 + i * 34, 344 - i * 44, 150, 30, fill=WOOD["deep"]))
    for x in (520, 620):
        svg.add(ellipse(x, 300, 40, 70, fill="#4a3524"), ellipse(x, 300, 30, 60, fill="#5e4330"),
                line(x - 40, 270, x + 40, 270, stroke=STEEL_DARK, stroke_width=5))
    # The letter on the floor, far from the light of the door above the stairs.
    svg.add(polygon([(box.cx - 52, box.cy - 22), (box.cx + 50, box.cy - 30), (box.cx + 56, box.cy + 24), (box.cx - 48, box.cy + 30)],
                    fill="#f4ead5"))
    for i in range(4):
        svg.add(line(box.cx - 36, box.cy - 12 + i * 11, box.cx + 36, box.cy - 16 + i * 11, stroke="#8a7a60", stroke_width=2))
    svg.add(dark(svg, w, h, 200, 60, 260))


def broken_window(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 430))
    x0, y0 = box.cx - box.w / 2 + 20, box.cy - box.h / 2 + 20
    svg.add(window(svg, x0, y0, box.w - 40, box.h - 40, rng, outside="rain", curtains=False))
    # The pane is broken and a greasy smudge sits on the frame beside the latch.
    svg.add(polygon([(x0 + 40, y0 + 30), (x0 + 110, y0 + 50), (x0 + 70, y0 + 120), (x0 + 120, y0 + 140), (x0 + 30, y0 + 150)],
                    fill="#0a0e1c", fill_opacity=0.75))
    svg.add(ellipse(box.cx + box.w / 2 - 30, box.cy, 14, 20, fill="#d9cdb0", fill_opacity=0.55))
    svg.add(armless_chair(120, 520), plant_pot(650, 520))
    svg.add(vignette(svg, w, h, 0.5))


def armless_chair(cx, base):
    return [rect(cx - 40, base - 150, 12, 150, fill=WOOD["dark"]), rect(cx + 28, base - 80, 12, 80, fill=WOOD["dark"]),
            rect(cx - 44, base - 90, 88, 16, 3, fill=P["crimson_dark"]), rect(cx - 40, base - 150, 60, 60, 4, fill=WOOD["mid"])]


def plant_pot(cx, base):
    return [path(f"M{cx - 30},{base - 60} L{cx + 30},{base - 60} L{cx + 22},{base} L{cx - 22},{base} Z", fill="#a0523a"),
            ellipse(cx - 20, base - 90, 18, 40, fill="#3d6b3a"), ellipse(cx + 18, base - 96, 16, 44, fill="#2f5a30")]


def frozen_door(svg, rng, box, w, h):
    svg.add(rect(0, 0, w, h, fill=vertical_fill(svg, ["#0e1428", "#26335a"])))
    svg.add(stars(rng, 40, 0, 0, w, 200, sparkles=3))
    svg.add(pine(80, 460, 300), pine(690, 470, 260))
    svg.add(rect(180, 40, 390, 440, fill="#5a3a24"))
    for i in range(1, 10):
        svg.add(line(180, 40 + i * 44, 570, 40 + i * 44, stroke="#2a1a0e", stroke_width=3))
    svg.add(door(svg, box.cx - 150, 120, 190, 360, keyhole=False))
    # The lock, glazed over with ice and hung with icicles.
    svg.add(rect(box.cx - 26, box.cy - 30, 52, 60, 6, fill=BRASS), rect(box.cx - 5, box.cy - 10, 10, 24, 2, fill=P["ink"]))
    svg.add(rect(box.cx - 34, box.cy - 38, 68, 76, 10, fill="#dff0ff", fill_opacity=0.55))
    for i in range(5):
        x = box.cx - 28 + i * 14
        svg.add(polygon([(x - 5, box.cy + 34), (x + 5, box.cy + 34), (x, box.cy + 34 + 14 + (i % 2) * 10)], fill="#e8f6ff"))
    svg.add(snow_ground(svg, w, h, 470, rng))


def torn_diary(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 300, wall=("#4a2f22", "#2a1a12")))
    svg.add(rect(470, 90, 220, 210, fill="#3a2414"), rect(500, 150, 160, 150, fill="#1a0f07"))
    svg.add(glow(svg, 580, 260, 90, "#ff9a3a", 0.6), path("M540,300 Q560,230 580,270 Q600,210 620,300 Z", fill="#ff9a3a"))
    svg.add(rect(40, 340, 670, 220, fill=WOOD["mid"]), rect(40, 330, 670, 14, fill=WOOD["light"]))
    # The pad under the torn page: the lines pressed into it catch the firelight.
    svg.add(rect(box.cx - box.w / 2 + 6, box.cy - box.h / 2 + 6, box.w - 12, box.h - 12, 4, fill="#fffaf0"))
    for i in range(5):
        y = box.cy - box.h / 2 + 28 + i * 20
        svg.add(line(box.cx - box.w / 2 + 20, y, box.cx + box.w / 2 - 20, y, stroke="#e3d2ad", stroke_width=3))
    svg.add(polygon([(box.cx - box.w / 2 + 6, box.cy - box.h / 2 + 6), (box.cx + box.w / 2 - 6, box.cy - box.h / 2 + 6),
                     (box.cx + box.w / 2 - 20, box.cy - box.h / 2 + 16), (box.cx - box.w / 2 + 30, box.cy - box.h / 2 + 12)],
                    fill="#c9b48a"))
    svg.add(item_at(svg, "ink_bottle", 560, 420, 90), item_at(svg, "scissors", 640, 470, 80))


def nailed_crate(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 360, wall=("#2f3a3a", "#1a2222"), wainscot=False))
    for x in (60, 600):
        svg.add(rect(x, 200, 110, 160, 4, fill="#6b4a2e"), line(x, 280, x + 110, 280, stroke="#3a2414", stroke_width=4))
    x0, x1 = box.cx - box.w / 2, box.cx + box.w / 2
    svg.add(rect(x0, box.cy + box.h / 2 - 6, box.w, 170, 4, fill="#8a6236"))
    for i in range(1, 4):
        svg.add(line(x0, box.cy + box.h / 2 - 6 + i * 42, x1, box.cy + box.h / 2 - 6 + i * 42, stroke="#5a3a24", stroke_width=4))
    # The lid, nailed down at its corners.
    svg.add(rect(x0 - 8, box.cy - box.h / 2 + 8, box.w + 16, box.h - 14, 4, fill="#a07444"))
    for x in (x0 + 14, x1 - 14):
        for y in (box.cy - 10, box.cy + 14):
            svg.add(circle(x, y, 6, fill=STEEL_DARK))
    svg.add(light_cone(svg, 375, 0, w))


def light_cone(svg, cx, top, w):
    return [polygon([(cx - 40, top), (cx + 40, top), (cx + 260, 560), (cx - 260, 560)],
                    fill=svg.linear([(0, "#fff3c4", 0.25), (1, "#fff3c4", 0)]))]


def fuse_box(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 470, wall=("#3a3f4a", "#22262e"), wainscot=False))
    svg.add(rect(230, 140, 290, 260, 8, fill="#7d8594"), rect(244, 154, 262, 232, 4, fill="#4a505c"))
    # Three holders; the right one is empty.
    for x in (285, 375, box.cx):
        svg.add(rect(x - 32, box.cy - 62, 64, 124, 6, fill="#2a2e36"))
        svg.add(rect(x - 10, box.cy - 56, 20, 14, 2, fill=BRASS), rect(x - 10, box.cy + 42, 20, 14, 2, fill=BRASS))
        if x != box.cx:
            svg.add(rect(x - 16, box.cy - 36, 32, 72, 6, fill="#f4ead5"))
    svg.add(rect(580, 220, 50, 80, 6, fill="#d9d4c7"), rect(596, 236, 18, 30, 3, fill="#8a8f9c"))
    svg.add(dark(svg, w, h, 375, 250, 330, 0.6))


def painting(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 470, wall=("#5a2830", "#381820")))
    svg.add(picture_frame(svg, 150, 80, 450, 340, "landscape", rng=rng))
    # The signature: a tiny scrawl in the painting's lower-right corner.
    svg.add(path(f"M{box.cx - 30},{box.cy + 6} q8,-14 14,0 t14,0 t14,-4 q6,6 12,-2", fill="none", stroke="#2a1c12",
                 stroke_width=2.5))
    svg.add(rect(300, 470, 150, 10, fill=P["gold_dark"]), rect(250, 480, 250, 90, fill="#1a0f07"))
    svg.add(vignette(svg, w, h, 0.45))


def display_case(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 470, wall=("#2f3b63", "#1c2545")))
    svg.add(rect(170, 380, 410, 160, 4, fill=WOOD["dark"]))
    svg.add(rect(190, 120, 370, 260, 4, fill="#cfe6ff", fill_opacity=0.18, stroke="#e8f4ff", stroke_width=4))
    svg.add(path("M340,360 Q320,300 350,270 L350,240 L400,240 L400,270 Q430,300 410,360 Z", fill="#3a5a8a"),
            path("M352,300 Q375,290 398,300", fill="none", stroke=P["gold"], stroke_width=4))
    # A greasy print on the glass.
    for r in range(8, 40, 7):
        svg.add(ellipse(box.cx, box.cy, r * 0.8, r, fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=2))
    svg.add(line(200, 130, 260, 370, stroke="#ffffff", stroke_opacity=0.2, stroke_width=10))


def dark_hall(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 330, wall=("#3a2f2a", "#241c18")))
    svg.add(door(svg, 300, 70, 150, 260), picture_frame(svg, 80, 90, 120, 150, "portrait", rng=rng))
    # Muddy prints lead to the door.
    for i, (x, y) in enumerate(((box.cx - 50, box.cy + 26), (box.cx - 10, box.cy - 6), (box.cx + 34, box.cy + 20),
                                (box.cx + 60, box.cy - 18))):
        svg.add(footprint(x, y, 0.55, 160 + (i % 2) * 20, "#6b4a2a", 0.9, i % 2 == 0))
    svg.add(dark(svg, w, h, 390, 430, 300, 0.75))


def fireplace(svg, rng, box, w, h):
    svg.add(room(svg, w, h, 520, wall=("#4a2f22", "#2a1a12")))
    svg.add(rect(150, 120, 450, 420, 6, fill="#6e5a48"), rect(130, 110, 490, 30, 4, fill=WOOD["light"]))
    svg.add(path("M220,540 L220,300 Q375,200 530,300 L530,540 Z", fill="#140c08"))
    svg.add(ellipse(375, 520, 150, 40, fill="#5a5048"), ellipse(375, 510, 120, 26, fill="#7a7068"))
    svg.add(glow(svg, 300, 500, 60, "#ff7a2a", 0.4))
    # The half-burnt scrap in the ash.
    svg.add(polygon([(box.cx - 44, box.cy - 20), (box.cx + 40, box.cy - 28), (box.cx + 46, box.cy + 18), (box.cx + 10, box.cy + 26),
                     (box.cx - 40, box.cy + 20)], fill="#e8dcc2"))
    svg.add(path(f"M{box.cx + 10},{box.cy + 26} Q{box.cx + 30},{box.cy} {box.cx + 46},{box.cy + 18}", fill="#3a2414"))


class Box:
    def __init__(self, section):
        self.cx, self.cy, self.w, self.h = section["answer_x"], section["answer_y"], section["answer_w"], section["answer_h"]


# --- the cases ----------------------------------------------------------------------------------------------------

def section(n, illust, question, hint, answer, rect_, items=None, correct=0, zoom=0, tools=None):
    x, y, w, h = rect_
    out = {"sectionId": n, "sectionName": f"第{n}問", "illust": f"{illust}.png", "question": question, "hint": hint,
           "answer": answer, "answer_image": f"a_{illust}.png", "answer_x": x, "answer_y": y, "answer_w": w, "answer_h": h,
           "correct_img_num": correct, "item_zoom": zoom, "correct": ""}
    names = items or tools or []
    for i in range(5):
        out[f"item_img{i + 1}"] = f"{names[i]}.png" if i < len(names) else ""
    return out


ITEM_CASES = [
    ("消えた遺言状", "item1_1", [
        section(1, "item1_1",
                "書斎の机の引き出しに、遺言状がしまってあるらしい。引き出しを開けられる鍵はどれ？ 選んだら、鍵穴をタップして差しこもう。",
                "鍵穴の金具には、ある形の飾りが刻まれている。",
                "鍵穴の金具には三日月の飾り。同じ三日月の鍵だけが、この引き出しのために作られたものだ。",
                (375, 400, 100, 100), items=["key_star", "key_moon", "key_sun", "key_heart"], correct=2),
        section(2, "item1_2",
                "引き出しは空っぽ。地下室に、破られた遺言状が落ちているという。真っ暗な床の手紙を読むには、どれを使う？",
                "読めないのは、字が小さいからではない。",
                "地下室には明かりがない。ランタンで照らせば、床の手紙が読める。虫めがねや眼鏡では、暗さはどうにもならない。",
                (470, 470, 140, 100), items=["magnifier", "lantern", "glasses", "notebook"], correct=2),
        section(3, "item1_3",
                "犯人は窓を割って逃げた。窓枠の留め金の横に、手の脂の跡が残っている。この跡から犯人を割り出す道具はどれ？",
                "跡は、目には見えにくい指の形をしている。",
                "脂の跡は指紋だ。粉をはたいてブラシで払えば、指紋がくっきり浮かぶ。ピンセットは髪の毛のような小さな物を拾う道具だ。",
                (375, 235, 300, 300), items=["tweezers", "tape_measure", "brush", "thermometer"], correct=3),
    ]),
    ("雪の山荘の夜", "item2_1", [
        section(1, "item2_1",
                "吹雪の夜、山荘の扉の鍵穴が凍りついて、鍵がささらない。鍵穴を元に戻すには、どれを使う？",
                "氷を割らずに、鍵穴だけを元に戻したい。",
                "ライターの火で鍵穴を温めれば、氷はとける。金づちでたたけば錠前ごと壊れ、シャベルやロープでは氷はとけない。",
                (420, 330, 100, 110), items=["shovel", "hammer", "rope", "lighter"], correct=4, zoom=1),
        section(2, "item2_2",
                "管理人の日誌は、最後のページが破り取られていた。下の紙には、ペンで書いた文字のくぼみが残っている。文字を読むには？",
                "くぼみの上を、そっとなでるように塗るといい。",
                "鉛筆を寝かせて軽く塗れば、くぼんだところだけが白く残り、文字が浮かび上がる。インクを垂らすと、くぼみごと塗りつぶしてしまう。",
                (240, 430, 200, 150), items=["eraser", "ink_bottle", "pencil", "scissors"], correct=3),
    ]),
    ("港の倉庫", "item3_1", [
        section(1, "item3_1",
                "盗まれた絵が、倉庫の木箱に隠されているらしい。ふたは四すみを釘で打ちつけてある。ふたを開ける道具はどれ？",
                "釘の頭は、ふたの奥まで打ちこまれている。",
                "打ちこまれた釘は、バールをふたのすき間に差しこんで、てこの力でこじ開ける。ねじ回しは、ねじにしか使えない。",
                (375, 300, 320, 90), items=["screwdriver", "crowbar", "scissors", "key_star"], correct=2),
        section(2, "item3_2",
                "箱の中には、配電盤のヒューズが一本だけ。倉庫の明かりを消したのは犯人だ。ヒューズを選んで、戻す場所をタップして置こう。",
                "三つの差しこみ口のうち、空いているのは一つ。",
                "右の差しこみ口だけが空いていた。ヒューズを戻すと明かりがつき、床に残った犯人の足跡が見えた。",
                (465, 270, 90, 140), items=["fuse"], correct=5),
    ]),
]

TOOL_CASES = [
    ("美術館の夜", "tool1_1", [
        section(1, "tool1_1",
                "盗まれた名画が戻ってきた。偽物かどうか、絵の隅にある小さなサインを調べたい。使う道具はAとBのどちら？",
                "サインは、目の前にあるのにとても小さい。",
                "近くの小さな物を大きく見るのは虫めがね。双眼鏡は遠くを見るための道具で、目の前の絵を調べるのには向いていない。",
                (520, 390, 120, 90), tools=["magnifier", "binoculars"], correct=1),
        section(2, "tool1_2",
                "展示ケースのガラスに、犯人の指の跡が残っている。この跡を採るのに使う道具はAとBのどちら？",
                "指の跡は、つまんで拾える物とはちがう。",
                "ガラスの指紋は、粉をはたいてブラシで払うと浮かび上がる。ピンセットでは、指紋はつまめない。",
                (470, 200, 100, 110), tools=["tweezers", "brush"], correct=2),
    ]),
    ("停電の屋敷", "tool2_1", [
        section(1, "tool2_1",
                "屋敷が停電した。真っ暗な廊下の床に、泥の足跡があるらしい。足跡を調べるのに使う道具はAとBのどちら？",
                "鏡は、自分では光らない。",
                "明かりのない廊下では、懐中電灯で照らすしかない。鏡は光を返すだけで、自分では光らない。",
                (400, 480, 200, 110), tools=["mirror", "flashlight"], correct=2),
        section(2, "tool2_1b",
                "暖炉の熱い灰の中に、燃え残った手紙の切れ端がある。手を焼かずに取り出す道具はAとBのどちら？",
                "灰は、まだ赤く燃えている。",
                "熱い灰の中から物を取り出すのは火ばさみ。はさみでは刃が短く、手が火に近づいてしまう。",
                (420, 470, 130, 90), tools=["tongs", "scissors"], correct=1),
    ]),
]

SCENES = {"item1_1": study_drawer, "item1_2": cellar, "item1_3": broken_window, "item2_1": frozen_door,
          "item2_2": torn_diary, "item3_1": nailed_crate, "item3_2": fuse_box, "tool1_1": painting,
          "tool1_2": display_case, "tool2_1": dark_hall, "tool2_1b": fireplace}


def scene(name, s, w, h, placed=None):
    svg = Svg(w, h)
    rng = random.Random(name)
    SCENES[name](svg, rng, Box(s), w, h)
    if placed:
        box = Box(s)
        svg.add(glow(svg, box.cx, box.cy, max(box.w, box.h), P["gold_light"], 0.35))
        svg.add(item_at(svg, placed, box.cx, box.cy, min(140, max(box.w, box.h))))
        svg.add(rect(box.cx - box.w / 2, box.cy - box.h / 2, box.w, box.h, 10, fill="none", stroke=P["crimson"], stroke_width=6))
    return svg


def thumbnail(name, s, w, h):
    svg = Svg(480, 360, viewbox=(0, 0, w, w * 360 / 480))
    rng = random.Random(name)
    SCENES[name](svg, rng, Box(s), w, h)
    svg.save(f"assets/illust/stage/{name}_thumb.svg")


def status_records():
    with open(os.path.join(repo_root(), "assets/content/quiz.json"), encoding="utf-8") as f:
        quiz = json.load(f)
    records = {key: quiz[key] for key in ("status", "status_android", "trap", "trap_android")}
    return records


def milestones(records, sections):
    """The attribution milestones at a third and two thirds of the sections, the install one at the second."""
    for key in ("status", "status_android"):
        records[key] = dict(records[key], adjust_stage_id_1=max(1, sections // 3), adjust_stage_id_2=max(2, sections * 2 // 3),
                            tenjin_stage_id=2)
    return records


def write_cases(cases, edition, w, h, tool):
    data = []
    for index, (stage_name, first, sections) in enumerate(cases):
        data.append({"stageId": index + 1, "stageName": stage_name, "illust": f"{first}_thumb.png", "illust2": "",
                     "section": sections})
        thumbnail(first, sections[0], w, h)
        for s in sections:
            name = s["illust"][:-4]
            scene(name, s, w, h).save(f"assets/illust/stage/{name}.svg")
            key_name = s[f"item_img{s['correct_img_num']}"][:-4]
            scene(name, s, w, h, placed=key_name).save(f"assets/illust/answer/a_{name}.svg")
    doc = {"data": data, **milestones(status_records(), sum(len(s) for _, _, s in cases))}
    with open(os.path.join(repo_root(), f"assets/content/{edition}.json"), "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=1)
        out.write("\n")


def panel(name, w, h, fill=P["night"]):
    svg = Svg(w, h)
    svg.add(soft_shadow_rect(8, 8, w - 16, h - 16, 24, spread=6, steps=4, opacity=0.3, dy=4))
    svg.add(rect(8, 8, w - 16, h - 16, 24, fill=fill, fill_opacity=0.92))
    svg.add(rect(16, 16, w - 32, h - 32, 18, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.8))
    svg.save(f"assets/image/item/{name}.svg")


def slot(name, w, h):
    svg = Svg(w, h)
    svg.add(rect(4, 4, w - 8, h - 8, 16, fill=vertical_fill(svg, ["#fffaf0", P["paper"], P["paper_shade"]])))
    svg.add(rect(4, 4, w - 8, h - 8, 16, fill="none", stroke=P["gold_dark"], stroke_width=4))
    svg.save(f"assets/image/item/{name}.svg")


def main():
    for name, draw in ITEMS.items():
        item_picture(name, draw, 200, "item")
    for name, draw in TOOLS.items():
        item_picture(name, draw, 400, "result")
    write_cases(ITEM_CASES, "item", ITEM_W, ITEM_H, False)
    write_cases(TOOL_CASES, "item-tool", TOOL_W, TOOL_H, True)
    panel("item_panel", 730, 310)
    slot("item_slot", 128, 128)
    slot("tool_frame", 300, 224)
    slot("confirm_bg", 440, 440)


if __name__ == "__main__":
    main()
