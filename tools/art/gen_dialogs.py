"""Generates the pictures of the hint, questionnaire, review, settings and information dialogs and of the case
list (assets/image/dialog/*.svg, assets/image/list/*.svg).

Run from anywhere: python3 tools/art/gen_dialogs.py. As in gen_ui, no text is drawn: the Text widgets write it.
"""

import math

from gen_ui import paper_panel, seal
from motifs import (diamond, icon_person, icon_star, magnifier, round_face)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, soft_shadow_rect, vertical_fill

OUT = "assets/image/dialog"


def tall_panel():
    """The frame of the larger dialogs: the same paper sheet as the small one, taller."""
    svg = Svg(660, 940)
    svg.add(paper_panel(svg, 16, 30, 628, 894, 36))
    svg.add(seal(svg, 330, 32, 26))
    svg.save(f"{OUT}/panel_tall.svg")


def mid_panel():
    """The frame of the review, restart and class dialogs."""
    svg = Svg(640, 700)
    svg.add(paper_panel(svg, 16, 28, 608, 656, 34))
    svg.add(seal(svg, 320, 30, 24))
    svg.save(f"{OUT}/panel_mid.svg")


def hint_cover():
    """The folder that lies over the hint: kraft board, a string tie and a wax seal, its middle left clear."""
    svg = Svg(560, 320)
    svg.add(soft_shadow_rect(14, 14, 532, 292, 18, spread=8, steps=5, opacity=0.35, dy=5))
    svg.add(rect(14, 14, 532, 292, 18, fill=vertical_fill(svg, ["#c99d62", "#b78a4f", "#9f743e"])))
    svg.add(rect(14, 14, 532, 70, 18, fill="#ffffff", fill_opacity=0.08))
    # Diagonal fibres of the board.
    for i in range(-4, 28):
        x = 14 + i * 22
        svg.add(line(x, 306, x + 120, 14, stroke="#6e4f26", stroke_width=1, stroke_opacity=0.12))
    svg.add(rect(28, 28, 504, 264, 10, fill="none", stroke="#6e4f26", stroke_width=2, stroke_opacity=0.55))
    # The tie: a cord round the folder, knotted on the seal at the left.
    svg.add(rect(14, 150, 532, 8, fill="#7a2127", fill_opacity=0.85))
    svg.add(rect(14, 150, 532, 2, fill="#ffffff", fill_opacity=0.2))
    svg.add(circle(74, 154, 30, fill=svg.radial([(0, P["crimson_light"]), (0.8, P["crimson"]), (1, P["crimson_dark"])],
                                                cx=0.4, cy=0.35)))
    svg.add(circle(74, 154, 22, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.9))
    svg.add(magnifier(svg, 71, 151, 8, ring=P["gold_light"], handle=P["gold_dark"], lens_opacity=0.25))
    # "Confidential" stamp frame at the top right (the word itself is the widget's).
    svg.add(rect(416, 40, 108, 46, 6, fill="none", stroke=P["crimson"], stroke_width=4, stroke_opacity=0.7,
                 transform="rotate(-8 470 63)"))
    svg.save(f"{OUT}/hint_cover.svg")


def hint_note():
    """Lined notepaper that carries a text hint, with a paper clip."""
    svg = Svg(560, 320)
    svg.add(soft_shadow_rect(14, 14, 532, 292, 10, spread=8, steps=5, opacity=0.3, dy=5))
    svg.add(rect(14, 14, 532, 292, 10, fill=svg.linear([(0, "#fffdf6"), (1, "#f3ead2")], 0, 0, 1, 1)))
    svg.add(line(70, 14, 70, 306, stroke=P["crimson_light"], stroke_width=2, stroke_opacity=0.55))
    for i in range(7):
        y = 62 + i * 36
        svg.add(line(24, y, 536, y, stroke="#9fb3d6", stroke_width=1.5, stroke_opacity=0.55))
    svg.add(path("M470,20 L470,80 Q470,94 482,94 Q494,94 494,80 L494,30 Q494,22 486,22 Q478,22 478,30 L478,74",
                 fill="none", stroke="#8c93a3", stroke_width=5, stroke_linecap="round"))
    svg.save(f"{OUT}/hint_note.svg")


def bulb(cx, cy, s, glass, base):
    """A light bulb: the idea a hint brings."""
    k = s / 100.0
    return [
        circle(cx, cy - 10 * k, 30 * k, fill=glass),
        polygon([(cx - 18 * k, cy + 8 * k), (cx + 18 * k, cy + 8 * k), (cx + 12 * k, cy + 26 * k),
                 (cx - 12 * k, cy + 26 * k)], fill=glass),
        rect(cx - 13 * k, cy + 26 * k, 26 * k, 8 * k, 2 * k, fill=base),
        rect(cx - 11 * k, cy + 36 * k, 22 * k, 7 * k, 2 * k, fill=base),
        rect(cx - 7 * k, cy + 45 * k, 14 * k, 6 * k, 3 * k, fill=base),
        path(f"M{cx - 9 * k:.1f},{cy + 8 * k:.1f} L{cx - 4 * k:.1f},{cy - 12 * k:.1f} L{cx:.1f},{cy:.1f}"
             f" L{cx + 4 * k:.1f},{cy - 12 * k:.1f} L{cx + 9 * k:.1f},{cy + 8 * k:.1f}", fill="none", stroke=base,
             stroke_width=round(3 * k, 1), stroke_linejoin="round"),
    ]


