"""The section pictures of the ten standard cases (750 x 1000).

Every drawing gets the section's answer box and its decoys (box.decoys, (x, y) in picture pixels): the clue fills
the box, each decoy is drawn at its spot and is wrong for the reason the explanation gives, and filler objects keep
off both. Earlier cases reuse the drawings of scenes_a and scenes_b with their decoys added on top.
"""

import scenes_a as A
import scenes_b as B
from kit import (book_stack, bust, cast, clear_of, figure, floor_filler, plant, rose, umbrella_stand, vase, wall_clock,
                 wall_filler)
from props import (WOOD, black_rose, boots_pair, camera, candelabra, candle, chair, coffee_pot, cup, desk, footprint, lamp,
                   picture_frame, pine, rope_coil, rose_bush, snow_ground, soil_bed, sugar_bowl, vignette, window, wine_glass)
from svgkit import P, circle, ellipse, g, line, path, polygon, rect, vertical_fill

W, H = 750, 1000
MUD = "#8a6236"


def dec(box, i):
    return box.decoys[i] if i < len(box.decoys) else (0, 0)


def room(svg, floor_y, **kw):
    return A.room(svg, floor_y, **kw)


def photo(svg, x, y, w, h, sky=("#1b2440", "#2e3d6b"), angle=0, stars_on=False, snow=False, annex=True, rng=None, day=False):
    """An instant photograph: white border, a small picture of the annex or the mountains."""
    out = [rect(x + 4, y + 5, w, h, 2, fill="#000000", fill_opacity=0.35), rect(x, y, w, h, 2, fill="#f7f3ea")]
    ix, iy, iw, ih = x + w * 0.08, y + w * 0.08, w * 0.84, h * 0.68
    top, bottom = ("#8fb3e0", "#d6e6f5") if day else sky
    out.append(rect(ix, iy, iw, ih, fill=svg.linear([(0, top), (1, bottom)])))
    out.append(rect(ix, iy + ih * 0.7, iw, ih * 0.3, fill="#e8eef6"))
    if annex:
        out.append(rect(ix + iw * 0.3, iy + ih * 0.42, iw * 0.4, ih * 0.3, fill="#3a2a1c"))
        out.append(polygon([(ix + iw * 0.25, iy + ih * 0.44), (ix + iw * 0.5, iy + ih * 0.22), (ix + iw * 0.75, iy + ih * 0.44)], fill="#f1f4fa"))
        out.append(rect(ix + iw * 0.45, iy + ih * 0.52, iw * 0.1, iw * 0.1, fill="#f4c965"))
    else:
        out.append(polygon([(ix, iy + ih * 0.75), (ix + iw * 0.35, iy + ih * 0.2), (ix + iw * 0.6, iy + ih * 0.5), (ix + iw * 0.8, iy + ih * 0.3),
                            (ix + iw, iy + ih * 0.75)], fill="#7a8aa8"))
    if stars_on and rng:
        for _ in range(9):
            out.append(circle(round(rng.uniform(ix + 4, ix + iw - 4), 1), round(rng.uniform(iy + 3, iy + ih * 0.35), 1), 1.6, fill="#ffffff"))
    if snow and rng:
        for _ in range(26):
            out.append(circle(round(rng.uniform(ix + 2, ix + iw - 2), 1), round(rng.uniform(iy + 2, iy + ih - 2), 1), 1.5, fill="#ffffff", fill_opacity=0.9))
    if angle:
        return [g(out, transform=f"rotate({angle} {x + w / 2:.1f} {y + h / 2:.1f})")]
    return out


# --- case 1 -------------------------------------------------------------------------------------------------------

def s1_1(svg, rng, box):
    A.s1_1(svg, rng, box)
    gx, gy = dec(box, 0)
    svg.add(wine_glass(svg, gx - 30, gy - 10, 0.5, angle=80, wine=0), ellipse(gx + 10, gy + 10, 46, 14, fill="#9fb8e6", fill_opacity=0.35))
    ok = clear_of(box, box.decoys)
    svg.add(wall_filler(svg, rng, ok, [(470, 200), (130, 560)], kinds=("clock", "sconce")))
    svg.add(floor_filler(svg, rng, ok, [(700, 980), (300, 980)], kinds=("plant", "books")))


def s1_2(svg, rng, box):
    A.s1_2(svg, rng, box)
    ux, uy = dec(box, 0)
    svg.add(umbrella_stand(ux, uy + 120, 1.0, wet=True))
    mx, my = dec(box, 1)
    svg.add(rect(mx - 80, my - 20, 160, 40, 6, fill="#5a4a3a"))
    for _ in range(14):
        svg.add(ellipse(round(rng.uniform(mx - 70, mx + 70), 1), round(rng.uniform(my - 14, my + 14), 1), rng.uniform(4, 9), rng.uniform(2, 4), fill=MUD))
    # The inspector by the clock, looking on.
    svg.add(bust(svg, 250, 470, 30, "calm", coat="#6b5e46", skin="#e2b590", hair="#6e6e76", scar=True, moustache="#5a5a62"))


