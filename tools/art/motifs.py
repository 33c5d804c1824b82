"""Reusable picture pieces for the art generators: night sky, moon, fog, the mansion silhouette, trees, fences,
the magnifier, and the button faces. Each function returns SVG element strings (gradients go to the Svg's defs).
Randomness always comes from a seeded random.Random passed in, so regenerating gives byte-identical files.
"""

import math

from svgkit import (P, circle, ellipse, g, glow, line, path, poly_d, polygon, polyline, rect, soft_shadow_rect,
                    vertical_fill)


# --- sky -------------------------------------------------------------------------------------------------------

def night_sky(svg, w, h, top=P["night_deep"], mid=P["night"], bottom="#3a3f66"):
    return rect(0, 0, w, h, fill=vertical_fill(svg, [top, mid, bottom]))


def sparkle(cx, cy, r, color, opacity):
    """Four-pointed glint."""
    k = r * 0.22
    pts = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k),
           (cx, cy + r), (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)]
    return polygon(pts, fill=color, fill_opacity=opacity)


def stars(rng, n, x0, y0, x1, y1, sparkles=6, color="#fff6dc"):
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        # Fewer, fainter stars lower down where the haze is.
        fade = 1.0 - 0.6 * (y - y0) / max(1, (y1 - y0))
        out.append(circle(round(x, 1), round(y, 1), round(rng.uniform(0.7, 2.0), 2), fill=color,
                          fill_opacity=round(rng.uniform(0.25, 0.9) * fade, 2)))
    for _ in range(sparkles):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, (y0 + y1) / 2)
        out.append(sparkle(round(x, 1), round(y, 1), rng.uniform(5, 10), color, 0.8))
    return out


def moon(svg, cx, cy, r, glow_scale=3.2):
    out = [glow(svg, cx, cy, r * glow_scale, P["moon"], 0.28),
           glow(svg, cx, cy, r * 1.6, P["moon"], 0.35),
           circle(cx, cy, r, fill=svg.radial([(0, "#fffbea"), (0.7, P["moon"]), (1, "#e4d6ae")], cx=0.4, cy=0.38, r=0.65))]
    for dx, dy, rr, op in ((-0.3, -0.2, 0.18, 0.12), (0.25, 0.1, 0.12, 0.10), (-0.05, 0.35, 0.15, 0.09),
                           (0.35, -0.35, 0.08, 0.10), (-0.45, 0.2, 0.07, 0.08)):
        out.append(circle(cx + dx * r, cy + dy * r, rr * r, fill="#bfae84", fill_opacity=op))
    return out


def crescent(cx, cy, r, color, thickness=0.45, **kw):
    """Crescent opening to the right; thickness is the fraction of the radius left at its widest."""
    inner = r / (1 - thickness * 0.9)
    d = (f"M{cx:.1f},{cy - r:.1f} A{r:.1f},{r:.1f} 0 0 0 {cx:.1f},{cy + r:.1f}"
         f" A{inner:.1f},{inner:.1f} 0 0 1 {cx:.1f},{cy - r:.1f} Z")
    return path(d, fill=color, **kw)


def fog_band(svg, cx, cy, rx, ry, opacity=0.22, color=P["fog"]):
    return ellipse(cx, cy, rx, ry, fill=svg.radial([(0, color, opacity), (0.6, color, opacity * 0.6), (1, color, 0)]))


def fog(svg, rng, w, y, count=7, spread=60, opacity=0.2):
    out = []
    for i in range(count):
        cx = w * (i + 0.5) / count + rng.uniform(-40, 40)
        out.append(fog_band(svg, round(cx), round(y + rng.uniform(-spread, spread)), rng.uniform(180, 320),
                            rng.uniform(40, 80), opacity))
    return out


def clouds(svg, rng, w, y, count=4, color="#2d3760", opacity=0.55):
    out = []
    for _ in range(count):
        cx, cy = rng.uniform(0, w), y + rng.uniform(-60, 60)
        for k in range(4):
            out.append(ellipse(round(cx + k * 55 - 80), round(cy + rng.uniform(-12, 12)), rng.uniform(60, 110),
                               rng.uniform(18, 30), fill=color, fill_opacity=opacity))
    return out


def hills(svg, w, h, y, amp, color, rng, step=50):
    pts = [(0, h)]
    x = 0
    while x <= w + step:
        pts.append((x, y + math.sin(x / 130.0 + rng.uniform(0, 0.3)) * amp + rng.uniform(-amp / 3, amp / 3)))
        x += step
    pts.append((w, h))
    return path(poly_d(pts), fill=color)


