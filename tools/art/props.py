"""Furniture, rooms, people and small objects for the story scenes and stage illustrations.

Every function returns a list of SVG element strings and takes its placement in picture pixels. Props that carry a
clue (footprints, a dug-up bed, a cufflink...) are drawn to fill the box they are given, so the illustration
generator can put them exactly on a section's answer rectangle.
"""

import math

from motifs import arc_d, diamond
from svgkit import P, circle, ellipse, g, glow, line, path, poly_d, polygon, polyline, rect, vertical_fill

WOOD = {"light": "#8a5a34", "mid": "#5e3b22", "dark": "#3a2414", "deep": "#24160c"}


# --- rooms -----------------------------------------------------------------------------------------------------

def room(svg, w, h, floor_y, wall=("#2f3b63", "#1c2545"), floor=("#5a3a24", "#2b1a0e"), vp_x=None,
         wainscot=True, stripes=True, planks=True):
    """Back wall with wallpaper stripes and wainscot, plank floor converging to a vanishing point."""
    vp_x = w / 2 if vp_x is None else vp_x
    out = [rect(0, 0, w, floor_y, fill=vertical_fill(svg, list(wall)))]
    if stripes:
        for x in range(0, w, 56):
            out.append(rect(x, 0, 22, floor_y, fill="#ffffff", fill_opacity=0.035))
            out.append(diamond(x + 39, 60, 6, 10, fill="#ffffff", fill_opacity=0.05))
    if wainscot:
        top = floor_y - 150
        out.append(rect(0, top, w, 150, fill=svg.linear([(0, WOOD["mid"]), (1, WOOD["dark"])])))
        out.append(rect(0, top - 6, w, 8, fill=WOOD["light"]))
        out.append(rect(0, top - 6, w, 2, fill=P["gold"], fill_opacity=0.6))
        for x in range(20, w, 125):
            out.append(rect(x, top + 22, 100, 100, 4, fill="none", stroke="#000000", stroke_opacity=0.25, stroke_width=3))
            out.append(rect(x + 2, top + 24, 100, 100, 4, fill="none", stroke="#ffffff", stroke_opacity=0.07, stroke_width=2))
    out.append(rect(0, floor_y, w, h - floor_y, fill=vertical_fill(svg, list(floor))))
    if planks:
        for i in range(-8, 9):
            xb = vp_x + i * 95
            xt = vp_x + i * 95 * 0.45
            out.append(line(round(xt, 1), floor_y, round(xb, 1), h, stroke="#000000", stroke_opacity=0.25, stroke_width=2))
        y = floor_y
        step = 26
        while y < h:
            out.append(line(0, round(y, 1), w, round(y, 1), stroke="#000000", stroke_opacity=0.12, stroke_width=1.5))
            step *= 1.35
            y += step
    out.append(rect(0, floor_y - 4, w, 10, fill=WOOD["deep"]))
    return out


def vignette(svg, w, h, strength=0.65, cx=0.5, cy=0.45):
    return rect(0, 0, w, h, fill=svg.radial([(0, "#000000", 0), (0.6, "#000000", strength * 0.25), (1, "#000000", strength)],
                                           cx=cx, cy=cy, r=0.75))


def light_pool(svg, cx, cy, rx, ry, color="#ffcf7a", opacity=0.35):
    return glow(svg, cx, cy, rx, color, opacity, ry=ry)


def rain(rng, x0, y0, x1, y1, n, color="#b9c7ea", opacity=0.35, slant=0.25, length=(18, 40)):
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        ln = rng.uniform(*length)
        x2, y2 = x - ln * slant, y + ln
        if x2 < x0 or y2 > y1:
            continue
        out.append(line(round(x, 1), round(y, 1), round(x2, 1), round(y2, 1), stroke=color,
                        stroke_opacity=round(rng.uniform(0.4, 1) * opacity, 2), stroke_width=1.4, stroke_linecap="round"))
    return out


def window(svg, x, y, w, h, rng, outside="rain", curtains=True, frame=WOOD["mid"], moon_at=None):
    """Tall sash window: outside view (rain, snow, snow in the morning light, sea, clear night), frame, panes, sill
    and drapes."""
    sky = ["#8fb0d8", "#c4d6ea", "#e8eef4"] if outside == "snow_morning" else ["#0b1228", "#1c2a52", "#2e3d6b"]
    out = [rect(x, y, w, h, fill=vertical_fill(svg, sky))]
    if moon_at:
        mx, my, mr = moon_at
        out += [glow(svg, mx, my, mr * 2.6, P["moon"], 0.3), circle(mx, my, mr, fill=P["moon"])]
    if outside == "rain":
        out += rain(rng, x + 4, y + 4, x + w - 4, y + h - 4, int(w * h / 900))
    elif outside == "snow":
        for _ in range(int(w * h / 700)):
            out.append(circle(round(rng.uniform(x + 4, x + w - 4), 1), round(rng.uniform(y + 4, y + h - 4), 1),
                              round(rng.uniform(1.2, 3.2), 1), fill="#ffffff", fill_opacity=round(rng.uniform(0.5, 0.95), 2)))
        out.append(path(poly_d([(x, y + h), (x, y + h * 0.8), (x + w * 0.3, y + h * 0.72), (x + w * 0.6, y + h * 0.8),
                                (x + w, y + h * 0.7), (x + w, y + h)]), fill="#dfe7f5"))
    elif outside == "snow_morning":
        for px, ph in ((0.2, 0.35), (0.45, 0.28), (0.8, 0.4)):
            out.append(polygon([(x + w * px, y + h * (0.75 - ph)), (x + w * (px - 0.09), y + h * 0.78), (x + w * (px + 0.09), y + h * 0.78)],
                               fill="#3a5a4a"))
        out.append(path(poly_d([(x, y + h), (x, y + h * 0.78), (x + w * 0.3, y + h * 0.72), (x + w * 0.6, y + h * 0.8),
                                (x + w, y + h * 0.7), (x + w, y + h)]), fill="#f4f7fb"))
    elif outside == "sea":
        out.append(rect(x, y + h * 0.62, w, h * 0.38, fill=vertical_fill(svg, ["#1a2b50", "#0b1328"])))
        for i in range(5):
            yy = y + h * 0.66 + i * h * 0.07
            out.append(path(f"M{x:.1f},{yy:.1f} " + " ".join(
                f"q{w / 12:.1f},{-8:.1f} {w / 6:.1f},0" for _ in range(6)), fill="none", stroke="#9fb3dd",
                stroke_opacity=0.35, stroke_width=2))
    elif outside == "stars":
        for _ in range(int(w * h / 1500)):
            out.append(circle(round(rng.uniform(x + 4, x + w - 4), 1), round(rng.uniform(y + 4, y + h * 0.7), 1),
                              round(rng.uniform(0.8, 1.8), 1), fill="#fff6dc", fill_opacity=round(rng.uniform(0.4, 0.9), 2)))
    out.append(rect(x, y, w, h, fill="#ffffff", fill_opacity=0.04))
    bar = max(6, w * 0.05)
    out.append(rect(x - bar, y - bar, w + 2 * bar, h + 2 * bar, fill="none", stroke=frame, stroke_width=bar * 2))
    out.append(rect(x + w / 2 - bar / 2, y, bar, h, fill=frame))
    out.append(rect(x, y + h * 0.5 - bar / 2, w, bar, fill=frame))
    out.append(rect(x - bar * 2, y + h + bar * 0.5, w + bar * 4, bar * 1.6, 2, fill=WOOD["light"]))
    if curtains:
        for side in (0, 1):
            cx0 = x - bar * 2.5 if side == 0 else x + w + bar * 2.5
            d = -1 if side == 0 else 1
            cw = w * 0.32
            inner = cx0 - d * cw
            pts = f"M{cx0:.1f},{y - bar * 3:.1f} L{inner:.1f},{y - bar * 3:.1f} Q{inner + d * cw * 0.15:.1f},{y + h * 0.45:.1f} " \
                  f"{cx0 - d * cw * 0.35:.1f},{y + h * 0.62:.1f} Q{cx0 - d * cw * 0.55:.1f},{y + h * 0.95:.1f} {cx0 - d * cw * 0.7:.1f},{y + h + bar * 6:.1f} " \
                  f"L{cx0 + d * cw * 0.1:.1f},{y + h + bar * 6:.1f} Z"
            out.append(path(pts, fill=svg.linear([(0, "#9e2a33"), (0.5, P["crimson_dark"]), (1, "#4f1016")], 0, 0, 1, 0)))
            for k in (0.25, 0.5):
                fx = cx0 - d * cw * k
                out.append(line(round(fx, 1), round(y - bar * 2, 1), round(fx - d * 8, 1), round(y + h + bar * 5, 1),
                                stroke="#000000", stroke_opacity=0.2, stroke_width=3))
        out.append(rect(x - bar * 4 - w * 0.32, y - bar * 4, w + bar * 8 + w * 0.64, bar * 1.2, bar * 0.6, fill=P["gold_dark"]))
    return out


