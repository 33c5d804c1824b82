"""Stage illustrations of cases 1 to 3 (750 x 1000). Each drawing takes the section's answer box and puts the clue
there, sized to fill it, so a tap on the clue is a tap inside the answer rectangle. Things that could pass for the
clue are kept outside the box.
"""

from motifs import fog, mansion, stars
from props import (WOOD, armchair, bookshelf, candle, chair, clock_face, coffee_pot, cufflink, cup, desk, door,
                   footprint, lamp, light_pool, person, picture_frame, rain, rope_coil, rose_bush, rug, soil_bed,
                   sugar_bowl, vignette, window)
from props import room as props_room
from svgkit import P, circle, ellipse, g, glow, line, path, polygon, polyline, rect, vertical_fill

W, H = 750, 1000
MUD = "#8a6236"


# --- case 1: a locked study on a rainy night ---------------------------------------------------------------------

def s1_1(svg, rng, box):
    """The study: muddy prints on the carpet under the window."""
    svg.add(room(svg, 600))
    svg.add(window(svg, box.cx - 90, 160, 180, 300, rng, outside="rain", moon_at=None))
    svg.add(bookshelf(svg, 300, 170, 200, 430, rng, shelves=4))
    svg.add(door(svg, 600, 250, 120, 350, locked=True))
    svg.add(rug(svg, 260, 745, 540, 220))
    svg.add(desk(svg, 330, 690, 250, 150))
    svg.add(lamp(svg, 370, 668, 0.7), candle(svg, 540, 672, 0.6, lit=False))
    svg.add(polygon([(430, 652), (500, 648), (506, 672), (434, 676)], fill="#f4ead5"),
            polygon([(470, 640), (530, 650), (520, 668), (462, 660)], fill="#e8dcc2"))
    svg.add(chair(svg, 600, 900, 1.0))
    # Scattered papers well away from the window.
    for x, y, a in ((420, 880, 18), (520, 900, -25), (640, 860, 40)):
        svg.add(rect(x - 26, y - 18, 52, 36, 2, fill="#f1e8d4", transform=f"rotate({a} {x} {y})"))
    # The clue: drips from the sill and prints walking into the room.
    prints = [(box.x0 + box.w * 0.25, box.y0 + box.h * 0.27, 150, True), (box.x0 + box.w * 0.6, box.y0 + box.h * 0.42, 150, False),
              (box.x0 + box.w * 0.32, box.y0 + box.h * 0.6, 155, True), (box.x0 + box.w * 0.72, box.y0 + box.h * 0.75, 150, False)]
    for x, y, a, left in prints:
        svg.add(footprint(x + 2, y + 3, 0.72, a, "#2a1608", 0.6, left))
        svg.add(footprint(x, y, 0.72, a, MUD, 0.95, left))
        svg.add(ellipse(x + rng.uniform(-14, 14), y + rng.uniform(-16, 16), rng.uniform(3, 6), rng.uniform(2, 4), fill=MUD, fill_opacity=0.8))
    for _ in range(6):
        svg.add(circle(round(rng.uniform(box.x0 + 20, box.x1 - 20), 1), round(rng.uniform(box.y0 + 4, box.y0 + 30), 1),
                       round(rng.uniform(2, 4), 1), fill="#9fb8e6", fill_opacity=0.7))
    svg.add(vignette(svg, W, H, 0.55))


def room(svg, floor_y, **kw):
    return props_room(svg, W, H, floor_y, **kw)