def s1_3(svg, rng, box):
    """The garden in the morning after the rain: one bed raised and trodden, a molehill and a toppled pot."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#9fb6d6", "#d8dfe6", "#e9e4d6"])))
    svg.add(rect(0, 330, W, 160, fill="#8a9aa8"))
    svg.add(rect(90, 220, 320, 250, fill="#6e6a66"), polygon([(70, 230), (250, 120), (430, 230)], fill="#4a4440"))
    for x in (130, 210, 290, 350):
        svg.add(rect(x, 280, 40, 60, fill="#cfd6e0"), rect(x, 370, 40, 60, fill="#cfd6e0"))
    svg.add(rect(0, 470, W, H - 470, fill=vertical_fill(svg, ["#5a7a4a", "#3e5a34"])))
    for _ in range(10):
        svg.add(ellipse(round(rng.uniform(0, W)), round(rng.uniform(600, 980)), rng.uniform(30, 60), rng.uniform(5, 9), fill="#b8c8d8", fill_opacity=0.5))
    svg.add(path("M330,470 Q300,700 180,1000 L360,1000 Q380,700 370,470 Z", fill="#9a948a"))
    soil_y = box.cy + 10
    for cx in (120, 330):
        svg.add(ellipse(cx, soil_y, box.w * 0.45, box.h * 0.3, fill="#4a3220"))
        for i in range(4):
            svg.add(line(cx - box.w * 0.35 + i * box.w * 0.23, soil_y - 8, cx - box.w * 0.35 + i * box.w * 0.23 + 20, soil_y + 6, stroke="#3a2616", stroke_width=2))
    A_soil = soil_bed(svg, box.cx, soil_y, box.w * 0.92, box.h * 0.62, rng, dug=True)
    svg.add(A_soil)
    for i in range(3):
        svg.add(footprint(box.x0 + 30 + i * 55, box.y1 - 20 - (i % 2) * 18, 0.5, 160, "#2a1a0c", 0.8, i % 2 == 0))
    for cx in (120, 330, box.cx - box.w * 0.2):
        svg.add(rose_bush(svg, cx, soil_y - 30, 0.6, rng))
    # Molehill on the lawn, toppled pot by the wall.
    mx, my = dec(box, 0)
    svg.add(ellipse(mx, my, 34, 16, fill="#4a3220"), ellipse(mx, my - 8, 22, 12, fill="#5a3a26"))
    px, py = dec(box, 1)
    svg.add(g([path("M-30,-40 L30,-40 L22,20 L-22,20 Z", fill="#b05a3a"), ellipse(0, -40, 30, 8, fill="#8a4a2a")],
              transform=f"translate({px} {py}) rotate(80)"), ellipse(px - 40, py + 10, 26, 8, fill="#4a3220"))
    ok = clear_of(box, box.decoys)
    svg.add(floor_filler(svg, rng, ok, [(640, 600), (500, 960), (680, 940)], kinds=("plant", "basket", "plant")))
    svg.add(rect(600, 470, 12, 90, fill="#4a4a52"), rect(590, 455, 32, 20, 4, fill="#4a4a52"))
    svg.add(figure(svg, 690, 560, 200, "worried", coat="#5a6a3a", hair="#8a8a8a", skin="#e2b590")[0])
    svg.add(vignette(svg, W, H, 0.3))


# --- case 2 -------------------------------------------------------------------------------------------------------

def s2_1(svg, rng, box):
    """After dinner: black coffee in every guest's cup, a paler cup and the milk jug at the host's place."""
    svg.add(room(svg, 420, wall=("#2c3b3a", "#1b2626"), wainscot=False))
    svg.add(window(svg, 90, 70, 200, 230, rng, outside="stars", moon_at=(230, 120, 24), curtains=True))
    svg.add(picture_frame(svg, 520, 80, 150, 120, "sea"))
    svg.add(rect(box.cx - 75, 250, 150, 230, 30, fill=svg.linear([(0, "#a8323b"), (1, "#5e141a")])))
    for cx in (150, 290, 640):
        svg.add(rect(cx - 45, 330, 90, 150, 14, fill=WOOD["mid"]))
    top_back, top_front = 430, 800
    svg.add(polygon([(110, top_back), (640, top_back), (720, top_front), (30, top_front)], fill=svg.linear([(0, "#e8e1d0"), (1, "#fbf7ee")])))
    svg.add(rect(30, top_front, 690, 70, fill=svg.linear([(0, "#efe9dc"), (1, "#c7bea9")])))
    svg.add(rect(60, 870, 20, 130, fill=WOOD["dark"]), rect(670, 870, 20, 130, fill=WOOD["dark"]))

    def saucer_cup(cx, cy, s, black=True, spoon=True):
        out = cup(svg, cx, cy, s)
        out.append(ellipse(cx, cy - 6 * s, 20 * s, 6 * s, fill="#1a0e08" if black else "#b08a62"))
        if spoon:
            out.append(line(cx + 26 * s, cy + 4 * s, cx + 50 * s, cy - 2 * s, stroke="#c8ccd6", stroke_width=3 * s))
            out.append(ellipse(cx + 26 * s, cy + 4 * s, 6 * s, 3 * s, fill="#f4f1ea"))
        return out
    for cx, cy in ((150, 500), (290, 500), (640, 500), (140, 740), (620, 740)):
        svg.add(saucer_cup(cx, cy, 1.0 if cy > 600 else 0.85))
    # The host's cup (a decoy), the pot and the sugar bowl (decoys), the milk jug on the box.
    hx, hy = dec(box, 2)
    svg.add(saucer_cup(hx, hy, 1.0, black=False, spoon=False))
    px, py = dec(box, 0)
    svg.add(coffee_pot(svg, px, py + 50, 1.0))
    sx, sy = dec(box, 1)
    svg.add(sugar_bowl(svg, sx, sy + 30, 0.9))
    k = min(box.w, box.h) / 120
    jx, jy = box.cx, box.cy + 40 * k
    svg.add(path(f"M{jx - 28 * k:.1f},{jy:.1f} Q{jx - 34 * k:.1f},{jy - 50 * k:.1f} {jx - 22 * k:.1f},{jy - 70 * k:.1f} L{jx + 22 * k:.1f},{jy - 70 * k:.1f}"
                 f" L{jx + 38 * k:.1f},{jy - 82 * k:.1f} L{jx + 30 * k:.1f},{jy - 60 * k:.1f} Q{jx + 34 * k:.1f},{jy - 30 * k:.1f} {jx + 28 * k:.1f},{jy:.1f} Z",
                 fill="#f4f1ea", stroke="#b8b0a0", stroke_width=2))
    svg.add(path(f"M{jx - 28 * k:.1f},{jy - 55 * k:.1f} q-22,8 -4,34", fill="none", stroke="#f4f1ea", stroke_width=6 * k))
    svg.add(rect(jx - 26 * k, jy - 40 * k, 52 * k, 8 * k, fill="#3a6a8a", fill_opacity=0.5))
    ok = clear_of(box, box.decoys)
    svg.add([c for x in (200, 560) if ok(x, 640, 30) for c in candle(svg, x, 660, 0.7, lit=True)])
    svg.add(floor_filler(svg, rng, ok, [(710, 420)], kinds=("plant",)))
    svg.add(vignette(svg, W, H, 0.5))


def s2_2(svg, rng, box):
    """The painter holds up his sketch: a boat out on the lake; through the window the real boat lies on the shore."""
    svg.add(room(svg, 760, wall=("#3a4a4a", "#263232")))
    # Window onto the lake, the boat turned over on the shore.
    svg.add(rect(470, 80, 260, 200, fill=svg.linear([(0, "#e8a86a"), (1, "#f4d29a")])), rect(470, 200, 260, 80, fill="#3a5a7a"))
    bx, by = dec(box, 1)
    svg.add(path(f"M{bx - 40},{by + 20} Q{bx},{by - 10} {bx + 40},{by + 20} Z", fill="#6a3a1a"), rect(470, by + 20, 260, 60, fill="#7a6a4a"))
    svg.add(rect(462, 72, 276, 216, fill="none", stroke=WOOD["mid"], stroke_width=14), line(600, 80, 600, 280, stroke=WOOD["mid"], stroke_width=8))
    svg.add(wall_filler(svg, rng, clear_of(box, box.decoys), [(110, 140), (280, 140)], kinds=("frame", "sconce")))
    # Easel and paints.
    svg.add(line(80, 980, 150, 620, stroke=WOOD["light"], stroke_width=10), line(220, 980, 150, 620, stroke=WOOD["light"], stroke_width=10))
    svg.add(ellipse(620, 900, 70, 30, fill="#c8a46a"))
    for i, c in enumerate(("#2a5ac8", "#c8383f", "#e8c35a", "#3a8a4a", "#f4f1ea")):
        svg.add(circle(580 + i * 20, 895 + (i % 2) * 10, 8, fill=c))
    svg.add(rect(690, 940, 50, 40, 4, fill="#8a6a4a"))
    # The painter, shrugging, blue paint on his fingers.
    body, a = cast(svg, "painter", 560, 990, 560, expr="smug", look=-0.6)
    svg.add(body)
    # The sketchbook, held up in front: lake, mountains, low sun and the boat on the box.
    sx0, sy0, sx1, sy1 = 220, 300, box.x1 + 40, box.y1 + 90
    svg.add(rect(sx0 + 6, sy0 + 8, sx1 - sx0, sy1 - sy0, 4, fill="#000000", fill_opacity=0.35), rect(sx0, sy0, sx1 - sx0, sy1 - sy0, 4, fill="#fbf7ec"))
    ink = "#4b4b52"
    horizon = box.y0 - 10
    svg.add(path(f"M{sx0 + 10},{horizon} L{sx0 + 80},{horizon - 120} L{sx0 + 150},{horizon - 50} L{sx0 + 240},{horizon - 150} L{sx1 - 20},{horizon - 30}",
                 fill="none", stroke=ink, stroke_width=2.4))
    sunx, suny = dec(box, 0)
    svg.add(circle(sunx, suny, 22, fill="none", stroke=ink, stroke_width=2.2))
    for i in range(8):
        y = horizon + 14 + i * 18
        svg.add(line(sx0 + 20 + (i * 37) % 60, y, sx0 + 140 + (i * 53) % 120, y, stroke=ink, stroke_width=1.3, stroke_opacity=0.5))
    k = box.w / 130
    bcx, bcy = box.cx, box.cy + 10
    svg.add(path(f"M{bcx - 55 * k:.1f},{bcy:.1f} Q{bcx:.1f},{bcy + 30 * k:.1f} {bcx + 55 * k:.1f},{bcy:.1f} Z", fill="none", stroke=ink, stroke_width=2.8))
    svg.add(line(bcx - 10 * k, bcy + 4, bcx + 30 * k, bcy - 36 * k, stroke=ink, stroke_width=2.2), line(bcx - 30 * k, bcy + 8, bcx - 50 * k, bcy + 26 * k, stroke=ink, stroke_width=2))
    for x in range(sx0 + 20, sx0 + 110, 14):
        svg.add(path(f"M{x},{sy1 - 20} q4,-30 0,-56", fill="none", stroke=ink, stroke_width=1.5, stroke_opacity=0.7))
    # His hands on the pad's edge, blue fingertips.
    for hx in (sx0 + 20, sx1 - 20):
        svg.add(circle(hx, sy1 - 4, 16, fill="#f0cfae"))
        for f in range(3):
            svg.add(circle(hx - 8 + f * 8, sy1 - 16, 4, fill="#2a5ac8"))
    svg.add(vignette(svg, W, H, 0.45))


def s2_3(svg, rng, box):
    """The kitchen: blue paint fingermarks on the icebox handle; floury apron and a blue-checked towel as decoys."""
    svg.add(room(svg, 760, wall=("#d8d2c4", "#b8b0a0"), floor=("#7a6a5a", "#4a3a2a"), stripes=False))
    for y in range(120, 640, 40):
        svg.add(line(0, y, W, y, stroke="#ffffff", stroke_opacity=0.25, stroke_width=2))
    # Icebox on the box's right edge, its handle on the box.
    ix0 = box.x0 - 10
    svg.add(rect(ix0, 250, 200, 510, 14, fill="#e8e4da", stroke="#a8a090", stroke_width=3), line(ix0, 470, ix0 + 200, 470, stroke="#a8a090", stroke_width=3))
    svg.add(rect(box.cx - 10, box.y0 + 10, 20, box.h - 20, 8, fill="#b8b8c0"))
    for i, (dx, dy) in enumerate(((-16, 10), (-18, 34), (-14, 58), (22, 20), (20, 48))):
        svg.add(ellipse(box.cx + dx, box.y0 + 20 + dy, 7, 9, fill="#2a5ac8", fill_opacity=0.9))
    # Cook's apron with a floury hand on a hook, the blue-checked towel on the stove rail.
    ax, ay = dec(box, 0)
    svg.add(line(ax, ay - 130, ax, ay - 110, stroke="#5a5a62", stroke_width=4), path(f"M{ax - 50},{ay - 110} L{ax + 50},{ay - 110} L{ax + 60},{ay + 90} L{ax - 60},{ay + 90} Z", fill="#f4f1ea"))
    svg.add(path(f"M{ax - 10},{ay - 10} l-14,-26 l8,0 l6,18 l4,-26 l8,0 l0,26 l8,-22 l8,2 l-6,30 q0,22 -20,22 Z", fill="#ffffff", stroke="#d8d0c0", stroke_width=2))
    tx, ty = dec(box, 1)
    svg.add(rect(tx - 140, ty - 100, 280, 160, 6, fill="#3a3a40"), rect(tx - 150, ty - 112, 300, 16, 4, fill="#2a2a30"))
    for cx in (tx - 70, tx + 70):
        svg.add(ellipse(cx, ty - 118, 40, 8, fill="#1a1a1e"))
    svg.add(rect(tx - 40, ty - 60, 80, 80, fill="#f4f1ea"))
    for i in range(4):
        svg.add(rect(tx - 40 + i * 20, ty - 60, 10, 80, fill="#2a5ac8", fill_opacity=0.6), rect(tx - 40, ty - 60 + i * 20, 80, 10, fill="#2a5ac8", fill_opacity=0.4))
    # Shelves of jars and pans, a table with bread and flour.
    svg.add(rect(30, 180, 260, 10, fill=WOOD["light"]), rect(30, 300, 260, 10, fill=WOOD["light"]))
    for i, c in enumerate(("#c8a46a", "#8a3a2a", "#3a6a5a", "#e8c35a", "#6a4a8a")):
        svg.add(rect(40 + i * 50, 130, 34, 50, 6, fill=c, fill_opacity=0.85), rect(44 + i * 50, 122, 26, 10, fill="#5a5a62"))
    for i in range(3):
        svg.add(circle(70 + i * 80, 260, 34, fill="#5a5a62"), rect(100 + i * 80, 256, 40, 8, fill="#3a3a40"))
    svg.add(rect(40, 820, 300, 20, fill=WOOD["light"]), rect(50, 840, 14, 150, fill=WOOD["dark"]), rect(316, 840, 14, 150, fill=WOOD["dark"]))
    svg.add(ellipse(120, 805, 50, 22, fill="#c8904a"), ellipse(240, 808, 40, 14, fill="#f4f1ea"))
    svg.add(vase(680, 240, 0.7, color="#8a3a3a"))
    svg.add(figure(svg, 660, 990, 420, "worried", coat="#f4f1ea", trousers="#3a3a44", hair="#3a2418")[0])
    svg.add(vignette(svg, W, H, 0.35))


# --- case 3 -------------------------------------------------------------------------------------------------------

def s3_1(svg, rng, box):
    A.s3_1(svg, rng, box)
    gx, gy = dec(box, 0)
    svg.add(rect(gx - 40, gy - 30, 80, 60, 4, fill="#5a5f6c"))
    for i in range(5):
        svg.add(line(gx - 32, gy - 22 + i * 11, gx + 32, gy - 22 + i * 11, stroke="#2a2e38", stroke_width=4))
    for sx, sy in ((gx - 34, gy - 24), (gx + 34, gy - 24), (gx - 34, gy + 24), (gx + 34, gy + 24)):
        svg.add(circle(sx, sy, 4, fill="#8a8f9c"))
    wx, wy = dec(box, 1)
    svg.add(rect(wx - 60, wy - 90, 120, 180, fill="#16263f"), rect(wx - 60, wy - 90, 120, 180, fill="none", stroke=WOOD["mid"], stroke_width=8))
    svg.add(path(f"M{wx - 30},{wy - 60} L{wx},{wy - 10} L{wx - 10},{wy + 30} L{wx + 20},{wy + 60}", fill="none", stroke="#cfd6e0", stroke_width=2))
    svg.add(rect(wx - 20, wy - 40, 40, 14, fill="#e8d6a8", fill_opacity=0.8, transform=f"rotate(30 {wx} {wy - 33})"))
    rx, ry = dec(box, 2)
    svg.add(rect(rx - 50, ry - 20, 100, 130, fill="#d9d2c2"), rect(rx - 60, ry - 30, 120, 14, fill="#e8e1d0"))
    svg.add(rose(rx - 14, ry - 40, 11))


def s3_2(svg, rng, box):
    A.s3_2(svg, rng, box)
    bx, by = dec(box, 0)
    svg.add(circle(bx, by, 13, fill="#b8bcc8", stroke="#6a6e7a", stroke_width=2), circle(bx - 4, by - 3, 2, fill="#6a6e7a"), circle(bx + 4, by + 3, 2, fill="#6a6e7a"))
    svg.add(path(f"M{bx - 150},{by + 120} Q{bx - 100},{by + 40} {bx - 40},{by + 60} L{bx - 30},{by + 140} Z", fill="#1f2a4a"), circle(bx - 30, by + 60, 22, fill="#e2b590"))
    sx, sy = dec(box, 1)
    for _ in range(7):
        x, y = rng.uniform(sx - 50, sx + 50), rng.uniform(sy - 20, sy + 20)
        svg.add(polygon([(x, y), (x + rng.uniform(8, 16), y + rng.uniform(-4, 6)), (x + rng.uniform(2, 8), y + rng.uniform(6, 12))], fill="#cfe0f0", fill_opacity=0.7))


def s3_3(svg, rng, box):
    A.s3_3(svg, rng, box)
    cx, cy = dec(box, 0)
    svg.add(path(f"M{cx - 90},{cy} q30,-30 60,0 t60,0 t60,0", fill="none", stroke="#2a2a30", stroke_width=6))
    svg.add(rect(cx + 80, cy - 12, 24, 20, 3, fill="#e8e4da"))
    tx, ty = dec(box, 1)
    svg.add(path(f"M{tx - 20},{ty - 260} Q{tx - 60},{ty} {tx - 20},{ty + 260} L{tx + 40},{ty + 260} L{tx + 40},{ty - 260} Z", fill="#5a2a3a"))
    svg.add(path(f"M{tx - 44},{ty - 6} q30,14 80,0", fill="none", stroke=P["gold"], stroke_width=4))


def s3_4(svg, rng, box):
    A.s3_4(svg, rng, box)
    sx, sy = dec(box, 0)
    svg.add(rect(sx - 55, sy - 50, 110, 100, 6, fill="#3a3d48"), circle(sx + 10, sy, 18, fill="#8a8f9c"), circle(sx + 10, sy, 6, fill="#2a2e38"),
            rect(sx - 45, sy - 40, 8, 80, fill="#5a5f6c"))
    tx, ty = dec(box, 1)
    svg.add(g([rect(-16, -90, 32, 180, 14, fill="#6a4a2a"), rect(-18, -96, 36, 14, 5, fill="#3a2414")], transform=f"translate({tx} {ty}) rotate(12)"))


# --- case 4 -------------------------------------------------------------------------------------------------------

def s4_1(svg, rng, box):
    """Morning after the blizzard: every rock capped with snow but the stepping stones of the stream."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#8fb0d8", "#cfe0ee", "#eef2f6"])))
    for x, h in ((60, 260), (160, 200), (700, 300), (620, 220)):
        svg.add(pine(x, 470, h))
    svg.add(snow_ground(svg, W, H, 440, rng))
    # Main lodge left, the annex right, under the eaves a bare rock.
    svg.add(rect(20, 250, 230, 200, fill="#5a3a24"), polygon([(0, 260), (135, 160), (270, 260)], fill="#f4f7fb"))
    for x in (50, 170):
        svg.add(rect(x, 300, 50, 50, fill="#f4c965"))
    ex, ey = dec(box, 0)
    svg.add(rect(ex - 40, 380, 200, 160, fill="#5a3a24"), polygon([(ex - 70, 400), (ex + 60, 300), (ex + 190, 400)], fill="#f4f7fb"))
    svg.add(rect(ex + 30, 440, 50, 100, fill="#3a2414"))
    svg.add(ellipse(ex, ey + 10, 44, 22, fill="#6a6e7a"), ellipse(ex - 10, ey, 30, 14, fill="#7a7e8a"))
    # The stream from the lodge side towards the annex.
    svg.add(path(f"M0,{box.cy + 10} Q{box.x0},{box.cy - 40} {box.cx},{box.cy} T{W},{box.cy - 100} L{W},{box.cy - 60} Q{box.x1},{box.cy + 60} {box.cx},{box.cy + 50} T0,{box.cy + 60} Z",
                 fill="#3a5a7a"))
    for i, (dx, dy) in enumerate(((-80, 10), (-30, 26), (25, 8), (75, 24))):
        svg.add(ellipse(box.cx + dx, box.cy + dy, 26, 14, fill="#6a6e7a"), ellipse(box.cx + dx - 4, box.cy + dy - 4, 18, 8, fill="#8a8e98"))
    # Snow-capped rocks and a bench elsewhere.
    for x, y in ((120, 620), (250, 560), (600, 900), (680, 700)):
        svg.add(ellipse(x, y, 34, 18, fill="#6a6e7a"), ellipse(x, y - 10, 34, 12, fill="#ffffff"))
    # Footprints: the manager's line there and back; the dog's stopping at the fence.
    for i in range(9):
        y = 980 - i * 55
        x = 200 + i * 45
        if abs(x - box.cx) < box.w / 2 + 20 and abs(y - box.cy) < box.h / 2 + 20:
            continue
        svg.add(footprint(x, y, 0.45, 40, "#9aa8c0", 0.8, i % 2 == 0), footprint(x + 40, y + 20, 0.45, 220, "#9aa8c0", 0.8, i % 2 == 1))
    dx, dy = dec(box, 1)
    for i in range(6):
        svg.add(circle(dx - 60 + i * 22, dy - (i % 2) * 12, 5, fill="#9aa8c0"), circle(dx - 56 + i * 22, dy - 10 - (i % 2) * 12, 3, fill="#9aa8c0"))
    svg.add(line(dx + 80, dy - 100, dx + 80, dy + 60, stroke="#5a3a24", stroke_width=8), line(dx + 80, dy - 60, W, dy - 90, stroke="#5a3a24", stroke_width=6))
    svg.add(figure(svg, 120, 980, 300, "worried", coat="#3a4a6a", hair="#5a5a5a", hat=None)[0])
    svg.add(vignette(svg, W, H, 0.25))


