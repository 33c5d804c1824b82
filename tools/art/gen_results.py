"""Generates the pictures of the stage list and the result screens (clear, miss, next, retry):
assets/image/select/*.svg and assets/image/result/*.svg, in the look of the front screens (night blue, paper,
crimson and gold).

Run from anywhere: python3 tools/art/gen_results.py. As in gen_ui.py no text is drawn: the game's Text widget
writes the stage numbers, names and captions on top, so the places they go are left clear.
"""

import math
import random

from gen_ui import paper_panel, seal
from motifs import (clouds, corner_flourish, diamond, fog, hills, icon_cross, icon_star, magnifier, moon, night_sky,
                    pill_button, round_face, sparkle, stars)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, soft_shadow_rect, vertical_fill

W, H = 750, 1334


# --- stage list ------------------------------------------------------------------------------------------------

def row_card():
    """One row of the stage list: a paper card with a navy spine on the left for the number badge."""
    svg = Svg(680, 140)
    svg.add(soft_shadow_rect(8, 8, 664, 122, 18, spread=6, steps=4, opacity=0.35, dy=4))
    svg.add(rect(8, 6, 664, 124, 18, fill=P["night_deep"]))
    svg.add(rect(12, 10, 656, 116, 15, fill=svg.linear([(0, "#fbf5e6"), (0.6, P["paper"]), (1, P["paper_shade"])], 0, 0, 1, 1)))
    svg.add(rect(12, 10, 92, 116, 15, fill=vertical_fill(svg, ["#2d3c6c", P["night"], P["night_deep"]])))
    svg.add(rect(90, 10, 14, 116, fill=P["night"]))
    svg.add(rect(104, 10, 3, 116, fill=P["gold"]))
    svg.add(rect(112, 16, 550, 104, 10, fill="none", stroke=P["gold_dark"], stroke_width=1.5, stroke_opacity=0.55))
    # A torn-edge hint and a paper clip, so the row reads as a case file.
    for i in range(12):
        svg.add(circle(640 - i * 3.2, 22 + (i % 2) * 2, 1.2, fill=P["paper_dark"], fill_opacity=0.5))
    svg.add(path("M600,4 L600,30 Q600,38 607,38 Q614,38 614,30 L614,9 Q614,4 609,4 Q604,4 604,9 L604,27",
                 fill="none", stroke="#9aa0ad", stroke_width=3, stroke_linecap="round"))
    svg.save("assets/image/select/row_card.svg")


def lock_veil():
    svg = Svg(680, 140)
    svg.add(rect(8, 6, 664, 124, 18, fill=P["ink"], fill_opacity=0.58))
    for i in range(9):
        x = 130 + i * 60
        svg.add(line(x, 126, x + 40, 10, stroke="#ffffff", stroke_opacity=0.035, stroke_width=10))
    svg.save("assets/image/select/lock_veil.svg")


def number_badge():
    svg = Svg(80, 80)
    svg.add(seal(svg, 40, 40, 32)[:3])
    svg.save("assets/image/select/number_badge.svg")