def s1_2(svg, rng, box):
    """Three suspects in the hall; the butler in the middle has mud on his trouser hems and shoes."""
    svg.add(room(svg, 700, wall=("#3a2f2a", "#241c18")))
    svg.add(picture_frame(svg, 290, 120, 170, 210, "portrait"))
    svg.add(window(svg, 560, 150, 130, 260, rng, outside="rain", curtains=False))
    svg.add(grandfather_clock(svg, 80, 200, 110, 500))
    base = box.y1 - 10
    maid, _ = person(svg, 150, base, 500, coat="#2a2a3a", skin="#f0cfae", hair="#3a2418", dress=True, shoes="#1a1410")
    svg.add(maid)
    svg.add(rect(150 - 44, base - 330, 88, 200, 8, fill="#f4f1ea"))
    nephew, _ = person(svg, 610, base, 530, coat="#3b4a6b", trousers="#2a3550", hair="#6a4a2a", shoes="#3a2414")
    svg.add(nephew)
    # 520 px tall keeps the shoes (about 0.2 of the height across) inside the box.
    butler, anchor = person(svg, box.cx, base, 520, coat="#15161c", trousers="#1c1d24", hair="#9a9aa4",
                            tails=True, shoes="#0d0d10")
    svg.add(butler)
    k = anchor["k"]
    hx, hy, hr = anchor["head"]
    svg.add(path(f"M{hx - 16 * k:.1f},{hy + 12 * k:.1f} q{16 * k:.1f},{-8 * k:.1f} {32 * k:.1f},0", fill="none", stroke="#9a9aa4",
                 stroke_width=5 * k, stroke_linecap="round"))
    # Mud on the hems and shoes, all inside the answer box.
    for _ in range(34):
        x = rng.uniform(box.cx - 60 * k, box.cx + 60 * k)
        y = rng.uniform(base - 95 * k, base - 2)
        svg.add(ellipse(round(x, 1), round(y, 1), round(rng.uniform(2, 6) * k, 1), round(rng.uniform(1.5, 4) * k, 1), fill=MUD,
                        fill_opacity=round(rng.uniform(0.7, 1), 2)))
    for side in (-1, 1):
        svg.add(path(f"M{box.cx + side * 20 * k - 17 * k:.1f},{base - 22 * k:.1f} q{17 * k:.1f},{-14 * k:.1f} {34 * k:.1f},0", fill=MUD,
                     fill_opacity=0.85))
    svg.add(vignette(svg, W, H, 0.5))


def grandfather_clock(svg, x, y, w, h):
    return [rect(x, y, w, h, 6, fill=WOOD["mid"]), rect(x + 10, y + 10, w - 20, w - 10, 40, fill=WOOD["dark"]),
            *clock_face(svg, x + w / 2, y + w / 2 + 2, w * 0.38, 11, 50),
            rect(x + 20, y + w + 20, w - 40, h - w - 60, 4, fill="#1a0f07"),
            line(x + w / 2, y + w + 20, x + w / 2, y + h - 110, stroke=P["gold"], stroke_width=3),
            circle(x + w / 2, y + h - 100, 18, fill=P["gold"]), rect(x - 6, y + h - 20, w + 12, 20, 3, fill=WOOD["dark"])]


