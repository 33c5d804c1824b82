"""Faces, the recurring cast and scene filler for the stage illustrations.

A face carries an expression (eyes with whites, brows, mouth), so a suspect can look smug, worried or shocked.
Filler puts ordinary objects into the free spots of a scene, never on the answer box or a decoy, so a scene has
enough to search without anything that passes for the clue by accident.
"""

from props import WOOD, person, picture_frame
from svgkit import P, circle, ellipse, line, path, rect

SKIN = {"fair": "#f0cfae", "warm": "#e2b590", "tan": "#c99670", "pale": "#f3dcc6"}


def face(hx, hy, r, expr="calm", skin="#f0cfae", scar=False, glasses=False, lips=None, moustache=None, brow="#3a2418",
         lashes=False, look=0.0):
    """Eyes, brows, nose and mouth on a head of radius r centred at (hx, hy). look shifts the pupils (-1 left, 1 right)."""
    k = r / 34.0
    out = []
    ey = hy + 2 * k
    for side in (-1, 1):
        ex = hx + side * 12.5 * k
        if expr == "dead":
            out.append(path(f"M{ex - 6 * k:.1f},{ey:.1f} q{6 * k:.1f},{4 * k:.1f} {12 * k:.1f},0", fill="none", stroke=P["ink"],
                            stroke_width=2.2 * k, stroke_linecap="round"))
            continue
        open_ = 5.6 if expr == "surprised" else (3.2 if expr in ("smug", "sleepy") else 4.6)
        out.append(ellipse(ex, ey, 6.2 * k, open_ * k, fill="#fbf8f2"))
        out.append(circle(ex + look * 2.2 * k, ey + 0.4 * k, min(3.4, open_ * 0.75) * k, fill="#2a1c14"))
        out.append(circle(ex + look * 2.2 * k + 1.1 * k, ey - 1 * k, 0.9 * k, fill="#ffffff"))
        if lashes:
            out.append(path(f"M{ex - 6.5 * k:.1f},{ey - 1 * k:.1f} q{6.5 * k:.1f},{-6 * k:.1f} {13 * k:.1f},0", fill="none",
                            stroke=P["ink"], stroke_width=1.8 * k, stroke_linecap="round"))
        # Brows tell the mood: inner ends down for anger, up for worry.
        tilt = {"angry": 4, "smug": 2, "worried": -4, "sad": -4, "surprised": -1}.get(expr, 0)
        lift = {"surprised": 4}.get(expr, 0)
        inner_y = ey - 9 * k + side * 0 + tilt * k - lift * k
        outer_y = ey - 10 * k - tilt * 0.6 * k - lift * k
        x_in, x_out = hx + side * 5 * k, hx + side * 19 * k
        if expr == "smug" and side == 1:
            outer_y -= 3 * k
        out.append(line(round(x_in, 1), round(inner_y, 1), round(x_out, 1), round(outer_y, 1), stroke=brow,
                        stroke_width=2.6 * k, stroke_linecap="round"))
    if glasses:
        for side in (-1, 1):
            out.append(circle(hx + side * 12.5 * k, ey, 8 * k, fill="none", stroke="#2a2a30", stroke_width=1.8 * k))
        out.append(line(hx - 4.5 * k, ey, hx + 4.5 * k, ey, stroke="#2a2a30", stroke_width=1.6 * k))
    out.append(path(f"M{hx:.1f},{ey + 3 * k:.1f} q{-3 * k:.1f},{7 * k:.1f} {1 * k:.1f},{8 * k:.1f}", fill="none", stroke="#000000",
                    stroke_opacity=0.25, stroke_width=1.8 * k, stroke_linecap="round"))
    out.append(ellipse(hx - 17 * k, ey + 9 * k, 5 * k, 3 * k, fill="#e0707a", fill_opacity=0.22))
    out.append(ellipse(hx + 17 * k, ey + 9 * k, 5 * k, 3 * k, fill="#e0707a", fill_opacity=0.22))
    my = hy + 19 * k
    ink = lips or "#7a3a32"
    lw = (3.2 if lips else 2.2) * k
    mouths = {
        "calm": f"M{hx - 7 * k:.1f},{my:.1f} Q{hx:.1f},{my + 3 * k:.1f} {hx + 7 * k:.1f},{my:.1f}",
        "smile": f"M{hx - 9 * k:.1f},{my - 1 * k:.1f} Q{hx:.1f},{my + 7 * k:.1f} {hx + 9 * k:.1f},{my - 1 * k:.1f}",
        "smug": f"M{hx - 8 * k:.1f},{my + 1 * k:.1f} Q{hx + 2 * k:.1f},{my + 3 * k:.1f} {hx + 9 * k:.1f},{my - 4 * k:.1f}",
        "worried": f"M{hx - 7 * k:.1f},{my + 2 * k:.1f} Q{hx:.1f},{my - 3 * k:.1f} {hx + 7 * k:.1f},{my + 2 * k:.1f}",
        "sad": f"M{hx - 7 * k:.1f},{my + 3 * k:.1f} Q{hx:.1f},{my - 3 * k:.1f} {hx + 7 * k:.1f},{my + 3 * k:.1f}",
        "angry": f"M{hx - 8 * k:.1f},{my + 2 * k:.1f} L{hx + 8 * k:.1f},{my + 1 * k:.1f}",
        "sleepy": f"M{hx - 5 * k:.1f},{my:.1f} L{hx + 5 * k:.1f},{my:.1f}",
        "dead": f"M{hx - 6 * k:.1f},{my + 2 * k:.1f} L{hx + 6 * k:.1f},{my + 2 * k:.1f}",
    }
    if expr == "surprised":
        out.append(ellipse(hx, my + 1 * k, 4.5 * k, 5.5 * k, fill="#5a2420"))
    else:
        out.append(path(mouths.get(expr, mouths["calm"]), fill="none", stroke=ink, stroke_width=lw, stroke_linecap="round"))
    if moustache:
        out.append(path(f"M{hx - 13 * k:.1f},{my - 3 * k:.1f} Q{hx - 6 * k:.1f},{my - 10 * k:.1f} {hx:.1f},{my - 6 * k:.1f}"
                        f" Q{hx + 6 * k:.1f},{my - 10 * k:.1f} {hx + 13 * k:.1f},{my - 3 * k:.1f} Q{hx:.1f},{my - 5 * k:.1f} {hx - 13 * k:.1f},{my - 3 * k:.1f} Z",
                        fill=moustache))
    if scar:
        # The inspector's old scar: the wearer's left cheek, the viewer's right.
        out.append(path(f"M{hx + 15 * k:.1f},{ey + 3 * k:.1f} L{hx + 24 * k:.1f},{ey + 16 * k:.1f}", stroke="#9a3a34",
                        stroke_width=2.6 * k, stroke_linecap="round", fill="none"))
        for t in (0.3, 0.65):
            sx, sy = hx + (15 + 9 * t) * k, ey + (3 + 13 * t) * k
            out.append(line(round(sx - 3 * k, 1), round(sy + 2 * k, 1), round(sx + 3 * k, 1), round(sy - 2 * k, 1), stroke="#9a3a34",
                            stroke_width=1.6 * k, stroke_linecap="round"))
    return out