def s4_2(svg, rng, box):
    B.s4_2(svg, rng, box)
    bx, by = dec(box, 0)
    svg.add(boots_pair(svg, bx, by + 60, 1.0, "#3a2414", wet=True, rng=rng))
    mx, my = dec(box, 1)
    svg.add(line(mx - 70, my - 40, mx + 70, my - 40, stroke="#5a5a62", stroke_width=3))
    for x in (mx - 36, mx + 30):
        svg.add(rect(x - 18, my - 40, 36, 54, 14, fill="#c8383f"), ellipse(x, my + 20, 12, 5, fill="#9fb8e6", fill_opacity=0.6))
    # The manager, back from the annex, beside the window.
    svg.add(figure(svg, 200, 800, 330, "worried", coat="#3a4a6a", trousers="#2a2a34", hair="#5a5a5a")[0])


def s4_3(svg, rng, box):
    """Miura's room: the instant photo on the desk shows the annex close up under stars."""
    svg.add(A.room(svg, 700, wall=("#4a3a2a", "#2a1e14"), wainscot=False))
    for y in range(30, 700, 60):
        svg.add(rect(0, y, W, 8, fill="#000000", fill_opacity=0.15))
    svg.add(window(svg, 60, 120, 170, 230, rng, outside="snow", curtains=True))
    # Corkboard with daytime mountain photos; on the desk the two instant photos.
    svg.add(rect(400, 120, 320, 260, 6, fill="#a8845a"))
    px, py = dec(box, 0)
    for i, (x, y, a) in enumerate(((px - 120, py - 90, -6), (px - 20, py - 80, 5), (px + 60, py - 70, -3), (px - 90, py + 10, 4))):
        svg.add(photo(svg, x - 20, y, 80, 96, angle=a, annex=False, day=True))
        svg.add(circle(x + 20, y + 4, 4, fill="#c8383f"))
    svg.add(desk(svg, 160, 720, 460, 170))
    sx, sy = dec(box, 1)
    svg.add(photo(svg, sx - 55, sy - 55, 110, 120, sky=("#7a8aa8", "#aab8cc"), snow=True, rng=rng, angle=8))
    svg.add(photo(svg, box.cx - box.w * 0.34, box.y0 + 4, box.w * 0.68, box.h * 0.92, stars_on=True, rng=rng, angle=-6))
    svg.add(camera(svg, 530, 640, 0.6))
    svg.add(lamp(svg, 200, 676, 0.7), book_stack(600, 690, 0.8))
    svg.add(boots_pair(svg, 650, 960, 1.0, "#5a3a24"))
    svg.add(cast(svg, "miura", 110, 990, 420, expr="angry", look=0.6)[0])
    svg.add(vignette(svg, W, H, 0.45))


# --- case 5 -------------------------------------------------------------------------------------------------------