def s1_3(svg, rng, box):
    """The garden after the rain: one rose bed has freshly dug soil."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#0b1024", "#1b2440", "#2b3358"])))
    svg.add(stars(rng, 50, 0, 0, W, 200, sparkles=2))
    svg.add(mansion(svg, 330, 470, 0.75, rng, lit=0.5))
    svg.add(rect(0, 420, W, 120, 30, fill="#14241a"))
    for x in range(0, W + 40, 46):
        svg.add(ellipse(x, 430, 34, 22, fill="#1b3022"))
    svg.add(rect(0, 520, W, H - 520, fill=vertical_fill(svg, ["#1c2a22", "#15211a"])))
    for _ in range(14):
        svg.add(ellipse(round(rng.uniform(0, W)), round(rng.uniform(580, 980)), rng.uniform(30, 70), rng.uniform(4, 9),
                        fill="#8fa6d6", fill_opacity=0.22))
    # Gravel path and a lamp post.
    svg.add(path("M330,540 Q300,700 180,1000 L360,1000 Q380,700 370,540 Z", fill="#4a4a52", fill_opacity=0.7))
    svg.add(rect(86, 520, 10, 260, fill=P["ink"]), rect(72, 500, 38, 30, 6, fill=P["ink"]))
    svg.add(glow(svg, 91, 515, 70, P["window"], 0.5), rect(78, 505, 26, 20, 3, fill="#ffd98a"))
    # The bed of roses: three clean, rain-dark beds and the dug one in the answer box.
    soil_y = box.cy + box.h * 0.08
    for cx in (110, 320):
        svg.add(soil_bed(svg, cx, soil_y, box.w * 0.9, box.h * 0.55, rng))
        svg.add(rose_bush(svg, cx, soil_y - box.h * 0.1, 0.75, rng))
    svg.add(soil_bed(svg, box.cx, soil_y, box.w * 0.92, box.h * 0.62, rng, dug=True))
    svg.add(rose_bush(svg, box.cx - box.w * 0.12, soil_y - box.h * 0.12, 0.6, rng))
    svg.add(soil_bed(svg, 600, 935, 200, 80, rng), rose_bush(svg, 600, 922, 0.8, rng))
    svg.add(fog(svg, rng, W, 560, count=5, opacity=0.12))
    svg.add(rain(rng, 0, 0, W, H, 160, opacity=0.18))
    svg.add(vignette(svg, W, H, 0.6))


# --- case 2: the lakeside villa ------------------------------------------------------------------------------------

def s2_1(svg, rng, box):
    """After dinner: cups all round, the pot in the middle and the sugar bowl in front of the host's chair."""
    svg.add(room(svg, 420, wall=("#2c3b3a", "#1b2626"), wainscot=False))
    svg.add(window(svg, 90, 70, 200, 230, rng, outside="stars", moon_at=(230, 120, 24), curtains=True))
    svg.add(rect(90, 230, 200, 70, fill="#16263f"))
    svg.add(picture_frame(svg, 520, 80, 150, 120, "sea"))
    # The host's high-backed chair behind the bowl; guests' plain chairs elsewhere.
    svg.add(rect(box.cx - 75, 250, 150, 230, 30, fill=svg.linear([(0, "#a8323b"), (1, "#5e141a")])),
            rect(box.cx - 85, 240, 170, 26, 12, fill=P["gold_dark"]))
    for cx in (170, 300, 640):
        svg.add(rect(cx - 45, 330, 90, 150, 14, fill=WOOD["mid"]))
    top_back, top_front = 430, 800
    svg.add(polygon([(110, top_back), (640, top_back), (720, top_front), (30, top_front)], fill=svg.linear([(0, "#e8e1d0"), (1, "#fbf7ee")])))
    svg.add(rect(30, top_front, 690, 70, fill=svg.linear([(0, "#efe9dc"), (1, "#c7bea9")])))
    svg.add(rect(60, 870, 20, 130, fill=WOOD["dark"]), rect(670, 870, 20, 130, fill=WOOD["dark"]))
    svg.add(light_pool(svg, 375, 600, 360, 180, opacity=0.25))
    for cx, cy in ((170, 480), (300, 478), (640, 480), (150, 730), (380, 735), (610, 730)):
        svg.add(cup(svg, cx, cy, 1.0 if cy > 600 else 0.85))
    svg.add(cup(svg, box.cx, box.y0 - 30, 0.85))
    svg.add(coffee_pot(svg, 250, 640, 1.1))
    svg.add(candle(svg, 610, 650, 0.8), candle(svg, 670, 690, 0.6))
    scale = min(box.w / 120, box.h / 100)
    svg.add(sugar_bowl(svg, box.cx, box.cy + 45 * scale, scale))
    svg.add(vignette(svg, W, H, 0.55))