# The recurring cast and the suspects, as keyword sets for figure().
CAST = {
    "onizuka": dict(coat="#6b5e46", trousers="#3a3428", hair="#6e6e76", skin=SKIN["warm"], scar=True, moustache="#5a5a62",
                    hat="bowler"),
    "kuroda": dict(coat="#15161c", trousers="#1c1d24", hair="#9a9aa4", tails=True, shoes="#0d0d10"),
    "maid": dict(coat="#2a2a3a", hair="#3a2418", dress=True, long_hair=True, lashes=True, apron=True),
    "nephew": dict(coat="#3b4a6b", trousers="#2a3550", hair="#6a4a2a", shoes="#3a2414"),
    "painter": dict(coat="#7a5a3a", trousers="#3a3a44", hair="#2a2a2a", glasses=False),
    "kiriyama": dict(coat="#2a2f44", trousers="#1e2232", hair="#3a3a3a", glasses=True),
    "miura": dict(coat="#8a3a2a", trousers="#2a2a34", hair="#2a1a10"),
    "rose": dict(coat="#5a1a3a", dress=True, hair="#b8863a", long_hair=True, lashes=True, lips="#b01c3c"),
    "sailor": dict(coat="#1e2c4a", trousers="#1e2c4a", hair="#5a3a20"),
}