def icons():
    svg = Svg(140, 140)
    svg.add(glow(svg, 70, 64, 66, P["gold_light"], 0.45))
    svg.add(bulb(70, 64, 110, P["gold_light"], P["night"]))
    for a in range(-150, -20, 32):
        r0, r1 = 50, 64
        x0, y0 = 70 + r0 * math.cos(math.radians(a)), 58 + r0 * math.sin(math.radians(a))
        x1, y1 = 70 + r1 * math.cos(math.radians(a)), 58 + r1 * math.sin(math.radians(a))
        svg.add(line(round(x0, 1), round(y0, 1), round(x1, 1), round(y1, 1), stroke=P["gold"], stroke_width=5,
                     stroke_linecap="round"))
    svg.save(f"{OUT}/icon_hint.svg")

    svg = Svg(360, 80)
    for i in range(5):
        svg.add(icon_star(40 + i * 70, 42, 62, P["gold"] if i < 4 else P["gold_light"]))
        svg.add(icon_star(40 + i * 70, 42, 40, "#fff3c4" if i < 4 else "#ffffff"))
    svg.save(f"{OUT}/stars.svg")

    svg = Svg(140, 140)
    svg.add(circle(70, 72, 60, fill=svg.radial([(0, "#ffffff", 0.95), (1, P["paper_shade"], 0.95)])))
    svg.add(circle(70, 72, 60, fill="none", stroke=P["night"], stroke_width=4))
    svg.add(rect(40, 38, 60, 70, 6, fill=P["paper"], stroke=P["night"], stroke_width=4))
    for i in range(3):
        svg.add(line(50, 56 + i * 16, 90, 56 + i * 16, stroke=P["night"], stroke_width=4, stroke_linecap="round"))
    svg.add(circle(98, 100, 20, fill=P["crimson"], stroke=P["paper"], stroke_width=4))
    svg.add(path("M88,100 L96,108 L109,92", fill="none", stroke=P["paper"], stroke_width=5, stroke_linecap="round",
                 stroke_linejoin="round"))
    svg.save(f"{OUT}/icon_questionnaire.svg")


def round_buttons():
    def make(name, style, icon):
        svg = Svg(120, 120)
        svg.add(round_face(svg, 120, style), icon)
        svg.save(f"{OUT}/{name}.svg")

    share = [line(44, 60, 78, 40, stroke=P["paper"], stroke_width=6), line(44, 60, 78, 80, stroke=P["paper"], stroke_width=6),
             circle(42, 60, 12, fill=P["gold_light"]), circle(80, 38, 12, fill=P["gold_light"]),
             circle(80, 82, 12, fill=P["gold_light"])]
    make("btn_share", "navy", share)
    recruit = icon_person(54, 66, 64, P["paper"]) + [
        rect(78, 40, 8, 28, 3, fill=P["gold_light"]), rect(68, 50, 28, 8, 3, fill=P["gold_light"])]
    make("btn_recruit", "navy", recruit)


def ad_frame():
    """Where a rectangle ad sits: a dark slot with a thin rim, shown empty when no ad has loaded."""
    svg = Svg(320, 266)
    svg.add(rect(2, 2, 316, 262, 8, fill="#1a1f30", fill_opacity=0.85, stroke=P["gold_dark"], stroke_width=2))
    svg.add(rect(10, 10, 300, 246, 4, fill="none", stroke="#ffffff", stroke_width=1, stroke_opacity=0.15))
    svg.save(f"{OUT}/ad_frame.svg")


