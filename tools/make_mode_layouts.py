"""Writes the layouts of the quiz and diagnosis editions (assets/layouts/quiz.json, diagnosis.json) as the standard
layout with their own screens: run python3 tools/make_mode_layouts.py after changing assets/layouts/standard.json.

quiz: the quiz screen plays "PlayLayer"; the next screen leads to the score screen after a case's last question.
diagnosis: the single-question diagnosis plays "PlayLayer" (and hands a longer diagnosis on to its own screen),
with the cushion, confirm and result screens after it.
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def load_standard():
    with open(os.path.join(ROOT, "assets/layouts/standard.json"), encoding="utf-8") as f:
        return json.load(f)


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def set_text(node, value):
    for component in node.get("components", []):
        if component.get("class") == "Text":
            component["text"] = value


def replace_layer(layout, name, prefab, components=None):
    layers = find(layout, "Layers")["children"]
    index = [layer.get("name") for layer in layers].index(name)
    layers[index] = {"name": name, "prefab": prefab}
    if components:
        layers[index]["components"] = components


def add_layer(layout, name, prefab, after):
    layers = find(layout, "Layers")["children"]
    layers.insert([layer.get("name") for layer in layers].index(after) + 1, {"name": name, "prefab": prefab})
    listed = find(layout, "LayerManager")["components"][0]["_layers"]
    listed.insert(listed.index("Layers/" + after) + 1, "Layers/" + name)


def titled(layout, title, tagline):
    set_text(find(find(layout, "TopLayer"), "title"), title)
    set_text(find(find(layout, "TopLayer"), "tagline"), tagline)
    set_text(find(find(layout, "Header"), "header_title"), title)


def save(layout, edition):
    with open(os.path.join(ROOT, f"assets/layouts/{edition}.json"), "w", encoding="utf-8") as out:
        json.dump(layout, out, ensure_ascii=False, indent=2)
        out.write("\n")


def quiz():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/QuizPlayLayer")
    replace_layer(layout, "NextLayer", "prefabs/NextLayer", [{"class": "NextLayer", "_isScoreLayer": True}])
    add_layer(layout, "ScoreLayer", "prefabs/ScoreLayer", "RetryLayer")
    titled(layout, "真夜中の推理クイズ", "― 四つの答えから、真相を選べ ―")
    save(layout, "quiz")


def diagnosis():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ShindanLayer")
    add_layer(layout, "ShindanSummaryPlayLayer", "prefabs/ShindanSummaryPlayLayer", "PlayLayer")
    add_layer(layout, "CushionLayer", "prefabs/CushionLayer", "RetryLayer")
    add_layer(layout, "ConfirmLayer", "prefabs/ConfirmLayer", "CushionLayer")
    add_layer(layout, "ResultLayer", "prefabs/ResultLayer", "ConfirmLayer")
    titled(layout, "真夜中の探偵診断", "― あなたは、どんな探偵？ ―")
    save(layout, "diagnosis")


if __name__ == "__main__":
    quiz()
    diagnosis()