def figure(svg, cx, base_y, height, expr="calm", look=0.0, scar=False, glasses=False, lips=None, moustache=None,
           long_hair=False, lashes=False, skin=SKIN["fair"], hair="#2a1c12", **kw):
    """A standing person with a face. Returns (elements, anchors) like props.person."""
    kw.setdefault("collar", "#f4f1ea")
    hat = kw.pop("hat", None)
    body, a = person(svg, cx, base_y, height, skin=skin, hair=hair, face=False, hat=None, **kw)
    hx, hy, hr = a["head"]
    out = []
    if long_hair:
        out.append(path(f"M{hx - hr * 1.1:.1f},{hy - hr * 0.2:.1f} Q{hx - hr * 1.25:.1f},{hy + hr * 1.4:.1f} {hx - hr * 0.7:.1f},{hy + hr * 1.7:.1f}"
                        f" L{hx + hr * 0.7:.1f},{hy + hr * 1.7:.1f} Q{hx + hr * 1.25:.1f},{hy + hr * 1.4:.1f} {hx + hr * 1.1:.1f},{hy - hr * 0.2:.1f} Z",
                        fill=hair))
    out += body
    out += face(hx, hy, hr, expr, skin, scar=scar, glasses=glasses, lips=lips, moustache=moustache, lashes=lashes, look=look)
    if hat == "bowler":
        out += [ellipse(hx, hy - hr * 0.62, hr * 1.35, hr * 0.22, fill="#2a2620"),
                path(f"M{hx - hr * 0.9:.1f},{hy - hr * 0.62:.1f} Q{hx - hr:.1f},{hy - hr * 1.75:.1f} {hx:.1f},{hy - hr * 1.75:.1f}"
                     f" Q{hx + hr:.1f},{hy - hr * 1.75:.1f} {hx + hr * 0.9:.1f},{hy - hr * 0.62:.1f} Z", fill="#2a2620")]
    return out, a


def cast(svg, who, cx, base_y, height, expr="calm", look=0.0, **extra):
    look_kw = dict(CAST[who])
    look_kw.update(extra)
    return figure(svg, cx, base_y, height, expr=expr, look=look, **look_kw)