def s5_1(svg, rng, box):
    B.s5_1(svg, rng, box)
    cx, cy = dec(box, 0)
    for i in range(6):
        x, y, a = cx - 120 + i * 45, cy + (i % 3) * 18 - 20, rng.uniform(-40, 40)
        if i == 3:
            x, y = cx, cy
        svg.add(g([rect(-18, -26, 36, 52, 3, fill="#f7f3ea", stroke="#8a8f9c", stroke_width=1)] +
                  ([circle(-8, -14, 4, fill=P["crimson"]), circle(8, 14, 4, fill=P["crimson"]), path("M-6,-4 L6,-4 L-2,12", fill="none", stroke=P["crimson"], stroke_width=3)]
                   if i == 3 else [rect(-12, -20, 24, 40, 2, fill="#2a4a8a" if i % 2 else "#c8383f", fill_opacity=0.8)]),
                  transform=f"translate({x:.1f} {y:.1f}) rotate({a:.1f})"))
    kx, ky = dec(box, 1)
    svg.add(rect(kx - 8, ky - 40, 16, 30, 3, fill=P["gold"]), rect(kx - 26, ky - 14, 52, 40, 6, fill="#8a2a2a"), rect(kx - 16, ky - 2, 32, 10, fill="#e8c35a"))


def s5_2(svg, rng, box):
    B.s5_2(svg, rng, box)
    bx, by = dec(box, 0)
    svg.add(rect(bx - 60, by + 10, 120, 60, fill="#f4ead5"))
    svg.add(path(f"M{bx - 30},{by + 10} Q{bx - 30},{by - 30} {bx},{by - 34} Q{bx + 30},{by - 30} {bx + 30},{by + 10} Z", fill="#3a2418"))
    sx, sy = dec(box, 1)
    svg.add(bust(svg, sx, sy - 40, 26, "smile", coat="#1e1e26", hair="#5a3a20"))
    svg.add(wine_glass(svg, sx + 50, sy - 90, 0.45, wine=0.5))


def s5_3(svg, rng, box):
    B.s5_3(svg, rng, box)
    sx, sy = dec(box, 0)
    body, a = cast(svg, "sailor", sx, sy + 420, 440, expr="surprised")
    svg.add(body)
    hx, hy, hr = a["head"]
    for i in range(7):
        svg.add(path(f"M{hx - hr + i * hr / 3:.1f},{hy - hr * 0.8:.1f} l{-12 + i * 3},{-26 + (i % 2) * 8}", fill="none", stroke="#5a3a20", stroke_width=5, stroke_linecap="round"))
    fx, fy = dec(box, 1)
    svg.add(rect(fx - 70, fy - 110, 140, 220, fill="#1b2440"), line(fx - 40, fy - 90, fx - 40, fy + 100, stroke="#8a8f9c", stroke_width=4))
    svg.add(path(f"M{fx - 40},{fy - 90} L{fx + 50},{fy - 76} L{fx + 30},{fy - 62} L{fx + 56},{fy - 48} L{fx - 40},{fy - 40} Z", fill=P["crimson"]))
    svg.add(rect(fx - 70, fy - 110, 140, 220, fill="none", stroke=WOOD["mid"], stroke_width=10))
    svg.add(bust(svg, 600, 260, 24, "calm", coat="#6b5e46", skin="#e2b590", hair="#6e6e76", scar=True, moustache="#5a5a62"))


def s5_4(svg, rng, box):
    B.s5_4(svg, rng, box)
    px, py = dec(box, 0)
    svg.add(rect(px - 60, py + 50, 120, 14, 3, fill=WOOD["light"]))
    svg.add(path(f"M{px - 22},{py + 50} L{px - 26},{py} Q{px},{py - 14} {px + 26},{py} L{px + 22},{py + 50} Z", fill="#e8b0d0", fill_opacity=0.6, stroke="#ffffff", stroke_width=2))
    svg.add(polygon([(px - 8, py - 8), (px, py - 30), (px + 8, py - 8)], fill="#f4d0e4"))
    ix, iy = dec(box, 1)
    svg.add(path(f"M{ix - 50},{iy - 40} L{ix + 50},{iy - 40} L{ix + 40},{iy + 50} L{ix - 40},{iy + 50} Z", fill="#b8bcc8"))
    for dx in (-26, -4, 18):
        svg.add(rect(ix + dx, iy - 56, 18, 18, 3, fill="#e8f4ff", fill_opacity=0.8))
    svg.add(rect(ix - 6, iy - 130, 16, 100, 4, fill="#2a4a2a"), rect(ix - 2, iy - 146, 8, 18, fill=P["gold"]))


# --- case 6: the clock shop ---------------------------------------------------------------------------------------

def shop(svg, floor_y=760):
    return room(svg, floor_y, wall=("#4a3424", "#2a1c12"), floor=("#5a3a24", "#2b1a0e"))


def s6_1(svg, rng, box):
    """Shelves of clocks all at 4:25; the cracked one put back on the shelf stopped at 3:10."""
    svg.add(shop(svg))
    for y in (300, 500, 700):
        svg.add(rect(20, y, 710, 14, fill=WOOD["light"]), rect(20, y + 14, 710, 6, fill=WOOD["dark"]))
    slots = [(80, 240), (190, 240), (300, 240), (420, 240), (540, 240), (660, 240), (80, 440), (200, 440), (320, 440), (440, 440),
             (660, 440), (90, 640), (210, 640), (330, 640), (450, 640), (670, 640)]
    for i, (x, y) in enumerate(slots):
        r = 34 + (i % 3) * 6
        style = i % 4
        if style == 0:
            svg.add(rect(x - r - 6, y - r - 10, 2 * r + 12, 2 * r + 70, 8, fill=WOOD["mid"]))
        elif style == 1:
            svg.add(path(f"M{x - r - 10},{y + 60} L{x - r - 10},{y} A{r + 10},{r + 10} 0 0 1 {x + r + 10},{y} L{x + r + 10},{y + 60} Z", fill=WOOD["dark"]))
        elif style == 2:
            svg.add(rect(x - r - 4, y + r - 4, 2 * r + 8, 60 - r + 4, 4, fill=P["gold_dark"]))
        svg.add(wall_clock(x, y, r, 4, 25, rim=P["gold_dark"] if style == 3 else WOOD["light"]))
    # The cracked clock on the box.
    r = min(box.w, box.h) * 0.38
    svg.add(rect(box.cx - r - 8, box.cy - r - 8, 2 * r + 16, 2 * r + 60, 8, fill=WOOD["mid"]))
    svg.add(wall_clock(box.cx, box.cy, r, 3, 10, cracked=True))
    # Workbench: a clock with its back open, tools; an hourglass on the counter.
    wx, wy = dec(box, 0)
    svg.add(rect(20, 740, 420, 24, fill=WOOD["light"]), rect(40, 764, 20, 230, fill=WOOD["dark"]), rect(400, 764, 20, 230, fill=WOOD["dark"]))
    svg.add(wall_clock(wx, wy - 30, 36, 7, 40), rect(wx - 40, wy + 6, 80, 30, 4, fill="#2a2118"))
    for i in range(4):
        svg.add(circle(wx - 12 + i * 8, wy + 20, 5, fill=P["gold"], fill_opacity=0.8))
    svg.add(line(wx + 60, wy + 10, wx + 120, wy - 10, stroke="#8a8f9c", stroke_width=5), line(wx + 70, wy + 24, wx + 130, wy + 20, stroke="#8a8f9c", stroke_width=4))
    hx, hy = dec(box, 1)
    svg.add(rect(470, 760, 260, 24, fill=WOOD["light"]), rect(480, 784, 240, 210, fill=WOOD["mid"]))
    svg.add(rect(hx - 30, hy - 60, 60, 10, fill=WOOD["dark"]), rect(hx - 30, hy + 50, 60, 10, fill=WOOD["dark"]))
    svg.add(path(f"M{hx - 22},{hy - 50} L{hx + 22},{hy - 50} L{hx + 3},{hy} L{hx + 22},{hy + 50} L{hx - 22},{hy + 50} L{hx - 3},{hy} Z", fill="#e8f4ff", fill_opacity=0.5, stroke="#cfd6e0", stroke_width=2))
    svg.add(path(f"M{hx - 14},{hy + 50} L{hx},{hy + 30} L{hx + 14},{hy + 50} Z", fill="#e8c35a"))
    svg.add(path("M240,990 Q300,900 380,930 L420,990 Z", fill="#5a4a3a"), circle(250, 950, 26, fill="#e2b590"))
    svg.add(vignette(svg, W, H, 0.45))