def s2_2(svg, rng, box):
    """The painter's pencil sketch of the lake; the boathouse clock shows nine o'clock."""
    svg.add(rect(0, 0, W, H, fill="#3a2a1c"))
    svg.add(rect(34, 40, 690, 930, 6, fill="#000000", fill_opacity=0.4))
    svg.add(rect(24, 30, 690, 930, 6, fill=svg.radial([(0, "#fbf7ec"), (1, "#e9dfc8")], r=0.8)))
    for x in range(60, 700, 40):
        svg.add(circle(x, 30, 8, fill="none", stroke="#8a8f9c", stroke_width=4))
    ink = "#4b4b52"

    def stroke(d, w=2.2, op=0.85):
        return path(d, fill="none", stroke=ink, stroke_width=w, stroke_opacity=op, stroke_linecap="round", stroke_linejoin="round")

    horizon = box.y1 + 150
    # Mountains and their hatching.
    svg.add(stroke(f"M60,{horizon} L160,{horizon - 190} L230,{horizon - 120} L330,{horizon - 250} L430,{horizon - 90} L470,{horizon - 40}", 2.6))
    for i in range(18):
        x = 180 + i * 12
        svg.add(stroke(f"M{x},{horizon - 150 + abs(i - 9) * 12} l-18,40", 1.2, 0.5))
    # Boathouse with its clock tower; the clock sits on the answer box.
    bx0, bx1 = box.cx - 130, box.cx + 130
    svg.add(stroke(f"M{bx0},{horizon} L{bx0},{box.y1 + 20} L{bx1},{box.y1 + 20} L{bx1},{horizon}", 2.6))
    tx0, tx1 = box.cx - box.w * 0.42, box.cx + box.w * 0.42
    # The main roof runs up to the tower on both sides.
    slope = 64 / (box.cx - bx0 + 20)
    ty = box.y1 + 24 - slope * (tx0 - bx0 + 20)
    svg.add(stroke(f"M{bx0 - 20},{box.y1 + 24} L{tx0},{ty:.1f} M{tx1},{ty:.1f} L{bx1 + 20},{box.y1 + 24}", 2.6))
    svg.add(stroke(f"M{tx0},{box.y1 - 10} L{tx0},{box.y0 + 6} L{tx1},{box.y0 + 6} L{tx1},{box.y1 - 10}", 2.4))
    svg.add(stroke(f"M{tx0 - 10},{box.y0 + 6} L{box.cx},{box.y0 - 50} L{tx1 + 10},{box.y0 + 6}", 2.4))
    svg.add(stroke(f"M{box.cx - 40},{horizon} L{box.cx - 40},{horizon - 80} Q{box.cx},{horizon - 120} {box.cx + 40},{horizon - 80} L{box.cx + 40},{horizon}", 2.2))
    for i in range(9):
        svg.add(stroke(f"M{bx0 + 10 + i * 10},{box.y1 + 40} l-10,30", 1.1, 0.45))
    svg.add(clock_face(svg, box.cx, box.cy, min(box.w, box.h) * 0.36, 9, 0, face="#fbf7ec", ink=ink))
    # Lake, reflections, a rowing boat and reeds.
    for i in range(14):
        y = horizon + 20 + i * 26
        x0 = 60 + rng.uniform(0, 80)
        svg.add(stroke(f"M{x0:.0f},{y} l{rng.uniform(120, 300):.0f},0", 1.4, 0.4))
    svg.add(stroke(f"M180,{horizon + 150} Q260,{horizon + 190} 340,{horizon + 150} Z", 2.4))
    svg.add(stroke(f"M260,{horizon + 160} l30,-60", 1.8))
    for x in range(80, 200, 14):
        svg.add(stroke(f"M{x},{horizon + 330} q{rng.uniform(-10, 10):.0f},-40 {rng.uniform(-6, 6):.0f},-{rng.uniform(50, 90):.0f}", 1.6, 0.7))
    # Trees on the left bank, the sun low.
    for x in (90, 130):
        svg.add(stroke(f"M{x},{horizon} l0,-60 M{x - 24},{horizon - 40} L{x},{horizon - 140} L{x + 24},{horizon - 40} Z", 2))
    svg.add(circle(250, 120, 30, fill="none", stroke=ink, stroke_width=2, stroke_opacity=0.6))
    # The painter's pencil on the page.
    svg.add(g([rect(-140, -9, 280, 18, 3, fill="#2f5a3a"), polygon([(140, -9), (172, 0), (140, 9)], fill="#e3c79a"),
               polygon([(162, -3), (172, 0), (162, 3)], fill="#2a2a2a"), rect(-160, -9, 22, 18, 2, fill="#c98a8a")],
              transform="translate(420 900) rotate(-12)"))
    svg.add(vignette(svg, W, H, 0.35))