def bust(svg, cx, cy, r, expr="calm", coat="#2b2f3e", skin=SKIN["fair"], hair="#2a1c12", long_hair=False, **kw):
    """Head and shoulders, for people seen behind a table or in a photograph."""
    out = []
    if long_hair:
        out.append(path(f"M{cx - r * 1.1:.1f},{cy - r * 0.2:.1f} Q{cx - r * 1.3:.1f},{cy + r * 1.5:.1f} {cx - r * 0.6:.1f},{cy + r * 1.8:.1f}"
                        f" L{cx + r * 0.6:.1f},{cy + r * 1.8:.1f} Q{cx + r * 1.3:.1f},{cy + r * 1.5:.1f} {cx + r * 1.1:.1f},{cy - r * 0.2:.1f} Z",
                        fill=hair))
    out.append(path(f"M{cx - r * 1.8:.1f},{cy + r * 3:.1f} Q{cx - r * 1.7:.1f},{cy + r * 1.2:.1f} {cx:.1f},{cy + r * 1.15:.1f}"
                    f" Q{cx + r * 1.7:.1f},{cy + r * 1.2:.1f} {cx + r * 1.8:.1f},{cy + r * 3:.1f} Z", fill=coat))
    out.append(rect(cx - r * 0.3, cy + r * 0.7, r * 0.6, r * 0.6, fill=skin))
    out.append(circle(cx, cy, r, fill=skin))
    out.append(path(f"M{cx - r:.1f},{cy + 0.06 * r:.1f} Q{cx - r:.1f},{cy - r * 1.3:.1f} {cx:.1f},{cy - r * 1.05:.1f}"
                    f" Q{cx + r:.1f},{cy - r * 1.3:.1f} {cx + r:.1f},{cy + 0.06 * r:.1f} Q{cx + r * 0.6:.1f},{cy - r * 0.5:.1f}"
                    f" {cx:.1f},{cy - r * 0.55:.1f} Q{cx - r * 0.6:.1f},{cy - r * 0.5:.1f} {cx - r:.1f},{cy + 0.06 * r:.1f} Z", fill=hair))
    out += face(cx, cy, r, expr, skin, **kw)
    return out


# --- small objects used as filler and as decoys ---------------------------------------------------------------------

def vase(cx, base_y, s=1.0, color="#3a5a8a", flowers="#e8c35a"):
    k = s
    out = [path(f"M{cx - 14 * k:.1f},{base_y:.1f} Q{cx - 26 * k:.1f},{base_y - 30 * k:.1f} {cx - 10 * k:.1f},{base_y - 54 * k:.1f}"
                f" L{cx + 10 * k:.1f},{base_y - 54 * k:.1f} Q{cx + 26 * k:.1f},{base_y - 30 * k:.1f} {cx + 14 * k:.1f},{base_y:.1f} Z", fill=color)]
    if flowers:
        for i, (dx, dy) in enumerate(((-14, -78), (0, -88), (14, -76), (-6, -66), (8, -64))):
            out.append(line(cx, base_y - 54 * k, cx + dx * k, base_y + dy * k + 8 * k, stroke="#3a6a3a", stroke_width=2 * k))
            out.append(circle(cx + dx * k, base_y + dy * k, 7 * k, fill=flowers if i % 2 == 0 else "#f1ece0"))
    return out


def plant(cx, base_y, s=1.0):
    k = s
    out = [path(f"M{cx - 30 * k:.1f},{base_y - 60 * k:.1f} L{cx + 30 * k:.1f},{base_y - 60 * k:.1f} L{cx + 22 * k:.1f},{base_y:.1f} L{cx - 22 * k:.1f},{base_y:.1f} Z",
                fill="#8a4a2a")]
    for a in range(-60, 61, 24):
        out.append(ellipse(cx, base_y - 110 * k, 12 * k, 52 * k, fill="#2f6a3a", transform=f"rotate({a} {cx:.1f} {base_y - 60 * k:.1f})"))
    return out


def book_stack(cx, base_y, s=1.0, colors=("#8a2a2a", "#2a4a6a", "#6a5a2a")):
    out = []
    y = base_y
    for i, c in enumerate(colors):
        w = (60 - i * 6) * s
        out.append(rect(cx - w / 2 + i * 3 * s, y - 12 * s, w, 12 * s, 2, fill=c))
        y -= 12 * s
    return out


def sconce(svg, cx, cy, s=1.0):
    k = s
    return [rect(cx - 4 * k, cy, 8 * k, 30 * k, fill=P["gold_dark"]), path(f"M{cx - 18 * k:.1f},{cy:.1f} L{cx + 18 * k:.1f},{cy:.1f} L{cx + 10 * k:.1f},{cy - 30 * k:.1f} L{cx - 10 * k:.1f},{cy - 30 * k:.1f} Z",
                                                                             fill="#f6e2b0", fill_opacity=0.9)]


