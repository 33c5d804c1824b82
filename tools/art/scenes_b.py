"""Base drawings of the snow lodge, the liner and the last invitation (750 x 1000), drawn the same way as scenes_a:
the clue fills the section's answer box; cases.py adds the decoys and the filler.
"""

import math

from motifs import magnifier
from props import (WOOD, armchair, bookshelf, boots_pair, candle, clock_face, envelope, hand_with_note, person,
                   picture_frame, porthole, rug, stove, vignette, wax_seal, window, wine_glass)
from props import room as props_room
from svgkit import P, circle, ellipse, g, glow, line, path, polygon, rect, vertical_fill

W, H = 750, 1000


def room(svg, floor_y, **kw):
    return props_room(svg, W, H, floor_y, **kw)


def log_walls(svg, floor_y):
    """Lodge interior: horizontal logs above a plank floor."""
    out = room(svg, floor_y, wall=("#6a4428", "#4a2e1a"), floor=("#5a3a22", "#2e1c0e"), stripes=False, wainscot=False)
    for y in range(0, floor_y, 44):
        out.append(rect(0, y, W, 40, 20, fill=svg.linear([(0, "#8a5a34"), (0.5, "#6e4526"), (1, "#4a2c16")])))
        for x in (40, 700):
            out.append(circle(x, y + 20, 16, fill="#b08050", stroke="#5a3a1e", stroke_width=3))
    return out


# --- case 4: the snowbound lodge -----------------------------------------------------------------------------------


def s4_2(svg, rng, box):
    """Four pairs of boots in front of the stove; only the pair beside it is still wet."""
    svg.add(log_walls(svg, 700))
    svg.add(window(svg, 90, 150, 200, 240, rng, outside="snow_morning", curtains=False, frame=WOOD["dark"]))
    # Stove behind and above the wet pair.
    svg.add(stove(svg, box.cx - 90, 420, 180, 280))
    svg.add(line(box.cx - 200, 380, box.cx + 140, 380, stroke="#d8c8a8", stroke_width=2))
    for x in (box.cx - 170, box.cx - 120):
        svg.add(path(f"M{x},{380} l-8,50 l24,6 l8,-52 Z", fill="#7a2a2e"))
    svg.add(rug(svg, 330, 900, 640, 160, color="#5a2a22"))
    colours = ["#6e4526", "#2a2626", "#9a7048"]
    spacing = 150
    base = box.y1 - 14
    s = min(box.w / 110, box.h / 110)
    for i, col in enumerate(colours):
        svg.add(boots_pair(svg, box.cx - spacing * (i + 1), base, s, col, False, rng))
    svg.add(boots_pair(svg, box.cx, base, s, "#4a3020", True, rng))
    svg.add(vignette(svg, W, H, 0.5))


# --- case 5: dinner on the liner -------------------------------------------------------------------------------

def cabin_walls(svg, floor_y):
    return room(svg, floor_y, wall=("#5a4030", "#3a2818"), floor=("#2a3a5a", "#182238"), planks=False)


def s5_1(svg, rng, box):
    """The ransacked cabin: the victim's fist, reaching out from behind the armchair, holds a torn note."""
    svg.add(cabin_walls(svg, 620))
    svg.add(rug(svg, 420, 830, 620, 220, color="#6b1f2a"))
    svg.add(porthole(svg, 470, 260, 70, rng), porthole(svg, 640, 260, 55, rng))
    svg.add(picture_frame(svg, 120, 170, 150, 110, "sea"))
    # Open drawers and a suitcase with clothes spilling out.
    svg.add(rect(560, 440, 170, 180, 4, fill=WOOD["mid"]))
    for i in range(3):
        svg.add(rect(570, 455 + i * 55, 150, 45, 3, fill=WOOD["light"]), circle(645, 478 + i * 55, 5, fill=P["gold"]))
    svg.add(rect(580, 560, 150, 40, 3, fill=WOOD["light"], transform="translate(20 30)"))
    svg.add(polygon([(420, 900), (620, 880), (640, 960), (430, 985)], fill="#6e4526"),
            polygon([(420, 900), (620, 880), (600, 820), (410, 840)], fill="#8a5a34"))
    svg.add(path("M440,900 Q500,860 560,905 Q600,930 630,900", fill="none", stroke="#e8dcc2", stroke_width=14, stroke_linecap="round"))
    for x, y, a in ((440, 700, 20), (560, 740, -30), (380, 780, 60), (650, 700, 10)):
        svg.add(rect(x - 24, y - 16, 48, 32, 2, fill="#f1e8d4", transform=f"rotate({a} {x} {y})"))
    # The overturned armchair hides the body; only the hand shows, inside the box.
    hand_x = box.cx + 10
    svg.add(hand_with_note(svg, hand_x, box.cy + 5, min(box.w, box.h) / 80))
    svg.add(g(armchair(svg, -40, 0, 240, 230, color="#3a4a6b"), transform=f"translate(0 {box.y1 + 30}) rotate(-8)"))
    svg.add(vignette(svg, W, H, 0.55))


