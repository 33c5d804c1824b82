"""Generates the interface pictures: buttons, header bar, dialog panels, icons, the studio logo, the window's
icon, the title plate, the opening text panel and the profile card
(assets/image/{common,splash,top,opening,profile,dialog}/*.svg).

Run from anywhere: python3 tools/art/gen_ui.py. Texts are never drawn here; the game's Text widget writes them on
top, so the middle of every button and panel is left clear.
"""

import math

from motifs import (corner_flourish, crescent, diamond, icon_back, icon_cross, icon_info, icon_note, icon_person, icon_star,
                    magnifier, pill_button, round_face, stars)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, soft_shadow_rect, vertical_fill
import random


def solid(relpath, size=8):
    Svg(size, size).add(rect(0, 0, size, size, fill=P["black"])).save(relpath)


def header_bar():
    svg = Svg(750, 120)
    svg.add(rect(0, 0, 750, 110, fill=vertical_fill(svg, ["#2c3a66", P["night"], P["ink_soft"]])))
    # Faint diamond lattice, denser than the eye resolves, for a cloth-like texture.
    for i in range(26):
        svg.add(diamond(15 + i * 30, 55, 9, 16, fill="#ffffff", fill_opacity=0.035))
    svg.add(rect(0, 0, 750, 3, fill="#ffffff", fill_opacity=0.12))
    svg.add(rect(0, 98, 750, 4, fill=P["crimson_dark"]))
    svg.add(rect(0, 102, 750, 5, fill=svg.linear([(0, P["gold_dark"]), (0.5, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 0)))
    svg.add(rect(0, 107, 750, 13, fill=svg.linear([(0, "#000000", 0.45), (1, "#000000", 0)])))
    svg.add(diamond(375, 104, 16, 9, fill=P["gold_light"], stroke=P["gold_dark"], stroke_width=1.5))
    svg.save("assets/image/common/header_bar.svg")


def paper_panel(svg, x, y, w, h, r, opacity=1.0, border=P["night"], ornaments=True):
    """Paper sheet with a navy edge, gold inner rule and corner flourishes."""
    out = soft_shadow_rect(x, y, w, h, r, spread=12, steps=6, opacity=0.38, dy=8)
    out.append(rect(x, y, w, h, r, fill=border, fill_opacity=opacity))
    out.append(rect(x + 7, y + 7, w - 14, h - 14, r - 6, fill=svg.radial(
        [(0, "#fbf5e6"), (0.7, P["paper"]), (1, P["paper_shade"])], r=0.75), fill_opacity=opacity))
    out.append(rect(x + 18, y + 18, w - 36, h - 36, max(4, r - 16), fill="none", stroke=P["gold_dark"], stroke_width=2,
                    stroke_opacity=0.8))
    out.append(rect(x + 24, y + 24, w - 48, h - 48, max(4, r - 20), fill="none", stroke=P["gold"], stroke_width=1,
                    stroke_opacity=0.6))
    if ornaments:
        for sx, sy, cx, cy in ((1, 1, x + 30, y + 30), (-1, 1, x + w - 30, y + 30), (1, -1, x + 30, y + h - 30),
                               (-1, -1, x + w - 30, y + h - 30)):
            out += corner_flourish(cx, cy, 0.6, sx, sy, P["gold_dark"], width=2.5)
    return out


def seal(svg, cx, cy, r):
    """Crimson wax seal with a gold magnifier, sits on a panel's top edge."""
    out = [circle(cx, cy + 3, r + 2, fill="#000000", fill_opacity=0.3),
           circle(cx, cy, r, fill=svg.radial([(0, P["crimson_light"]), (0.8, P["crimson"]), (1, P["crimson_dark"])], cx=0.4, cy=0.35)),
           circle(cx, cy, r * 0.78, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.9)]
    out += magnifier(svg, cx - r * 0.12, cy - r * 0.12, r * 0.3, ring=P["gold_light"], handle=P["gold_dark"], lens_opacity=0.25)
    return out


def dialog_frame():
    svg = Svg(620, 520)
    svg.add(paper_panel(svg, 16, 26, 588, 476, 34))
    svg.add(seal(svg, 310, 28, 24))
    svg.save("assets/image/common/dialog_frame.svg")


def buttons():
    for name, style in (("btn_primary", "crimson"), ("btn_secondary", "paper")):
        svg = Svg(420, 110)
        svg.add(pill_button(svg, 420, 110, style))
        svg.save(f"assets/image/common/{name}.svg")
    svg = Svg(120, 120)
    svg.add(round_face(svg, 120, "navy"))
    svg.save("assets/image/common/btn_round.svg")
    svg = Svg(80, 80)
    svg.add(round_face(svg, 80, "crimson"), icon_cross(40, 40, 24, P["paper"], width=7))
    svg.save("assets/image/common/icon_close.svg")
    svg = Svg(80, 80)
    svg.add(round_face(svg, 80, "navy"), icon_back(38, 40, 28, P["paper"], width=7))
    svg.save("assets/image/common/icon_back.svg")


def studio_logo():
    svg = Svg(400, 400)
    c = 200
    svg.add(circle(c, c + 8, 182, fill=svg.radial([(0.8, "#000000", 0.35), (1, "#000000", 0)])))
    svg.add(circle(c, c, 176, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    svg.add(circle(c, c, 164, fill=svg.radial([(0, "#2f3f72"), (0.7, P["night"]), (1, P["night_deep"])], cx=0.45, cy=0.35)))
    svg.add(circle(c, c, 152, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.7))
    for i in range(24):
        a = math.radians(i * 15)
        svg.add(circle(round(c + 158 * math.cos(a), 1), round(c + 158 * math.sin(a), 1), 2.2, fill=P["gold_light"]))
    svg.add(stars(random.Random(7), 18, 80, 70, 330, 200, sparkles=3))
    # Crescent moon: a disc with a navy disc over it.
    svg.add(glow(svg, 98, 128, 50, P["moon"], 0.25), crescent(98, 128, 28, P["moon"]))
    # Lens holding the monogram: a keyhole, the studio's mark.
    lx, ly, lr = 185, 185, 78
    svg.add(magnifier(svg, lx, ly, lr, angle_deg=45, ring=P["gold"], handle=P["crimson"], lens_opacity=0.3, ring_w=16))
    key = (f"M{lx},{ly - 42} a26,26 0 0 1 15,47 l10,44 h-50 l10,-44 a26,26 0 0 1 15,-47 Z")
    svg.add(path(key, fill=P["crimson"], stroke=P["paper"], stroke_width=4, stroke_linejoin="round"))
    svg.add(circle(lx - 7, ly - 24, 6, fill="#ffffff", fill_opacity=0.35))
    svg.save("assets/image/splash/studio_logo.svg")


def app_icon():
    """The window's icon: the logo's lens and keyhole on the night sky, square, drawn to read at 32 pixels."""
    svg = Svg(256, 256)
    svg.add(rect(0, 0, 256, 256, 44, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])],
                                                      0, 0, 1, 1)))
    svg.add(rect(10, 10, 236, 236, 36, fill=svg.radial([(0, "#2f3f72"), (0.7, P["night"]), (1, P["night_deep"])],
                                                        cx=0.45, cy=0.35)))
    svg.add(stars(random.Random(11), 10, 30, 24, 226, 110, sparkles=2))
    svg.add(glow(svg, 64, 70, 34, P["moon"], 0.25), crescent(64, 70, 20, P["moon"]))
    lx, ly, lr = 116, 116, 58
    svg.add(magnifier(svg, lx, ly, lr, angle_deg=45, ring=P["gold"], handle=P["crimson"], lens_opacity=0.3, ring_w=14))
    key = (f"M{lx},{ly - 32} a20,20 0 0 1 12,36 l8,34 h-40 l8,-34 a20,20 0 0 1 12,-36 Z")
    svg.add(path(key, fill=P["crimson"], stroke=P["paper"], stroke_width=4, stroke_linejoin="round"))
    svg.save("assets/image/common/app_icon.svg")