# --- mansion ---------------------------------------------------------------------------------------------------

def arched_window(x, y, w, h, fill):
    r = w / 2
    d = (f"M{x},{y + h} L{x},{y + r} A{r},{r} 0 0 1 {x + w},{y + r} L{x + w},{y + h} Z")
    return path(d, fill=fill)


def window_light(svg, x, y, w, h, lit, rng):
    out = []
    if lit:
        out.append(glow(svg, x + w / 2, y + h / 2, max(w, h) * 1.6, P["window"], 0.35))
        out.append(arched_window(x, y, w, h, svg.linear([(0, "#ffe7a3"), (1, "#e8a43c")])))
        # Muntins.
        out.append(rect(x + w / 2 - 1, y + 2, 2, h - 2, fill=P["ink"], fill_opacity=0.8))
        out.append(rect(x, y + h * 0.55, w, 2, fill=P["ink"], fill_opacity=0.8))
    else:
        out.append(arched_window(x, y, w, h, "#1c2542"))
    return out


def mansion(svg, cx, ground, s, rng, color=P["ink"], lit=0.45):
    """Victorian mansion with a central spire, two wings and turrets. s scales the 680 px wide model."""
    def X(v):
        return round(cx + v * s, 1)

    def Y(v):
        return round(ground - v * s, 1)

    body = []
    # Wings and hall.
    body.append(rect(X(-300), Y(200), 140 * s, 200 * s, fill=color))
    body.append(polygon([(X(-315), Y(200)), (X(-230), Y(280)), (X(-145), Y(200))], fill=color))
    body.append(rect(X(160), Y(200), 140 * s, 200 * s, fill=color))
    body.append(polygon([(X(150), Y(200)), (X(175), Y(250)), (X(285), Y(250)), (X(310), Y(200))], fill=color))
    body.append(rect(X(-165), Y(270), 330 * s, 270 * s, fill=color))
    body.append(polygon([(X(-180), Y(270)), (X(-120), Y(340)), (X(120), Y(340)), (X(180), Y(270))], fill=color))
    # Chimneys.
    for cxm in (-95, 85):
        body.append(rect(X(cxm), Y(385), 24 * s, 60 * s, fill=color))
        body.append(rect(X(cxm - 4), Y(392), 32 * s, 10 * s, fill=color))
    # Central tower and spire.
    body.append(rect(X(-48), Y(440), 96 * s, 170 * s, fill=color))
    body.append(polygon([(X(-60), Y(440)), (X(0), Y(570)), (X(60), Y(440))], fill=color))
    body.append(rect(X(-2), Y(605), 4 * s, 40 * s, fill=color))
    body.append(circle(X(0), Y(590), 6 * s, fill=color))
    # Turrets.
    for tx, top in ((-330, 310), (300, 290)):
        body.append(rect(X(tx), Y(top), 42 * s, top * s, fill=color))
        body.append(polygon([(X(tx - 10), Y(top)), (X(tx + 21), Y(top + 95)), (X(tx + 52), Y(top))], fill=color))
    # Steps and porch.
    body.append(rect(X(-70), Y(20), 140 * s, 20 * s, fill=color))
    body.append(polygon([(X(-62), Y(120)), (X(0), Y(160)), (X(62), Y(120))], fill=color))
    # Windows.
    wins = []
    for row, wy in enumerate((160, 245)):
        for col in range(6):
            if row == 0 and col in (2, 3):
                continue
            wx = -144 + col * 52
            wins.append((wx, wy, 28, 46))
    for wx in (-280, -214, 188, 254):
        for wy in (80, 160):
            wins.append((wx, wy, 26, 42))
    wins.append((-14, 410, 28, 40))
    wins.append((-321, 250, 24, 36))
    wins.append((309, 230, 24, 36))
    out = list(body)
    for wx, wy, ww, wh in wins:
        out += window_light(svg, X(wx), Y(wy), ww * s, wh * s, rng.random() < lit, rng)
    # Door with a faint warm glow.
    out.append(glow(svg, X(0), Y(50), 70 * s, P["window"], 0.25))
    out.append(arched_window(X(-26), Y(110), 52 * s, 90 * s, svg.linear([(0, "#6a4a22"), (1, "#2a1d10")])))
    out.append(rect(X(-1), Y(100), 2 * s, 80 * s, fill=P["ink"]))
    return out


