"""Generates the full-screen pictures of the 750 x 1334 portrait canvas: the common night background, the splash
and top backgrounds, the four opening scenes and the profile background.

python3 tools/art/gen_scenes.py. Each picture has its own seed, so a change to one leaves the others unchanged.
The top third of the top screen and the lower middle are kept calm: the title plate and the start button sit there.
"""

import random

from motifs import bats, clouds, dead_tree, fence, fog, hills, magnifier, mansion, moon, night_sky, stars
from props import (WOOD, candelabra, chair, desk, detective_silhouette, lamp, light_pool, picture_frame, rain, room,
                   shards, spill, table, vignette, wine_glass, bookshelf, window)
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, vertical_fill

W, H = 750, 1334


def bg_night(svg, rng):
    svg.add(night_sky(svg, W, H, bottom="#2e3560"))
    svg.add(stars(rng, 140, 0, 0, W, 900, sparkles=8))
    svg.add(moon(svg, 610, 190, 46))
    svg.add(clouds(svg, rng, W, 330, count=3, opacity=0.35))
    # A faint magnifier watermark across the middle.
    svg.add(circle(340, 640, 210, fill="none", stroke="#ffffff", stroke_opacity=0.035, stroke_width=26))
    svg.add(line(490, 790, 640, 940, stroke="#ffffff", stroke_opacity=0.035, stroke_width=48, stroke_linecap="round"))
    svg.add(hills(svg, W, H, 1120, 30, "#1a2242", rng))
    svg.add(mansion(svg, 560, 1150, 0.36, rng, color="#121933", lit=0.35))
    svg.add(hills(svg, W, H, 1190, 20, "#10162c", rng))
    svg.add(fog(svg, rng, W, 1170, count=6, opacity=0.16))
    svg.add(rect(0, 1240, W, 94, fill=svg.linear([(0, P["ink"], 0), (1, P["ink"], 0.9)])))


def splash_bg(svg, rng):
    svg.add(rect(0, 0, W, H, fill=svg.radial([(0, "#fffaf0"), (0.6, P["paper"]), (1, P["paper_shade"])], cy=0.45, r=0.8)))
    for r in range(180, 760, 70):
        svg.add(circle(375, 600, r, fill="none", stroke=P["paper_dark"], stroke_opacity=0.18, stroke_width=2))
    for _ in range(60):
        svg.add(circle(round(rng.uniform(0, W), 1), round(rng.uniform(0, H), 1), round(rng.uniform(1, 3), 1), fill=P["paper_dark"],
                       fill_opacity=0.15))
    svg.add(rect(0, 0, W, 10, fill=P["night"]), rect(0, 10, W, 4, fill=P["gold"]))
    svg.add(rect(0, H - 14, W, 4, fill=P["gold"]), rect(0, H - 10, W, 10, fill=P["night"]))


def mansion_night(svg, rng, ground, scale, moon_xy=(540, 330, 92), storm=False):
    svg.add(night_sky(svg, W, H, top="#090d1f", mid=P["night"], bottom="#3b3d6a"))
    svg.add(stars(rng, 160, 0, 0, W, 800, sparkles=10))
    mx, my, mr = moon_xy
    svg.add(moon(svg, mx, my, mr))
    svg.add(clouds(svg, rng, W, my + 40, count=4, opacity=0.5))
    svg.add(bats(rng, 5, mx - 200, my - 150, mx + 120, my + 60))
    svg.add(hills(svg, W, H, ground - 130, 40, "#20284c", rng))
    svg.add(fog(svg, rng, W, ground - 110, count=6, opacity=0.18))
    svg.add(hills(svg, W, H, ground - 40, 26, "#161d3a", rng))
    svg.add(mansion(svg, W / 2, ground, scale, rng))
    svg.add(dead_tree(rng, 40, ground + 40, 150, 1.45, 22))
    svg.add(dead_tree(rng, 700, ground + 60, 130, 1.7, 18))
    svg.add(fence(0, W, ground + 80, 80))
    svg.add(path(f"M0,{ground + 70} Q{W / 2},{ground + 40} {W},{ground + 70} L{W},{H} L0,{H} Z", fill="#070a14"))
    svg.add(fog(svg, rng, W, ground + 60, count=7, opacity=0.22))
    if storm:
        svg.add(rain(rng, 0, 0, W, H, 220, opacity=0.34, slant=0.3, length=(30, 60)))