def s5_2(svg, rng, box):
    """The dinner photograph, taken at nine: one chair is empty and its plate untouched."""
    svg.add(rect(0, 0, W, H, fill="#1a1410"))
    svg.add(rect(46, 52, 660, 880, 4, fill="#000000", fill_opacity=0.5))
    svg.add(rect(36, 40, 660, 880, 4, fill="#f3ecdc"))
    px0, py0, px1, py1 = 60, 64, 672, 830
    sepia = ["#5a4630", "#8a6e4c", "#b89a70", "#d9c3a0"]
    svg.add(rect(px0, py0, px1 - px0, py1 - py0, fill=vertical_fill(svg, [sepia[0], sepia[1]])))
    svg.add(rect(px0, py0 + 300, px1 - px0, py1 - py0 - 300, fill=sepia[0], fill_opacity=0.5))
    svg.add(clock_face(svg, 375, 180, 46, 9, 0, face=sepia[3], ink="#3a2a1a"))
    for x in (170, 580):
        svg.add(path(f"M{x},{py0} l0,40", stroke=sepia[2], stroke_width=3))
        for j in range(5):
            svg.add(circle(x - 40 + j * 20, py0 + 60 + (j % 2) * 8, 9, fill=sepia[3], fill_opacity=0.9))
        svg.add(glow(svg, x, py0 + 64, 90, "#fff3d0", 0.4))
    # The table edge runs through the box so the untouched plate is inside it too.
    table_y = box.y1 - 40
    # Seated guests, then the empty chair with its full plate inside the box.
    guests = [(150, "#2a2018", "#4a3a2a", False), (290, "#6a4a34", "#2a2018", True), (420, "#2a2018", "#8a7050", False)]
    for cx, coat, hair, dress in guests:
        fig, _ = person(svg, cx, py1 - 20, py1 - 20 - (box.y0 - 60), coat=coat, skin=sepia[3], hair=hair, face=True, collar=sepia[3],
                        dress=dress)
        svg.add(fig)
    svg.add(rect(box.cx - 60, box.y0 + 4, 120, table_y - box.y0, 20, fill="#4a3222"),
            rect(box.cx - 48, box.y0 + 16, 96, table_y - box.y0 - 50, 14, fill="#6a4a30"))
    svg.add(polygon([(px0, table_y), (px1, table_y), (px1, py1), (px0, py1)], fill=sepia[3]))
    svg.add(rect(px0, table_y - 6, px1 - px0, 12, fill="#efe3c8"))
    for cx in (150, 290, 420):
        svg.add(ellipse(cx, table_y + 30, 48, 12, fill="#f6eedd", stroke="#a08a6a", stroke_width=2))
        svg.add(path(f"M{cx - 20},{table_y + 26} q20,6 40,0", fill="none", stroke="#a08a6a", stroke_width=2))
    svg.add(ellipse(box.cx, table_y + 30, 50, 13, fill="#f6eedd", stroke="#a08a6a", stroke_width=2))
    svg.add(ellipse(box.cx, table_y + 24, 30, 9, fill="#8a5a3a"), ellipse(box.cx - 8, table_y + 20, 10, 5, fill="#6a8a4a"))
    svg.add(wine_glass(svg, box.cx + 50, table_y - 20, 0.5, wine=0.6))
    svg.add(wine_glass(svg, 200, table_y - 20, 0.5, wine=0.15), wine_glass(svg, 340, table_y - 20, 0.5, wine=0.1))
    svg.add(rect(px0, py0, px1 - px0, py1 - py0, fill=svg.radial([(0.5, "#000000", 0), (1, "#000000", 0.45)])))
    svg.add(vignette(svg, W, H, 0.3))


