#!/usr/bin/env python3
"""Writes the screen layouts of the word-entry editions from the standard edition's, so that the editions differ
from it only where they mean to:

- prefabs/MojiireLayer.json  the word-entry play screen: the standard play screen's nodes, its own class, its
                             word panel of fourteen tiles, answering to "PlayLayer"
- layouts/word.json          the standard layout with the word-entry play screen, the paged stage select
                             (answering to "StageSelectLayer") and the word confirmation
- layouts/mixed.json         the standard layout whose play screen has word entry on and a panel of ten tiles
- prefabs/ComparisonPlayLayer.json  the standard play screen with the before/after comparison beside it: the
                             before picture, its tap areas, the banner, the tap text and the flip-back button,
                             and a title card that opens the before picture
- layouts/comparison.json    the standard layout with that play screen

    make_edition_layouts.py [--check] [ASSET_ROOT]

--check writes nothing and exits 1, naming the files, when a written file is not what the standard layout gives.
"""

import copy
import json
import os
import sys

PANEL_POS = [0, -37]
SLOT_COUNT = 6


def tile(index, x, y, cls, handler, picture, prefix):
    path = f"{prefix}Mojiire/{'SelectWord' if handler == 'SelectEvent' else 'AnswerWord'}/Word_{index}"
    return {
        "name": f"Word_{index}",
        "rect": {"anchor": "center", "pos": [x, y], "size": [84, 84]},
        "components": [
            {"class": "Image", "picture": picture},
            {"class": "Button", "pressedColor": "#d8d0c0",
             "onClick": [{"target": path, "component": cls, "method": handler}]},
            {"class": cls},
        ],
        "children": [{"name": "Text", "rect": {"anchor": "stretch", "pos": [0, 2]},
                      "components": [{"class": "Text", "text": "", "fontSize": 46, "fontStyle": "Bold",
                                      "alignment": "MiddleCenter", "color": "#1b2440", "raycastTarget": False}]}],
    }


def word_panel(cls, tiles, per_row, prefix):
    """The panel node "Mojiire": the picture, the answer slots and the select tiles, hidden until a word section."""
    select = []
    for i in range(tiles):
        row, col = divmod(i, per_row)
        select.append(tile(i + 1, round((col - (per_row - 1) / 2) * 92), -row * 96, cls, "SelectEvent",
                           "illust/moji/select_word", prefix))
    slots = [tile(j + 1, 0, 0, cls, "AnswerEvent", "illust/moji/answer_word", prefix) for j in range(SLOT_COUNT)]
    return {
        "name": "Mojiire",
        "active": False,
        "rect": {"anchor": "center", "pos": PANEL_POS, "size": [750, 1000]},
        "components": [{"class": "WordPanel", "_tilesPerRow": per_row, "_tilePitch": 92, "_rowPitch": 96}],
        "children": [
            {"name": "summary", "rect": {"anchor": "center", "pos": [0, 200], "size": [420, 560]},
             "components": [{"class": "Image", "preserveAspect": True, "raycastTarget": False}]},
            {"name": "frame", "rect": {"anchor": "center", "pos": [0, -300], "size": [720, 320]},
             "components": [{"class": "Image", "picture": "image/page/word_panel", "raycastTarget": False}]},
            {"name": "AnswerWord", "rect": {"anchor": "center", "pos": [0, -200], "size": [600, 90]}, "children": slots},
            {"name": "SelectWord", "rect": {"anchor": "center", "pos": [0, -300], "size": [700, 200]},
             "children": select},
        ],
    }


def mojiire_prefab(play):
    """The word-entry play screen from the standard play screen's prefab."""
    screen = copy.deepcopy(play)
    screen["name"] = "MojiireLayer"
    settings = screen["components"][0]
    # What the word-entry screen does not have.
    for key in ("_answerPattern", "_isFrontispiece", "_frontispieceNum", "_frontispieceLayer", "_progresOffImage",
                "_progresOnImage"):
        settings.pop(key, None)
    settings["class"] = "MojiireLayer"
    settings["_names"] = ["PlayLayer"]
    def rebind(node):
        for component in node.get("components", []):
            for binding in component.get("onClick", []):
                if binding.get("component") == "PlayLayer":
                    binding["component"] = "MojiireLayer"
        for child in node.get("children", []):
            rebind(child)

    rebind(screen)
    # The panel stands over the illustration (which sits in a clipping frame of its own in newer layouts).
    at = next(i for i, c in enumerate(screen["children"]) if c["name"] in ("Illustration", "StageImage")) + 1
    screen["children"].insert(at, word_panel("WordController", 14, 7, ""))
    return screen