def top_bg(svg, rng):
    mansion_night(svg, rng, 1000, 0.95)
    # Path to the door.
    svg.add(path(f"M362,1000 L388,1000 Q420,1150 480,{H} L270,{H} Q330,1150 362,1000 Z",
                 fill=svg.linear([(0, "#3a3a52", 0.5), (1, "#1a1e30", 0.9)])))
    svg.add(rect(0, 1180, W, 154, fill=svg.linear([(0, P["ink"], 0), (1, P["ink"], 0.85)])))


def op_1(svg, rng):
    mansion_night(svg, rng, 1040, 1.05, moon_xy=(170, 260, 70), storm=True)
    svg.add(path("M560,0 L520,140 L556,150 L500,320 L540,330 L470,520", fill="none", stroke="#e9f0ff", stroke_width=6,
                 stroke_linejoin="round", stroke_opacity=0.9))
    svg.add(path("M560,0 L520,140 L556,150 L500,320 L540,330 L470,520", fill="none", stroke="#9fb6ff", stroke_width=18,
                 stroke_linejoin="round", stroke_opacity=0.2))
    svg.add(vignette(svg, W, H, 0.7))


def op_2(svg, rng):
    svg.add(room(svg, W, H, 860, wall=("#3a1b22", "#24121a"), floor=("#4a2c1a", "#1e1208")))
    svg.add(window(svg, 270, 200, 210, 330, rng, outside="rain", moon_at=(330, 270, 30)))
    svg.add(picture_frame(svg, 60, 230, 150, 200, "portrait"))
    svg.add(picture_frame(svg, 550, 250, 140, 180, "landscape"))
    svg.add(chair(svg, 70, 1010, 1.2), chair(svg, 560, 1010, 1.2))
    svg.add(table(svg, 120, 950, 510, 120, 220))
    svg.add(light_pool(svg, 375, 860, 420, 260, opacity=0.35))
    svg.add(candelabra(svg, 375, 900, 1.3))
    svg.add(wine_glass(svg, 220, 880, 0.7, wine=0.5), wine_glass(svg, 530, 880, 0.7, wine=0.4))
    svg.add(ellipse(300, 905, 42, 10, fill="#f7f3ea", stroke="#cfc6b3", stroke_width=2),
            ellipse(450, 905, 42, 10, fill="#f7f3ea", stroke="#cfc6b3", stroke_width=2))
    svg.add(vignette(svg, W, H, 0.8, cy=0.62))


def op_3(svg, rng):
    # Close to the floor: planks in strong perspective, candlelight from above.
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#140c08", "#3a2414", "#5a3a22"])))
    for i in range(-10, 11):
        svg.add(line(375 + i * 30, 300, 375 + i * 150, H, stroke="#000000", stroke_opacity=0.3, stroke_width=3))
    y, step = 320, 20
    while y < H:
        svg.add(line(0, y, W, y, stroke="#000000", stroke_opacity=0.18, stroke_width=2))
        step *= 1.3
        y += step
    svg.add(rect(0, 0, W, 300, fill=svg.linear([(0, "#0a0604"), (1, "#140c08", 0.2)])))
    svg.add(light_pool(svg, 375, 820, 420, 300, opacity=0.4))
    svg.add(spill(svg, 470, 930, 190, 55, rng))
    svg.add(wine_glass(svg, 300, 880, 2.4, angle=100, wine=0, broken=True))
    for dx, dy, r in ((-60, 60, 7), (-20, 80, 4), (90, -40, 5), (260, 20, 6), (300, 70, 4)):
        svg.add(circle(470 + dx, 930 + dy, r, fill="#7d1424", fill_opacity=0.9))
    svg.add(shards(rng, 540, 880, 160, n=14, size=(10, 24)))
    # The edge of the tablecloth overhead: the glass fell from the dinner table.
    svg.add(path("M0,0 L750,0 L750,230 " + " ".join(f"Q{750 - (k + 0.5) * 75},{275} {750 - (k + 1) * 75},{230}" for k in range(10)) + " Z",
                 fill=svg.linear([(0, "#2a2620"), (1, "#5e574a")])))
    # A table leg frames the shot.
    svg.add(rect(60, 0, 60, 980, fill=WOOD["dark"]), rect(70, 0, 14, 980, fill=WOOD["light"], fill_opacity=0.4))
    svg.add(vignette(svg, W, H, 0.85, cy=0.62))