def s6_2(svg, rng, box):
    """Three people near the shop: a fresh plaster on one man's left wrist (the viewer's right)."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#8a9aa8", "#b8c0c8"])))
    svg.add(rect(0, 120, W, 560, fill="#6a5a4a"))
    for x in (60, 300, 540):
        svg.add(rect(x, 180, 160, 220, fill="#2a3a4a"), rect(x, 180, 160, 220, fill="none", stroke=WOOD["light"], stroke_width=8))
        svg.add(wall_clock(x + 80, 290, 50, 4, 25))
    svg.add(rect(0, 680, W, 320, fill="#8a8478"))
    for y in (740, 820, 920):
        svg.add(line(0, y, W, y, stroke="#6a6458", stroke_width=2))
    people = [(130, "worried", dict(coat="#4a5a3a", trousers="#2a2a30", hair="#2a1a10")),
              (375, "calm", dict(coat="#8a3a5a", dress=True, hair="#5a2a1a", long_hair=True, lashes=True, lips="#b01c3c")),
              (610, "smug", dict(coat="#2a2a40", trousers="#1e1e2a", hair="#1a1a1a"))]
    for cx, expr, kw in people:
        body, a = figure(svg, cx, 990, 600, expr, **kw)
        svg.add(body)
    # On the hands, where the figures hold them: the apprentice's bandaged right finger, her bracelet, his plaster.
    ax, ay = dec(box, 0)
    svg.add(rect(ax - 8, ay - 22, 16, 24, 6, fill="#ffffff", stroke="#d8d0c0", stroke_width=2))
    bx, by = dec(box, 1)
    svg.add(rect(bx - 20, by - 30, 40, 12, 5, fill="#c8383f"))
    k = box.w / 110
    svg.add(rect(box.cx - 18 * k, box.cy - 32 * k, 36 * k, 18 * k, 5, fill="#e8c8a0", stroke="#c8a070", stroke_width=2))
    svg.add(circle(box.cx, box.cy - 23 * k, 4 * k, fill="#d8b890"))
    svg.add(vignette(svg, W, H, 0.3))


def s6_3(svg, rng, box):
    """The rival's workshop: clocks with blue tags, one pocket watch in the drawer with a red tag."""
    svg.add(shop(svg, 700))
    svg.add(rect(0, 600, W, 30, fill=WOOD["light"]), rect(0, 630, W, 370, fill=WOOD["mid"]))
    for x in (60, 200, 340, 480, 620):
        svg.add(wall_clock(x + 30, 200, 40, 9, 5))
        svg.add(line(x + 30, 240, x + 50, 280, stroke="#c8c8c8", stroke_width=1.5), rect(x + 40, 280, 24, 34, 3, fill="#2a5ac8"))
    for x in (80, 300, 620):
        svg.add(wall_clock(x, 540, 30, 9, 5), line(x + 20, 560, x + 40, 580, stroke="#c8c8c8"), rect(x + 30, 576, 20, 28, 3, fill="#2a5ac8"))
    # Open drawer on the box with the pocket watch.
    svg.add(rect(box.x0 - 10, box.y0 - 10, box.w + 20, box.h + 20, 4, fill="#2a1a10"))
    svg.add(rect(box.x0 - 20, box.y1 + 10, box.w + 40, 24, 4, fill=WOOD["light"]), circle(box.cx, box.y1 + 22, 6, fill=P["gold"]))
    svg.add(circle(box.cx - 20, box.cy, 30, fill=P["gold"]), circle(box.cx - 20, box.cy, 24, fill="#f4ead5"), line(box.cx - 20, box.cy, box.cx - 20, box.cy - 16, stroke="#2a2118", stroke_width=2))
    svg.add(line(box.cx + 8, box.cy - 10, box.cx + 30, box.cy - 24, stroke="#c8c8c8", stroke_width=1.5), rect(box.cx + 24, box.cy - 30, 26, 36, 3, fill="#c8383f"))
    rx, ry = dec(box, 0)
    svg.add(rect(rx - 50, ry - 40, 100, 80, 4, fill="#e8e1d0"), rect(rx - 6, ry - 40, 12, 80, fill=P["crimson"]), path(f"M{rx},{ry - 40} q-30,-30 -30,0 M{rx},{ry - 40} q30,-30 30,0", fill="none", stroke=P["crimson"], stroke_width=6))
    ax, ay = dec(box, 1)
    svg.add(circle(ax, ay, 24, fill="#c8383f"), path(f"M{ax},{ay - 22} q4,-14 12,-16", fill="none", stroke="#3a2414", stroke_width=3), ellipse(ax + 12, ay - 30, 8, 4, fill="#3a6a3a"))
    svg.add(lamp(svg, 420, 600, 0.8), book_stack(560, 600, 0.7))
    svg.add(bust(svg, 420, 860, 40, "angry", coat="#2a2a40", hair="#1a1a1a"))
    svg.add(vignette(svg, W, H, 0.45))


# --- case 7: the night train ----------------------------------------------------------------------------------------

def compartment(svg, rng):
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#5a3a2a", "#3a2418"])))
    svg.add(rect(200, 80, 350, 260, 20, fill="#0e1428"), rect(200, 80, 350, 260, 20, fill="none", stroke="#8a6a4a", stroke_width=14))
    for _ in range(6):
        svg.add(line(round(rng.uniform(220, 520)), round(rng.uniform(100, 320)), round(rng.uniform(220, 520)) + 30, round(rng.uniform(100, 320)),
                     stroke="#f4c965", stroke_opacity=0.4, stroke_width=2))
    svg.add(rect(0, 700, W, 300, fill="#3a2a3a"))


def s7_1(svg, rng, box):
    """Two-berth compartment: two pillows, two towels, and two half-drunk cups of tea on the little table."""
    compartment(svg, rng)
    svg.add(rect(20, 420, 300, 140, 10, fill="#5a2a3a"), rect(20, 560, 300, 180, fill="#4a2030"))
    px, py = dec(box, 0)
    for dx in (0, 110):
        svg.add(rect(px - 70 + dx, py - 30, 90, 50, 18, fill="#f4f1ea"))
    svg.add(rect(20, 200, 160, 24, fill="#5a2a3a"))
    tx, ty = dec(box, 1)
    svg.add(line(tx - 80, ty - 60, tx + 80, ty - 60, stroke=P["gold_dark"], stroke_width=5))
    for dx in (-40, 40):
        svg.add(rect(tx + dx - 26, ty - 60, 52, 100, 4, fill="#f4f1ea"), rect(tx + dx - 26, ty + 20, 52, 8, fill="#2a5ac8", fill_opacity=0.5))
    # Table under the window with the two cups.
    svg.add(rect(360, box.cy + 30, 300, 20, 4, fill=WOOD["light"]), rect(500, box.cy + 50, 14, 260, fill=WOOD["dark"]))
    for cx, saucer in ((box.cx - 24, True), (box.cx + 30, False)):
        if saucer:
            svg.add(ellipse(cx, box.cy + 26, 30, 8, fill="#f4f1ea", stroke="#2a5ac8", stroke_width=3))
        svg.add(path(f"M{cx - 20},{box.cy - 10} L{cx + 20},{box.cy - 10} L{cx + 14},{box.cy + 22} L{cx - 14},{box.cy + 22} Z", fill="#f4f1ea", stroke="#2a5ac8", stroke_width=2))
        svg.add(ellipse(cx, box.cy - 8, 18, 5, fill="#a0522d"))
        svg.add(path(f"M{cx + 20},{box.cy - 4} q12,4 0,16", fill="none", stroke="#f4f1ea", stroke_width=4))
    svg.add(rect(380, box.cy - 10, 50, 40, 4, fill="#2a2a30"), book_stack(620, box.cy + 30, 0.6))
    svg.add(rect(560, 760, 150, 110, 8, fill="#6a4a2a"), rect(600, 740, 70, 24, 6, fill="#3a2414"))
    # The journalist slumped on the floor.
    svg.add(path("M60,990 Q120,820 260,860 L320,990 Z", fill="#3a3a4a"))
    svg.add(bust(svg, 180, 820, 34, "dead", coat="#3a3a4a", hair="#2a1a10"))
    svg.add(vignette(svg, W, H, 0.45))


