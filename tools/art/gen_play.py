"""Generates the pictures of the play screen and its dialogs (assets/image/play/*.svg): the status strip and the
tool bar, the progress markers, the round tool buttons, the clear-counter plaque, the answer circle as it is drawn
(eight frames), the title band of the stage title, the question panel, the start card with its magnifier sweep,
the case-title card and a frontispiece.

python3 tools/art/gen_play.py. Texts are never drawn here: the game's Text widget writes them on top.
"""

import math
import random

from gen_ui import paper_panel, seal
from motifs import (arc_d, corner_flourish, diamond, icon_back, magnifier, mansion, moon, night_sky, pill_button,
                    round_face, stars)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, soft_shadow_rect, vertical_fill

OUT = "assets/image/play/"


def status_bar():
    """The strip under the header; its top 10 pixels lie under the header's shadow."""
    svg = Svg(750, 100)
    svg.add(rect(0, 0, 750, 100, fill=vertical_fill(svg, ["#222d52", P["night"], P["night_deep"]])))
    for i in range(26):
        svg.add(diamond(15 + i * 30, 54, 8, 14, fill="#ffffff", fill_opacity=0.03))
    svg.add(rect(0, 92, 750, 3, fill=P["crimson_dark"]))
    svg.add(rect(0, 95, 750, 5, fill=svg.linear([(0, P["gold_dark"]), (0.5, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 0)))
    svg.save(OUT + "status_bar.svg")


def tool_bar():
    svg = Svg(750, 140)
    svg.add(rect(0, 0, 750, 140, fill=vertical_fill(svg, [P["night_deep"], P["night"], "#222d52"])))
    svg.add(rect(0, 0, 750, 5, fill=svg.linear([(0, P["gold_dark"]), (0.5, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 0)))
    svg.add(rect(0, 5, 750, 3, fill=P["crimson_dark"]))
    svg.add(rect(0, 8, 750, 14, fill=svg.linear([(0, "#000000", 0.4), (1, "#000000", 0)])))
    svg.add(diamond(375, 6, 14, 8, fill=P["gold_light"], stroke=P["gold_dark"], stroke_width=1.5))
    svg.save(OUT + "tool_bar.svg")


def markers():
    for name, style, glow_on in (("marker_off", "navy", False), ("marker_on", "crimson", True)):
        svg = Svg(100, 64)
        if glow_on:
            svg.add(ellipse(50, 32, 48, 30, fill=svg.radial([(0.55, P["gold_light"], 0.55), (1, P["gold_light"], 0)])))
        svg.add(pill_button(svg, 100, 64, style, rim_width=3, margin=8))
        svg.save(OUT + name + ".svg")


def icon_bulb(cx, cy, s, color):
    k = s / 100.0
    return [circle(cx, cy - 12 * k, 30 * k, fill=color),
            rect(cx - 15 * k, cy + 10 * k, 30 * k, 16 * k, 4 * k, fill=color),
            rect(cx - 13 * k, cy + 29 * k, 26 * k, 7 * k, 3 * k, fill=color),
            rect(cx - 9 * k, cy + 38 * k, 18 * k, 6 * k, 3 * k, fill=color),
            path(arc_d(cx, cy - 12 * k, 18 * k, 200, 260), fill="none", stroke=P["night"], stroke_width=round(5 * k, 1),
                 stroke_linecap="round", stroke_opacity=0.6)] + [
        line(round(cx + math.cos(math.radians(a)) * 40 * k, 1), round(cy - 12 * k + math.sin(math.radians(a)) * 40 * k, 1),
             round(cx + math.cos(math.radians(a)) * 50 * k, 1), round(cy - 12 * k + math.sin(math.radians(a)) * 50 * k, 1),
             stroke=color, stroke_width=round(6 * k, 1), stroke_linecap="round") for a in (-150, -120, -90, -60, -30)]


def icon_bubble(cx, cy, s, color, mark):
    k = s / 100.0
    out = [rect(cx - 42 * k, cy - 36 * k, 84 * k, 62 * k, 18 * k, fill=color),
           polygon([(cx - 20 * k, cy + 22 * k), (cx - 30 * k, cy + 44 * k), (cx - 2 * k, cy + 24 * k)], fill=color)]
    # A question mark: hook and dot, cut out of the bubble in the button's navy.
    out.append(path(f"M{cx - 13 * k:.1f},{cy - 14 * k:.1f} Q{cx - 12 * k:.1f},{cy - 28 * k:.1f} {cx:.1f},{cy - 28 * k:.1f}"
                    f" Q{cx + 14 * k:.1f},{cy - 28 * k:.1f} {cx + 14 * k:.1f},{cy - 16 * k:.1f}"
                    f" Q{cx + 14 * k:.1f},{cy - 6 * k:.1f} {cx + 2 * k:.1f},{cy - 2 * k:.1f} L{cx + 2 * k:.1f},{cy + 4 * k:.1f}",
                    fill="none", stroke=mark, stroke_width=round(8 * k, 1), stroke_linecap="round", stroke_linejoin="round"))
    out.append(circle(cx + 2 * k, cy + 15 * k, 5 * k, fill=mark))
    return out


def icon_gear(cx, cy, s, color, hole):
    k = s / 100.0
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = 42 * k if (i % 4) in (0, 1) else 32 * k
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return [polygon(pts, fill=color, stroke=color, stroke_width=round(2 * k, 1), stroke_linejoin="round"),
            circle(cx, cy, 14 * k, fill=hole)]


def tool_buttons():
    icons = {
        "btn_back": lambda: icon_back(58, 60, 46, P["paper"], width=9),
        "btn_hint": lambda: icon_bulb(60, 60, 66, P["gold_light"]),
        "btn_question": lambda: icon_bubble(60, 58, 68, P["paper"], P["night"]),
        "btn_setting": lambda: icon_gear(60, 60, 62, P["paper"], P["night"]),
    }
    for name, icon in icons.items():
        svg = Svg(120, 120)
        svg.add(round_face(svg, 120, "crimson" if name == "btn_hint" else "navy"), icon())
        svg.save(OUT + name + ".svg")


def clear_plaque():
    svg = Svg(200, 96)
    svg.add(soft_shadow_rect(8, 8, 184, 78, 16, spread=6, steps=4, opacity=0.4, dy=4))
    svg.add(rect(8, 8, 184, 78, 16, fill=svg.linear([(0, "#fbf4e4"), (1, P["paper_shade"])])))
    svg.add(rect(14, 14, 172, 66, 12, fill="none", stroke=P["gold_dark"], stroke_width=2, stroke_opacity=0.7))
    svg.add(magnifier(svg, 40, 44, 14, ring=P["gold"], handle=P["crimson"], lens_opacity=0.3, ring_w=5))
    svg.save(OUT + "clear_plaque.svg")


def answer_circle():
    """The red answer ring drawn in one brush stroke, in eight steps (frame 8 is the whole ring)."""
    frames = 8
    for i in range(1, frames + 1):
        svg = Svg(160, 160)
        sweep = 360 * i / frames
        start = -100
        if i == frames:
            svg.add(circle(80, 80, 62, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=20))
            svg.add(circle(80, 80, 62, fill="none", stroke=P["crimson"], stroke_width=12))
            svg.add(path(arc_d(80, 80, 62, start - 16, start + 6), fill="none", stroke=P["crimson_dark"], stroke_width=14,
                         stroke_linecap="round"))
        else:
            d = arc_d(80, 80, 62, start, start + sweep)
            svg.add(path(d, fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=20, stroke_linecap="round"))
            svg.add(path(d, fill="none", stroke=P["crimson"], stroke_width=12, stroke_linecap="round"))
        svg.save(OUT + f"answer_circle_{i}.svg")


def title_band():
    svg = Svg(750, 230)
    svg.add(rect(0, 20, 750, 190, fill=svg.linear([(0, "#000000", 0), (0.2, P["night_deep"], 0.92), (0.8, P["night_deep"], 0.92),
                                                    (1, "#000000", 0)], 0, 0, 1, 0)))
    for y in (34, 196):
        svg.add(rect(0, y, 750, 3, fill=svg.linear([(0, P["gold"], 0), (0.5, P["gold_light"]), (1, P["gold"], 0)], 0, 0, 1, 0)))
    svg.add(diamond(375, 35, 16, 10, fill=P["gold_light"], stroke=P["gold_dark"], stroke_width=1.5))
    svg.add(diamond(375, 197, 16, 10, fill=P["gold_light"], stroke=P["gold_dark"], stroke_width=1.5))
    for sx in (-1, 1):
        for i in range(3):
            svg.add(diamond(375 + sx * (270 + i * 26), 115, 6 - i, 9 - i, fill=P["gold"], fill_opacity=0.8 - i * 0.2))
    svg.save(OUT + "title_band.svg")


def sealed_panel(name, w, h, margin, top, radius, seal_r, rule_y, rule_inset):
    """A paper panel with the wax seal on its top edge and a gold rule under where its heading sits."""
    svg = Svg(w, h)
    svg.add(paper_panel(svg, margin, top, w - 2 * margin, h - top - margin, radius))
    svg.add(seal(svg, w / 2, top + 2, seal_r))
    svg.add(line(rule_inset, rule_y, w - rule_inset, rule_y, stroke=P["gold_dark"], stroke_width=2, stroke_opacity=0.7))
    svg.add(diamond(w / 2, rule_y, 10, 6, fill=P["gold"]))
    svg.save(OUT + name + ".svg")


def question_frame():
    sealed_panel("question_frame", 680, 780, 16, 30, 34, 26, 150, 110)


def start_card():
    svg = Svg(600, 320)
    svg.add(soft_shadow_rect(30, 40, 540, 240, 30, spread=12, steps=6, opacity=0.45, dy=8))
    svg.add(rect(30, 40, 540, 240, 30, fill=vertical_fill(svg, [P["crimson_light"], P["crimson"], P["crimson_dark"]])))
    svg.add(rect(42, 52, 516, 216, 22, fill="none", stroke=P["gold_light"], stroke_width=4))
    svg.add(rect(52, 62, 496, 196, 16, fill="none", stroke=P["gold"], stroke_width=1.5, stroke_opacity=0.8))
    for sx, sy, cx, cy in ((1, 1, 66, 76), (-1, 1, 534, 76), (1, -1, 66, 244), (-1, -1, 534, 244)):
        svg.add(corner_flourish(cx, cy, 0.5, sx, sy, P["gold_light"], width=2.5))
    svg.save(OUT + "start_card.svg")
    # The magnifier sweeping over the card's lower edge, four frames of a flip-book.
    for i, (x, angle) in enumerate(((150, 40), (250, 50), (350, 40), (450, 30))):
        svg = Svg(600, 120)
        svg.add(glow(svg, x, 50, 60, P["gold_light"], 0.35))
        svg.add(magnifier(svg, x, 50, 28, angle_deg=angle, ring=P["gold"], handle=P["night"], lens_opacity=0.35, ring_w=8))
        svg.save(OUT + f"start_glass_{i + 1}.svg")


def title_card():
    sealed_panel("title_card", 700, 520, 14, 20, 30, 24, 210, 140)


def frontispiece():
    rng = random.Random(1001)
    svg = Svg(750, 1000)
    svg.add(night_sky(svg, 750, 1000, bottom="#34395e"))
    svg.add(stars(rng, 90, 0, 0, 750, 560, sparkles=6))
    svg.add(moon(svg, 560, 200, 60))
    svg.add(mansion(svg, 375, 760, 0.9, rng, color="#0d1226", lit=0.5))
    svg.add(rect(0, 760, 750, 240, fill=vertical_fill(svg, ["#0d1226", P["ink"]])))
    svg.add(rect(0, 0, 750, 1000, fill=svg.radial([(0.6, "#000000", 0), (1, "#000000", 0.6)], r=0.75)))
    svg.add(rect(24, 24, 702, 952, 10, fill="none", stroke=P["gold"], stroke_width=3, stroke_opacity=0.7))
    svg.save(OUT + "frontispiece_1.svg")


def main():
    status_bar()
    tool_bar()
    markers()
    tool_buttons()
    clear_plaque()
    answer_circle()
    title_band()
    question_frame()
    start_card()
    title_card()
    frontispiece()


if __name__ == "__main__":
    main()