def s5_3(svg, rng, box):
    """Madame Rose in the lounge, claiming she was out on the storm-swept deck: her hat and hair are immaculate."""
    svg.add(cabin_walls(svg, 820))
    svg.add(window(svg, 40, 200, 200, 330, rng, outside="sea", curtains=False, frame="#b08a3a"))
    svg.add(line(190, 330, 190, 470, stroke="#cfd6e6", stroke_width=3))
    svg.add(path("M190,330 q30,6 50,-6 q-10,18 -50,26 Z", fill=P["crimson"]))
    svg.add(window(svg, 510, 200, 200, 330, rng, outside="rain", curtains=False, frame="#b08a3a"))
    # The figure: head and hat, feather included, fill the answer box.
    head_r = min(box.w, box.h * 0.8) * 0.36
    k = head_r / 34
    height = 400 * k
    base = box.y1 - 140 + height * 0.95
    fig, anchor = person(svg, box.cx, base, height, coat="#5a1a3a", skin="#f0d2b6", hair="#2a1a14", dress=True, shoes="#1a0a10")
    svg.add(fig)
    hx, hy, hr = anchor["head"]
    svg.add(ellipse(hx, hy - hr * 0.72, hr * 1.4, hr * 0.28, fill="#2a0a1e"))
    svg.add(path(f"M{hx - hr * 0.85:.1f},{hy - hr * 0.72:.1f} Q{hx - hr * 0.8:.1f},{hy - hr * 1.55:.1f} {hx:.1f},{hy - hr * 1.55:.1f}"
                 f" Q{hx + hr * 0.8:.1f},{hy - hr * 1.55:.1f} {hx + hr * 0.85:.1f},{hy - hr * 0.72:.1f} Z", fill="#3a0f2a"))
    svg.add(rect(hx - hr * 0.85, hy - hr * 0.95, hr * 1.7, hr * 0.18, fill=P["crimson"]))
    svg.add(path(f"M{hx + hr * 0.3:.1f},{hy - hr * 1.0:.1f} Q{hx + hr * 1.3:.1f},{hy - hr * 1.9:.1f} {hx + hr * 1.38:.1f},{hy - hr * 1.2:.1f}"
                 f" Q{hx + hr * 0.9:.1f},{hy - hr * 1.25:.1f} {hx + hr * 0.3:.1f},{hy - hr * 1.0:.1f} Z", fill="#f4ead5"))
    for i in range(6):
        t = i / 6
        svg.add(line(hx + hr * (0.4 + t * 0.9), hy - hr * (1.05 + t * 0.6), hx + hr * (0.5 + t * 0.9), hy - hr * (1.2 + t * 0.3),
                     stroke="#c9b48a", stroke_width=1.5))
    svg.add(ellipse(hx - hr * 0.55, hy - hr * 0.35, hr * 0.25, hr * 0.12, fill="#ffffff", fill_opacity=0.25))
    # Pearls at the collar, a fan in her hand.
    cx, cy = anchor["collar"]
    for i in range(11):
        a = math.radians(200 + i * 14)
        svg.add(circle(cx + math.cos(a) * 40 * k * -1, cy + 14 * k + math.sin(a) * -18 * k, 4.5 * k, fill="#f7f3ea"))
    svg.add(vignette(svg, W, H, 0.45))


def s5_4(svg, rng, box):
    """Madame Rose's cabin: the diamond lies at the bottom of the water glass on the night table."""
    svg.add(cabin_walls(svg, 700))
    svg.add(porthole(svg, 375, 230, 70, rng, storm=True))
    # Bed, dresser with an empty jewel case and a mirror.
    svg.add(rect(40, 560, 470, 260, 16, fill="#6a2040"), rect(40, 520, 40, 330, 8, fill=WOOD["dark"]))
    svg.add(rect(90, 540, 150, 60, 26, fill="#f4f1ea"), rect(40, 640, 470, 40, fill="#7d2a4a"))
    svg.add(ellipse(160, 280, 70, 100, fill=P["gold_dark"]), ellipse(160, 280, 58, 88, fill=vertical_fill(svg, ["#9fb3dd", "#4d5a8c"])))
    svg.add(rect(box.cx - 80, box.y1 - 6, 160, 16, 3, fill=WOOD["light"]))
    svg.add(rect(box.cx - 70, box.y1 + 10, 140, 210, 4, fill=WOOD["mid"]))
    svg.add(rect(box.cx - 60, box.y1 + 30, 120, 70, 3, fill=WOOD["light"]), circle(box.cx, box.y1 + 65, 5, fill=P["gold"]))
    svg.add(rect(box.cx + 90, 400, 24, 40, 6, fill=P["gold"]))
    # The glass of water with the diamond.
    gw, gh = box.w * 0.6, box.h * 0.8
    gx, gy = box.cx - gw / 2, box.y1 - 8 - gh
    svg.add(rect(gx, gy + gh * 0.25, gw, gh * 0.75, 6, fill="#9fc3ea", fill_opacity=0.45))
    svg.add(rect(gx, gy, gw, gh, 6, fill="none", stroke="#eef4ff", stroke_width=3, stroke_opacity=0.9))
    svg.add(ellipse(box.cx, gy + gh * 0.25, gw / 2, 5, fill="#dcebff", fill_opacity=0.7))
    dx, dy, dr = box.cx, box.y1 - 8 - gh * 0.18, gw * 0.22
    svg.add(polygon([(dx - dr, dy - dr * 0.3), (dx - dr * 0.5, dy - dr * 0.7), (dx + dr * 0.5, dy - dr * 0.7), (dx + dr, dy - dr * 0.3), (dx, dy + dr * 0.8)],
                    fill="#cfe3f5", fill_opacity=0.3, stroke="#ffffff", stroke_opacity=0.45, stroke_width=1.2))
    svg.add(rect(gx + 4, gy + 8, 6, gh - 16, 3, fill="#ffffff", fill_opacity=0.4))
    svg.add(vignette(svg, W, H, 0.5))