def title_plate():
    svg = Svg(680, 260)
    # Ribbon tails behind the plate.
    for sx in (1, -1):
        x0 = 0 if sx == 1 else 680
        pts = [(x0, 120), (x0 + sx * 96, 120), (x0 + sx * 96, 206), (x0, 206), (x0 + sx * 28, 163)]
        svg.add(polygon(pts, fill=P["crimson_dark"]))
        svg.add(polygon([(x0 + sx * 70, 206), (x0 + sx * 96, 206), (x0 + sx * 96, 224)], fill="#4d0f15"))
    svg.add(soft_shadow_rect(44, 30, 592, 196, 26, spread=12, steps=6, opacity=0.45, dy=8))
    svg.add(rect(44, 30, 592, 196, 26, fill=svg.linear([(0, P["gold_light"]), (0.5, P["gold"]), (1, P["gold_dark"])])))
    svg.add(rect(52, 38, 576, 180, 20, fill=vertical_fill(svg, ["#2d3c6c", P["night"], P["night_deep"]]), fill_opacity=0.96))
    svg.add(rect(62, 48, 556, 160, 14, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.85))
    svg.add(rect(52, 38, 576, 60, 20, fill=svg.linear([(0, "#ffffff", 0.12), (1, "#ffffff", 0)])))
    for sx, sy, cx, cy in ((1, 1, 72, 58), (-1, 1, 608, 58), (1, -1, 72, 198), (-1, -1, 608, 198)):
        svg.add(corner_flourish(cx, cy, 0.7, sx, sy, P["gold"], width=2.5))
    # Divider rules above and below where the title sits.
    for y in (70, 188):
        svg.add(line(150, y, 290, y, stroke=P["gold"], stroke_width=1.5, stroke_opacity=0.7),
                line(390, y, 530, y, stroke=P["gold"], stroke_width=1.5, stroke_opacity=0.7))
    svg.add(diamond(340, 188, 9, 6, fill=P["gold"]))
    svg.add(circle(340, 30, 30, fill=P["gold_dark"]), circle(340, 30, 26, fill=P["night"]))
    svg.add(magnifier(svg, 334, 24, 11, ring=P["gold_light"], handle=P["crimson"], lens_opacity=0.3, ring_w=4))
    svg.save("assets/image/top/title_plate.svg")