def tutorial_picture():
    """How to play: a scene card, the magnifier over the clue and a tap ripple."""
    svg = Svg(520, 300)
    svg.add(soft_shadow_rect(10, 10, 500, 280, 14, spread=8, steps=5, opacity=0.3, dy=4))
    svg.add(rect(10, 10, 500, 280, 14, fill=vertical_fill(svg, ["#34457a", P["night"], P["night_deep"]])))
    svg.add(rect(10, 210, 500, 80, 0, fill="#2a2140"))
    svg.add(rect(10, 276, 500, 14, 0, fill="#2a2140"))
    # A room: window with the moon, a desk and a bookshelf.
    svg.add(rect(60, 50, 110, 120, 6, fill="#0b1022", stroke=P["gold_dark"], stroke_width=4))
    svg.add(circle(135, 85, 18, fill=P["moon"]))
    svg.add(line(115, 50, 115, 170, stroke=P["gold_dark"], stroke_width=4),
            line(60, 110, 170, 110, stroke=P["gold_dark"], stroke_width=4))
    svg.add(rect(330, 60, 130, 150, 4, fill="#3b2a1e"))
    for i, color in enumerate(("#8a2128", "#2c5a7a", "#9c7222", "#4b6b3a", "#6a3d6e", "#8a2128", "#2c5a7a")):
        svg.add(rect(340 + i * 17, 72, 12, 50, 2, fill=color), rect(340 + i * 17, 136, 12, 60, 2, fill=color))
    svg.add(rect(200, 170, 140, 16, 3, fill="#5c3b24"), rect(212, 186, 10, 40, 0, fill="#5c3b24"),
            rect(318, 186, 10, 40, 0, fill="#5c3b24"))
    # The clue on the floor, the ripple of the tap, the magnifier.
    svg.add(ellipse(265, 250, 22, 8, fill=P["gold_light"], fill_opacity=0.9))
    for r, o in ((34, 0.8), (50, 0.5), (66, 0.25)):
        svg.add(ellipse(265, 250, r, r * 0.42, fill="none", stroke=P["gold_light"], stroke_width=4, stroke_opacity=o))
    svg.add(magnifier(svg, 228, 214, 30, angle_deg=140, ring=P["gold"], handle=P["crimson"], lens_opacity=0.3))
    svg.save(f"{OUT}/tutorial.svg")


def class_pictures():
    """The rank notice: two backgrounds (a new rank, the top rank) and four medals."""
    for index, (inner, outer) in enumerate((("#34457a", P["night_deep"]), ("#6a2a48", "#1c0b1a"))):
        svg = Svg(560, 560)
        svg.add(circle(280, 280, 270, fill=svg.radial([(0, inner), (1, outer)])))
        for i in range(24):
            a = math.radians(i * 15)
            x, y = 280 + 262 * math.cos(a), 280 + 262 * math.sin(a)
            svg.add(line(280, 280, round(x, 1), round(y, 1), stroke=P["gold_light"], stroke_width=10,
                         stroke_opacity=0.08 if i % 2 else 0.14))
        svg.add(circle(280, 280, 262, fill="none", stroke=P["gold"], stroke_width=4, stroke_opacity=0.8))
        svg.save(f"{OUT}/class_bg_{index}.svg")
    metals = (("#d59a63", "#8a5430"), ("#e6e8ee", "#8d93a0"), (P["gold_light"], P["gold_dark"]), ("#f3f7ff", "#7aa0d8"))
    for index, (light, dark) in enumerate(metals, start=1):
        svg = Svg(300, 340)
        # Ribbon, then the medal with its rank's points.
        svg.add(polygon([(110, 0), (150, 0), (170, 120), (130, 120)], fill=P["crimson"]))
        svg.add(polygon([(190, 0), (150, 0), (130, 120), (170, 120)], fill=P["crimson_dark"]))
        svg.add(circle(150, 210, 118, fill="#000000", fill_opacity=0.25))
        svg.add(circle(150, 204, 116, fill=svg.linear([(0, light), (1, dark)], 0, 0, 1, 1)))
        svg.add(circle(150, 204, 96, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.45))
        svg.add(magnifier(svg, 140, 190, 38, ring=dark, handle=P["crimson_dark"], lens_opacity=0.35))
        for k in range(index):
            x = 150 + (k - (index - 1) / 2) * 34
            svg.add(diamond(x, 282, 10, 14, fill="#ffffff", fill_opacity=0.85))
        svg.save(f"{OUT}/class_{index}.svg")


def trap_frame():
    """The trap card of the questionnaire: a dark sheet with an ad slot."""
    svg = Svg(600, 520)
    svg.add(soft_shadow_rect(10, 10, 580, 500, 24, spread=10, steps=5, opacity=0.4, dy=6))
    svg.add(rect(10, 10, 580, 500, 24, fill=vertical_fill(svg, ["#2a3358", P["night_deep"]])))
    svg.add(rect(22, 22, 556, 476, 16, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.6))
    svg.save(f"{OUT}/trap_frame.svg")


def list_pictures():
    """The case list: the tab face and the file panel with its ruled lines."""
    svg = Svg(170, 90)
    svg.add(rect(4, 4, 162, 82, 16, fill=vertical_fill(svg, ["#fffaf0", P["paper"], P["paper_shade"]]),
                 stroke=P["gold_dark"], stroke_width=3))
    svg.add(rect(12, 10, 146, 22, 10, fill="#ffffff", fill_opacity=0.35))
    svg.save("assets/image/list/tab.svg")
    svg = Svg(690, 900)
    svg.add(paper_panel(svg, 10, 10, 670, 880, 28))
    for i in range(15):
        y = 150 + i * 48
        svg.add(line(60, y, 630, y, stroke=P["paper_dark"], stroke_width=1.5, stroke_opacity=0.7))
    svg.save("assets/image/list/file_panel.svg")


def main():
    tall_panel()
    mid_panel()
    hint_cover()
    hint_note()
    icons()
    round_buttons()
    ad_frame()
    tutorial_picture()
    class_pictures()
    trap_frame()
    list_pictures()


if __name__ == "__main__":
    main()