def door(svg, x, y, w, h, color=WOOD["mid"], keyhole=True, locked=False):
    out = [rect(x - 10, y - 10, w + 20, h + 10, 4, fill=WOOD["deep"]),
           rect(x, y, w, h, 3, fill=svg.linear([(0, WOOD["light"]), (1, color)], 0, 0, 1, 0))]
    for py, ph in ((0.07, 0.38), (0.52, 0.42)):
        out.append(rect(x + w * 0.14, y + h * py, w * 0.72, h * ph, 3, fill="#000000", fill_opacity=0.18))
        out.append(rect(x + w * 0.14 + 3, y + h * py + 3, w * 0.72 - 6, h * ph - 6, 3, fill="none", stroke="#ffffff",
                        stroke_opacity=0.08, stroke_width=2))
    kx, ky = x + w * 0.84, y + h * 0.52
    out.append(circle(kx, ky, w * 0.05, fill=P["gold"]))
    out.append(circle(kx - w * 0.01, ky - w * 0.015, w * 0.018, fill="#ffffff", fill_opacity=0.5))
    if keyhole:
        out.append(rect(kx - w * 0.035, ky + w * 0.07, w * 0.07, w * 0.14, 2, fill=P["gold_dark"]))
        out.append(circle(kx, ky + w * 0.11, w * 0.012, fill=P["ink"]))
    if locked:
        out.append(rect(kx - w * 0.05, ky + w * 0.2, w * 0.1, w * 0.04, 2, fill=P["gold"]))
    return out


def bookshelf(svg, x, y, w, h, rng, shelves=5, color=WOOD["mid"]):
    out = [rect(x, y, w, h, 3, fill=WOOD["deep"]), rect(x + 10, y + 12, w - 20, h - 22, fill="#1a0f07")]
    tones = ["#7a2a2e", "#2d4a6e", "#5c6b3a", "#8c6b2e", "#4b3358", "#a0523a", "#2f5a55", "#6e5a48", "#3a3f5e"]
    sh = (h - 22) / shelves
    for i in range(shelves):
        base = y + 12 + sh * (i + 1)
        bx = x + 12
        while True:
            bw = rng.uniform(10, 22)
            if bx + bw > x + w - 12:
                break
            bh = rng.uniform(sh * 0.55, sh * 0.85)
            lean = rng.random() < 0.08
            col = rng.choice(tones)
            if lean:
                out.append(polygon([(bx, base), (bx + bw, base), (bx + bw + bh * 0.25, base - bh), (bx + bh * 0.25, base - bh)], fill=col))
                bx += bw + bh * 0.3
            else:
                out.append(rect(round(bx, 1), round(base - bh, 1), round(bw, 1), round(bh, 1), fill=col))
                out.append(rect(round(bx + 2, 1), round(base - bh + 6, 1), round(bw - 4, 1), 3, fill=P["gold"], fill_opacity=0.55))
                bx += bw + rng.uniform(0.5, 2)
            if rng.random() < 0.06:
                bx += rng.uniform(15, 30)
        out.append(rect(x + 6, base - 2, w - 12, 9, fill=color))
    out.append(rect(x, y, w, 14, 3, fill=WOOD["light"]))
    out += [rect(x, y, 12, h, fill=color), rect(x + w - 12, y, 12, h, fill=color)]
    return out


def desk(svg, x, y, w, h, top_depth=26, drawers=True):
    """Front view writing desk: y is the top surface's front edge."""
    out = [polygon([(x + 14, y - top_depth), (x + w - 14, y - top_depth), (x + w, y), (x, y)], fill=WOOD["light"]),
           rect(x, y, w, 14, fill=WOOD["mid"]),
           rect(x + 10, y + 14, w - 20, h - 14, fill=WOOD["dark"])]
    if drawers:
        for i in range(3):
            dy = y + 24 + i * (h - 34) / 3
            for dx in (x + 20, x + w - 20 - w * 0.3):
                out.append(rect(round(dx, 1), round(dy, 1), round(w * 0.3, 1), round((h - 34) / 3 - 8, 1), 3, fill=WOOD["mid"]))
                out.append(circle(round(dx + w * 0.15, 1), round(dy + (h - 34) / 6 - 4, 1), 4, fill=P["gold"]))
        out.append(rect(x + 30 + w * 0.3, y + 24, w - 60 - w * 0.6, h - 34, fill="#000000", fill_opacity=0.35))
    return out


def table(svg, x, y, w, depth, h, cloth=True):
    """Table seen slightly from above: top trapezoid from y - depth to y, legs and a cloth drape."""
    out = []
    for lx in (x + 20, x + w - 34):
        out.append(rect(lx, y, 14, h, fill=WOOD["dark"]))
    top = [(x + w * 0.1, y - depth), (x + w * 0.9, y - depth), (x + w, y), (x, y)]
    if cloth:
        out.append(polygon(top, fill=svg.linear([(0, "#e9e2d2"), (1, "#fbf7ee")])))
        out.append(path(f"M{x:.1f},{y:.1f} L{x + w:.1f},{y:.1f} L{x + w + 6:.1f},{y + h * 0.45:.1f} "
                        + " ".join(f"Q{x + w - (k + 0.5) * w / 8:.1f},{y + h * 0.55:.1f} {x + w - (k + 1) * w / 8:.1f},{y + h * 0.45:.1f}"
                                   for k in range(8)) + f" L{x - 6:.1f},{y + h * 0.45:.1f} Z",
                        fill=svg.linear([(0, "#f3eee2"), (1, "#cfc6b3")])))
    else:
        out.append(polygon(top, fill=WOOD["light"]))
        out.append(rect(x, y, w, 16, fill=WOOD["mid"]))
    return out


def chair(svg, x, base_y, s=1.0, tipped=False, color=WOOD["mid"], seat=P["crimson_dark"]):
    """Side chair, about 110 x 210 px at s = 1, its left back leg at x."""
    k = s
    parts = [rect(x, base_y - 210 * k, 12 * k, 210 * k, fill=color),
             rect(x + 90 * k, base_y - 100 * k, 12 * k, 100 * k, fill=color),
             rect(x + 8 * k, base_y - 100 * k, 12 * k, 100 * k, fill=color),
             rect(x - 4 * k, base_y - 112 * k, 112 * k, 18 * k, 4 * k, fill=seat),
             rect(x, base_y - 205 * k, 12 * k, 95 * k, fill=color),
             rect(x + 4 * k, base_y - 200 * k, 24 * k, 80 * k, 8 * k, fill=seat)]
    if tipped:
        return [g(parts, transform=f"rotate(-78 {x + 50 * k:.1f} {base_y:.1f})")]
    return parts


def armchair(svg, x, base_y, w=220, h=220, color="#6a2027"):
    out = [rect(x + 10, base_y - 24, 16, 24, fill=WOOD["dark"]), rect(x + w - 26, base_y - 24, 16, 24, fill=WOOD["dark"]),
           rect(x + 20, base_y - h, w - 40, h * 0.6, 40, fill=svg.linear([(0, "#8a2d35"), (1, color)])),
           rect(x, base_y - h * 0.55, w, h * 0.45, 24, fill=color),
           rect(x + 30, base_y - h * 0.5, w - 60, h * 0.18, 14, fill="#7d2a31"),
           rect(x - 6, base_y - h * 0.62, 46, h * 0.55, 22, fill="#7a252c"),
           rect(x + w - 40, base_y - h * 0.62, 46, h * 0.55, 22, fill="#7a252c")]
    for i in range(3):
        out.append(circle(x + w * (0.3 + i * 0.2), base_y - h * 0.8, 3, fill=P["gold"], fill_opacity=0.7))
    return out


def picture_frame(svg, x, y, w, h, kind="landscape", depth=0, rng=None, frame=P["gold"]):
    """Gilt frame; depth > 0 shows the frame's side, so a thick frame reads as thick."""
    out = []
    if depth:
        out.append(polygon([(x + w, y), (x + w + depth, y + depth * 0.8), (x + w + depth, y + h + depth * 0.8), (x + w, y + h)],
                           fill=P["gold_dark"]))
        out.append(polygon([(x, y + h), (x + w, y + h), (x + w + depth, y + h + depth * 0.8), (x + depth, y + h + depth * 0.8)],
                           fill="#6e5016"))
    out.append(rect(x + 6, y + 8, w, h, fill="#000000", fill_opacity=0.35))
    out.append(rect(x, y, w, h, 2, fill=svg.linear([(0, P["gold_light"]), (0.5, frame), (1, P["gold_dark"])], 0, 0, 1, 1)))
    b = max(8, min(w, h) * 0.09)
    ix, iy, iw, ih = x + b, y + b, w - 2 * b, h - 2 * b
    out.append(rect(ix - 2, iy - 2, iw + 4, ih + 4, fill="#5b4214"))
    out += canvas(svg, ix, iy, iw, ih, kind)
    return out


