"""Tiny SVG writer shared by the art generators.

Everything it writes stays inside what SDL_image's nanosvg rasteriser draws: plain shapes and paths, linear and
radial gradients declared before use, fill/stroke opacity, transforms. No text, filters, masks, clip paths, CSS
classes or external references. nanosvg does not compose group opacity (a child's own opacity replaces it), so
soft effects are built from stacked translucent shapes instead.
"""

import os

PALETTE = {
    "night": "#1b2440",
    "night_deep": "#0e1428",
    "night_mid": "#26335a",
    "ink": "#0a0e1c",
    "ink_soft": "#141b33",
    "paper": "#f4ead5",
    "paper_shade": "#e3d2ad",
    "paper_dark": "#c9b48a",
    "crimson": "#c8383f",
    "crimson_light": "#e2585c",
    "crimson_dark": "#8a2128",
    "gold": "#e0b04a",
    "gold_light": "#f6d98a",
    "gold_dark": "#9c7222",
    "moon": "#f7f0d8",
    "window": "#f4c965",
    "fog": "#9aa8cc",
    "white": "#ffffff",
    "black": "#000000",
    "grey": "#8a8f9c",
    "grey_dark": "#555a66",
}
P = PALETTE


def fmt(value):
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("-0", "") else "0"
    return str(value)


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return (" " + " ".join(parts)) if parts else ""


def el(tag, **kw):
    return f"<{tag}{attrs(**kw)}/>"


def g(children, **kw):
    inner = "".join(children)
    return f"<g{attrs(**kw)}>{inner}</g>"


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, ry=rx if rx else None, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def points(pts):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)


def polygon(pts, **kw):
    return el("polygon", points=points(pts), **kw)


def polyline(pts, **kw):
    return el("polyline", points=points(pts), **kw)


def poly_d(pts, close=True):
    d = "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
    return d + (" Z" if close else "")


class Svg:
    """One document: gradients go to <defs> (written first) and get short generated ids."""

    def __init__(self, width, height, viewbox=None):
        self.width = width
        self.height = height
        # (x, y, w, h) of the drawing shown; nanosvg scales it to width x height and crops the rest.
        self.viewbox = viewbox or (0, 0, width, height)
        self._defs = []
        self._body = []
        self._next = 0

    def _id(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1.0
            out.append(el("stop", offset=float(offset), stop_color=color,
                          stop_opacity=float(opacity) if opacity != 1.0 else None))
        return "".join(out)

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """Bounding-box coordinates are fractions (0..1); user=True takes picture pixels."""
        gid = self._id("l")
        units = "userSpaceOnUse" if user else None
        c = _coords(user, x1=x1, y1=y1, x2=x2, y2=y2)
        self._defs.append(f"<linearGradient{attrs(id=gid, gradientUnits=units, **c)}>"
                          f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = "userSpaceOnUse" if user else None
        c = _coords(user, cx=cx, cy=cy, r=r, fx=fx, fy=fy)
        self._defs.append(f"<radialGradient{attrs(id=gid, gradientUnits=units, **c)}>"
                          f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self._body.append(item)
        return self

    def text(self):
        view = " ".join(fmt(v) for v in self.viewbox)
        head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" viewBox="{view}">'
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return head + defs + "\n".join(self._body) + "</svg>\n"

    def save(self, relpath):
        full = os.path.join(repo_root(), relpath)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(self.text())
        return full


def _coords(user, **values):
    # nanosvg reads unitless bounding-box coordinates as pixels, so fractions are written as percentages.
    out = {}
    for key, value in values.items():
        if value is None:
            continue
        out[key] = fmt(float(value)) if user else fmt(float(value) * 100) + "%"
    return out


def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


# --- soft effects without filters -------------------------------------------------------------------------------

def soft_shadow_rect(x, y, w, h, rx, spread=12, steps=6, opacity=0.32, dy=6, color="#000000"):
    """A blurred-looking shadow: concentric rounded rectangles, each adding a little darkness."""
    out = []
    per = opacity / steps
    for i in range(steps):
        grow = spread * (steps - i) / steps
        out.append(rect(x - grow, y - grow + dy, w + 2 * grow, h + 2 * grow, rx + grow,
                        fill=color, fill_opacity=round(per, 3)))
    return out


def glow(svg, cx, cy, r, color, opacity=0.5, ry=None):
    fill = svg.radial([(0, color, opacity), (0.45, color, opacity * 0.45), (1, color, 0)])
    if ry is None:
        return circle(cx, cy, r, fill=fill)
    return ellipse(cx, cy, r, ry, fill=fill)


def vertical_fill(svg, colors):
    """A top-to-bottom gradient through evenly spaced colours."""
    n = len(colors) - 1
    return svg.linear([(i / n, c) for i, c in enumerate(colors)])