def find(node, name):
    return next(c for c in node["children"] if c.get("name") == name)


def component(node, cls):
    return next(c for c in node["components"] if c["class"] == cls)


def with_word_answer(layout):
    """The next screen shows a composed answer in place of its picture."""
    layers = find(layout, "Layers")["children"]
    for i, node in enumerate(layers):
        if node.get("name") != "NextLayer":
            continue
        node = dict(node)
        node["children"] = node.get("children", []) + [{
            "name": "mojiire_text", "active": False,
            "rect": {"anchor": "center", "pos": [0, 190], "size": [560, 300]},
            "components": [{"class": "Image", "picture": "image/common/dialog_frame", "raycastTarget": False}],
            "children": [
                {"name": "word", "rect": {"anchor": "center", "pos": [0, -20], "size": [500, 120]},
                 "components": [{"class": "Text", "text": "", "fontSize": 84, "fontStyle": "Bold",
                                 "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "color": "#8a2128",
                                 "raycastTarget": False}]},
                {"name": "caption", "rect": {"anchor": "center", "pos": [0, 90], "size": [500, 40]},
                 "components": [{"class": "Text", "text": "正解", "fontSize": 30, "fontStyle": "Bold",
                                 "alignment": "MiddleCenter", "color": "#1b2440", "raycastTarget": False}]},
            ]}]
        layers[i] = node


def with_confirmation(layout):
    managers = find(layout, "Managers")
    ui = component(find(managers, "UIManager"), "UIManager")
    ui["_dialogs"].append("Dialogs/MojiSelectionDialog")
    find(layout, "Dialogs")["children"].append({"name": "MojiSelectionDialog", "prefab": "prefabs/MojiSelectionDialog"})


def word_layout(standard):
    layout = copy.deepcopy(standard)
    layers = find(layout, "Layers")["children"]
    for i, node in enumerate(layers):
        if node.get("name") == "PlayLayer":
            layers[i] = {"name": "MojiireLayer", "prefab": "prefabs/MojiireLayer"}
        elif node.get("name") == "StageSelectLayer":
            layers[i] = {"name": "StageSelectPageLayer", "prefab": "prefabs/StageSelectPageLayer",
                         "components": [{"class": "StageSelectPageLayer", "_names": ["StageSelectLayer"]}]}
    manager = component(find(find(layout, "Managers"), "LayerManager"), "LayerManager")
    renamed = {"Layers/PlayLayer": "Layers/MojiireLayer", "Layers/StageSelectLayer": "Layers/StageSelectPageLayer"}
    manager["_layers"] = [renamed.get(path, path) for path in manager["_layers"]]
    manager["_routes"] = {"Play": "MojiireLayer", "StageSelect": "StageSelectPageLayer"}
    with_confirmation(layout)
    with_word_answer(layout)
    return layout


def mixed_layout(standard):
    layout = copy.deepcopy(standard)
    layers = find(layout, "Layers")["children"]
    for i, node in enumerate(layers):
        if node.get("name") == "PlayLayer":
            node = dict(node)
            node["components"] = node.get("components", []) + [{"class": "PlayLayer", "_isMojiire": True}]
            node["children"] = node.get("children", []) + [word_panel("PlayWordController", 10, 5, "Layers/PlayLayer/")]
            layers[i] = node
    with_confirmation(layout)
    with_word_answer(layout)
    return layout