def canvas(svg, x, y, w, h, kind):
    if kind == "empty":
        return [rect(x, y, w, h, fill="#2a2118"), line(x, y, x + w, y + h, stroke="#000000", stroke_opacity=0.3, stroke_width=2)]
    if kind == "portrait":
        return [rect(x, y, w, h, fill=vertical_fill(svg, ["#3f3526", "#1f1a12"])),
                ellipse(x + w / 2, y + h * 0.42, w * 0.2, h * 0.2, fill="#d9b48c"),
                path(f"M{x + w * 0.12:.1f},{y + h:.1f} Q{x + w / 2:.1f},{y + h * 0.5:.1f} {x + w * 0.88:.1f},{y + h:.1f} Z", fill="#2b2b3a"),
                ellipse(x + w / 2, y + h * 0.3, w * 0.22, h * 0.1, fill="#3a2a1a")]
    if kind == "sea":
        return [rect(x, y, w, h, fill=vertical_fill(svg, ["#f0c987", "#c97a5a"])),
                rect(x, y + h * 0.6, w, h * 0.4, fill="#2f4f73"),
                path(f"M{x + w * 0.35:.1f},{y + h * 0.6:.1f} l{w * 0.1:.1f},{-h * 0.35:.1f} l{w * 0.12:.1f},{h * 0.35:.1f} Z", fill="#f7efe0")]
    if kind == "flowers":
        out = [rect(x, y, w, h, fill="#3a4a3a")]
        out.append(rect(x + w * 0.38, y + h * 0.55, w * 0.24, h * 0.35, 4, fill="#a07a4a"))
        for i, col in enumerate(("#d24a52", "#e8c35a", "#f1ece0", "#d24a52", "#9a5ac8")):
            a = math.radians(200 + i * 35)
            out.append(circle(x + w / 2 + math.cos(a) * w * 0.18, y + h * 0.42 + math.sin(a) * h * 0.12, min(w, h) * 0.09, fill=col))
        return out
    # Landscape: hills under a sunset.
    return [rect(x, y, w, h, fill=vertical_fill(svg, ["#7aa3c9", "#e8c98c"])),
            path(f"M{x:.1f},{y + h * 0.7:.1f} Q{x + w * 0.3:.1f},{y + h * 0.42:.1f} {x + w * 0.55:.1f},{y + h * 0.62:.1f}"
                 f" T{x + w:.1f},{y + h * 0.55:.1f} L{x + w:.1f},{y + h:.1f} L{x:.1f},{y + h:.1f} Z", fill="#4f7047"),
            path(f"M{x:.1f},{y + h * 0.85:.1f} Q{x + w * 0.5:.1f},{y + h * 0.7:.1f} {x + w:.1f},{y + h * 0.82:.1f} L{x + w:.1f},{y + h:.1f} L{x:.1f},{y + h:.1f} Z",
                 fill="#35502f"),
            circle(x + w * 0.72, y + h * 0.3, min(w, h) * 0.08, fill="#fff1c2")]