def start_button():
    svg = Svg(460, 130)
    svg.add(pill_button(svg, 460, 130, "crimson", rim_width=4))
    for cx in (58, 402):
        svg.add(diamond(cx, 58, 10, 14, fill=P["gold_light"], stroke=P["gold_dark"], stroke_width=1.5))
        svg.add(diamond(cx + (18 if cx < 230 else -18), 58, 4, 6, fill=P["gold"]))
    svg.save("assets/image/top/btn_start.svg")


def round_icon_buttons():
    def make(name, style, icon):
        svg = Svg(120, 120)
        svg.add(round_face(svg, 120, style), icon)
        svg.save(f"assets/image/top/{name}.svg")

    make("btn_music_on", "navy", icon_note(58, 60, 62, P["gold_light"]))
    off = icon_note(58, 60, 62, "#c3c6cc") + [
        line(30, 30, 90, 90, stroke=P["grey_dark"], stroke_width=12, stroke_linecap="round"),
        line(30, 30, 90, 90, stroke=P["crimson"], stroke_width=8, stroke_linecap="round")]
    make("btn_music_off", "grey", off)
    make("btn_info", "navy", icon_info(60, 62, 64, P["paper"]))
    make("btn_review", "navy", icon_star(60, 62, 62, P["gold_light"]))
    make("btn_profile", "navy", icon_person(60, 62, 68, P["paper"]))


def op_text_panel():
    svg = Svg(700, 900)
    svg.add(paper_panel(svg, 14, 14, 672, 866, 30, opacity=0.9, border=P["night_deep"]))
    svg.save("assets/image/opening/op_text_panel.svg")