def s7_2(svg, rng, box):
    """The corridor at half past midnight: three passengers woken, one with earrings and fresh lipstick."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#5a3a2a", "#3a2418"])))
    for x in (0, 250, 500):
        svg.add(rect(x + 20, 60, 210, 160, 12, fill="#0e1428"), rect(x + 20, 60, 210, 160, 12, fill="none", stroke="#8a6a4a", stroke_width=10))
    svg.add(rect(0, 860, W, 140, fill="#5a2a2a"), line(0, 880, W, 880, stroke=P["gold_dark"], stroke_width=4))
    gx, gy = dec(box, 0)
    body, a = figure(svg, gx, 990, 620, "sleepy", coat="#8aa0c0", trousers="#8aa0c0", hair="#3a2a1a", glasses=True, collar="#8aa0c0")
    svg.add(body)
    wx, wy = dec(box, 1)
    body, a = figure(svg, wx, 990, 640, "worried", coat="#c0a080", trousers="#c0a080", hair="#6a6a6a", collar="#c0a080")
    svg.add(body)
    svg.add(rect(wx + 44, wy - 10, 22, 16, 3, fill=P["gold"]), circle(wx + 55, wy - 2, 6, fill="#f4ead5"))
    body, a = figure(svg, box.cx, 990, 660, "smug", coat="#e8d0e0", dress=True, hair="#2a1a10", long_hair=True, lashes=True, lips="#b01c3c")
    svg.add(body)
    hx, hy, hr = a["head"]
    for side in (-1, 1):
        svg.add(circle(hx + side * hr * 0.98, hy + hr * 0.35, hr * 0.14, fill=P["gold"]), circle(hx + side * hr * 0.98, hy + hr * 0.55, hr * 0.1, fill="#e8f4ff"))
    svg.add(bust(svg, 700, 420, 26, "calm", coat="#1e2c4a", hair="#3a2a1a"))
    svg.add(vignette(svg, W, H, 0.4))


def s7_3(svg, rng, box):
    """Her compartment: her ring rests on a blue-rimmed saucer; a gold-rimmed plate and a blue ashtray."""
    compartment(svg, rng)
    svg.add(rect(20, 420, 300, 140, 10, fill="#2a3a5a"), rect(20, 560, 300, 180, fill="#1e2a44"), rect(60, 400, 100, 50, 18, fill="#f4f1ea"))
    svg.add(rect(100, box.cy + 30, 620, 20, 4, fill=WOOD["light"]), rect(400, box.cy + 50, 14, 300, fill=WOOD["dark"]))
    svg.add(ellipse(box.cx, box.cy + 8, 50, 16, fill="#f4f1ea", stroke="#2a5ac8", stroke_width=5))
    svg.add(circle(box.cx, box.cy, 12, fill="none", stroke=P["gold"], stroke_width=5), circle(box.cx, box.cy - 12, 6, fill="#e8f4ff"))
    px, py = dec(box, 0)
    svg.add(ellipse(px, py - 30, 60, 18, fill="#f4f1ea", stroke=P["gold"], stroke_width=5), ellipse(px - 10, py - 36, 20, 8, fill="#c8904a"))
    ax, ay = dec(box, 1)
    svg.add(rect(ax - 40, ay - 14, 80, 28, 6, fill="#2a5ac8"), rect(ax - 30, ay - 20, 60, 10, 4, fill="#3a6ad8"), line(ax + 10, ay - 20, ax + 50, ay - 26, stroke="#f4f1ea", stroke_width=4))
    svg.add(rect(ax - 60, ay + 14, 120, 12, fill=WOOD["light"]))
    svg.add(vase(650, box.cy + 30, 0.6, color="#3a3a4a", flowers="#1a1016"))
    svg.add(rect(440, 150, 90, 70, 8, fill="#8a3a5a"), rect(440, 140, 90, 16, 6, fill="#6a2a4a"))
    svg.add(figure(svg, 620, 990, 380, "smug", coat="#e8d0e0", dress=True, hair="#2a1a10", long_hair=True, lashes=True, lips="#b01c3c")[0])
    svg.add(vignette(svg, W, H, 0.45))


def s7_4(svg, rng, box):
    """Her compartment from the door: the hat box on the rack, its lid lifted by a black notebook."""
    compartment(svg, rng)
    svg.add(rect(0, 380, W, 16, fill=P["gold_dark"]))
    svg.add(rect(30, 300, 160, 80, 8, fill="#6a4a2a"), rect(230, 320, 120, 60, 6, fill="#3a5a3a"))
    svg.add(ellipse(box.cx, box.cy + 30, 60, 16, fill="#d8c0a0"), rect(box.cx - 60, box.cy - 20, 120, 50, fill="#e8d0b0"), ellipse(box.cx, box.cy + 30, 60, 16, fill="none"))
    svg.add(rect(box.cx - 30, box.cy - 44, 60, 40, 3, fill="#1a1016", transform=f"rotate(-12 {box.cx} {box.cy - 24})"))
    svg.add(ellipse(box.cx + 6, box.cy - 40, 64, 16, fill="#c8a880", transform=f"rotate(-14 {box.cx} {box.cy - 40})"))
    svg.add(rect(20, 560, 360, 180, fill="#2a3a5a"), rect(20, 520, 360, 50, 10, fill="#1e2a44"))
    wx, wy = dec(box, 0)
    svg.add(rect(wx - 24, wy - 14, 48, 30, 4, fill="#1a1016"), line(wx - 24, wy, wx + 24, wy, stroke="#3a3a44", stroke_width=2))
    bx, by = dec(box, 1)
    svg.add(rect(bx - 30, by - 20, 60, 40, 3, fill="#b02a2a"), rect(bx - 30, by + 16, 60, 6, fill="#f4f1ea"))
    svg.add(rect(420, 660, 300, 18, 4, fill=WOOD["light"]), rect(560, 678, 14, 300, fill=WOOD["dark"]))
    svg.add(ellipse(650, 648, 40, 12, fill="#f4f1ea", stroke=P["gold"], stroke_width=3))
    svg.add(umbrella_stand(680, 980, 0.8), rect(440, 880, 100, 100, 8, fill="#8a3a5a"))
    svg.add(vignette(svg, W, H, 0.45))


# --- case 8: the theatre ------------------------------------------------------------------------------------------

def stage_back(svg):
    svg.add(rect(0, 0, W, H, fill="#1a1014"))
    for x in range(0, W, 40):
        svg.add(rect(x, 0, 30, 640, fill="#6a1a22", fill_opacity=0.7))
    svg.add(rect(0, 640, W, 360, fill=vertical_fill(svg, ["#5a3a24", "#2b1a0e"])))


def s8_1(svg, rng, box):
    """The stage: the sandbag's rope ends in a clean cut; an old frayed rope and the sandbag itself as decoys."""
    stage_back(svg)
    svg.add(rect(0, 40, W, 20, fill="#3a3a40"))
    for x in (120, 300, 660):
        svg.add(line(x, 60, x, 360, stroke="#c8a46a", stroke_width=5), rect(x - 24, 360, 48, 60, 10, fill="#8a7a5a"))
    svg.add(line(box.cx, 60, box.cx, box.cy + 10, stroke="#c8a46a", stroke_width=7))
    svg.add(rect(box.cx - 8, box.cy + 8, 16, 6, fill="#e8d4a8"))
    for i in range(3):
        svg.add(line(box.cx - 6 + i * 6, box.cy + 8, box.cx - 6 + i * 6, box.cy + 14, stroke="#8a7a5a", stroke_width=1))
    fx, fy = dec(box, 0)
    svg.add(rope_coil(svg, fx, fy, 160, 60))
    for i in range(6):
        svg.add(line(fx + 78, fy, fx + 98 + i * 3, fy - 12 + i * 5, stroke="#c8a46a", stroke_width=2))
    sx, sy = dec(box, 1)
    svg.add(ellipse(sx, sy, 70, 36, fill="#8a7a5a"), path(f"M{sx - 10},{sy - 36} q10,-24 20,0", fill="none", stroke="#c8a46a", stroke_width=5))
    svg.add(path("M470,900 Q560,820 680,860 L700,960 L500,960 Z", fill="#c8383f"), circle(520, 860, 28, fill="#e2b590"))
    for x, h in ((60, 220), (690, 240)):
        svg.add(pine(x, 700, h, color="#2a4a2a", snow=False))
    svg.add(rect(260, 560, 120, 100, 6, fill="#5a4a3a"), candle(svg, 320, 560, 0.8, lit=False))
    svg.add(vignette(svg, W, H, 0.5))


def s8_2(svg, rng, box):
    """Backstage at the ladder: one stagehand's palms striped grey with the fresh paint."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#2a2428", "#1a1418"])))
    svg.add(line(40, 0, 40, 1000, stroke="#8a8a90", stroke_width=10), line(110, 0, 110, 1000, stroke="#8a8a90", stroke_width=10))
    for y in range(40, 1000, 60):
        svg.add(line(40, y, 110, y, stroke="#8a8a90", stroke_width=8))
    svg.add(rect(200, 60, 500, 160, fill="#3a3036"), rect(560, 240, 160, 120, 6, fill="#5a4a3a"))
    people = [(150, "worried", dict(coat="#3a3a44", trousers="#2a2a30", hair="#2a1a10")),
              (375, "calm", dict(coat="#4a3a2a", trousers="#2a2a30", hair="#8a6a3a")),
              (600, "angry", dict(coat="#1e1e26", trousers="#1e1e26", hair="#1a1a1a"))]
    for cx, expr, kw in people:
        svg.add(figure(svg, cx, 990, 620, expr, **kw)[0])
    # Palms turned out at the hands: chalk, clean gloves, and grey stripes of the fresh paint.
    cx, cy = dec(box, 0)
    svg.add(circle(cx, cy, 20, fill="#f4f1ea"))
    for i in range(5):
        svg.add(circle(cx - 12 + i * 6, cy - 4 + (i % 2) * 8, 3, fill="#ffffff"))
    gx, gy = dec(box, 1)
    for x in (gx, gx + 168):
        svg.add(circle(x, gy, 20, fill="#c8b890"), line(x - 8, gy - 16, x - 8, gy - 4, stroke="#a8987a", stroke_width=2))
    k = box.w / 120
    svg.add(ellipse(box.cx, box.cy, 26 * k, 30 * k, fill="#e2b590"))
    for i in range(3):
        svg.add(rect(box.cx - 24 * k, box.cy - 14 * k + i * 12 * k, 48 * k, 6 * k, 3, fill="#7a7e88"))
    svg.add(bust(svg, 470, 160, 26, "calm", coat="#6b5e46", skin="#e2b590", hair="#6e6e76", scar=True, moustache="#5a5a62"))
    svg.add(vignette(svg, W, H, 0.4))


def s8_3(svg, rng, box):
    """The lighting booth: every lever of the desk still at the day setting of the first act."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#2a2a30", "#18181c"])))
    wx, wy = dec(box, 0)
    svg.add(rect(wx - 260, wy - 200, 400, 300, 6, fill="#3a4a6a"), rect(wx - 260, wy - 40, 400, 140, fill="#5a3a24"))
    for x in range(wx - 240, wx + 130, 60):
        svg.add(pine(x, wy - 40, 110, color="#2a4a2a", snow=False))
    svg.add(circle(wx + 90, wy - 150, 26, fill="#f4e0a0"))
    svg.add(rect(wx - 260, wy - 200, 400, 300, fill="none", stroke="#5a5a62", stroke_width=12))
    # The desk: a row of faders all pushed up.
    svg.add(rect(60, 620, 640, 200, 8, fill="#3a3a44"), rect(60, 800, 640, 30, fill="#2a2a30"))
    for i in range(9):
        x = box.x0 + 12 + i * (box.w - 24) / 8
        if x > box.x1:
            break
        svg.add(rect(x - 3, box.y0 + 8, 6, box.h - 16, fill="#1a1a1e"), rect(x - 8, box.y0 + 10, 16, 14, 3, fill="#e8c35a"))
    for i in range(5):
        svg.add(circle(480 + i * 40, 660, 12, fill="#5a5a62"), circle(480 + i * 40, 720, 6, fill="#c8383f" if i % 2 else "#3a8a4a"))
    sx, sy = dec(box, 1)
    svg.add(rect(sx - 50, sy - 260, 100, 130, 3, fill="#f4f1ea"), line(sx - 40, sy - 230, sx + 40, sy - 230, stroke="#8a8f9c", stroke_width=3))
    for i in range(5):
        svg.add(line(sx - 40, sy - 210 + i * 14, sx + 30, sy - 210 + i * 14, stroke="#8a8f9c", stroke_width=2))
    svg.add(chair(svg, 320, 990, 1.0), rect(620, 860, 100, 130, 6, fill="#2a2a30"), cup(svg, 640, 610, 0.7))
    svg.add(vignette(svg, W, H, 0.45))


def s8_4(svg, rng, box):
    """The stagehand's locker: a photo of him arm in arm with the actor in his red cape."""
    svg.add(rect(0, 0, W, H, fill="#3a4048"))
    for x in (20, 260, 500):
        svg.add(rect(x, 80, 230, 880, 6, fill="#5a6470"), rect(x + 10, 90, 210, 860, 4, fill="#6a7480"))
        for y in range(110, 160, 12):
            svg.add(rect(x + 80, y, 70, 5, fill="#3a4048"))
    # Photo on the box: two men, one in a red cape.
    svg.add(rect(box.x0, box.y0, box.w, box.h, 3, fill="#f7f3ea"), rect(box.x0 + 8, box.y0 + 8, box.w - 16, box.h - 30, fill="#8a9aa8"))
    r = box.h * 0.12
    svg.add(bust(svg, box.cx - box.w * 0.2, box.cy - r * 0.4, r, "smile", coat="#1e1e26", hair="#1a1a1a"))
    svg.add(path(f"M{box.cx + box.w * 0.05:.1f},{box.y1 - 22:.1f} L{box.cx + box.w * 0.1:.1f},{box.cy:.1f} L{box.cx + box.w * 0.34:.1f},{box.cy:.1f} L{box.cx + box.w * 0.4:.1f},{box.y1 - 22:.1f} Z", fill="#c8383f"))
    svg.add(bust(svg, box.cx + box.w * 0.22, box.cy - r * 0.4, r, "smile", coat="#c8383f", hair="#8a6a3a"))
    # Poster and the other actor's photo.
    px, py = dec(box, 0)
    svg.add(rect(px - 70, py - 100, 140, 200, fill="#1a1014"), rect(px - 60, py - 90, 120, 60, fill="#c8383f"), circle(px, py + 10, 30, fill="#e2b590"))
    svg.add(path(f"M{px - 40},{py + 90} L{px - 30},{py + 40} L{px + 30},{py + 40} L{px + 40},{py + 90} Z", fill="#c8383f"))
    bx, by = dec(box, 1)
    svg.add(rect(bx - 60, by - 55, 120, 110, 3, fill="#f7f3ea"), rect(bx - 52, by - 47, 104, 84, fill="#8a9aa8"))
    svg.add(path(f"M{bx - 30},{by + 37} L{bx - 20},{by} L{bx + 20},{by} L{bx + 30},{by + 37} Z", fill="#2a5ac8"), circle(bx, by - 14, 16, fill="#e2b590"))
    svg.add(rect(300, 520, 130, 12, fill="#5a6470"), rect(320, 470, 36, 50, 4, fill="#8a8a90"), book_stack(390, 520, 0.6))
    svg.add(rect(290, 700, 150, 240, 4, fill="#2a2a30"), rect(560, 600, 110, 160, 4, fill="#8a3a2a"))
    svg.add(vignette(svg, W, H, 0.4))