def rug(svg, cx, cy, w, h, color="#6b1f2a", border=P["gold"]):
    pts = [(cx - w * 0.38, cy - h / 2), (cx + w * 0.38, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    inner = [(cx - w * 0.31, cy - h * 0.36), (cx + w * 0.31, cy - h * 0.36), (cx + w * 0.41, cy + h * 0.38), (cx - w * 0.41, cy + h * 0.38)]
    return [polygon(pts, fill=color), polygon(inner, fill="none", stroke=border, stroke_width=3, stroke_opacity=0.7),
            diamond(cx, cy, w * 0.16, h * 0.22, fill=border, fill_opacity=0.25)]


# --- small objects -------------------------------------------------------------------------------------------------

def candle(svg, cx, base_y, s=1.0, lit=True, wax="#efe6cf"):
    h, w = 70 * s, 16 * s
    out = []
    if lit:
        out.append(glow(svg, cx, base_y - h - 14 * s, 90 * s, "#ffcf6a", 0.45))
    out.append(rect(cx - w / 2, base_y - h, w, h, 3 * s, fill=svg.linear([(0, "#fff8e6"), (1, wax)], 0, 0, 1, 0)))
    out.append(path(f"M{cx - w / 2:.1f},{base_y - h + 3 * s:.1f} q{w * 0.2:.1f},{10 * s:.1f} {w * 0.35:.1f},0 "
                    f"q{w * 0.1:.1f},{14 * s:.1f} {w * 0.3:.1f},{2 * s:.1f}", fill="none", stroke="#fffaf0", stroke_width=2 * s))
    out.append(line(cx, base_y - h, cx, base_y - h - 6 * s, stroke="#2a2118", stroke_width=1.5 * s))
    if lit:
        out.append(path(f"M{cx:.1f},{base_y - h - 28 * s:.1f} Q{cx + 8 * s:.1f},{base_y - h - 10 * s:.1f} {cx:.1f},{base_y - h - 3 * s:.1f}"
                        f" Q{cx - 8 * s:.1f},{base_y - h - 10 * s:.1f} {cx:.1f},{base_y - h - 28 * s:.1f} Z", fill="#ffd76a"))
        out.append(ellipse(cx, base_y - h - 9 * s, 2.5 * s, 5 * s, fill="#fff8e0"))
    return out


def candelabra(svg, cx, base_y, s=1.0, lit=True):
    k = s
    out = [ellipse(cx, base_y - 4 * k, 34 * k, 8 * k, fill=P["gold_dark"]),
           rect(cx - 5 * k, base_y - 110 * k, 10 * k, 106 * k, fill=svg.linear([(0, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 0)),
           path(f"M{cx - 60 * k:.1f},{base_y - 130 * k:.1f} Q{cx - 60 * k:.1f},{base_y - 90 * k:.1f} {cx:.1f},{base_y - 90 * k:.1f}"
                f" Q{cx + 60 * k:.1f},{base_y - 90 * k:.1f} {cx + 60 * k:.1f},{base_y - 130 * k:.1f}",
                fill="none", stroke=P["gold"], stroke_width=7 * k)]
    for dx, top in ((-60, 130), (0, 150), (60, 130)):
        out.append(ellipse(cx + dx * k, base_y - top * k, 12 * k, 4 * k, fill=P["gold"]))
        out += candle(svg, cx + dx * k, base_y - top * k, 0.75 * k, lit)
    return out


def wine_glass(svg, cx, cy, s=1.0, angle=0, wine=0.45, broken=False):
    """Glass of about 60 x 130 px at s = 1, centred on (cx, cy), rotated by angle degrees."""
    k = s
    bowl = (f"M{-28 * k:.1f},{-62 * k:.1f} L{28 * k:.1f},{-62 * k:.1f} Q{30 * k:.1f},{-8 * k:.1f} {3 * k:.1f},{-2 * k:.1f} "
            f"L{-3 * k:.1f},{-2 * k:.1f} Q{-30 * k:.1f},{-8 * k:.1f} {-28 * k:.1f},{-62 * k:.1f} Z")
    parts = [path(bowl, fill="#d9e6f5", fill_opacity=0.35, stroke="#eef4ff", stroke_width=2.2 * k, stroke_opacity=0.85)]
    if wine > 0:
        top = -62 * k + (1 - wine) * 56 * k
        parts.append(path(f"M{-27 * k:.1f},{top:.1f} L{27 * k:.1f},{top:.1f} Q{28 * k:.1f},{-10 * k:.1f} {2 * k:.1f},{-4 * k:.1f} "
                          f"L{-2 * k:.1f},{-4 * k:.1f} Q{-28 * k:.1f},{-10 * k:.1f} {-27 * k:.1f},{top:.1f} Z", fill="#8e1a2a", fill_opacity=0.9))
    parts += [rect(-2.5 * k, -3 * k, 5 * k, 52 * k, fill="#e8f0fb", fill_opacity=0.7),
              ellipse(0, 50 * k, 22 * k, 6 * k, fill="#e8f0fb", fill_opacity=0.6, stroke="#ffffff", stroke_opacity=0.7, stroke_width=1.5 * k),
              path(f"M{-18 * k:.1f},{-54 * k:.1f} Q{-20 * k:.1f},{-30 * k:.1f} {-10 * k:.1f},{-14 * k:.1f}", fill="none",
                   stroke="#ffffff", stroke_opacity=0.8, stroke_width=3 * k, stroke_linecap="round")]
    if broken:
        parts.append(polyline([(-28 * k, -62 * k), (-16 * k, -52 * k), (-8 * k, -64 * k), (4 * k, -50 * k), (14 * k, -63 * k), (28 * k, -62 * k)],
                              fill="none", stroke="#ffffff", stroke_width=1.5 * k, stroke_opacity=0.9))
    return [g(parts, transform=f"translate({cx:.1f} {cy:.1f}) rotate({angle})")]


def spill(svg, cx, cy, rx, ry, rng, color="#7d1424"):
    pts = []
    for i in range(14):
        a = i / 14 * 2 * math.pi
        r = rng.uniform(0.75, 1.1)
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r))
    d = "M" + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts[:1])
    for i in range(1, len(pts) + 1):
        p0, p1 = pts[i - 1], pts[i % len(pts)]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        d += f" Q{p0[0]:.1f},{p0[1]:.1f} {mx:.1f},{my:.1f}"
    return [path(d + " Z", fill=color, fill_opacity=0.9),
            ellipse(cx - rx * 0.3, cy - ry * 0.3, rx * 0.3, ry * 0.15, fill="#ffffff", fill_opacity=0.18)]


def shards(rng, cx, cy, spread, n=7, size=(8, 18)):
    out = []
    for _ in range(n):
        x, y = cx + rng.uniform(-spread, spread), cy + rng.uniform(-spread * 0.4, spread * 0.4)
        sz = rng.uniform(*size)
        a0 = rng.uniform(0, 2 * math.pi)
        pts = []
        for j in range(rng.choice((3, 4))):
            a = a0 + j * 2 * math.pi / 4 + rng.uniform(-0.4, 0.4)
            r = sz * rng.uniform(0.4, 1.0)
            pts.append((round(x + math.cos(a) * r, 1), round(y + math.sin(a) * r * 0.55, 1)))
        out.append(polygon(pts, fill="#dfeaff", fill_opacity=0.55, stroke="#ffffff", stroke_width=1.2, stroke_opacity=0.9))
    return out


def footprint(cx, cy, s, angle, color, opacity=0.85, left=True, depth=0.0):
    """Shoe print about 34 x 84 px at s = 1; depth > 0 adds a dark rim that reads as a deep print in snow."""
    k = s
    mirror = 1 if left else -1
    parts = []
    if depth:
        parts.append(ellipse(0, -14 * k, 19 * k, 30 * k, fill="#5d6e91", fill_opacity=0.35 + depth * 0.45))
        parts.append(ellipse(0, 28 * k, 15 * k, 16 * k, fill="#5d6e91", fill_opacity=0.35 + depth * 0.45))
    parts.append(path(f"M{-14 * k * mirror:.1f},{-10 * k:.1f} Q{-16 * k * mirror:.1f},{-42 * k:.1f} {0:.1f},{-42 * k:.1f} "
                      f"Q{16 * k * mirror:.1f},{-42 * k:.1f} {14 * k * mirror:.1f},{-8 * k:.1f} Q{10 * k * mirror:.1f},{6 * k:.1f} {0:.1f},{6 * k:.1f} "
                      f"Q{-12 * k * mirror:.1f},{6 * k:.1f} {-14 * k * mirror:.1f},{-10 * k:.1f} Z", fill=color, fill_opacity=opacity))
    parts.append(ellipse(0, 28 * k, 11 * k, 13 * k, fill=color, fill_opacity=opacity))
    return [g(parts, transform=f"translate({cx:.1f} {cy:.1f}) rotate({angle:.1f})")]


def clock_face(svg, cx, cy, r, hour, minute, face="#f4ead5", ink="#2a2118"):
    out = [circle(cx, cy, r, fill=face, stroke=ink, stroke_width=max(2, r * 0.08))]
    for i in range(12):
        a = math.radians(i * 30 - 90)
        r0 = r * (0.72 if i % 3 == 0 else 0.8)
        out.append(line(round(cx + math.cos(a) * r0, 1), round(cy + math.sin(a) * r0, 1), round(cx + math.cos(a) * r * 0.9, 1),
                        round(cy + math.sin(a) * r * 0.9, 1), stroke=ink, stroke_width=max(1.5, r * (0.07 if i % 3 == 0 else 0.035))))
    ha = math.radians((hour % 12 + minute / 60) * 30 - 90)
    ma = math.radians(minute * 6 - 90)
    out.append(line(cx, cy, round(cx + math.cos(ha) * r * 0.5, 1), round(cy + math.sin(ha) * r * 0.5, 1), stroke=ink,
                    stroke_width=max(2.5, r * 0.1), stroke_linecap="round"))
    out.append(line(cx, cy, round(cx + math.cos(ma) * r * 0.75, 1), round(cy + math.sin(ma) * r * 0.75, 1), stroke=ink,
                    stroke_width=max(2, r * 0.06), stroke_linecap="round"))
    out.append(circle(cx, cy, max(2, r * 0.07), fill=ink))
    return out


def cup(svg, cx, cy, s=1.0, coffee=True):
    k = s
    out = [ellipse(cx, cy + 14 * k, 34 * k, 9 * k, fill="#e9e4da", stroke="#b8b0a0", stroke_width=1.5 * k),
           path(f"M{cx - 22 * k:.1f},{cy - 14 * k:.1f} L{cx + 22 * k:.1f},{cy - 14 * k:.1f} Q{cx + 20 * k:.1f},{cy + 12 * k:.1f} {cx:.1f},{cy + 12 * k:.1f}"
                f" Q{cx - 20 * k:.1f},{cy + 12 * k:.1f} {cx - 22 * k:.1f},{cy - 14 * k:.1f} Z", fill="#fbf8f2", stroke="#b8b0a0", stroke_width=1.5 * k),
           path(f"M{cx + 21 * k:.1f},{cy - 8 * k:.1f} q{12 * k:.1f},{2 * k:.1f} {3 * k:.1f},{14 * k:.1f}", fill="none", stroke="#d8d2c6",
                stroke_width=4 * k)]
    out.append(ellipse(cx, cy - 14 * k, 22 * k, 6 * k, fill="#3b2314" if coffee else "#fbf8f2", stroke="#b8b0a0", stroke_width=1.2 * k))
    return out


def coffee_pot(svg, cx, base_y, s=1.0):
    k = s
    return [path(f"M{cx - 30 * k:.1f},{base_y:.1f} Q{cx - 40 * k:.1f},{base_y - 60 * k:.1f} {cx - 20 * k:.1f},{base_y - 90 * k:.1f}"
                 f" L{cx + 20 * k:.1f},{base_y - 90 * k:.1f} Q{cx + 40 * k:.1f},{base_y - 60 * k:.1f} {cx + 30 * k:.1f},{base_y:.1f} Z",
                 fill=svg.linear([(0, "#e8e8ee"), (0.4, "#a9adb8"), (1, "#6e7280")], 0, 0, 1, 0)),
            path(f"M{cx - 34 * k:.1f},{base_y - 60 * k:.1f} Q{cx - 62 * k:.1f},{base_y - 80 * k:.1f} {cx - 64 * k:.1f},{base_y - 100 * k:.1f}",
                 fill="none", stroke="#9da1ad", stroke_width=7 * k, stroke_linecap="round"),
            path(f"M{cx + 30 * k:.1f},{base_y - 75 * k:.1f} q{26 * k:.1f},{10 * k:.1f} {8 * k:.1f},{55 * k:.1f}", fill="none", stroke="#80848f",
                 stroke_width=7 * k),
            ellipse(cx, base_y - 92 * k, 22 * k, 6 * k, fill="#c9ccd4"), circle(cx, base_y - 100 * k, 6 * k, fill="#80848f")]


def sugar_bowl(svg, cx, base_y, s=1.0, open_=True):
    k = s
    out = [ellipse(cx, base_y, 40 * k, 9 * k, fill="#c9c0ae"),
           path(f"M{cx - 44 * k:.1f},{base_y - 54 * k:.1f} Q{cx - 46 * k:.1f},{base_y - 6 * k:.1f} {cx:.1f},{base_y - 4 * k:.1f}"
                f" Q{cx + 46 * k:.1f},{base_y - 6 * k:.1f} {cx + 44 * k:.1f},{base_y - 54 * k:.1f} Z",
                fill=svg.linear([(0, "#ffffff"), (1, "#d9d2c2")], 0, 0, 1, 0), stroke="#9c8f72", stroke_width=2 * k),
           path(f"M{cx - 36 * k:.1f},{base_y - 32 * k:.1f} Q{cx:.1f},{base_y - 22 * k:.1f} {cx + 36 * k:.1f},{base_y - 32 * k:.1f}", fill="none",
                stroke="#2d4a8a", stroke_width=3 * k),
           diamond(cx, base_y - 30 * k, 6 * k, 6 * k, fill="#2d4a8a")]
    for side in (-1, 1):
        out.append(path(f"M{cx + side * 43 * k:.1f},{base_y - 46 * k:.1f} q{side * 14 * k:.1f},{4 * k:.1f} {side * 2 * k:.1f},{22 * k:.1f}",
                        fill="none", stroke="#d9d2c2", stroke_width=5 * k))
    out.append(ellipse(cx, base_y - 54 * k, 44 * k, 11 * k, fill="#f8f5ee", stroke="#9c8f72", stroke_width=2 * k))
    if open_:
        out.append(ellipse(cx, base_y - 54 * k, 36 * k, 8 * k, fill="#ffffff"))
        for i in range(6):
            out.append(rect(cx - 20 * k + i * 7 * k, base_y - 58 * k - (i % 2) * 3 * k, 6 * k, 6 * k, 1, fill="#f2f2f2", stroke="#d0d0d0",
                            stroke_width=0.8))
        out.append(path(f"M{cx + 10 * k:.1f},{base_y - 56 * k:.1f} L{cx + 52 * k:.1f},{base_y - 90 * k:.1f}", stroke="#c0c4cc",
                        stroke_width=4 * k, stroke_linecap="round"))
    return out


def camera(svg, cx, cy, s=1.0):
    """Film camera about 140 x 90 px at s = 1."""
    k = s
    return [rect(cx - 70 * k, cy - 30 * k, 140 * k, 70 * k, 10 * k, fill="#20222a"),
            rect(cx - 70 * k, cy - 14 * k, 140 * k, 38 * k, fill="#3a3d48"),
            rect(cx - 40 * k, cy - 44 * k, 50 * k, 18 * k, 4 * k, fill="#20222a"),
            rect(cx + 36 * k, cy - 40 * k, 20 * k, 10 * k, 3 * k, fill="#b9bdc8"),
            circle(cx, cy + 4 * k, 30 * k, fill="#9ea3ae"), circle(cx, cy + 4 * k, 24 * k, fill="#15161b"),
            circle(cx, cy + 4 * k, 14 * k, fill=svg.radial([(0, "#6f8fd0"), (1, "#1a2240")])),
            circle(cx - 5 * k, cy - 1 * k, 4 * k, fill="#ffffff", fill_opacity=0.7),
            rect(cx - 62 * k, cy - 24 * k, 16 * k, 8 * k, 2 * k, fill="#c8383f")]


def boot(svg, x, base_y, s, color, wet=False, facing=1):
    """Ankle boot about 60 x 90 px at s = 1; x is the heel end."""
    k = s
    d = (f"M{x:.1f},{base_y:.1f} L{x:.1f},{base_y - 88 * k:.1f} L{x + facing * 30 * k:.1f},{base_y - 88 * k:.1f}"
         f" L{x + facing * 32 * k:.1f},{base_y - 34 * k:.1f} Q{x + facing * 62 * k:.1f},{base_y - 28 * k:.1f} {x + facing * 66 * k:.1f},{base_y - 8 * k:.1f}"
         f" L{x + facing * 66 * k:.1f},{base_y:.1f} Z")
    out = [path(d, fill=color), rect(min(x, x + facing * 66 * k), base_y - 8 * k, 66 * k, 8 * k, 2, fill="#1a120c"),
           rect(min(x, x + facing * 30 * k), base_y - 88 * k, 30 * k, 10 * k, fill="#000000", fill_opacity=0.25),
           path(f"M{x + facing * 8 * k:.1f},{base_y - 78 * k:.1f} l{facing * 16 * k:.1f},{8 * k:.1f} m{-facing * 16 * k:.1f},{10 * k:.1f}"
                f" l{facing * 16 * k:.1f},{8 * k:.1f}", fill="none", stroke="#d8c8a8", stroke_width=2 * k)]
    if wet:
        out.append(path(d, fill="#0a1530", fill_opacity=0.45))
        out.append(path(f"M{x + facing * 6 * k:.1f},{base_y - 70 * k:.1f} l0,{40 * k:.1f}", stroke="#cfe3ff", stroke_width=3 * k,
                        stroke_opacity=0.8, stroke_linecap="round"))
        for dx, dy in ((14, -60), (24, -40), (44, -22), (8, -30)):
            out.append(ellipse(x + facing * dx * k, base_y + dy * k, 2.5 * k, 4 * k, fill="#dcebff", fill_opacity=0.9))
    else:
        out.append(path(f"M{x + facing * 4 * k:.1f},{base_y - 80 * k:.1f} l0,{50 * k:.1f}", stroke="#ffffff", stroke_width=2.5 * k,
                        stroke_opacity=0.15))
    return out


def boots_pair(svg, cx, base_y, s, color, wet=False, rng=None):
    out = []
    if wet:
        out += spill(svg, cx, base_y + 4 * s, 70 * s, 12 * s, rng, color="#7fa3d9")
    out += boot(svg, cx - 40 * s, base_y, s, color, wet, 1)
    out += boot(svg, cx - 14 * s, base_y + 6 * s, s, color, wet, 1)
    return out


def stove(svg, x, y, w, h):
    """Cast-iron wood stove with a glowing window; y is the top."""
    out = [glow(svg, x + w / 2, y + h * 0.6, w * 1.3, "#ff9a3c", 0.3),
           rect(x + w * 0.42, y - 260, w * 0.16, 260, fill="#25262c"),
           rect(x, y, w, h * 0.85, 12, fill=svg.linear([(0, "#3b3d46"), (1, "#1c1d22")], 0, 0, 1, 0)),
           rect(x - 8, y - 8, w + 16, 20, 6, fill="#2c2e35"),
           rect(x + w * 0.2, y + h * 0.25, w * 0.6, h * 0.4, 8, fill=svg.radial([(0, "#ffe28a"), (0.5, "#ff8c2a"), (1, "#8a2a10")])),
           rect(x + w * 0.2, y + h * 0.25, w * 0.6, h * 0.4, 8, fill="none", stroke="#111216", stroke_width=6)]
    for i in range(3):
        out.append(line(x + w * (0.35 + i * 0.15), y + h * 0.25, x + w * (0.35 + i * 0.15), y + h * 0.65, stroke="#111216", stroke_width=4))
    out += [rect(x + 10, y + h * 0.85, 16, h * 0.15, fill="#1c1d22"), rect(x + w - 26, y + h * 0.85, 16, h * 0.15, fill="#1c1d22")]
    return out


def envelope(svg, cx, cy, w, h, angle=-4):
    parts = [rect(-w / 2 + 8, -h / 2 + 10, w, h, 6, fill="#000000", fill_opacity=0.35),
             rect(-w / 2, -h / 2, w, h, 6, fill=svg.linear([(0, "#fbf6ea"), (1, "#e6dcc5")], 0, 0, 1, 1)),
             polyline([(-w / 2 + 4, -h / 2 + 4), (0, h * 0.12), (w / 2 - 4, -h / 2 + 4)], fill="none", stroke="#c9b48a", stroke_width=3),
             line(-w / 2 + 4, h / 2 - 4, -w * 0.12, 0, stroke="#d9c9a5", stroke_width=2),
             line(w / 2 - 4, h / 2 - 4, w * 0.12, 0, stroke="#d9c9a5", stroke_width=2),
             rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 4, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.7)]
    return [g(parts, transform=f"translate({cx:.1f} {cy:.1f}) rotate({angle})")]