def thumb_frame():
    svg = Svg(180, 140)
    svg.add(soft_shadow_rect(6, 6, 168, 128, 6, spread=4, steps=3, opacity=0.35, dy=3))
    svg.add(rect(4, 4, 172, 132, 6, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    svg.add(rect(9, 9, 162, 122, 3, fill=P["night_deep"]))
    svg.save("assets/image/select/thumb_frame.svg")


def icon_open():
    """Open case: a navy disc with the magnifier, the row's invitation to investigate."""
    svg = Svg(100, 100)
    svg.add(round_face(svg, 100, "navy"))
    svg.add(magnifier(svg, 44, 44, 17, ring=P["gold_light"], handle=P["crimson"], lens_opacity=0.35, ring_w=5))
    svg.add(sparkle(70, 26, 8, P["gold_light"], 0.9))
    svg.save("assets/image/select/icon_open.svg")


def stamp_clear():
    """A crimson rubber stamp ring; the word goes on it as text."""
    svg = Svg(130, 130)
    c = 65
    svg.add(circle(c, c, 56, fill=P["crimson"], fill_opacity=0.08))
    svg.add(circle(c, c, 56, fill="none", stroke=P["crimson"], stroke_width=6, stroke_opacity=0.85))
    svg.add(circle(c, c, 46, fill="none", stroke=P["crimson"], stroke_width=2, stroke_opacity=0.85))
    for a in range(0, 360, 30):
        x, y = c + 51 * math.cos(math.radians(a)), c + 51 * math.sin(math.radians(a))
        svg.add(circle(round(x, 1), round(y, 1), 1.6, fill=P["crimson"], fill_opacity=0.85))
    # Worn ink: a few paper-coloured specks over the ring.
    rng = random.Random(41)
    for _ in range(26):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(44, 58)
        svg.add(circle(round(c + r * math.cos(a), 1), round(c + r * math.sin(a), 1), round(rng.uniform(0.8, 2.2), 1),
                       fill=P["paper"], fill_opacity=0.7))
    svg.save("assets/image/select/stamp_clear.svg")


def icon_lock():
    svg = Svg(100, 100)
    svg.add(circle(50, 53, 40, fill="#000000", fill_opacity=0.3))
    svg.add(path("M32,46 L32,34 Q32,16 50,16 Q68,16 68,34 L68,46", fill="none", stroke="#b9bec8", stroke_width=9,
                 stroke_linecap="round"))
    svg.add(path("M32,46 L32,34 Q32,16 50,16 Q68,16 68,34 L68,46", fill="none", stroke="#ffffff", stroke_width=2.5,
                 stroke_opacity=0.35, stroke_linecap="round"))
    svg.add(rect(22, 44, 56, 42, 8, fill=svg.linear([(0, P["gold_light"]), (0.55, P["gold"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    svg.add(rect(22, 44, 56, 42, 8, fill="none", stroke=P["gold_dark"], stroke_width=2))
    svg.add(circle(50, 60, 6, fill=P["night_deep"]), rect(47, 62, 6, 14, 2, fill=P["night_deep"]))
    svg.save("assets/image/select/icon_lock.svg")


def heading_plate():
    svg = Svg(620, 130)
    for sx in (1, -1):
        x0 = 0 if sx == 1 else 620
        pts = [(x0, 52), (x0 + sx * 70, 52), (x0 + sx * 70, 112), (x0, 112), (x0 + sx * 22, 82)]
        svg.add(polygon(pts, fill=P["crimson_dark"]))
    svg.add(soft_shadow_rect(40, 14, 540, 102, 20, spread=8, steps=5, opacity=0.4, dy=6))
    svg.add(rect(40, 14, 540, 102, 20, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])])))
    svg.add(rect(47, 21, 526, 88, 15, fill=vertical_fill(svg, ["#2d3c6c", P["night"], P["night_deep"]])))
    svg.add(rect(55, 29, 510, 72, 10, fill="none", stroke=P["gold"], stroke_width=1.5, stroke_opacity=0.8))
    for sx, sy, cx, cy in ((1, 1, 62, 36), (-1, 1, 558, 36), (1, -1, 62, 94), (-1, -1, 558, 94)):
        svg.add(corner_flourish(cx, cy, 0.45, sx, sy, P["gold"], width=2))
    svg.save("assets/image/select/heading_plate.svg")


def counter_plate():
    svg = Svg(440, 76)
    svg.add(rect(4, 6, 432, 64, 32, fill=P["ink"], fill_opacity=0.55))
    svg.add(rect(4, 6, 432, 64, 32, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.8))
    svg.add(diamond(30, 38, 8, 11, fill=P["gold_light"]), diamond(410, 38, 8, 11, fill=P["gold_light"]))
    svg.save("assets/image/select/counter_plate.svg")


def list_panel():
    """The pane behind the scrolled rows."""
    svg = Svg(720, 900)
    svg.add(rect(4, 4, 712, 892, 26, fill=P["night_deep"], fill_opacity=0.55))
    svg.add(rect(4, 4, 712, 892, 26, fill="none", stroke=P["gold_dark"], stroke_width=3, stroke_opacity=0.8))
    svg.add(rect(12, 12, 696, 876, 20, fill="none", stroke=P["gold"], stroke_width=1, stroke_opacity=0.4))
    svg.save("assets/image/select/list_panel.svg")


# --- result screens --------------------------------------------------------------------------------------------

def rays(svg, cx, cy, n, r, color, opacity, rng, width=0.09):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.03, 0.03)
        w = width * rng.uniform(0.7, 1.3)
        pts = [(cx, cy), (cx + r * math.cos(a - w), cy + r * math.sin(a - w)), (cx + r * math.cos(a + w), cy + r * math.sin(a + w))]
        out.append(polygon([(round(x, 1), round(y, 1)) for x, y in pts], fill=color, fill_opacity=opacity))
    return out


def clear_bg():
    rng = random.Random(201)
    svg = Svg(W, H)
    svg.add(night_sky(svg, W, H, top="#101735", mid="#24305c", bottom="#3c3a64"))
    svg.add(rays(svg, 375, 400, 28, 1100, P["gold_light"], 0.07, rng))
    svg.add(glow(svg, 375, 400, 420, P["gold_light"], 0.35))
    svg.add(stars(rng, 90, 0, 0, W, 1000, sparkles=14, color="#fff3c4"))
    svg.add(hills(svg, W, H, 1180, 26, "#1a2242", rng))
    svg.add(fog(svg, rng, W, 1210, count=6, opacity=0.14))
    svg.add(rect(0, 1250, W, 84, fill=svg.linear([(0, P["ink"], 0), (1, P["ink"], 0.9)])))
    svg.save("assets/image/result/clear_bg.svg")


def miss_bg():
    rng = random.Random(202)
    svg = Svg(W, H)
    svg.add(night_sky(svg, W, H, top="#070a16", mid="#151d38", bottom="#262b45"))
    svg.add(moon(svg, 92, 214, 34, glow_scale=2.2))
    svg.add(clouds(svg, rng, W, 300, count=5, color="#1d2545", opacity=0.8))
    # Rain: thin slanted strokes, fainter lower down.
    for _ in range(170):
        x, y = rng.uniform(-60, W), rng.uniform(0, H - 120)
        length = rng.uniform(26, 60)
        op = round(0.16 * (1 - 0.5 * y / H), 3)
        svg.add(line(round(x, 1), round(y, 1), round(x + length * 0.28, 1), round(y + length, 1), stroke="#9fb1d8",
                     stroke_width=1.6, stroke_opacity=op, stroke_linecap="round"))
    svg.add(hills(svg, W, H, 1190, 22, "#10162c", rng))
    svg.add(fog(svg, rng, W, 1215, count=6, opacity=0.18))
    svg.add(rect(0, 1250, W, 84, fill=svg.linear([(0, P["ink"], 0), (1, P["ink"], 0.9)])))
    svg.save("assets/image/result/miss_bg.svg")


def ribbon(svg, w, h, face, dark, darker, rim):
    out = []
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        pts = [(x0, h * 0.42), (x0 + sx * 104, h * 0.42), (x0 + sx * 104, h * 0.86), (x0, h * 0.86), (x0 + sx * 30, h * 0.64)]
        out.append(polygon(pts, fill=dark))
        out.append(polygon([(x0 + sx * 76, h * 0.86), (x0 + sx * 104, h * 0.86), (x0 + sx * 104, h * 0.95)], fill=darker))
    out += soft_shadow_rect(60, h * 0.14, w - 120, h * 0.68, 22, spread=10, steps=5, opacity=0.45, dy=7)
    out.append(rect(60, h * 0.14, w - 120, h * 0.68, 22, fill=rim))
    out.append(rect(68, h * 0.14 + 8, w - 136, h * 0.68 - 16, 16, fill=face))
    out.append(rect(78, h * 0.14 + 18, w - 156, h * 0.68 - 36, 10, fill="none", stroke=rim, stroke_width=2, stroke_opacity=0.7))
    return out


def clear_banner():
    svg = Svg(660, 210)
    svg.add(ribbon(svg, 660, 210, vertical_fill(svg, [P["crimson_light"], P["crimson"], P["crimson_dark"]]), P["crimson_dark"],
                   "#4d0f15", svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])])))
    for cx in (120, 540):
        svg.add(icon_star(cx, 102, 30, P["gold_light"]))
    svg.save("assets/image/result/clear_banner.svg")