def profile_card():
    svg = Svg(680, 300)
    svg.add(soft_shadow_rect(14, 12, 652, 272, 22, spread=10, steps=5, opacity=0.4, dy=6))
    svg.add(rect(14, 12, 652, 272, 22, fill=svg.linear([(0, "#fbf4e4"), (1, P["paper_shade"])], 0, 0, 1, 1)))
    svg.add(rect(14, 12, 652, 46, 22, fill=P["night"]), rect(14, 36, 652, 22, fill=P["night"]))
    svg.add(rect(14, 56, 652, 4, fill=P["gold"]))
    svg.add(rect(24, 22, 632, 252, 16, fill="none", stroke=P["gold_dark"], stroke_width=1.5, stroke_opacity=0.5))
    # Photo frame with a detective bust.
    svg.add(rect(40, 78, 180, 184, 8, fill=P["gold_dark"]))
    svg.add(rect(46, 84, 168, 172, 5, fill=vertical_fill(svg, ["#34457a", P["night"]])))
    svg.add(glow(svg, 130, 150, 90, P["moon"], 0.18))
    svg.add(icon_person(130, 190, 150, P["ink"]))
    # Paper clip over the frame.
    svg.add(path("M70,60 L70,118 Q70,132 82,132 Q94,132 94,118 L94,70 Q94,62 86,62 Q78,62 78,70 L78,112",
                 fill="none", stroke="#9aa0ad", stroke_width=5, stroke_linecap="round"))
    # Ruled lines for the text the screen writes.
    for i in range(5):
        y = 110 + i * 34
        svg.add(line(250, y, 600, y, stroke=P["paper_dark"], stroke_width=1.5, stroke_opacity=0.8))
    # Confidential stamp circle.
    svg.add(circle(600, 220, 38, fill="none", stroke=P["crimson"], stroke_width=4, stroke_opacity=0.75))
    svg.add(circle(600, 220, 30, fill="none", stroke=P["crimson"], stroke_width=1.5, stroke_opacity=0.75))
    svg.add(icon_star(600, 220, 30, P["crimson"]))
    svg.save("assets/image/profile/profile_card.svg")


def dialog_icons():
    svg = Svg(160, 160)
    svg.add(circle(80, 84, 72, fill=svg.radial([(0, "#ffffff", 0.9), (1, P["paper_shade"], 0.9)])))
    svg.add(circle(80, 84, 72, fill="none", stroke=P["night"], stroke_width=4))
    for i, (h, color) in enumerate(((22, P["night"]), (38, P["night"]), (54, "#9ea3ae"), (70, "#9ea3ae"))):
        x = 38 + i * 22
        svg.add(rect(x, 118 - h, 15, h, 3, fill=color))
    svg.add(path("M92,34 L78,66 L96,74 L80,120", fill="none", stroke=P["paper"], stroke_width=9, stroke_linejoin="round"))
    svg.add(path("M92,34 L78,66 L96,74 L80,120", fill="none", stroke=P["crimson"], stroke_width=4.5, stroke_linejoin="round"))
    svg.add(circle(124, 122, 24, fill=P["crimson"], stroke=P["paper"], stroke_width=4))
    svg.add(icon_cross(124, 122, 18, P["paper"], width=5))
    svg.save("assets/image/dialog/offline_icon.svg")

    svg = Svg(160, 160)
    svg.add(circle(76, 78, 62, fill=svg.radial([(0, "#3c4f88"), (1, P["night"])], cx=0.4, cy=0.35)))
    grid = dict(fill="none", stroke=P["gold_light"], stroke_width=3, stroke_opacity=0.85)
    svg.add(circle(76, 78, 62, **grid), ellipse(76, 78, 26, 62, **grid), line(76, 16, 76, 140, **grid),
            line(14, 78, 138, 78, **grid), path("M22,48 Q76,62 130,48", **grid), path("M22,108 Q76,94 130,108", **grid))
    svg.add(ellipse(56, 50, 26, 14, fill="#ffffff", fill_opacity=0.15))
    svg.add(polygon([(122, 92), (154, 148), (90, 148)], fill=P["crimson"], stroke=P["paper"], stroke_width=5,
                    stroke_linejoin="round"))
    svg.add(rect(118.5, 108, 7, 22, 3, fill=P["paper"]), circle(122, 138, 4.2, fill=P["paper"]))
    svg.save("assets/image/dialog/network_icon.svg")


def main():
    solid("assets/image/common/dim.svg")
    solid("assets/image/common/fade.svg")
    header_bar()
    dialog_frame()
    buttons()
    studio_logo()
    app_icon()
    title_plate()
    start_button()
    round_icon_buttons()
    op_text_panel()
    profile_card()
    dialog_icons()


if __name__ == "__main__":
    main()