def wax_seal(svg, cx, cy, r, crest="rose"):
    out = [circle(cx + 3, cy + 5, r * 1.05, fill="#000000", fill_opacity=0.35)]
    blob = []
    for i in range(16):
        a = i / 16 * 2 * math.pi
        rr = r * (1.08 if i % 2 else 0.98)
        blob.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    out.append(polygon(blob, fill="#1a0a0e"))
    out.append(circle(cx, cy, r * 0.86, fill=svg.radial([(0, "#4a1520"), (0.8, "#24090f"), (1, "#140508")], cx=0.4, cy=0.35)))
    out.append(circle(cx, cy, r * 0.74, fill="none", stroke="#6b2a35", stroke_width=max(2, r * 0.06)))
    if crest == "rose":
        out += black_rose(cx, cy - r * 0.05, r * 0.5, "#b04a5a")
    out.append(ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.1, fill="#ffffff", fill_opacity=0.25))
    return out


def black_rose(cx, cy, r, color):
    """Rose crest: petals as overlapping arcs, a stem and two leaves."""
    out = [line(cx, cy + r * 0.4, cx, cy + r * 1.3, stroke=color, stroke_width=max(2, r * 0.12), stroke_linecap="round"),
           ellipse(cx - r * 0.35, cy + r * 0.95, r * 0.32, r * 0.14, fill=color, transform=f"rotate(-30 {cx - r * 0.35:.1f} {cy + r * 0.95:.1f})"),
           ellipse(cx + r * 0.35, cy + r * 0.8, r * 0.32, r * 0.14, fill=color, transform=f"rotate(30 {cx + r * 0.35:.1f} {cy + r * 0.8:.1f})")]
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(circle(cx + math.cos(a) * r * 0.35, cy + math.sin(a) * r * 0.35, r * 0.38, fill=color, fill_opacity=0.85))
    out.append(path(arc_d(cx, cy, r * 0.25, 180, 470), fill="none", stroke="#140508", stroke_width=max(1.5, r * 0.08)))
    return out


def cufflink(svg, cx, cy, s=1.0):
    """A gold cufflink with an engraved initial, about 50 px across."""
    k = s
    out = [ellipse(cx + 16 * k, cy + 12 * k, 10 * k, 5 * k, fill=P["gold_dark"]),
           rect(cx + 4 * k, cy + 4 * k, 16 * k, 6 * k, fill=P["gold_dark"]),
           circle(cx, cy, 22 * k, fill=svg.radial([(0, P["gold_light"]), (0.7, P["gold"]), (1, P["gold_dark"])], cx=0.35, cy=0.35)),
           circle(cx, cy, 16 * k, fill="none", stroke="#8a6418", stroke_width=2 * k)]
    # An engraved K drawn with strokes.
    out += [line(cx - 6 * k, cy - 10 * k, cx - 6 * k, cy + 10 * k, stroke="#6e4e12", stroke_width=3 * k, stroke_linecap="round"),
            polyline([(cx + 7 * k, cy - 10 * k), (cx - 5 * k, cy), (cx + 7 * k, cy + 10 * k)], fill="none", stroke="#6e4e12", stroke_width=3 * k,
                     stroke_linecap="round")]
    return out


