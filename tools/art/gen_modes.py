"""Generates the pictures of the quiz and diagnosis editions: their stage thumbnails (assets/illust/stage/quiz_*,
diag_*), the quiz answers (assets/illust/answer/qa*), the diagnosis results (assets/illust/result/*), the answer
backgrounds (assets/illust/choice_A..D), and the pieces of their screens
(assets/image/modes/*); the section markers (image/progress_on, progress_off) are the word-entry screen's.

Run from anywhere: python3 tools/art/gen_modes.py. Each picture is one motif on a card; no text is drawn.
"""

import math
import random

from motifs import magnifier, moon, night_sky, pill_button, sparkle, stars
from svgkit import P, Svg, circle, ellipse, glow, line, path, polygon, rect, soft_shadow_rect, vertical_fill


# --- motifs, each centred on (cx, cy) and about s units across ------------------------------------------------

def footprints(svg, cx, cy, s):
    out = []
    for i in range(4):
        x = cx - s * 0.18 + (i % 2) * s * 0.36
        y = cy + s * 0.38 - i * s * 0.26
        out.append(ellipse(x, y, s * 0.09, s * 0.14, fill=P["night_mid"], fill_opacity=0.85))
        out.append(ellipse(x, y - s * 0.17, s * 0.06, s * 0.05, fill=P["night_mid"], fill_opacity=0.85))
    return out


def cabin(svg, cx, cy, s):
    w, h = s * 0.7, s * 0.42
    x, y = cx - w / 2, cy - h / 2 + s * 0.1
    return [rect(x, y, w, h, 6, fill="#6b4a32"),
            polygon([(x - s * 0.08, y + 4), (cx, y - s * 0.3), (x + w + s * 0.08, y + 4)], fill=P["white"]),
            rect(cx - s * 0.08, y + h * 0.35, s * 0.16, h * 0.65, 3, fill=P["ink"]),
            rect(x + w * 0.1, y + h * 0.2, s * 0.12, s * 0.1, 2, fill=P["window"]),
            rect(x + w * 0.72, y + h * 0.2, s * 0.12, s * 0.1, 2, fill=P["window"])]


def notebook(svg, cx, cy, s):
    w, h = s * 0.56, s * 0.72
    x, y = cx - w / 2, cy - h / 2
    out = [rect(x + 6, y + 6, w, h, 8, fill="#000000", fill_opacity=0.25), rect(x, y, w, h, 8, fill="#fffaf0"),
           rect(x, y, s * 0.08, h, 8, fill=P["crimson_dark"])]
    for i in range(6):
        out.append(line(x + s * 0.14, y + h * (0.18 + i * 0.13), x + w - s * 0.06, y + h * (0.18 + i * 0.13),
                        stroke=P["fog"], stroke_width=3))
    out.append(polygon([(x + w - s * 0.16, y + h), (x + w, y + h - s * 0.16), (x + w, y + h)], fill=P["paper_dark"]))
    return out