# --- case 3: the museum at night ---------------------------------------------------------------------------------

def gallery(svg, rng, ceiling_y=230, floor_y=720):
    """Exhibition hall: dark ceiling plane, red walls with frames, polished floor."""
    out = [polygon([(0, 0), (W, 0), (W - 80, ceiling_y), (80, ceiling_y)], fill=vertical_fill(svg, ["#0e1220", "#1c2236"])),
           polygon([(0, 0), (80, ceiling_y), (80, floor_y), (0, H)], fill="#3a1a20"),
           polygon([(W, 0), (W - 80, ceiling_y), (W - 80, floor_y), (W, H)], fill="#3a1a20"),
           rect(80, ceiling_y, W - 160, floor_y - ceiling_y, fill=vertical_fill(svg, ["#5a222a", "#3e161d"])),
           polygon([(80, floor_y), (W - 80, floor_y), (W, H), (0, H)], fill=vertical_fill(svg, ["#2a2a33", "#14141a"]))]
    for i in range(1, 8):
        y = floor_y + (H - floor_y) * (i / 8) ** 1.5
        out.append(line(0, round(y, 1), W, round(y, 1), stroke="#ffffff", stroke_opacity=0.05, stroke_width=2))
    out.append(rect(80, floor_y - 12, W - 160, 12, fill="#1c0c10"))
    return out


def s3_1(svg, rng, box):
    """The gallery: a round hole cut in one pane of the skylight, a rope end tied to the frame."""
    svg.add(gallery(svg, rng))
    # Skylight in the ceiling, filling the answer box.
    x0, x1, y0, y1 = box.x0 + 6, box.x1 - 6, box.y0 + 6, box.y1 - 6
    sky = [(x0 + 20, y0), (x1 - 20, y0), (x1, y1), (x0, y1)]
    svg.add(polygon(sky, fill=vertical_fill(svg, ["#24335f", "#3c4d82"])))
    svg.add(stars(rng, 14, x0 + 20, y0 + 4, x1 - 20, y1 - 10, sparkles=1))
    for i in range(1, 4):
        xa = x0 + 20 + (x1 - x0 - 40) * i / 4
        xb = x0 + (x1 - x0) * i / 4
        svg.add(line(round(xa, 1), y0, round(xb, 1), y1, stroke="#8a8f9c", stroke_width=4))
    svg.add(line(x0 + 10, (y0 + y1) / 2, x1 - 10, (y0 + y1) / 2, stroke="#8a8f9c", stroke_width=4))
    svg.add(polygon(sky, fill="none", stroke="#5a5f6c", stroke_width=8))
    hx, hy = x0 + (x1 - x0) * 0.62, y0 + (y1 - y0) * 0.3
    svg.add(ellipse(hx, hy, 26, 18, fill="#0b1024", stroke="#e6f0ff", stroke_width=2.5))
    svg.add(path(f"M{hx + 4:.1f},{hy + 18:.1f} q6,14 -2,30", fill="none", stroke="#c8a46a", stroke_width=5, stroke_linecap="round"))
    svg.add(polygon([(hx - 90, y1), (hx + 40, y1), (hx + 150, 720), (hx - 260, 720)], fill="#b9c7ea", fill_opacity=0.08))
    # Walls: paintings, one missing, and a locked door and barred window.
    svg.add(picture_frame(svg, 130, 300, 150, 190, "portrait"), picture_frame(svg, 470, 300, 150, 190, "landscape"))
    svg.add(rect(300, 320, 150, 170, fill="#000000", fill_opacity=0.2))
    svg.add(door(svg, 10, 380, 60, 400, locked=True))
    svg.add(rect(690, 300, 50, 160, fill="#16263f"))
    for x in range(696, 740, 12):
        svg.add(line(x, 300, x, 460, stroke="#8a8f9c", stroke_width=4))
    # Stanchions, the guard's cap and torch on the floor.
    for x in (200, 550):
        svg.add(rect(x - 4, 640, 8, 110, fill=P["gold"]), ellipse(x, 752, 18, 5, fill=P["gold_dark"]), circle(x, 640, 8, fill=P["gold"]))
    svg.add(path("M204,660 Q375,700 546,660", fill="none", stroke=P["crimson"], stroke_width=8))
    svg.add(ellipse(330, 880, 48, 14, fill="#15192a"), path("M290,880 Q330,820 370,880 Z", fill="#1f2a4a"), rect(316, 852, 28, 8, fill=P["gold"]))
    svg.add(rect(420, 890, 90, 24, 8, fill="#3a3d48", transform="rotate(-15 465 902)"))
    svg.add(polygon([(505, 880), (700, 820), (720, 900)], fill="#fff3c4", fill_opacity=0.12))
    svg.add(vignette(svg, W, H, 0.55))