def rope_coil(svg, cx, cy, w, h, color="#c8a46a"):
    out = []
    for i in range(5):
        out.append(ellipse(cx + (i - 2) * w * 0.05, cy + (i - 2) * h * 0.08, w * 0.42 - i * 2, h * 0.3, fill="none", stroke="#6e5632",
                           stroke_width=h * 0.12))
        out.append(ellipse(cx + (i - 2) * w * 0.05, cy + (i - 2) * h * 0.08, w * 0.42 - i * 2, h * 0.3, fill="none", stroke=color,
                           stroke_width=h * 0.08, stroke_dasharray=f"{h * 0.12:.1f} {h * 0.05:.1f}"))
    # The cut end hangs out, frayed.
    ex, ey = cx + w * 0.45, cy + h * 0.45
    out.append(path(f"M{cx + w * 0.3:.1f},{cy + h * 0.2:.1f} Q{cx + w * 0.5:.1f},{cy + h * 0.25:.1f} {ex:.1f},{ey:.1f}", fill="none",
                    stroke=color, stroke_width=h * 0.09, stroke_linecap="round"))
    for dx in (-6, 0, 6):
        out.append(line(ex, ey, ex + dx, ey + 14, stroke="#e0c48c", stroke_width=2))
    return out


def porthole(svg, cx, cy, r, rng, storm=True):
    out = [circle(cx, cy, r + r * 0.22, fill=svg.linear([(0, "#d8b46a"), (1, "#7d5a20")], 0, 0, 1, 1)),
           circle(cx, cy, r, fill=vertical_fill(svg, ["#0c1430", "#22345e"]))]
    if storm:
        for i in range(3):
            yy = cy + r * (0.2 + i * 0.22)
            half = math.sqrt(max(0.0, r * r - (yy - cy) ** 2)) * 0.95
            out.append(path(f"M{cx - half:.1f},{yy:.1f} Q{cx - half / 2:.1f},{yy - 10:.1f} {cx:.1f},{yy:.1f} T{cx + half:.1f},{yy:.1f}",
                            fill="none", stroke="#a9bde6", stroke_opacity=0.45, stroke_width=2.5))
        for _ in range(int(r / 3)):
            a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0, r * 0.8)
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
            out.append(line(round(x, 1), round(y, 1), round(x - 8, 1), round(y + 5, 1), stroke="#c9d6f2", stroke_opacity=0.5, stroke_width=1.3))
    out.append(ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.18, fill="#ffffff", fill_opacity=0.18))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        out.append(circle(round(cx + math.cos(a) * r * 1.11, 1), round(cy + math.sin(a) * r * 1.11, 1), r * 0.05, fill="#5c4218"))
    return out


# --- people ----------------------------------------------------------------------------------------------------

def person(svg, cx, base_y, height, coat="#2b2f3e", trousers="#1c1f29", skin="#e8c4a0", hair="#2a1c12", shoes="#15110d",
           dress=False, tails=False, apron=False, hat=None, face=True, collar="#f4f1ea", expr="calm", **face_kw):
    """Standing figure seen from the front; about height/4 wide. Returns (elements, anchors) so callers can add details
    at the hem, the collar or the head."""
    k = height / 400.0
    top = base_y - height
    head_r = 34 * k
    hx, hy = cx, top + head_r + 4 * k
    sh_y = hy + head_r + 10 * k
    waist = base_y - 190 * k
    out = [ellipse(cx, base_y, 70 * k, 10 * k, fill="#000000", fill_opacity=0.3)]
    if dress:
        out.append(path(f"M{cx - 42 * k:.1f},{sh_y + 4 * k:.1f} L{cx + 42 * k:.1f},{sh_y + 4 * k:.1f} L{cx + 34 * k:.1f},{waist:.1f}"
                        f" Q{cx + 90 * k:.1f},{base_y - 40 * k:.1f} {cx + 84 * k:.1f},{base_y - 24 * k:.1f} L{cx - 84 * k:.1f},{base_y - 24 * k:.1f}"
                        f" Q{cx - 90 * k:.1f},{base_y - 40 * k:.1f} {cx - 34 * k:.1f},{waist:.1f} Z", fill=coat))
        out.append(rect(cx - 34 * k, waist - 10 * k, 68 * k, 12 * k, 4 * k, fill="#000000", fill_opacity=0.25))
        for side in (-1, 1):
            out.append(rect(cx + side * 30 * k - 8 * k, base_y - 26 * k, 16 * k, 22 * k, fill=skin))
            out.append(ellipse(cx + side * 30 * k, base_y - 4 * k, 16 * k, 7 * k, fill=shoes))
    else:
        for side in (-1, 1):
            lx = cx + side * 20 * k
            out.append(rect(lx - 17 * k, waist - 10 * k, 34 * k, base_y - waist - 4 * k, fill=trousers))
            out.append(path(f"M{lx - 18 * k:.1f},{base_y - 2 * k:.1f} L{lx - 18 * k:.1f},{base_y - 20 * k:.1f} L{lx + 12 * k:.1f},{base_y - 20 * k:.1f}"
                            f" Q{lx + side * 34 * k + 6 * k:.1f},{base_y - 16 * k:.1f} {lx + side * 30 * k + 4 * k:.1f},{base_y - 2 * k:.1f} Z",
                            fill=shoes))
        body = (f"M{cx - 48 * k:.1f},{sh_y + 6 * k:.1f} Q{cx:.1f},{sh_y - 8 * k:.1f} {cx + 48 * k:.1f},{sh_y + 6 * k:.1f}"
                f" L{cx + 44 * k:.1f},{waist + (40 if tails else 10) * k:.1f} L{cx - 44 * k:.1f},{waist + (40 if tails else 10) * k:.1f} Z")
        out.append(path(body, fill=coat))
        if tails:
            for side in (-1, 1):
                out.append(polygon([(cx + side * 44 * k, waist), (cx + side * 40 * k, waist + 110 * k), (cx + side * 18 * k, waist + 40 * k)],
                                   fill=coat))
        out.append(polygon([(cx - 16 * k, sh_y), (cx + 16 * k, sh_y), (cx, sh_y + 70 * k)], fill=collar))
        out.append(polygon([(cx - 5 * k, sh_y + 4 * k), (cx + 5 * k, sh_y + 4 * k), (cx + 3 * k, sh_y + 50 * k), (cx - 3 * k, sh_y + 50 * k)],
                           fill=P["ink"]))
        for by in (sh_y + 80 * k, sh_y + 110 * k):
            out.append(circle(cx, by, 3.5 * k, fill=P["gold"]))
        if apron:
            out.append(rect(cx - 36 * k, waist - 30 * k, 72 * k, 150 * k, 6 * k, fill="#f4f1ea"))
    for side in (-1, 1):
        ax = cx + side * 50 * k
        out.append(path(f"M{ax:.1f},{sh_y + 10 * k:.1f} Q{ax + side * 12 * k:.1f},{sh_y + 80 * k:.1f} {ax + side * 4 * k:.1f},{waist + 20 * k:.1f}",
                        fill="none", stroke=coat, stroke_width=24 * k, stroke_linecap="round"))
        out.append(circle(ax + side * 4 * k, waist + 30 * k, 11 * k, fill=skin))
    out.append(rect(cx - 10 * k, hy + head_r - 6 * k, 20 * k, 18 * k, fill=skin))
    out.append(circle(hx, hy, head_r, fill=skin))
    out.append(path(f"M{hx - head_r:.1f},{hy + 2 * k:.1f} Q{hx - head_r:.1f},{hy - head_r * 1.3:.1f} {hx:.1f},{hy - head_r * 1.05:.1f}"
                    f" Q{hx + head_r:.1f},{hy - head_r * 1.3:.1f} {hx + head_r:.1f},{hy + 2 * k:.1f} Q{hx + head_r * 0.6:.1f},{hy - head_r * 0.5:.1f}"
                    f" {hx:.1f},{hy - head_r * 0.55:.1f} Q{hx - head_r * 0.6:.1f},{hy - head_r * 0.5:.1f} {hx - head_r:.1f},{hy + 2 * k:.1f} Z", fill=hair))
    if face:
        from kit import face as draw_face  # kit builds on this module
        out += draw_face(hx, hy, head_r, expr, skin, **face_kw)
    if hat == "bowler":
        out += [ellipse(hx, hy - head_r * 0.55, head_r * 1.35, head_r * 0.22, fill=P["ink"]),
                path(f"M{hx - head_r * 0.9:.1f},{hy - head_r * 0.55:.1f} Q{hx - head_r:.1f},{hy - head_r * 1.7:.1f} {hx:.1f},{hy - head_r * 1.7:.1f}"
                     f" Q{hx + head_r:.1f},{hy - head_r * 1.7:.1f} {hx + head_r * 0.9:.1f},{hy - head_r * 0.55:.1f} Z", fill=P["ink"])]
    anchors = {"hem_y": base_y - 30 * k, "head": (hx, hy, head_r), "collar": (cx, sh_y), "waist": waist, "k": k}
    return out, anchors