# --- trees, fence, ground ----------------------------------------------------------------------------------------

def dead_tree(rng, x, y, length, angle, width, color=P["ink"], depth=5):
    """Bare tree: recursive branches, curved trunk and limbs, straight twigs (cheaper for nanosvg to stroke)."""
    out = []

    def branch(bx, by, blen, bang, bw, level):
        ex = bx + math.cos(bang) * blen
        ey = by - math.sin(bang) * blen
        if level > 2:
            mx = (bx + ex) / 2 + rng.uniform(-blen, blen) * 0.12
            my = (by + ey) / 2 + rng.uniform(-blen, blen) * 0.12
            out.append(path(f"M{bx:.1f},{by:.1f} Q{mx:.1f},{my:.1f} {ex:.1f},{ey:.1f}", fill="none", stroke=color,
                            stroke_width=round(bw, 1), stroke_linecap="round"))
        else:
            out.append(line(round(bx, 1), round(by, 1), round(ex, 1), round(ey, 1), stroke=color, stroke_width=round(bw, 1),
                            stroke_linecap="round"))
        if level <= 0:
            return
        for _ in range(2 if level < depth - 1 else 3):
            branch(ex, ey, blen * rng.uniform(0.6, 0.78), bang + rng.uniform(-0.75, 0.75), bw * 0.66, level - 1)

    branch(x, y, length, angle, width, depth)
    return out


def fence(x0, x1, y, h, color=P["ink"], gap=26):
    out = [rect(x0, y - h * 0.85, x1 - x0, 5, fill=color), rect(x0, y - h * 0.3, x1 - x0, 5, fill=color)]
    x = x0
    while x <= x1:
        out.append(rect(x - 2.5, y - h, 5, h, fill=color))
        out.append(polygon([(x - 6, y - h), (x, y - h - 14), (x + 6, y - h)], fill=color))
        x += gap
    return out


def bats(rng, n, x0, y0, x1, y1, color=P["ink"]):
    out = []
    for _ in range(n):
        x, y, s = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(0.5, 1.1)
        d = (f"M{x:.1f},{y:.1f} q{-8 * s:.1f},{-9 * s:.1f} {-20 * s:.1f},{-5 * s:.1f} q{5 * s:.1f},{4 * s:.1f} {2 * s:.1f},{9 * s:.1f}"
             f" q{6 * s:.1f},{-4 * s:.1f} {9 * s:.1f},{1 * s:.1f} q{3 * s:.1f},{-6 * s:.1f} {9 * s:.1f},{-5 * s:.1f}"
             f" q{6 * s:.1f},{-1 * s:.1f} {9 * s:.1f},{5 * s:.1f} q{3 * s:.1f},{-5 * s:.1f} {9 * s:.1f},{-1 * s:.1f}"
             f" q{-3 * s:.1f},{-5 * s:.1f} {2 * s:.1f},{-9 * s:.1f} q{-12 * s:.1f},{-4 * s:.1f} {-20 * s:.1f},{5 * s:.1f} Z")
        out.append(path(d, fill=color))
    return out


# --- magnifier -------------------------------------------------------------------------------------------------

def magnifier(svg, cx, cy, r, angle_deg=45, ring=None, handle=None, lens_opacity=0.35, ring_w=None):
    """A magnifying glass: the lens centred on (cx, cy), the handle pointing down-right by default."""
    ring = ring or P["gold"]
    handle = handle or P["crimson_dark"]
    ring_w = ring_w or r * 0.22
    a = math.radians(angle_deg)
    hx0, hy0 = cx + math.cos(a) * (r + ring_w * 0.4), cy + math.sin(a) * (r + ring_w * 0.4)
    hx1, hy1 = cx + math.cos(a) * r * 2.35, cy + math.sin(a) * r * 2.35
    nx, ny = cx + math.cos(a) * (r + ring_w * 1.2), cy + math.sin(a) * (r + ring_w * 1.2)
    out = [
        line(round(nx, 1), round(ny, 1), round(hx1, 1), round(hy1, 1), stroke=handle, stroke_width=round(r * 0.36, 1),
             stroke_linecap="round"),
        line(round(nx, 1), round(ny, 1), round(hx1, 1), round(hy1, 1), stroke="#ffffff", stroke_opacity=0.18,
             stroke_width=round(r * 0.1, 1), stroke_linecap="round"),
        line(round(hx0, 1), round(hy0, 1), round(nx, 1), round(ny, 1), stroke=P["gold_dark"],
             stroke_width=round(r * 0.3, 1), stroke_linecap="butt"),
        circle(cx, cy, r, fill=svg.radial([(0, "#d8ecff", lens_opacity * 0.6), (1, "#7fa6d6", lens_opacity)], cx=0.35, cy=0.3, r=0.8)),
        circle(cx, cy, r, fill="none", stroke=svg.linear([(0, P["gold_light"]), (0.5, ring), (1, P["gold_dark"])], 0, 0, 1, 1),
               stroke_width=round(ring_w, 1)),
        path(arc_d(cx, cy, r * 0.72, 200, 255), fill="none", stroke="#ffffff", stroke_opacity=0.7,
             stroke_width=round(r * 0.09, 1), stroke_linecap="round"),
    ]
    return out


