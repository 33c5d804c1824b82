"""Base drawings of the first cases (750 x 1000). Each takes the section's answer box and puts the clue there, sized
to fill it, so a tap on the clue is a tap inside the answer rectangle; cases.py adds the decoys and the filler.
"""

from motifs import stars
from props import (WOOD, armchair, bookshelf, candle, chair, clock_face, cufflink, desk, door, footprint, lamp, person,
                   picture_frame, rope_coil, rug, vignette, window)
from props import room as props_room
from svgkit import P, circle, ellipse, line, path, polygon, polyline, rect, vertical_fill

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
    svg.add(stars(rng, 14, x0 + 20, y0 + 4, x1 - 20, y1 - 10, sparkles=0))
    for i in range(1, 4):
        xa = x0 + 20 + (x1 - x0 - 40) * i / 4
        xb = x0 + (x1 - x0) * i / 4
        svg.add(line(round(xa, 1), y0, round(xb, 1), y1, stroke="#8a8f9c", stroke_width=4))
    svg.add(line(x0 + 10, (y0 + y1) / 2, x1 - 10, (y0 + y1) / 2, stroke="#8a8f9c", stroke_width=4))
    svg.add(polygon(sky, fill="none", stroke="#5a5f6c", stroke_width=8))
    hx, hy = x0 + (x1 - x0) * 0.62, y0 + (y1 - y0) * 0.3
    svg.add(ellipse(hx, hy, 26, 18, fill="#0b1024", stroke="#e6f0ff", stroke_width=2.5))
    svg.add(path(f"M{hx + 4:.1f},{hy + 18:.1f} q6,14 -2,30", fill="none", stroke="#c8a46a", stroke_width=5, stroke_linecap="round"))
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
    svg.add(vignette(svg, W, H, 0.55))


def s3_2(svg, rng, box):
    """The empty frame on the floor and, on the polished floor in front of it, a cufflink."""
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