def wall_clock(cx, cy, r, hour, minute, face_color="#f4ead5", rim=WOOD["mid"], cracked=False):
    import math
    out = [circle(cx, cy, r + r * 0.16, fill=rim), circle(cx, cy, r, fill=face_color)]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(round(cx + math.sin(a) * r * 0.8, 1), round(cy - math.cos(a) * r * 0.8, 1), round(cx + math.sin(a) * r * 0.92, 1),
                        round(cy - math.cos(a) * r * 0.92, 1), stroke="#2a2118", stroke_width=max(1.2, r * 0.05)))
    ha = math.radians((hour % 12) * 30 + minute * 0.5)
    ma = math.radians(minute * 6)
    out.append(line(cx, cy, round(cx + math.sin(ha) * r * 0.5, 1), round(cy - math.cos(ha) * r * 0.5, 1), stroke="#2a2118",
                    stroke_width=max(2, r * 0.09), stroke_linecap="round"))
    out.append(line(cx, cy, round(cx + math.sin(ma) * r * 0.78, 1), round(cy - math.cos(ma) * r * 0.78, 1), stroke="#2a2118",
                    stroke_width=max(1.5, r * 0.06), stroke_linecap="round"))
    out.append(circle(cx, cy, max(2, r * 0.07), fill="#2a2118"))
    if cracked:
        out.append(path(f"M{cx - r * 0.7:.1f},{cy - r * 0.5:.1f} L{cx - r * 0.2:.1f},{cy - r * 0.1:.1f} L{cx - r * 0.35:.1f},{cy + r * 0.3:.1f}"
                        f" L{cx + r * 0.1:.1f},{cy + r * 0.75:.1f} M{cx - r * 0.2:.1f},{cy - r * 0.1:.1f} L{cx + r * 0.5:.1f},{cy - r * 0.55:.1f}",
                        fill="none", stroke="#4a4a52", stroke_width=max(1.5, r * 0.05)))
    return out


def side_table(cx, base_y, w=90, h=80, color=WOOD["mid"]):
    return [rect(cx - w / 2, base_y - h, w, 12, 3, fill=color), rect(cx - 5, base_y - h + 10, 10, h - 14, fill=WOOD["dark"]),
            ellipse(cx, base_y - 3, w * 0.3, 5, fill=WOOD["dark"])]


def lamp_stand(cx, base_y, s=1.0, shade="#e8d6a8"):
    k = s
    return [rect(cx - 3 * k, base_y - 120 * k, 6 * k, 120 * k, fill=P["gold_dark"]), ellipse(cx, base_y, 24 * k, 6 * k, fill=P["gold_dark"]),
            path(f"M{cx - 34 * k:.1f},{base_y - 118 * k:.1f} L{cx + 34 * k:.1f},{base_y - 118 * k:.1f} L{cx + 20 * k:.1f},{base_y - 160 * k:.1f} L{cx - 20 * k:.1f},{base_y - 160 * k:.1f} Z",
                 fill=shade)]


def umbrella_stand(cx, base_y, s=1.0, wet=False, color="#2a3a5a"):
    k = s
    out = [rect(cx - 22 * k, base_y - 70 * k, 44 * k, 70 * k, 4, fill="#5a4a3a")]
    out.append(path(f"M{cx - 6 * k:.1f},{base_y - 60 * k:.1f} L{cx - 4 * k:.1f},{base_y - 170 * k:.1f} Q{cx + 14 * k:.1f},{base_y - 180 * k:.1f} {cx + 12 * k:.1f},{base_y - 160 * k:.1f}",
                    fill="none", stroke="#2a2118", stroke_width=4 * k))
    out.append(path(f"M{cx - 16 * k:.1f},{base_y - 60 * k:.1f} L{cx - 4 * k:.1f},{base_y - 150 * k:.1f} L{cx + 10 * k:.1f},{base_y - 60 * k:.1f} Z", fill=color))
    if wet:
        for dx, dy in ((-18, 10), (2, 16), (20, 8), (-8, 24)):
            out.append(ellipse(cx + dx * k, base_y + dy * k, 14 * k, 4 * k, fill="#9fb8e6", fill_opacity=0.6))
    return out