def clock(svg, cx, cy, s, minutes=50):
    r = s * 0.4
    out = [circle(cx, cy, r + 8, fill=svg.linear([(0, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 1)),
           circle(cx, cy, r, fill="#fffaf0")]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(cx + math.sin(a) * r * 0.8, cy - math.cos(a) * r * 0.8, cx + math.sin(a) * r * 0.92,
                        cy - math.cos(a) * r * 0.92, stroke=P["ink"], stroke_width=4 if i % 3 == 0 else 2))
    hour = math.radians((2 + minutes / 60) * 30)
    minute = math.radians(minutes * 6)
    out.append(line(cx, cy, cx + math.sin(hour) * r * 0.5, cy - math.cos(hour) * r * 0.5, stroke=P["ink"], stroke_width=7,
                    stroke_linecap="round"))
    out.append(line(cx, cy, cx + math.sin(minute) * r * 0.75, cy - math.cos(minute) * r * 0.75, stroke=P["crimson"],
                    stroke_width=4, stroke_linecap="round"))
    out.append(circle(cx, cy, 6, fill=P["ink"]))
    return out


def key(svg, cx, cy, s):
    gold = svg.linear([(0, P["gold_light"]), (1, P["gold_dark"])], 0, 0, 1, 1)
    return [circle(cx - s * 0.22, cy, s * 0.16, fill="none", stroke=gold, stroke_width=s * 0.07),
            rect(cx - s * 0.07, cy - s * 0.035, s * 0.5, s * 0.07, 3, fill=gold),
            rect(cx + s * 0.3, cy, s * 0.05, s * 0.12, 2, fill=gold),
            rect(cx + s * 0.18, cy, s * 0.05, s * 0.09, 2, fill=gold)]


def ticket(svg, cx, cy, s):
    w, h = s * 0.8, s * 0.4
    x, y = cx - w / 2, cy - h / 2
    return [rect(x + 5, y + 5, w, h, 10, fill="#000000", fill_opacity=0.25), rect(x, y, w, h, 10, fill=P["gold_light"]),
            circle(x + w * 0.7, y, s * 0.05, fill=P["paper"]), circle(x + w * 0.7, y + h, s * 0.05, fill=P["paper"]),
            line(x + w * 0.7, y + 10, x + w * 0.7, y + h - 10, stroke=P["gold_dark"], stroke_width=3, stroke_dasharray="6 6"),
            rect(x + w * 0.08, y + h * 0.25, w * 0.5, h * 0.12, 3, fill=P["crimson_dark"]),
            rect(x + w * 0.08, y + h * 0.55, w * 0.38, h * 0.1, 3, fill=P["gold_dark"])]


def train(svg, cx, cy, s):
    w, h = s * 0.9, s * 0.36
    x, y = cx - w / 2, cy - h / 2
    out = [rect(x, y, w, h, 14, fill=P["night_mid"]), rect(x, y + h * 0.7, w, h * 0.12, 0, fill=P["crimson"])]
    for i in range(4):
        out.append(rect(x + w * (0.06 + i * 0.235), y + h * 0.18, w * 0.17, h * 0.34, 4, fill=P["window"]))
    for i in range(3):
        out.append(circle(x + w * (0.18 + i * 0.32), y + h + 6, s * 0.05, fill=P["ink"]))
    out.append(line(cx - s * 0.55, y + h + s * 0.1, cx + s * 0.55, y + h + s * 0.1, stroke=P["grey_dark"], stroke_width=4))
    return out


def flame(svg, cx, cy, s):
    return [ellipse(cx, cy + s * 0.3, s * 0.4, s * 0.08, fill="#3a2a20"),
            path(f"M{cx},{cy - s * 0.4} C{cx + s * 0.3},{cy - s * 0.1} {cx + s * 0.3},{cy + s * 0.25} {cx},{cy + s * 0.28} "
                 f"C{cx - s * 0.3},{cy + s * 0.25} {cx - s * 0.3},{cy - s * 0.1} {cx},{cy - s * 0.4} Z", fill="#f08a3c"),
            path(f"M{cx},{cy - s * 0.15} C{cx + s * 0.15},{cy} {cx + s * 0.14},{cy + s * 0.2} {cx},{cy + s * 0.24} "
                 f"C{cx - s * 0.14},{cy + s * 0.2} {cx - s * 0.15},{cy} {cx},{cy - s * 0.15} Z", fill=P["window"])]


def speech(svg, cx, cy, s):
    return [ellipse(cx - s * 0.08, cy - s * 0.06, s * 0.34, s * 0.24, fill="#fffaf0", stroke=P["night"], stroke_width=4),
            polygon([(cx - s * 0.2, cy + s * 0.12), (cx - s * 0.3, cy + s * 0.32), (cx - s * 0.04, cy + s * 0.16)],
                    fill="#fffaf0"),
            ellipse(cx + s * 0.22, cy + s * 0.16, s * 0.2, s * 0.14, fill=P["gold_light"], stroke=P["night"], stroke_width=4),
            circle(cx - s * 0.2, cy - s * 0.06, s * 0.035, fill=P["night"]),
            circle(cx - s * 0.08, cy - s * 0.06, s * 0.035, fill=P["night"]),
            circle(cx + s * 0.04, cy - s * 0.06, s * 0.035, fill=P["night"])]


def mask(svg, cx, cy, s):
    return [path(f"M{cx - s * 0.42},{cy - s * 0.1} Q{cx},{cy - s * 0.3} {cx + s * 0.42},{cy - s * 0.1} "
                 f"Q{cx + s * 0.4},{cy + s * 0.2} {cx + s * 0.12},{cy + s * 0.14} Q{cx},{cy + s * 0.04} {cx - s * 0.12},{cy + s * 0.14} "
                 f"Q{cx - s * 0.4},{cy + s * 0.2} {cx - s * 0.42},{cy - s * 0.1} Z", fill=P["ink"]),
            ellipse(cx - s * 0.2, cy - s * 0.04, s * 0.09, s * 0.05, fill=P["gold_light"]),
            ellipse(cx + s * 0.2, cy - s * 0.04, s * 0.09, s * 0.05, fill=P["gold_light"]),
            rect(cx - s * 0.3, cy - s * 0.5, s * 0.6, s * 0.22, 6, fill=P["ink"]),
            rect(cx - s * 0.44, cy - s * 0.3, s * 0.88, s * 0.06, 3, fill=P["ink"]),
            rect(cx - s * 0.3, cy - s * 0.36, s * 0.6, s * 0.05, 0, fill=P["crimson"])]


def camera(svg, cx, cy, s):
    w, h = s * 0.8, s * 0.52
    x, y = cx - w / 2, cy - h / 2 + s * 0.05
    return [rect(x + s * 0.1, y - s * 0.1, s * 0.22, s * 0.12, 4, fill=P["grey_dark"]),
            rect(x, y, w, h, 12, fill=P["grey_dark"]), rect(x, y + h * 0.15, w, h * 0.12, 0, fill=P["grey"]),
            circle(cx, cy + s * 0.07, s * 0.19, fill=P["ink"]),
            circle(cx, cy + s * 0.07, s * 0.12, fill=svg.radial([(0, "#9fc4f0"), (1, "#27406e")], cx=0.35, cy=0.35)),
            circle(x + w - s * 0.1, y + s * 0.08, s * 0.04, fill=P["window"])]


def compass(svg, cx, cy, s):
    r = s * 0.4
    return [circle(cx, cy, r + 8, fill=P["gold_dark"]), circle(cx, cy, r, fill="#fffaf0"),
            polygon([(cx, cy - r * 0.85), (cx + r * 0.16, cy), (cx - r * 0.16, cy)], fill=P["crimson"]),
            polygon([(cx, cy + r * 0.85), (cx + r * 0.16, cy), (cx - r * 0.16, cy)], fill=P["night"]),
            circle(cx, cy, 6, fill=P["gold"])]


def two_cups(svg, cx, cy, s):
    out = []
    for dx, colour in ((-0.2, P["crimson"]), (0.2, P["night_mid"])):
        x = cx + dx * s
        out += [rect(x - s * 0.14, cy - s * 0.1, s * 0.28, s * 0.3, 8, fill=colour),
                circle(x + s * 0.16 * (1 if dx > 0 else -1), cy + s * 0.02, s * 0.07, fill="none", stroke=colour,
                       stroke_width=s * 0.035),
                ellipse(x, cy - s * 0.1, s * 0.14, s * 0.04, fill="#7a4a2c")]
    out.append(path(f"M{cx - s * 0.1},{cy - s * 0.3} q{s * 0.05},{-s * 0.08} 0,{-s * 0.16}", fill="none", stroke=P["fog"],
                    stroke_width=4, stroke_linecap="round"))
    out.append(path(f"M{cx + s * 0.1},{cy - s * 0.3} q{s * 0.05},{-s * 0.08} 0,{-s * 0.16}", fill="none", stroke=P["fog"],
                    stroke_width=4, stroke_linecap="round"))
    return out


def gears(svg, cx, cy, s):
    out = []
    for gx, gy, r, colour in ((cx - s * 0.12, cy - s * 0.08, s * 0.24, P["gold"]), (cx + s * 0.22, cy + s * 0.2, s * 0.15, P["night_mid"])):
        for i in range(8):
            a = math.radians(i * 45)
            out.append(circle(gx + math.cos(a) * r, gy + math.sin(a) * r, r * 0.22, fill=colour))
        out += [circle(gx, gy, r, fill=colour), circle(gx, gy, r * 0.35, fill="#fffaf0")]
    return out


def lens(svg, cx, cy, s):
    return magnifier(svg, cx - s * 0.1, cy - s * 0.1, s * 0.22)


# --- cards -----------------------------------------------------------------------------------------------------

def card(name, w, h, motif, accent, seed, night=False):
    """A paper card (or a night scene) with the motif in the middle and a few sparkles."""
    rng = random.Random(seed)
    svg = Svg(w, h)
    if night:
        night_sky(svg, w, h)
        svg.add(stars(rng, 14, 0, 0, w, h * 0.55, sparkles=3))
        svg.add(moon(svg, w * 0.8, h * 0.2, min(w, h) * 0.07))
        svg.add(rect(0, h * 0.78, w, h * 0.22, fill=P["night_deep"]))
    else:
        svg.add(rect(0, 0, w, h, fill=vertical_fill(svg, ["#fbf5e6", P["paper"], P["paper_shade"]])))
        svg.add(rect(12, 12, w - 24, h - 24, 14, fill="none", stroke=P["gold_dark"], stroke_width=3, stroke_opacity=0.7))
    size = min(w, h) * 0.62
    svg.add(glow(svg, w / 2, h / 2, size * 0.7, accent, opacity=0.45))
    svg.add(motif(svg, w / 2, h / 2, size))
    for _ in range(5):
        svg.add(sparkle(rng.uniform(30, w - 30), rng.uniform(30, h - 30), rng.uniform(6, 12), P["gold"], 0.8))
    svg.save(name)


ANSWERS = {
    "qa1_1": (footprints, "#9fc4f0"), "qa1_2": (footprints, P["crimson_light"]), "qa1_3": (notebook, "#f08a3c"),
    "qa2_1": (clock, P["gold_light"]), "qa2_2": (ticket, "#9fc4f0"), "qa2_3": (key, P["gold_light"]),
    "qa3_1": (train, "#9fc4f0"), "qa3_2": (lens, P["gold_light"]), "qa3_3": (train, P["crimson_light"]),
    "qa3_4": (ticket, P["gold_light"]),
}
STAGES = {"quiz_1": (cabin, "#9fc4f0"), "quiz_2": (clock, P["gold_light"]), "quiz_3": (train, P["window"]),
          "diag_1": (lens, P["gold_light"]), "diag_2": (gears, "#9fc4f0")}
RESULTS = {
    "type_observer": (lens, "#9fc4f0"), "type_listener": (speech, P["gold_light"]), "type_thinker": (mask, P["crimson_light"]),
    "type_recorder": (camera, "#9fc4f0"), "style_adventurer": (compass, P["gold_light"]),
    "style_partner": (two_cups, P["crimson_light"]), "style_logician": (gears, "#9fc4f0"),
}
CHOICE_COLOURS = {"A": P["crimson"], "B": P["night_mid"], "C": "#2f6b4a", "D": P["gold_dark"]}


def choice_background(letter, colour):
    svg = Svg(560, 300)
    svg.add(soft_shadow_rect(10, 10, 540, 280, 26, spread=6, steps=4, opacity=0.3, dy=4))
    svg.add(rect(10, 10, 540, 280, 26, fill=colour))
    svg.add(rect(22, 22, 516, 256, 18, fill="#fffaf0", fill_opacity=0.92))
    svg.add(circle(70, 70, 34, fill=colour))
    svg.add(circle(70, 70, 24, fill="none", stroke="#fffaf0", stroke_width=3))
    svg.save(f"assets/illust/choice_{letter}.svg")


def choice_button():
    """The quiz's answer button: a paper pill with a navy disc for the number on its left."""
    svg = Svg(620, 112)
    svg.add(pill_button(svg, 620, 112, style="paper"))
    svg.add(circle(64, 56, 34, fill=P["night"]))
    svg.add(circle(64, 56, 28, fill="none", stroke=P["gold"], stroke_width=2))
    svg.save("assets/image/modes/choice_button.svg")


def answer_button():
    """The diagnosis's answer button: a navy pill with a gold disc for the letter."""
    svg = Svg(620, 112)
    svg.add(pill_button(svg, 620, 112, style="navy"))
    svg.add(circle(64, 56, 34, fill=P["gold"]))
    svg.save("assets/image/modes/answer_button.svg")


def score_icon(lit):
    svg = Svg(120, 120)
    if lit:
        svg.add(glow(svg, 60, 60, 58, P["gold_light"], opacity=0.6))
        svg.add(magnifier(svg, 52, 52, 26))
    else:
        svg.add(magnifier(svg, 52, 52, 26, ring="#6f7480", handle="#4d515b", lens_opacity=0.15))
    svg.save(f"assets/image/modes/score_{'on' if lit else 'off'}.svg")


def question_panel():
    svg = Svg(680, 420)
    svg.add(soft_shadow_rect(10, 10, 660, 400, 28, spread=8, steps=5, opacity=0.35, dy=6))
    svg.add(rect(10, 10, 660, 400, 28, fill=P["night"]))
    svg.add(rect(18, 18, 644, 384, 22, fill=vertical_fill(svg, ["#fffaf0", P["paper"], P["paper_shade"]])))
    svg.add(rect(30, 30, 620, 360, 16, fill="none", stroke=P["gold"], stroke_width=2, stroke_opacity=0.8))
    svg.save("assets/image/modes/question_panel.svg")


def main():
    for name, (motif, accent) in ANSWERS.items():
        card(f"assets/illust/answer/{name}.svg", 390, 520, motif, accent, name)
    for name, (motif, accent) in STAGES.items():
        card(f"assets/illust/stage/{name}.svg", 480, 360, motif, accent, name, night=True)
    for name, (motif, accent) in RESULTS.items():
        card(f"assets/illust/result/{name}.svg", 440, 440, motif, accent, name)
    for letter, colour in CHOICE_COLOURS.items():
        choice_background(letter, colour)
    choice_button()
    answer_button()
    for lit in (True, False):
        score_icon(lit)
    question_panel()


if __name__ == "__main__":
    main()