def miss_banner():
    svg = Svg(660, 210)
    svg.add(ribbon(svg, 660, 210, vertical_fill(svg, ["#4a5677", "#323c5c", "#222a44"]), "#20273f", "#121729",
                   svg.linear([(0, "#c3c8d4"), (0.5, "#9aa0ad"), (1, "#6c7282")])))
    for cx in (120, 540):
        svg.add(diamond(cx, 102, 10, 14, fill="#c3c8d4"))
    svg.save("assets/image/result/miss_banner.svg")


def clear_emblem():
    """A gold medal with the magnifier, laurel dots around it."""
    svg = Svg(240, 240)
    c = 120
    svg.add(glow(svg, c, c, 118, P["gold_light"], 0.45))
    for i in range(16):
        a = math.radians(i * 22.5)
        svg.add(polygon([(round(c + 70 * math.cos(a - 0.12), 1), round(c + 70 * math.sin(a - 0.12), 1)),
                         (round(c + 104 * math.cos(a), 1), round(c + 104 * math.sin(a), 1)),
                         (round(c + 70 * math.cos(a + 0.12), 1), round(c + 70 * math.sin(a + 0.12), 1))],
                        fill=P["gold"], fill_opacity=0.9))
    svg.add(circle(c, c + 4, 78, fill="#000000", fill_opacity=0.3))
    svg.add(circle(c, c, 78, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    svg.add(circle(c, c, 64, fill=svg.radial([(0, "#34457a"), (1, P["night_deep"])], cx=0.4, cy=0.35)))
    svg.add(circle(c, c, 58, fill="none", stroke=P["gold_light"], stroke_width=2, stroke_opacity=0.7))
    svg.add(magnifier(svg, c - 10, c - 10, 26, ring=P["gold_light"], handle=P["crimson"], lens_opacity=0.4, ring_w=7))
    svg.add(sparkle(c + 34, c - 36, 12, "#ffffff", 0.9), sparkle(c - 40, c + 34, 8, P["gold_light"], 0.8))
    svg.save("assets/image/result/clear_emblem.svg")


def miss_emblem():
    """The magnifier over a question mark drawn with strokes, in cold greys."""
    svg = Svg(240, 240)
    c = 120
    svg.add(glow(svg, c, c, 110, "#9fb1d8", 0.25))
    svg.add(circle(c, c + 4, 78, fill="#000000", fill_opacity=0.3))
    svg.add(circle(c, c, 78, fill=svg.linear([(0, "#c3c8d4"), (0.5, "#9aa0ad"), (1, "#5f6574")], 0, 0, 1, 1)))
    svg.add(circle(c, c, 64, fill=svg.radial([(0, "#2b3556"), (1, "#0b0f1f")], cx=0.4, cy=0.35)))
    svg.add(path(f"M{c - 22},{c - 24} Q{c - 22},{c - 48} {c},{c - 48} Q{c + 24},{c - 48} {c + 24},{c - 26}"
                 f" Q{c + 24},{c - 10} {c + 6},{c - 2} Q{c},{c + 2} {c},{c + 14}",
                 fill="none", stroke="#dfe3ea", stroke_width=13, stroke_linecap="round", stroke_linejoin="round"))
    svg.add(circle(c, c + 36, 8, fill="#dfe3ea"))
    svg.add(magnifier(svg, c + 30, c + 28, 18, ring="#c3c8d4", handle="#555a66", lens_opacity=0.3, ring_w=5))
    svg.save("assets/image/result/miss_emblem.svg")


def retry_emblem():
    """A circular arrow around the magnifier: try again."""
    svg = Svg(220, 220)
    c = 110
    svg.add(circle(c, c + 4, 80, fill="#000000", fill_opacity=0.3))
    svg.add(circle(c, c, 80, fill=svg.radial([(0, "#34457a"), (1, P["night_deep"])], cx=0.4, cy=0.35)))
    svg.add(circle(c, c, 80, fill="none", stroke=P["gold"], stroke_width=5))
    r = 58
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
    x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
    svg.add(path(f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 1 {x1:.1f},{y1:.1f}", fill="none", stroke=P["gold_light"], stroke_width=10,
                 stroke_linecap="round"))
    tip = (x0, y0)
    svg.add(polygon([(round(tip[0] - 2, 1), round(tip[1] - 22, 1)), (round(tip[0] + 22, 1), round(tip[1] + 4, 1)),
                     (round(tip[0] - 14, 1), round(tip[1] + 10, 1))], fill=P["gold_light"]))
    svg.add(magnifier(svg, c - 6, c - 6, 22, ring=P["gold_light"], handle=P["crimson"], lens_opacity=0.4, ring_w=6))
    svg.save("assets/image/result/retry_emblem.svg")


def ad_frame():
    """Where a rectangle ad shows: a quiet frame with corner ticks, so an empty slot still looks deliberate."""
    svg = Svg(620, 520)
    svg.add(rect(4, 4, 612, 512, 16, fill=P["ink"], fill_opacity=0.35))
    for i in range(0, 600, 24):
        svg.add(rect(10 + i, 8, 12, 2, fill=P["paper"], fill_opacity=0.25), rect(10 + i, 510, 12, 2, fill=P["paper"], fill_opacity=0.25))
    for i in range(0, 500, 24):
        svg.add(rect(8, 10 + i, 2, 12, fill=P["paper"], fill_opacity=0.25), rect(610, 10 + i, 2, 12, fill=P["paper"], fill_opacity=0.25))
    for x, y, sx, sy in ((4, 4, 1, 1), (616, 4, -1, 1), (4, 516, 1, -1), (616, 516, -1, -1)):
        svg.add(path(f"M{x},{y + sy * 34} L{x},{y} L{x + sx * 34},{y}", fill="none", stroke=P["gold"], stroke_width=4,
                     stroke_opacity=0.8))
    svg.save("assets/image/result/ad_frame.svg")


def trap_panel():
    """The panel the trap ad sits in: paper with a crimson header band for the close button."""
    svg = Svg(660, 640)
    svg.add(soft_shadow_rect(10, 10, 640, 620, 28, spread=12, steps=6, opacity=0.45, dy=8))
    svg.add(rect(10, 10, 640, 620, 28, fill=P["night_deep"]))
    svg.add(rect(16, 16, 628, 608, 23, fill=svg.linear([(0, "#fbf5e6"), (1, P["paper_shade"])])))
    svg.add(rect(16, 16, 628, 70, 23, fill=vertical_fill(svg, [P["crimson_light"], P["crimson"], P["crimson_dark"]])))
    svg.add(rect(16, 60, 628, 26, fill=P["crimson_dark"]), rect(16, 86, 628, 4, fill=P["gold"]))
    svg.save("assets/image/result/trap_panel.svg")


def answer_frame():
    """A photo frame for the answer picture, with two strips of tape."""
    svg = Svg(540, 700)
    svg.add(soft_shadow_rect(14, 14, 512, 672, 10, spread=10, steps=5, opacity=0.45, dy=8))
    svg.add(rect(14, 14, 512, 672, 10, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    svg.add(rect(22, 22, 496, 656, 6, fill=P["paper"]))
    svg.add(rect(30, 30, 480, 640, 3, fill=P["night_deep"]))
    for cx, angle in ((90, -18), (450, 16)):
        svg.add(rect(cx - 50, 0, 100, 34, 3, fill="#efe3c2", fill_opacity=0.85, transform=f"rotate({angle} {cx} 17)"))
    svg.save("assets/image/result/answer_frame.svg")


def explain_panel():
    svg = Svg(680, 300)
    svg.add(paper_panel(svg, 8, 10, 664, 282, 26, ornaments=False))
    svg.add(rect(40, 10, 600, 6, fill=P["crimson"], fill_opacity=0.9))
    svg.save("assets/image/result/explain_panel.svg")


def round_icons():
    def make(name, icon):
        svg = Svg(120, 120)
        svg.add(round_face(svg, 120, "navy"), icon)
        svg.save(f"assets/image/result/{name}.svg")

    # The case list: three ruled lines with bullets.
    lines = []
    for i in range(3):
        y = 40 + i * 20
        lines.append(circle(38, y, 5, fill=P["gold_light"]))
        lines.append(rect(50, y - 4, 36, 8, 4, fill=P["paper"]))
    make("btn_list", lines)
    # Share: three linked dots.
    share = [line(44, 60, 78, 40, stroke=P["paper"], stroke_width=6), line(44, 60, 78, 80, stroke=P["paper"], stroke_width=6),
             circle(42, 60, 12, fill=P["gold_light"]), circle(80, 38, 12, fill=P["gold_light"]), circle(80, 82, 12, fill=P["gold_light"])]
    make("btn_share", share)


def video_button():
    svg = Svg(420, 110)
    svg.add(pill_button(svg, 420, 110, "navy"))
    svg.add(circle(58, 50, 22, fill=P["gold_light"]))
    svg.add(polygon([(51, 38), (51, 62), (70, 50)], fill=P["night"]))
    svg.save("assets/image/result/btn_video.svg")


def main():
    row_card()
    lock_veil()
    number_badge()
    thumb_frame()
    icon_open()
    stamp_clear()
    icon_lock()
    heading_plate()
    counter_plate()
    list_panel()
    clear_bg()
    miss_bg()
    clear_banner()
    miss_banner()
    clear_emblem()
    miss_emblem()
    retry_emblem()
    ad_frame()
    trap_panel()
    answer_frame()
    explain_panel()
    round_icons()
    video_button()


if __name__ == "__main__":
    main()