# --- case 6: the last invitation -----------------------------------------------------------------------------

def s6_1(svg, rng, box):
    """The invitation on the detective's desk: its wax seal bears the black rose."""
    svg.add(rect(0, 0, W, H, fill=svg.linear([(0, "#4a2e1a"), (1, "#2a180c")], 0, 0, 1, 1)))
    for y in range(0, H, 90):
        svg.add(line(0, y + 30, W, y + 10, stroke="#000000", stroke_opacity=0.15, stroke_width=3))
    svg.add(candle(svg, 610, 330, 1.2))
    svg.add(ellipse(610, 332, 36, 10, fill=P["gold_dark"]))
    svg.add(magnifier(svg, 150, 260, 60, angle_deg=120, lens_opacity=0.35))
    svg.add(g([rect(-110, -6, 220, 12, 4, fill="#1a1a22"), polygon([(110, -6), (150, 0), (110, 6)], fill=P["gold"])],
              transform="translate(560 940) rotate(-20)"))
    ew, eh = 540, 340
    ecx, ecy = box.cx, box.cy - eh * 0.12
    svg.add(envelope(svg, ecx, ecy, ew, eh, angle=0))
    svg.add(wax_seal(svg, box.cx, box.cy, min(box.w, box.h) * 0.42))
    for x, y, a in ((130, 900, 30), (200, 950, -20)):
        svg.add(ellipse(x, y, 16, 9, fill="#1a0a0e", transform=f"rotate({a} {x} {y})"))
    svg.add(vignette(svg, W, H, 0.6))


def s6_2(svg, rng, box):
    """The old study: three bookshelves, and fan-shaped scrapes on the floor before the right-hand one."""
    floor_y = box.y1 - 50
    svg.add(room(svg, floor_y, wall=("#2f3b3a", "#1c2424"), wainscot=False))
    top = box.y0 + 4
    sw = box.w - 10
    for x in (box.x0 - 2 * (sw + 26), box.x0 - (sw + 26)):
        svg.add(bookshelf(svg, x, top, sw, floor_y - top, rng, shelves=4))
    svg.add(bookshelf(svg, box.x0 + 5, top, sw, floor_y - top, rng, shelves=4))
    # A bust and a globe on the other shelves, nothing on the right one.
    lx = box.x0 - 2 * (sw + 26) + sw / 2
    svg.add(ellipse(lx, top - 40, 26, 34, fill="#d9d2c2"), path(f"M{lx - 34},{top} Q{lx},{top - 50} {lx + 34},{top} Z", fill="#d9d2c2"))
    mx = box.x0 - (sw + 26) + sw / 2
    svg.add(circle(mx, top - 44, 36, fill="#3a6a8a"), path(f"M{mx - 20},{top - 60} q20,10 30,-4 q6,20 -12,30 Z", fill="#7a9a5a"),
            rect(mx - 4, top - 10, 8, 10, fill=P["gold_dark"]), ellipse(mx, top - 2, 22, 5, fill=P["gold_dark"]))
    svg.add(window(svg, 100, 80, 160, 150, rng, outside="stars", curtains=False))
    # Scrapes: arcs swept by the shelf's free edge about its right-hand hinge.
    hx, hy = box.x1 - 5, floor_y + 4
    for i, r in enumerate((0.95, 0.8, 0.65, 0.5)):
        rx, ry = sw * r, 42 * r
        svg.add(path(f"M{hx - rx:.1f},{hy:.1f} A{rx:.1f},{ry:.1f} 0 0 0 {hx - rx * 0.2:.1f},{hy + ry * 0.98:.1f}", fill="none",
                     stroke="#c9a87a", stroke_opacity=0.75 - i * 0.1, stroke_width=3, stroke_linecap="round"))
    svg.add(armchair(svg, 40, 960, 240, 200, color="#5a2a22"))
    svg.add(rug(svg, 420, 900, 420, 120, color="#3a2a4a"))
    svg.add(vignette(svg, W, H, 0.55))