# --- case 9: the hot-spring inn -------------------------------------------------------------------------------------

def tatami(svg, floor_y=600):
    svg.add(rect(0, 0, W, floor_y, fill=vertical_fill(svg, ["#d8c8a0", "#c0ac80"])))
    for x in (0, 250, 500):
        svg.add(rect(x + 10, 40, 230, 400, fill="#f4ecd8"), rect(x + 10, 40, 230, 400, fill="none", stroke="#6a4a2a", stroke_width=8))
        svg.add(line(x + 125, 40, x + 125, 440, stroke="#6a4a2a", stroke_width=4), line(x + 10, 240, x + 240, 240, stroke="#6a4a2a", stroke_width=4))
    svg.add(rect(0, floor_y, W, H - floor_y, fill="#b8ac70"))
    for y in (floor_y + 120, floor_y + 280):
        svg.add(line(0, y, W, y, stroke="#8a7a40", stroke_width=3))
    svg.add(line(375, floor_y, 375, H, stroke="#8a7a40", stroke_width=3))


def low_table(svg, cx, cy, w=520, h=140):
    return [rect(cx - w / 2, cy - h / 2, w, h, 10, fill="#5a2a14"), rect(cx - w / 2, cy + h / 2, w, 20, fill="#3a1a0a")]


def s9_1(svg, rng, box):
    """The Chrysanthemum Room: a lipsticked stub in the ashtray; the inn's matches and the victim's own teacup."""
    tatami(svg)
    svg.add(low_table(svg, 375, 650))
    svg.add(ellipse(box.cx, box.cy + 10, 44, 16, fill="#3a3a44"), ellipse(box.cx, box.cy + 6, 36, 12, fill="#5a5a62"))
    svg.add(g([rect(-30, -5, 60, 10, 3, fill="#f4f1ea"), rect(20, -5, 14, 10, fill="#c8904a"), rect(-34, -5, 10, 10, fill="#7a2a6a")],
              transform=f"translate({box.cx} {box.cy}) rotate(-12)"))
    mx, my = dec(box, 0)
    svg.add(rect(mx - 22, my - 14, 44, 28, 3, fill="#c8383f"), rect(mx - 22, my - 4, 44, 8, fill="#f4ecd8"))
    tx, ty = dec(box, 1)
    svg.add(path(f"M{tx - 20},{ty - 24} L{tx + 20},{ty - 24} L{tx + 16},{ty + 20} L{tx - 16},{ty + 20} Z", fill="#5a7a6a"), ellipse(tx, ty - 24, 20, 5, fill="#8aa060"))
    svg.add(rect(250, 600, 80, 30, 6, fill="#c8a46a"))
    svg.add(path("M40,990 L40,760 Q200,720 360,760 L360,990 Z", fill="#f4f1ea"), rect(40, 730, 120, 60, 20, fill="#f4f1ea", stroke="#d8d0c0", stroke_width=2))
    svg.add(bust(svg, 100, 760, 30, "dead", coat="#3a5a8a", hair="#3a3a3a"))
    svg.add(rect(560, 820, 160, 160, 8, fill="#8a3a2a"), vase(640, 440, 0.8, color="#3a3a44", flowers="#e8c35a"))
    svg.add(vignette(svg, W, H, 0.4))


def s9_2(svg, rng, box):
    """Three women guests in the lounge: red lipstick, a cigarette without lipstick, and purple lipstick with a case."""
    tatami(svg, 700)
    specs = [(150, "calm", "#b01c3c", "#c8708a"), (375, "worried", None, "#5a7aa0"), (600, "smug", "#5a1a6a", "#6a4a8a")]
    for cx, expr, lips, coat in specs:
        body, a = figure(svg, cx, 990, 640, expr, coat=coat, dress=True, hair="#1a1010", long_hair=True, lashes=True, lips=lips)
        svg.add(body)
    cx, cy = dec(box, 1)
    svg.add(line(cx - 10, cy, cx + 36, cy - 14, stroke="#f4f1ea", stroke_width=6), circle(cx + 38, cy - 15, 3, fill="#e8703a"), circle(cx - 14, cy + 2, 12, fill="#f0cfae"))
    svg.add(rect(560, 560, 80, 16, fill="#e8c35a"), rect(596, 540, 30, 40, 4, fill="#c8a46a"))
    svg.add(low_table(svg, 375, 880, 300, 60), cup(svg, 320, 860, 0.7), cup(svg, 430, 860, 0.7))
    svg.add(vase(680, 520, 0.6, color="#5a3a24", flowers="#f1ece0"))
    svg.add(vignette(svg, W, H, 0.35))


def s9_3(svg, rng, box):
    """The Plum Room: a chrysanthemum-shaped key tag on the table beside her own plum one; a chrysanthemum in the alcove."""
    tatami(svg)
    svg.add(low_table(svg, 400, 650, 560))

    def flower(cx, cy, r, petals, color):
        import math
        out = []
        for i in range(petals):
            a = math.radians(i * 360 / petals)
            out.append(ellipse(round(cx + math.cos(a) * r * 0.55, 1), round(cy + math.sin(a) * r * 0.55, 1), r * 0.45, r * (0.16 if petals > 8 else 0.4), fill=color,
                               transform=f"rotate({i * 360 / petals:.1f} {cx + math.cos(a) * r * 0.55:.1f} {cy + math.sin(a) * r * 0.55:.1f})"))
        out.append(circle(cx, cy, r * 0.25, fill="#c8904a"))
        return out
    svg.add(flower(box.cx, box.cy, 44, 14, "#e8c35a"), line(box.cx, box.cy + 30, box.cx + 30, box.cy + 50, stroke=P["gold"], stroke_width=4), rect(box.cx + 24, box.cy + 44, 14, 30, 3, fill=P["gold"]))
    px, py = dec(box, 0)
    svg.add(flower(px, py, 40, 5, "#e89ab0"), line(px, py + 26, px + 28, py + 46, stroke=P["gold"], stroke_width=4), rect(px + 22, py + 40, 14, 30, 3, fill=P["gold"]))
    ax, ay = dec(box, 1)
    svg.add(rect(ax - 100, ay + 120, 200, 30, fill="#6a4a2a"), vase(ax, ay + 120, 1.2, color="#3a3a44", flowers="#e8c35a"))
    svg.add(cup(svg, 200, 640, 0.8), rect(460, 610, 60, 40, 4, fill="#c8383f"), rect(470, 600, 40, 10, fill="#f4ecd8"))
    svg.add(figure(svg, 640, 990, 420, "smug", coat="#6a4a8a", dress=True, hair="#1a1010", long_hair=True, lashes=True, lips="#5a1a6a")[0])
    svg.add(rect(40, 820, 180, 160, 8, fill="#3a5a8a"), plant(700, 590, 0.7))
    svg.add(vignette(svg, W, H, 0.4))


# --- case 10: the last invitation -----------------------------------------------------------------------------------

def s10_1(svg, rng, box):
    B.s6_1(svg, rng, box)
    px, py = dec(box, 0)
    svg.add(circle(px, py, 40, fill="none", stroke="#3a3a8a", stroke_width=4, stroke_opacity=0.8))
    for i in range(4):
        svg.add(path(f"M{px + 44},{py - 16 + i * 10} q20,-8 40,0 t40,0", fill="none", stroke="#3a3a8a", stroke_width=3, stroke_opacity=0.7))
    vx, vy = dec(box, 1)
    svg.add(vase(vx, vy + 90, 1.3, color="#3a5a8a", flowers=None))
    for dx, dy in ((-20, 0), (10, -16), (24, 8)):
        svg.add(line(vx, vy + 30, vx + dx, vy + dy, stroke="#2a4a2a", stroke_width=3), circle(vx + dx, vy + dy, 12, fill=P["crimson"]))


def s10_2(svg, rng, box):
    B.s6_2(svg, rng, box)
    rx, ry = dec(box, 0)
    svg.add(polygon([(rx - 40, ry - 20), (rx + 30, ry - 30), (rx + 10, ry + 20)], fill="#5a4a6a"))
    fx, fy = dec(box, 1)
    svg.add(rect(fx - 90, fy - 240, 180, 220, fill="#3a3030"), rect(fx - 60, fy - 150, 120, 130, fill="#140c0c"), rect(fx - 110, fy - 260, 220, 24, fill=WOOD["mid"]))
    svg.add(ellipse(fx, fy - 40, 40, 20, fill="#e8703a", fill_opacity=0.9), rect(fx - 40, fy - 40, 80, 14, 4, fill="#5a3a24"))
    for _ in range(8):
        svg.add(ellipse(round(rng.uniform(fx - 60, fx + 60)), round(rng.uniform(fy + 5, fy + 40)), rng.uniform(6, 14), 3, fill="#3a2a1a", fill_opacity=0.8))