def arc_d(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{x0:.1f},{y0:.1f} A{r:.1f},{r:.1f} 0 {large} 1 {x1:.1f},{y1:.1f}"


# --- buttons ---------------------------------------------------------------------------------------------------

BUTTON_STYLES = {
    "crimson": dict(top=P["crimson_light"], mid=P["crimson"], bottom=P["crimson_dark"], edge="#5e141a",
                    rim=P["gold"], gloss=0.28),
    "paper": dict(top="#fffaf0", mid=P["paper"], bottom=P["paper_shade"], edge=P["paper_dark"],
                  rim=P["night"], gloss=0.55),
    "navy": dict(top="#34457a", mid=P["night"], bottom=P["night_deep"], edge="#070a14", rim=P["gold"], gloss=0.22),
    "grey": dict(top="#9aa0ad", mid="#6f7480", bottom="#4d515b", edge="#2f3238", rim="#a9adb5", gloss=0.2),
}


def pill_button(svg, w, h, style="crimson", radius=None, rim_width=3, margin=None):
    """Rounded button face: soft shadow, a darker lip for depth, gradient face, rim and top gloss."""
    st = BUTTON_STYLES[style]
    m = margin if margin is not None else max(6, round(h * 0.07))
    bx, by, bw, bh = m, m * 0.6, w - 2 * m, h - 2 * m
    r = radius if radius is not None else bh / 2
    lip = bh * 0.08
    out = soft_shadow_rect(bx, by + lip, bw, bh - lip, r, spread=m * 0.9, steps=5, opacity=0.35, dy=m * 0.35)
    out.append(rect(bx, by + lip, bw, bh - lip, r, fill=st["edge"]))
    out.append(rect(bx, by, bw, bh - lip, r, fill=vertical_fill(svg, [st["top"], st["mid"], st["bottom"]])))
    out.append(rect(bx + rim_width / 2, by + rim_width / 2, bw - rim_width, bh - lip - rim_width,
                    max(0, r - rim_width / 2), fill="none", stroke=st["rim"], stroke_width=rim_width, stroke_opacity=0.9))
    inset = rim_width + bh * 0.06
    gh = (bh - lip) * 0.42
    out.append(rect(bx + inset + r * 0.25, by + inset, bw - 2 * inset - r * 0.5, gh, min(r, gh / 2),
                    fill=svg.linear([(0, "#ffffff", st["gloss"]), (1, "#ffffff", 0)])))
    return out


def round_face(svg, size, style="navy", rim_width=None):
    """Circular button face for a size x size picture (shadow included)."""
    st = BUTTON_STYLES[style]
    c = size / 2
    r = size * 0.42
    rim_width = rim_width or size * 0.045
    out = [circle(c, c + size * 0.05, r + size * 0.05, fill=svg.radial([(0.75, "#000000", 0.4), (1, "#000000", 0)]))]
    out.append(circle(c, c + size * 0.03, r, fill=st["edge"]))
    out.append(circle(c, c, r, fill=vertical_fill(svg, [st["top"], st["mid"], st["bottom"]])))
    out.append(circle(c, c, r - rim_width / 2, fill="none", stroke=svg.linear(
        [(0, P["gold_light"] if st["rim"] == P["gold"] else st["rim"]), (1, st["rim"])]), stroke_width=rim_width))
    out.append(ellipse(c, c - r * 0.48, r * 0.62, r * 0.34, fill=svg.linear([(0, "#ffffff", st["gloss"]), (1, "#ffffff", 0)])))
    return out


# --- small icons drawn with shapes (centred at cx, cy, fitting a box of size s) ----------------------------------

def icon_note(cx, cy, s, color):
    """Two beamed eighth notes."""
    k = s / 100.0
    out = [
        ellipse(cx - 22 * k, cy + 26 * k, 15 * k, 11 * k, fill=color, transform=f"rotate(-20 {cx - 22 * k:.1f} {cy + 26 * k:.1f})"),
        ellipse(cx + 24 * k, cy + 16 * k, 15 * k, 11 * k, fill=color, transform=f"rotate(-20 {cx + 24 * k:.1f} {cy + 16 * k:.1f})"),
        rect(cx - 10 * k, cy - 34 * k, 7 * k, 60 * k, fill=color),
        rect(cx + 36 * k, cy - 44 * k, 7 * k, 60 * k, fill=color),
        polygon([(cx - 10 * k, cy - 34 * k), (cx + 43 * k, cy - 48 * k), (cx + 43 * k, cy - 34 * k), (cx - 10 * k, cy - 20 * k)],
                fill=color),
    ]
    return out


def icon_star(cx, cy, s, color, inner=0.45):
    r0, r1 = s / 2, s / 2 * inner
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = r0 if i % 2 == 0 else r1
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return [polygon(pts, fill=color, stroke=color, stroke_width=round(s * 0.05, 1), stroke_linejoin="round")]


def icon_info(cx, cy, s, color):
    k = s / 100.0
    return [circle(cx, cy - 30 * k, 9 * k, fill=color),
            rect(cx - 8 * k, cy - 12 * k, 16 * k, 50 * k, 3 * k, fill=color),
            rect(cx - 16 * k, cy - 12 * k, 14 * k, 7 * k, 2 * k, fill=color),
            rect(cx - 16 * k, cy + 32 * k, 32 * k, 7 * k, 2 * k, fill=color)]


def icon_person(cx, cy, s, color):
    """Detective bust: head, brimmed hat and shoulders."""
    k = s / 100.0
    return [
        path(f"M{cx - 38 * k:.1f},{cy + 42 * k:.1f} Q{cx - 36 * k:.1f},{cy + 6 * k:.1f} {cx:.1f},{cy + 4 * k:.1f}"
             f" Q{cx + 36 * k:.1f},{cy + 6 * k:.1f} {cx + 38 * k:.1f},{cy + 42 * k:.1f} Z", fill=color),
        circle(cx, cy - 14 * k, 17 * k, fill=color),
        ellipse(cx, cy - 26 * k, 32 * k, 6 * k, fill=color),
        path(f"M{cx - 19 * k:.1f},{cy - 27 * k:.1f} L{cx - 15 * k:.1f},{cy - 48 * k:.1f} Q{cx:.1f},{cy - 54 * k:.1f}"
             f" {cx + 15 * k:.1f},{cy - 48 * k:.1f} L{cx + 19 * k:.1f},{cy - 27 * k:.1f} Z", fill=color),
    ]


def icon_cross(cx, cy, s, color, width=None):
    h = s / 2
    width = width or s * 0.16
    return [line(cx - h, cy - h, cx + h, cy + h, stroke=color, stroke_width=round(width, 1), stroke_linecap="round"),
            line(cx + h, cy - h, cx - h, cy + h, stroke=color, stroke_width=round(width, 1), stroke_linecap="round")]


def icon_back(cx, cy, s, color, width=None):
    h = s / 2
    width = width or s * 0.16
    return [polyline([(cx + h * 0.35, cy - h), (cx - h * 0.55, cy), (cx + h * 0.35, cy + h)], fill="none", stroke=color,
                      stroke_width=round(width, 1), stroke_linecap="round", stroke_linejoin="round")]


def diamond(cx, cy, rx, ry, **kw):
    return polygon([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)], **kw)


def corner_flourish(x, y, s, sx, sy, color, width=3):
    """A gold corner ornament: an L with a curl, mirrored by (sx, sy) = (+-1, +-1)."""
    def p(dx, dy):
        return f"{x + sx * dx * s:.1f},{y + sy * dy * s:.1f}"
    d = (f"M{p(0, 60)} L{p(0, 10)} Q{p(0, 0)} {p(10, 0)} L{p(60, 0)}"
         f" M{p(14, 44)} Q{p(14, 14)} {p(44, 14)}")
    return [path(d, fill="none", stroke=color, stroke_width=width, stroke_linecap="round"),
            circle(float(p(22, 22).split(",")[0]), float(p(22, 22).split(",")[1]), s * 5, fill=color)]


def group(children, **kw):
    return g(children, **kw)