def detective_silhouette(cx, base_y, height, color=P["ink"], magnifier_hand=True):
    """Side-lit silhouette: fedora, inverness coat with cape, a magnifier raised in the right hand."""
    k = height / 600.0
    t = base_y - height
    out = [
        # Legs and shoes.
        polygon([(cx - 40 * k, base_y - 230 * k), (cx - 8 * k, base_y - 230 * k), (cx - 14 * k, base_y - 6 * k), (cx - 46 * k, base_y - 6 * k)], fill=color),
        polygon([(cx + 6 * k, base_y - 230 * k), (cx + 40 * k, base_y - 230 * k), (cx + 52 * k, base_y - 6 * k), (cx + 18 * k, base_y - 6 * k)], fill=color),
        ellipse(cx - 40 * k, base_y - 6 * k, 30 * k, 9 * k, fill=color), ellipse(cx + 46 * k, base_y - 6 * k, 32 * k, 9 * k, fill=color),
        # Coat.
        path(f"M{cx - 70 * k:.1f},{t + 150 * k:.1f} Q{cx:.1f},{t + 120 * k:.1f} {cx + 70 * k:.1f},{t + 150 * k:.1f}"
             f" L{cx + 96 * k:.1f},{base_y - 170 * k:.1f} L{cx - 100 * k:.1f},{base_y - 170 * k:.1f} Z", fill=color),
        # Cape over the shoulders.
        path(f"M{cx - 60 * k:.1f},{t + 140 * k:.1f} Q{cx - 140 * k:.1f},{t + 230 * k:.1f} {cx - 128 * k:.1f},{t + 300 * k:.1f}"
             f" L{cx + 40 * k:.1f},{t + 290 * k:.1f} L{cx + 70 * k:.1f},{t + 150 * k:.1f} Z", fill=color),
        # Neck, head and fedora.
        rect(cx - 16 * k, t + 100 * k, 32 * k, 40 * k, fill=color),
        ellipse(cx + 4 * k, t + 84 * k, 34 * k, 40 * k, fill=color),
        polygon([(cx + 36 * k, t + 84 * k), (cx + 48 * k, t + 96 * k), (cx + 34 * k, t + 100 * k)], fill=color),
        ellipse(cx, t + 52 * k, 82 * k, 13 * k, fill=color),
        path(f"M{cx - 40 * k:.1f},{t + 52 * k:.1f} Q{cx - 44 * k:.1f},{t + 4 * k:.1f} {cx - 4 * k:.1f},{t + 6 * k:.1f}"
             f" Q{cx + 4 * k:.1f},{t + 16 * k:.1f} {cx + 12 * k:.1f},{t + 6 * k:.1f} Q{cx + 44 * k:.1f},{t + 4 * k:.1f} {cx + 40 * k:.1f},{t + 52 * k:.1f} Z",
             fill=color),
        # Pipe.
        path(f"M{cx + 30 * k:.1f},{t + 104 * k:.1f} q{22 * k:.1f},{6 * k:.1f} {34 * k:.1f},{0:.1f} l0,{-14 * k:.1f} l{12 * k:.1f},0 l0,{18 * k:.1f}"
             f" q{-10 * k:.1f},{10 * k:.1f} {-46 * k:.1f},{2 * k:.1f} Z", fill=color),
    ]
    if magnifier_hand:
        out += [path(f"M{cx + 62 * k:.1f},{t + 170 * k:.1f} Q{cx + 130 * k:.1f},{t + 230 * k:.1f} {cx + 150 * k:.1f},{t + 190 * k:.1f}",
                     fill="none", stroke=color, stroke_width=30 * k, stroke_linecap="round"),
                line(cx + 150 * k, t + 190 * k, cx + 170 * k, t + 150 * k, stroke=color, stroke_width=12 * k, stroke_linecap="round"),
                circle(cx + 186 * k, t + 118 * k, 36 * k, fill="none", stroke=color, stroke_width=10 * k)]
    return out, (cx + 186 * k, t + 118 * k, 36 * k)


def rose_bush(svg, cx, base_y, s, rng, bloom="#c8383f"):
    out = []
    k = s
    for _ in range(9):
        a = rng.uniform(-1.1, 1.1)
        ln = rng.uniform(70, 120) * k
        ex, ey = cx + math.sin(a) * ln, base_y - math.cos(a) * ln
        out.append(path(f"M{cx:.1f},{base_y:.1f} Q{cx + math.sin(a) * ln * 0.3:.1f},{base_y - ln * 0.6:.1f} {ex:.1f},{ey:.1f}", fill="none",
                        stroke="#2f3d24", stroke_width=4 * k))
    for _ in range(26):
        x, y = cx + rng.uniform(-70, 70) * k, base_y - rng.uniform(30, 125) * k
        out.append(ellipse(round(x, 1), round(y, 1), 13 * k, 7 * k, fill=rng.choice(["#2f4a2a", "#3b5a33", "#26401f"]),
                           transform=f"rotate({rng.randint(-60, 60)} {x:.1f} {y:.1f})"))
    for _ in range(7):
        x, y = cx + rng.uniform(-55, 55) * k, base_y - rng.uniform(50, 125) * k
        out.append(circle(round(x, 1), round(y, 1), 10 * k, fill=bloom))
        out.append(path(arc_d(x, y, 5 * k, 200, 470), fill="none", stroke="#7a1a22", stroke_width=2 * k))
    return out


def soil_bed(svg, cx, cy, w, h, rng, dug=False):
    """Soil at a bush's root: smooth and rain-darkened, or freshly dug (lighter, lumpy, with a trowel)."""
    if not dug:
        return [ellipse(cx, cy, w / 2, h / 2, fill="#2a1d14"), ellipse(cx, cy - h * 0.1, w * 0.4, h * 0.3, fill="#33241a"),
                ellipse(cx + w * 0.1, cy + h * 0.1, w * 0.15, h * 0.08, fill="#9fb3dd", fill_opacity=0.35)]
    out = [ellipse(cx, cy, w / 2, h / 2, fill="#6b4a2c")]
    for _ in range(22):
        x, y = cx + rng.uniform(-0.42, 0.42) * w, cy + rng.uniform(-0.32, 0.32) * h
        out.append(ellipse(round(x, 1), round(y, 1), rng.uniform(5, 12), rng.uniform(3, 7), fill=rng.choice(["#8a6440", "#7a5634", "#5a3c22"])))
    out.append(ellipse(cx - w * 0.1, cy, w * 0.18, h * 0.16, fill="#3a2614"))
    # Trowel left stuck in the soil.
    tx, ty = cx + w * 0.28, cy - h * 0.1
    out += [polygon([(tx, ty), (tx + 16, ty - 6), (tx + 24, ty + 22), (tx + 6, ty + 26)], fill="#a9adb8"),
            line(tx + 8, ty - 2, tx - 16, ty - 50, stroke=WOOD["light"], stroke_width=8, stroke_linecap="round")]
    return out


def hand_with_note(svg, cx, cy, s=1.0, skin="#e2bb96", cuff="#2b2f3e"):
    """A clenched hand reaching from the left, a torn slip of paper poking out of the fist."""
    k = s
    return [path(f"M{cx - 120 * k:.1f},{cy - 18 * k:.1f} L{cx - 30 * k:.1f},{cy - 22 * k:.1f} L{cx - 26 * k:.1f},{cy + 22 * k:.1f}"
                 f" L{cx - 120 * k:.1f},{cy + 26 * k:.1f} Z", fill=cuff),
            rect(cx - 40 * k, cy - 24 * k, 16 * k, 48 * k, 3 * k, fill="#f1ece0"),
            polygon([(cx + 6 * k, cy - 34 * k), (cx + 40 * k, cy - 46 * k), (cx + 36 * k, cy - 30 * k), (cx + 44 * k, cy - 22 * k), (cx + 14 * k, cy - 12 * k)],
                    fill="#fbf6ea", stroke="#b9a987", stroke_width=1.5),
            line(cx + 18 * k, cy - 33 * k, cx + 34 * k, cy - 38 * k, stroke="#2a2a3a", stroke_width=2.5 * k),
            path(f"M{cx - 26 * k:.1f},{cy - 20 * k:.1f} Q{cx:.1f},{cy - 34 * k:.1f} {cx + 22 * k:.1f},{cy - 20 * k:.1f}"
                 f" Q{cx + 34 * k:.1f},{cy:.1f} {cx + 22 * k:.1f},{cy + 20 * k:.1f} Q{cx:.1f},{cy + 30 * k:.1f} {cx - 26 * k:.1f},{cy + 20 * k:.1f} Z",
                 fill=skin),
            path(f"M{cx + 4 * k:.1f},{cy - 16 * k:.1f} q{12 * k:.1f},{4 * k:.1f} {16 * k:.1f},{14 * k:.1f} m{-22 * k:.1f},{4 * k:.1f}"
                 f" q{12 * k:.1f},{2 * k:.1f} {18 * k:.1f},{12 * k:.1f}", fill="none", stroke="#b58a68", stroke_width=2 * k)]