def s10_3(svg, rng, box):
    """The passage behind the bookcase: three doors, dust on every handle but the middle one."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#2a2424", "#1a1616"])))
    for y in range(0, 760, 50):
        off = 0 if (y // 50) % 2 == 0 else 45
        for x in range(-off, W, 90):
            svg.add(rect(x + 2, y + 2, 86, 46, 3, fill="#4a3a34", fill_opacity=0.5))
    svg.add(rect(0, 760, W, 240, fill="#3a3230"))
    for x, (hx, hy) in zip((90, 290, 490), ((dec(box, 0)[0] - 400, box.cy), (box.cx, box.cy), dec(box, 0))):
        svg.add(rect(x, 280, 170, 480, 6, fill=WOOD["mid"]), rect(x + 16, 300, 138, 200, 4, fill=WOOD["dark"]), rect(x + 16, 520, 138, 220, 4, fill=WOOD["dark"]))
    # Handles: dusty grey felt on the outer two, bright brass in the middle.
    for hx, hy, clean in ((box.cx - 400 + 200 - 200, box.cy, False), (box.cx, box.cy, True), (dec(box, 0)[0], dec(box, 0)[1] + 40, False)):
        if hx < 100:
            hx = 230
        svg.add(circle(hx, hy, 18, fill=P["gold"] if clean else "#8a8478"), circle(hx - 5, hy - 5, 5, fill="#f6d98a" if clean else "#a8a498"))
        if not clean:
            svg.add(ellipse(hx, hy - 14, 18, 6, fill="#b8b4aa"))
    lx, ly = dec(box, 0)
    svg.add(rect(lx - 14, ly - 20, 28, 36, 4, fill="#c8c8d0"), path(f"M{lx - 10},{ly - 20} q10,-24 20,0", fill="none", stroke="#c8c8d0", stroke_width=5))
    rx, ry = dec(box, 1)
    for i in range(7):
        svg.add(circle(rx - 90 + i * 30, ry - (i % 2) * 10, 3, fill="#8a8478"), circle(rx - 84 + i * 30, ry - 6 - (i % 2) * 10, 2, fill="#8a8478"))
    svg.add(ellipse(rx + 140, ry + 20, 26, 12, fill="#4a4040"), candle(svg, 60, 760, 1.0, lit=True))
    for i in range(6):
        svg.add(footprint(375 + (i % 2) * 30 - 15, 980 - i * 40, 0.4, 0, "#1a1414", 0.6, i % 2 == 0))
    svg.add(vignette(svg, W, H, 0.55))


def s10_4(svg, rng, box):
    """The masked leader: under the mask's edge, an old scar on the left cheek (the viewer's right)."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#1a1218", "#2a1a20", "#120c10"])))
    for y in range(0, 800, 60):
        off = 0 if (y // 60) % 2 == 0 else 50
        for x in range(-off, W, 100):
            svg.add(rect(x + 2, y + 2, 96, 56, 4, fill="#3a2a30", fill_opacity=0.35))
    svg.add(rect(0, 800, W, 200, fill=vertical_fill(svg, ["#241a1e", "#0e0a0c"])))
    for x in (90, 660):
        svg.add(candelabra(svg, x, 760, 1.0), rect(x - 8, 760, 16, 200, fill=P["gold_dark"]))
    # Cloak, head and mask; the head so placed that the left cheek sits on the box.
    r = 64
    hx, hy = box.cx - 26, box.cy - 40
    svg.add(path(f"M{hx - 260},{H} Q{hx - 220},{hy + 140} {hx},{hy + 110} Q{hx + 220},{hy + 140} {hx + 260},{H} Z", fill="#12070b"))
    svg.add(path(f"M{hx - 80},{hy + 120} L{hx},{hy + 200} L{hx + 80},{hy + 120} Z", fill="#2a1a20"))
    svg.add(circle(hx, hy, r, fill="#e2b590"))
    svg.add(path(f"M{hx - r},{hy} Q{hx - r},{hy - r * 1.3} {hx},{hy - r * 1.05} Q{hx + r},{hy - r * 1.3} {hx + r},{hy} Q{hx},{hy - r * 0.6} {hx - r},{hy} Z", fill="#6e6e76"))
    svg.add(path(f"M{hx - r * 1.05},{hy - r * 0.3} Q{hx},{hy - r * 0.55} {hx + r * 1.05},{hy - r * 0.3} L{hx + r * 0.9},{hy + r * 0.28} Q{hx},{hy + r * 0.12} {hx - r * 0.9},{hy + r * 0.28} Z", fill="#1a1016"))
    for side in (-1, 1):
        svg.add(ellipse(hx + side * r * 0.38, hy - r * 0.1, r * 0.16, r * 0.09, fill="#f4e0a0", fill_opacity=0.6))
    svg.add(path(f"M{hx - 16},{hy + r * 0.6} Q{hx},{hy + r * 0.5} {hx + 16},{hy + r * 0.64}", fill="none", stroke="#7a3a32", stroke_width=4))
    sx0, sy0 = hx + r * 0.45, hy + r * 0.3
    svg.add(path(f"M{sx0:.1f},{sy0:.1f} L{sx0 + r * 0.32:.1f},{sy0 + r * 0.42:.1f}", stroke="#9a3a34", stroke_width=5, stroke_linecap="round", fill="none"))
    for t in (0.35, 0.7):
        svg.add(line(round(sx0 + r * 0.32 * t - 6, 1), round(sy0 + r * 0.42 * t + 4, 1), round(sx0 + r * 0.32 * t + 6, 1), round(sy0 + r * 0.42 * t - 4, 1), stroke="#9a3a34", stroke_width=3))
    lx, ly = dec(box, 0)
    svg.add(rose(lx, ly, 18, stem=False))
    gx, gy = dec(box, 1)
    svg.add(circle(gx, gy, 40, fill="#e2b590"), circle(gx - 6, gy - 30, 12, fill="none", stroke=P["gold"], stroke_width=7))
    svg.add(black_rose(375, 120, 50, "#12070b"))
    svg.add(vignette(svg, W, H, 0.55))


def s10_5(svg, rng, box):
    """The leader's desk: papers, his wristwatch, and the red-tagged pocket watch under a sheet."""
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#2a1a20", "#1a1014"])))
    cx, cy = dec(box, 1)
    svg.add(wall_clock(cx, cy, 50, 10, 0))
    svg.add(polygon([(0, 480), (W, 480), (W, H), (0, H)], fill=svg.linear([(0, "#4a2e1a"), (1, "#2a180c")])))
    for i, (x, y, a) in enumerate(((160, 700, -8), (330, 640, 6), (560, 600, -4), (440, 880, 10), (140, 900, -14))):
        svg.add(rect(x - 80, y - 55, 160, 110, 2, fill="#f4ead5", transform=f"rotate({a} {x} {y})"))
        for j in range(4):
            svg.add(line(x - 60, y - 30 + j * 18, x + 50, y - 30 + j * 18, stroke="#8a8f9c", stroke_width=2, transform=f"rotate({a} {x} {y})"))
    # The pocket watch peeping from under a sheet, its red tag on the box.
    svg.add(circle(box.cx - 20, box.cy + 10, 30, fill=P["gold"]), circle(box.cx - 20, box.cy + 10, 23, fill="#f4ead5"))
    svg.add(rect(box.cx - 70, box.cy + 18, 110, 60, 2, fill="#efe4cc", transform=f"rotate(-6 {box.cx} {box.cy + 40})"))
    svg.add(line(box.cx + 8, box.cy - 8, box.cx + 26, box.cy - 24, stroke="#c8c8c8", stroke_width=1.5), rect(box.cx + 20, box.cy - 44, 26, 34, 3, fill="#c8383f"))
    wx, wy = dec(box, 0)
    svg.add(rect(wx - 10, wy - 50, 20, 100, 6, fill="#3a2a1a"), circle(wx, wy, 22, fill="#c8c8d0"), circle(wx, wy, 17, fill="#1a1a22"), line(wx, wy, wx + 8, wy - 10, stroke="#f4f1ea", stroke_width=2))
    svg.add(candle(svg, 660, 560, 1.0, lit=True), rose(640, 880, 16))
    svg.add(bust(svg, 375, 330, 40, "angry", coat="#12070b", skin="#e2b590", hair="#6e6e76", scar=True, moustache="#5a5a62"))
    svg.add(vignette(svg, W, H, 0.55))


def epilogue(svg, rng, box):
    """Dawn over the town from the detective's window: the case files stacked, the black rose left to wilt."""
    from motifs import clouds, mansion
    from props import detective_silhouette
    svg.add(rect(0, 0, W, H, fill=vertical_fill(svg, ["#3a4a7a", "#c87a6a", "#f4c98a"])))
    svg.add(circle(560, 520, 70, fill="#fbe6b0"), clouds(svg, rng, W, 300, count=4, color="#f4d0b0", opacity=0.5))
    for x, h in ((0, 260), (120, 340), (240, 220), (420, 300), (560, 240), (660, 320)):
        svg.add(rect(x, 640 - h + 200, 110, h, fill="#2a2a44"))
        for wy in range(640 - h + 230, 830, 40):
            svg.add(rect(x + 20, wy, 16, 20, fill="#f4c965", fill_opacity=0.5), rect(x + 66, wy, 16, 20, fill="#f4c965", fill_opacity=0.3))
    svg.add(mansion(svg, 375, 840, 0.5, rng, lit=0.2))
    svg.add(rect(0, 0, W, 40, fill=WOOD["dark"]), rect(0, 0, 40, H, fill=WOOD["dark"]), rect(W - 40, 0, 40, H, fill=WOOD["dark"]))
    svg.add(rect(0, 820, W, 180, fill=WOOD["mid"]), rect(0, 810, W, 16, fill=WOOD["light"]))
    for i in range(10):
        svg.add(rect(80 + (i % 2) * 6, 800 - i * 12, 170, 12, 2, fill=("#c8a46a", "#a8845a")[i % 2]))
    svg.add(rose(560, 840, 14), cup(svg, 420, 850, 1.0), detective_silhouette(680, 1000, 420)[0])
    svg.add(vignette(svg, W, H, 0.35))


SCENES = {f.__name__: f for f in (epilogue, s1_1, s1_2, s1_3, s2_1, s2_2, s2_3, s3_1, s3_2, s3_3, s3_4, s4_1, s4_2, s4_3, s5_1, s5_2, s5_3, s5_4,
                                  s6_1, s6_2, s6_3, s7_1, s7_2, s7_3, s7_4, s8_1, s8_2, s8_3, s8_4, s9_1, s9_2, s9_3,
                                  s10_1, s10_2, s10_3, s10_4, s10_5)}