def rose(cx, cy, r, color="#1a1016", stem=True):
    """A single rose lying on its side."""
    out = []
    if stem:
        out.append(path(f"M{cx:.1f},{cy:.1f} Q{cx + r * 2:.1f},{cy + r * 0.6:.1f} {cx + r * 4:.1f},{cy + r * 0.2:.1f}", fill="none", stroke="#2a4a2a",
                        stroke_width=r * 0.25))
        out.append(ellipse(cx + r * 2.4, cy + r * 0.1, r * 0.6, r * 0.25, fill="#2a4a2a", transform=f"rotate(-20 {cx + r * 2.4:.1f} {cy:.1f})"))
    out.append(circle(cx, cy, r, fill=color))
    for a, s in ((0, 0.7), (120, 0.55), (240, 0.4)):
        out.append(path(f"M{cx - r * s:.1f},{cy:.1f} A{r * s:.1f},{r * s:.1f} 0 0 1 {cx + r * s:.1f},{cy:.1f}", fill="none",
                        stroke="#ffffff", stroke_opacity=0.18, stroke_width=max(1, r * 0.12), transform=f"rotate({a} {cx:.1f} {cy:.1f})"))
    return out


def far(x, y, spots, gap):
    return all(abs(x - sx) > gap or abs(y - sy) > gap for sx, sy in spots)


def clear_of(box, decoys, margin=40):
    """Keeps filler off the answer box and the decoys."""
    spots = [(d[0], d[1]) for d in decoys]

    def ok(x, y, r=50):
        if box.x0 - margin - r < x < box.x1 + margin + r and box.y0 - margin - r < y < box.y1 + margin + r:
            return False
        return far(x, y, spots, r + margin)
    return ok


def filler_item(svg, rng, kind, x, y):
    """One ordinary object: wall ones centred on (x, y), floor ones standing on y."""
    if kind == "frame":
        return picture_frame(svg, x - 45, y - 35, 90, 70, rng.choice(["flowers", "sea", "landscape"]))
    if kind == "sconce":
        return sconce(svg, x, y)
    if kind == "clock":
        return wall_clock(x, y, 26, 10, 10)
    if kind == "shelf":
        return [rect(x - 60, y, 120, 8, fill=WOOD["light"])] + vase(x - 30, y, 0.5, flowers=None) + book_stack(x + 25, y, 0.6)
    if kind == "plant":
        return plant(x, y, 0.8)
    if kind == "table":
        return side_table(x, y) + vase(x, y - 80, 0.6, color=rng.choice(["#3a5a8a", "#8a3a3a", "#3a6a5a"]))
    if kind == "books":
        return book_stack(x, y, 1.0)
    if kind == "lamp":
        return lamp_stand(x, y, 0.9)
    return [ellipse(x, y - 20, 40, 22, fill="#9a7a4a"), ellipse(x, y - 34, 36, 10, fill="#6a4a2a")]  # a basket


def filler(svg, rng, ok, slots, kinds):
    """Objects of the given kinds, in turn, in those of the slots (x, y) that are free."""
    out = []
    free = [(x, y) for x, y in slots if ok(x, y, 60)]
    for n, (x, y) in enumerate(free):
        out += filler_item(svg, rng, kinds[n % len(kinds)], x, y)
    return out


def wall_filler(svg, rng, ok, slots, kinds=("frame", "sconce", "clock", "frame")):
    return filler(svg, rng, ok, slots, kinds)


def floor_filler(svg, rng, ok, slots, kinds=("plant", "table", "books", "lamp")):
    return filler(svg, rng, ok, slots, kinds)