def s3_2(svg, rng, box):
    """The empty frame on the floor and, in its shadow, a shining cufflink."""
    svg.add(gallery(svg, rng, ceiling_y=120, floor_y=560))
    svg.add(picture_frame(svg, 130, 200, 130, 170, "flowers"), picture_frame(svg, 500, 200, 130, 170, "sea"))
    svg.add(rect(300, 180, 160, 220, fill="#6a2a33"), rect(372, 170, 16, 10, fill="#8a8f9c"))
    # The frame lies flat on the floor, cut out of its canvas.
    fx0, fy0 = 90, box.y0 - 140
    frame = [(fx0 + 60, fy0), (box.x0 - 60, fy0), (box.x0 - 15, box.y1 - 20), (fx0, box.y1 - 20)]
    svg.add(polygon([(x + 8, y + 12) for x, y in frame], fill="#000000", fill_opacity=0.4))
    svg.add(polygon(frame, fill=svg.linear([(0, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 1)))
    inner = [(fx0 + 90, fy0 + 30), (box.x0 - 90, fy0 + 30), (box.x0 - 55, box.y1 - 50), (fx0 + 36, box.y1 - 50)]
    svg.add(polygon(inner, fill="#2a2118"))
    svg.add(polyline([(inner[0][0] + 10, inner[0][1] + 6), (inner[0][0] + 40, inner[0][1] + 20), (inner[0][0] + 20, inner[0][1] + 40)],
                     fill="none", stroke="#d8c8a8", stroke_width=3))
    svg.add(polygon([(inner[1][0] - 30, inner[1][1]), (inner[1][0], inner[1][1]), (inner[1][0] + 4, inner[1][1] + 50)], fill="#a07a4a"))
    # Evidence tents (no text) and the cufflink.
    for x, y in ((240, 560 + 70), (620, 940)):
        svg.add(polygon([(x - 20, y + 24), (x, y - 16), (x + 20, y + 24)], fill="#e8c35a"), polygon([(x, y - 16), (x + 20, y + 24), (x + 28, y + 18)], fill="#b8932a"))
    svg.add(ellipse(box.cx, box.cy + 14, 44, 12, fill="#000000", fill_opacity=0.35))
    svg.add(cufflink(svg, box.cx, box.cy, min(box.w, box.h) / 80))
    svg.add(vignette(svg, W, H, 0.6))


def office(svg, rng, floor_y=700):
    return room(svg, floor_y, wall=("#2d2a3f", "#1d1b2a"), floor=("#4a2c1a", "#24150a"))


def s3_3(svg, rng, box):
    """The director's office: a rope crammed into the half-open cabinet."""
    svg.add(office(svg, rng))
    svg.add(window(svg, 330, 140, 170, 250, rng, outside="stars", moon_at=(460, 190, 20)))
    svg.add(picture_frame(svg, 570, 160, 130, 160, "portrait"))
    svg.add(bookshelf(svg, 560, 380, 170, 320, rng, shelves=3))
    svg.add(rug(svg, 420, 870, 560, 170, color="#2a3a5a"))
    svg.add(desk(svg, 300, 700, 250, 150))
    svg.add(lamp(svg, 340, 676, 0.7))
    svg.add(rect(440, 650, 70, 10, 2, fill="#f1e8d4"))
    svg.add(armchair(svg, 520, 990, 200, 180, color="#3a2a4a"))
    # Cabinet filling the answer box, its right door swung open.
    x0, y0, x1, y1 = box.x0, box.y0 - 10, box.x1, box.y1 + 10
    svg.add(rect(x0 - 8, y0 - 14, x1 - x0 + 16, 16, 3, fill=WOOD["light"]))
    svg.add(rect(x0, y0, x1 - x0, y1 - y0, fill=WOOD["mid"]))
    mid = (x0 + x1) / 2
    svg.add(rect(x0 + 8, y0 + 8, mid - x0 - 12, y1 - y0 - 16, 3, fill=WOOD["light"], fill_opacity=0.5))
    svg.add(rect(mid + 2, y0 + 8, x1 - mid - 10, y1 - y0 - 16, fill="#140c06"))
    svg.add(rope_coil(svg, mid + (x1 - mid) * 0.45, y0 + (y1 - y0) * 0.55, (x1 - mid) * 0.9, (y1 - y0) * 0.6))
    svg.add(polygon([(x1, y0), (x1 + 36, y0 + 16), (x1 + 36, y1 - 4), (x1, y1)], fill=WOOD["light"]))
    svg.add(circle(x1 + 28, (y0 + y1) / 2, 4, fill=P["gold"]))
    svg.add(rect(x0 + 4, y1, 12, 20, fill=WOOD["dark"]), rect(x1 - 16, y1, 12, 20, fill=WOOD["dark"]))
    svg.add(vignette(svg, W, H, 0.55))


def s3_4(svg, rng, box):
    """The office wall: one landscape hangs in a frame much thicker than the rest."""
    svg.add(office(svg, rng, floor_y=820))
    svg.add(picture_frame(svg, 90, 120, 190, 240, "portrait", depth=4))
    svg.add(picture_frame(svg, 90, 440, 200, 150, "flowers", depth=4))
    svg.add(picture_frame(svg, 330, 110, 160, 130, "sea", depth=4))
    depth = 26
    svg.add(picture_frame(svg, box.x0 + 4, box.y0 + 4, box.w - depth - 8, box.h - depth - 8, "landscape", depth=depth))
    svg.add(picture_frame(svg, 380, 560, 180, 150, "sea", depth=4))
    svg.add(picture_frame(svg, 600, 560, 110, 150, "portrait", depth=4))
    # Sofa and a bust on a pedestal in front of the wall.
    svg.add(armchair(svg, 40, 960, 320, 200, color="#3a2a4a"))
    svg.add(rect(600, 760, 90, 200, fill="#d9d2c2"), rect(590, 750, 110, 16, fill="#eee8da"))
    svg.add(ellipse(645, 700, 34, 44, fill="#e8e2d4"), path("M600,750 Q645,690 690,750 Z", fill="#e8e2d4"))
    svg.add(vignette(svg, W, H, 0.5))