def comparison_nodes():
    """What the comparison adds over the illustration, above the tool bar and under the dialogs."""
    picture_frame = {"anchor": "center", "pos": [0, -37], "size": [750, 1000]}
    tap_area = {"class": "Image", "color": [0, 0, 0, 0]}
    return [
        {"name": "TouchBefore", "active": False, "rect": picture_frame, "components": [dict(tap_area)]},
        {"name": "TouchPlayBefore", "active": False, "rect": picture_frame, "components": [dict(tap_area)]},
        {"name": "TapText_Bg", "active": False, "rect": {"anchor": "center", "pos": [0, -470], "size": [600, 80]},
         "components": [{"class": "Image", "picture": "image/comparison/tap_bg", "raycastTarget": False}]},
        {"name": "TapText", "active": False, "rect": {"anchor": "center", "pos": [0, -470], "size": [600, 80]},
         "components": [{"class": "Text", "text": "", "fontSize": 34, "fontStyle": "Bold", "alignment": "MiddleCenter",
                         "horizontalOverflow": "Overflow", "color": "#fff6e0", "raycastTarget": False},
                        {"class": "TextEffect"}]},
        {"name": "btn_before", "prefab": "prefabs/RoundButton", "active": False,
         "rect": {"pos": [288, 372], "size": [120, 120]},
         "components": [{"class": "Image", "picture": "image/comparison/btn_before"},
                        {"class": "BeforeButtonAnimation", "_loopType": "Restart"}],
         "children": [{"name": "caption", "components": [{"class": "Text", "text": "前を見る", "fontSize": 22}]}]},
        {"name": "Effect", "rect": {"anchor": "center", "pos": [0, 60], "size": [750, 200]},
         "components": [{"class": "Image", "picture": "image/comparison/banner", "raycastTarget": False}],
         "children": [{"name": "Text", "rect": {"anchor": "stretch", "pos": [0, 4]},
                       "components": [{"class": "Text", "text": "BEFORE", "fontSize": 104, "fontStyle": "Bold",
                                       "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                                       "color": "#f6d98a", "raycastTarget": False}]}]},
    ]


def comparison_prefab(play):
    """The standard play screen with the comparison: the title card leads into the before picture."""
    screen = copy.deepcopy(play)
    settings = screen["components"][0]
    # The title card, not the zoom, ends in the before picture.
    settings["_isEffect"] = False
    settings["_isTitle"] = True
    screen["components"].append({"class": "ComparisonPlayLayer"})
    frame = find(screen, "Illustration")
    frame["children"].append({"name": "BeforeImage", "active": False,
                              "rect": {"anchor": "center", "pos": [0, 0], "size": [750, 1000]},
                              "components": [{"class": "Image", "raycastTarget": False}]})
    at = [c["name"] for c in screen["children"]].index("Title")
    screen["children"][at:at] = comparison_nodes()
    card = component(find(find(screen, "Templates"), "TitleCard"), "PlayTitleLayer")
    card["class"] = "ComparisonPlayTitleLayer"
    card["_isStartImage"] = False
    return screen


def comparison_layout(standard):
    layout = copy.deepcopy(standard)
    layers = find(layout, "Layers")["children"]
    for i, node in enumerate(layers):
        if node.get("name") == "PlayLayer":
            layers[i] = {"name": "PlayLayer", "prefab": "prefabs/ComparisonPlayLayer"}
    def deep(node, name):
        if node.get("name") == name:
            return node
        return next((n for n in (deep(c, name) for c in node.get("children", [])) if n), None)

    top = deep(layout, "TopLayer")
    for where, name, value in ((top, "title", "真夜中の見比べ推理"), (top, "tagline", "― 事件の前と後、何が変わった？ ―"),
                               (deep(layout, "Header"), "header_title", "真夜中の見比べ推理")):
        component(deep(where, name), "Text")["text"] = value
    return layout


def text(document):
    return json.dumps(document, ensure_ascii=False, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    with open(os.path.join(root, "layouts", "standard.json"), encoding="utf-8") as f:
        standard = json.load(f)
    with open(os.path.join(root, "prefabs", "PlayLayer.json"), encoding="utf-8") as f:
        play = json.load(f)
    outputs = {
        "prefabs/MojiireLayer.json": text(mojiire_prefab(play)),
        "layouts/word.json": text(word_layout(standard)),
        "layouts/mixed.json": text(mixed_layout(standard)),
        "prefabs/ComparisonPlayLayer.json": text(comparison_prefab(play)),
        "layouts/comparison.json": text(comparison_layout(standard)),
    }
    stale = []
    for relative, content in outputs.items():
        file = os.path.join(root, relative)
        if check:
            try:
                with open(file, encoding="utf-8") as f:
                    if f.read() == content:
                        continue
            except OSError:
                pass
            stale.append(relative)
        else:
            with open(file, "w", encoding="utf-8") as f:
                f.write(content)
    for relative in stale:
        print(f"{relative} is not what the standard layout gives: run tools/make_edition_layouts.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