def police_badge(svg, cx, cy, s=1.0):
    """Sunburst police emblem, about 60 px across, catching the light."""
    k = s
    pts = []
    for i in range(20):
        a = math.radians(-90 + i * 18)
        r = (30 if i % 2 == 0 else 20) * k
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return [glow(svg, cx, cy, 56 * k, P["gold_light"], 0.5), polygon(pts, fill=svg.radial([(0, P["gold_light"]), (1, P["gold_dark"])])),
            circle(cx, cy, 12 * k, fill="#f7f3e8"), circle(cx, cy, 7 * k, fill=P["gold"]),
            circle(cx, cy, 12 * k, fill="none", stroke=P["gold_dark"], stroke_width=2 * k)]


def masked_figure(svg, cx, base_y, height, rng):
    """Hooded, masked leader in a cloak; returns (elements, collar point)."""
    k = height / 700.0
    t = base_y - height
    out = [ellipse(cx, base_y, 200 * k, 18 * k, fill="#000000", fill_opacity=0.4),
           path(f"M{cx - 70 * k:.1f},{t + 200 * k:.1f} Q{cx - 230 * k:.1f},{t + 480 * k:.1f} {cx - 210 * k:.1f},{base_y:.1f}"
                f" L{cx + 210 * k:.1f},{base_y:.1f} Q{cx + 230 * k:.1f},{t + 480 * k:.1f} {cx + 70 * k:.1f},{t + 200 * k:.1f} Z",
                fill=svg.linear([(0, "#2a1620"), (0.5, "#140a10"), (1, "#2a1620")], 0, 0, 1, 0)),
           path(f"M{cx - 4 * k:.1f},{t + 240 * k:.1f} Q{cx - 60 * k:.1f},{t + 500 * k:.1f} {cx - 30 * k:.1f},{base_y:.1f}", fill="none",
                stroke="#000000", stroke_opacity=0.4, stroke_width=4),
           path(f"M{cx + 4 * k:.1f},{t + 240 * k:.1f} Q{cx + 60 * k:.1f},{t + 500 * k:.1f} {cx + 30 * k:.1f},{base_y:.1f}", fill="none",
                stroke="#000000", stroke_opacity=0.4, stroke_width=4),
           # Hood.
           path(f"M{cx - 96 * k:.1f},{t + 230 * k:.1f} Q{cx - 110 * k:.1f},{t + 10 * k:.1f} {cx:.1f},{t:.1f}"
                f" Q{cx + 110 * k:.1f},{t + 10 * k:.1f} {cx + 96 * k:.1f},{t + 230 * k:.1f} Z", fill="#1d0f16"),
           ellipse(cx, t + 130 * k, 60 * k, 76 * k, fill="#0a0508"),
           # White mask with eye slits.
           path(f"M{cx - 48 * k:.1f},{t + 100 * k:.1f} Q{cx:.1f},{t + 70 * k:.1f} {cx + 48 * k:.1f},{t + 100 * k:.1f}"
                f" Q{cx + 50 * k:.1f},{t + 170 * k:.1f} {cx:.1f},{t + 196 * k:.1f} Q{cx - 50 * k:.1f},{t + 170 * k:.1f} {cx - 48 * k:.1f},{t + 100 * k:.1f} Z",
                fill=svg.linear([(0, "#f7f3ea"), (1, "#cfc7b6")])),
           path(f"M{cx - 36 * k:.1f},{t + 118 * k:.1f} Q{cx - 22 * k:.1f},{t + 106 * k:.1f} {cx - 8 * k:.1f},{t + 120 * k:.1f}"
                f" Q{cx - 22 * k:.1f},{t + 126 * k:.1f} {cx - 36 * k:.1f},{t + 118 * k:.1f} Z", fill="#0a0508"),
           path(f"M{cx + 36 * k:.1f},{t + 118 * k:.1f} Q{cx + 22 * k:.1f},{t + 106 * k:.1f} {cx + 8 * k:.1f},{t + 120 * k:.1f}"
                f" Q{cx + 22 * k:.1f},{t + 126 * k:.1f} {cx + 36 * k:.1f},{t + 118 * k:.1f} Z", fill="#0a0508"),
           path(f"M{cx - 14 * k:.1f},{t + 168 * k:.1f} Q{cx:.1f},{t + 160 * k:.1f} {cx + 14 * k:.1f},{t + 168 * k:.1f}", fill="none",
                stroke="#8a2128", stroke_width=3 * k),
           # Collar opening.
           polygon([(cx - 90 * k, t + 230 * k), (cx + 90 * k, t + 230 * k), (cx + 70 * k, t + 300 * k), (cx, t + 330 * k), (cx - 70 * k, t + 300 * k)],
                   fill="#3d1f2b"),
           polygon([(cx - 40 * k, t + 240 * k), (cx + 40 * k, t + 240 * k), (cx, t + 320 * k)], fill="#1b2440")]
    out += black_rose(cx - 120 * k, t + 430 * k, 26 * k, "#5a2632")
    return out, (cx, t + 270 * k, k)


def lamp(svg, cx, base_y, s=1.0, lit=True):
    k = s
    out = []
    if lit:
        out.append(glow(svg, cx, base_y - 90 * k, 160 * k, "#ffd98a", 0.4))
    out += [ellipse(cx, base_y - 4 * k, 30 * k, 7 * k, fill=P["gold_dark"]),
            rect(cx - 4 * k, base_y - 80 * k, 8 * k, 78 * k, fill=P["gold"]),
            path(f"M{cx - 50 * k:.1f},{base_y - 80 * k:.1f} L{cx - 28 * k:.1f},{base_y - 140 * k:.1f} L{cx + 28 * k:.1f},{base_y - 140 * k:.1f}"
                 f" L{cx + 50 * k:.1f},{base_y - 80 * k:.1f} Z", fill="#f1d89a" if lit else "#5a4a30", stroke=P["gold_dark"], stroke_width=3 * k)]
    return out


def snow_ground(svg, w, h, y, rng):
    out = [rect(0, y, w, h - y, fill=vertical_fill(svg, ["#c9d5ea", "#eef3fb"]))]
    for _ in range(40):
        out.append(ellipse(round(rng.uniform(0, w), 1), round(rng.uniform(y + 20, h), 1), rng.uniform(30, 90), rng.uniform(3, 8),
                           fill="#a9b9d6", fill_opacity=0.35))
    return out


def pine(cx, base_y, h, color="#1c2d3a", snow=True):
    out = [rect(cx - h * 0.04, base_y - h * 0.15, h * 0.08, h * 0.15, fill="#2a1d14")]
    for i in range(4):
        y0 = base_y - h * 0.12 - i * h * 0.2
        wdt = h * (0.36 - i * 0.07)
        out.append(polygon([(cx - wdt, y0), (cx, y0 - h * 0.34), (cx + wdt, y0)], fill=color))
        if snow:
            out.append(polygon([(cx - wdt * 0.55, y0 - h * 0.14), (cx, y0 - h * 0.34), (cx + wdt * 0.55, y0 - h * 0.14),
                                (cx + wdt * 0.2, y0 - h * 0.1), (cx - wdt * 0.2, y0 - h * 0.12)], fill="#eef3fb"))
    return out


def cabin(svg, cx, base_y, w, h, lit=True, snow=True):
    out = [rect(cx - w / 2, base_y - h, w, h, fill="#5a3a24"),
           polygon([(cx - w * 0.62, base_y - h), (cx, base_y - h * 1.8), (cx + w * 0.62, base_y - h)], fill="#3a2414")]
    for i in range(1, 6):
        out.append(line(cx - w / 2, base_y - h * i / 6, cx + w / 2, base_y - h * i / 6, stroke="#2a1a0e", stroke_width=2))
    if snow:
        out.append(path(f"M{cx - w * 0.64:.1f},{base_y - h:.1f} L{cx:.1f},{base_y - h * 1.82:.1f} L{cx + w * 0.64:.1f},{base_y - h:.1f}"
                        f" Q{cx + w * 0.3:.1f},{base_y - h * 1.25:.1f} {cx:.1f},{base_y - h * 1.62:.1f} Q{cx - w * 0.3:.1f},{base_y - h * 1.25:.1f}"
                        f" {cx - w * 0.64:.1f},{base_y - h:.1f} Z", fill="#eef3fb"))
    out += [rect(cx - w * 0.12, base_y - h * 0.7, w * 0.24, h * 0.7, fill="#2a1a0e"),
            rect(cx + w * 0.22, base_y - h * 0.7, w * 0.18, h * 0.3, fill="#f4c965" if lit else "#1c2542")]
    if lit:
        out.append(glow(svg, cx + w * 0.31, base_y - h * 0.55, w * 0.35, P["window"], 0.3))
    return out