def op_4(svg, rng):
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#0b0f22", "#141b33", "#0a0e1c"])))
    # A tall arched window full of moonlight behind the figure.
    wx, wy, ww, wh = 165, 120, 420, 760
    svg.add(glow(svg, 375, 480, 520, P["moon"], 0.25))
    svg.add(path(f"M{wx},{wy + wh} L{wx},{wy + ww / 2} A{ww / 2},{ww / 2} 0 0 1 {wx + ww},{wy + ww / 2} L{wx + ww},{wy + wh} Z",
                 fill=vertical_fill(svg, ["#d9def0", "#8f9ccc", "#4d5a8c"])))
    svg.add(moon(svg, 470, 330, 70, glow_scale=2))
    svg.add(rect(wx + ww / 2 - 6, wy, 12, wh, fill=P["ink"]), rect(wx, wy + 420, ww, 12, fill=P["ink"]))
    svg.add(path(f"M{wx},{wy + wh} L{wx},{wy + ww / 2} A{ww / 2},{ww / 2} 0 0 1 {wx + ww},{wy + ww / 2} L{wx + ww},{wy + wh} Z",
                 fill="none", stroke=P["ink"], stroke_width=24))
    # Moonlight falling across the floor.
    svg.add(polygon([(wx, wy + wh), (wx + ww, wy + wh), (W + 80, H), (-80, H)], fill="#9aa8d8", fill_opacity=0.16))
    svg.add(rect(0, wy + wh, W, 10, fill=P["ink"]))
    figure, _lens = detective_silhouette(330, 1180, 680)
    svg.add(figure)
    svg.add(fog(svg, rng, W, 1180, count=6, opacity=0.2))
    svg.add(vignette(svg, W, H, 0.7))


def profile_bg(svg, rng):
    svg.add(room(svg, W, H, 1120, wall=("#1f2b3f", "#141b2c"), floor=("#3a2414", "#1a0f07")))
    svg.add(bookshelf(svg, -20, 160, 200, 960, rng, shelves=7))
    svg.add(bookshelf(svg, 570, 160, 200, 960, rng, shelves=7))
    svg.add(window(svg, 270, 150, 210, 300, rng, outside="stars", moon_at=(420, 220, 26), curtains=False))
    svg.add(desk(svg, 210, 1000, 330, 130))
    svg.add(lamp(svg, 260, 985, 0.9))
    svg.add(magnifier(svg, 460, 970, 22, angle_deg=160, lens_opacity=0.4, ring_w=6))
    svg.add(rect(0, 0, W, H, fill=P["ink"], fill_opacity=0.35))
    svg.add(vignette(svg, W, H, 0.6))


PICTURES = [
    ("common/bg_night", bg_night, 101),
    ("splash/splash_bg", splash_bg, 102),
    ("top/top_bg", top_bg, 103),
    ("opening/op_1", op_1, 111),
    ("opening/op_2", op_2, 112),
    ("opening/op_3", op_3, 113),
    ("opening/op_4", op_4, 114),
    ("profile/profile_bg", profile_bg, 121),
]


def main():
    for name, draw, seed in PICTURES:
        svg = Svg(W, H)
        draw(svg, random.Random(seed))
        svg.save(f"assets/image/{name}.svg")


if __name__ == "__main__":
    main()
