#!/usr/bin/env python3
"""Writes every edition's screen layout and the play screens it has of its own from the standard edition's layout
(assets/layouts/standard.json) and screens (assets/prefabs/*.json), so that an edition differs from the standard
one only where it means to. Run it after changing either:

    python3 tools/make_layouts.py [--check]

--check writes nothing and exits 1, naming each file that is not what the standard layout gives.

word        the word-entry play screen (prefabs/MojiireLayer.json, answering to "PlayLayer", a panel of fourteen
            tiles), the paged stage select (answering to "StageSelectLayer") and the word confirmation
mixed       the standard play screen with word entry on and a panel of ten tiles
comparison  the standard play screen with the before picture, its tap areas, the banner, the tap text and the
            flip-back button beside it, and a title card that opens the before picture
            (prefabs/ComparisonPlayLayer.json)
quiz        the quiz screen plays "PlayLayer"; the next screen leads to the score screen after a case's last
            question
diagnosis   the single-question diagnosis plays "PlayLayer" (and hands a longer diagnosis on to its own screen),
            with the cushion, confirm and result screens after it
item        the item screen (prefabs/ItemPlayLayer.json) plays "PlayLayer"; a clear goes through the item cushion
            (prefabs/ItemCushionLayer.json, from the diagnosis cushion), whose "next" leads to the next section
item-tool   the two-tool screen (prefabs/ItemToolPlayLayer.json) plays "PlayLayer"
time-leap   tools/timeleap_layout.py: the time-leap twins of the play loop's screens (prefabs/TL_*.json)
"""

import sys

import timeleap_layout
from layout_json import (add_layer, component, find, insert_before, layers, load_prefab, load_standard, render,
                         replace_layer, set_text, stale_files, titled)

# --- word entry: word, mixed -----------------------------------------------------------------------------------------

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


def rebound(node, old, new):
    """Every button of `node`'s tree that calls component `old` calls `new`."""
    for each in node.get("components", []):
        for binding in each.get("onClick", []):
            if binding.get("component") == old:
                binding["component"] = new
    for child in node.get("children", []):
        rebound(child, old, new)


def mojiire_prefab():
    """The word-entry play screen from the standard play screen's prefab."""
    screen = load_prefab("PlayLayer")
    screen["name"] = "MojiireLayer"
    settings = screen["components"][0]
    # What the word-entry screen does not have.
    for key in ("_answerPattern", "_isFrontispiece", "_frontispieceNum", "_frontispieceLayer", "_progresOffImage",
                "_progresOnImage"):
        settings.pop(key, None)
    settings["class"] = "MojiireLayer"
    settings["_names"] = ["PlayLayer"]
    rebound(screen, "PlayLayer", "MojiireLayer")
    # The panel stands over the illustration (which sits in a clipping frame of its own in newer layouts).
    at = next(i for i, c in enumerate(screen["children"]) if c["name"] in ("Illustration", "StageImage")) + 1
    screen["children"].insert(at, word_panel("WordController", 14, 7, ""))
    return screen


def with_word_answer(layout):
    """The next screen shows a composed answer in place of its picture."""
    find(layout, "NextLayer").setdefault("children", []).append({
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
        ]})


def with_confirmation(layout):
    component(find(layout, "UIManager"), "UIManager")["_dialogs"].append("Dialogs/MojiSelectionDialog")
    find(layout, "Dialogs")["children"].append({"name": "MojiSelectionDialog", "prefab": "prefabs/MojiSelectionDialog"})


def word():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/MojiireLayer", name="MojiireLayer")
    replace_layer(layout, "StageSelectLayer", "prefabs/StageSelectPageLayer",
                  [{"class": "StageSelectPageLayer", "_names": ["StageSelectLayer"]}], name="StageSelectPageLayer")
    manager = component(find(layout, "LayerManager"), "LayerManager")
    moved = {"Layers/PlayLayer": "Layers/MojiireLayer", "Layers/StageSelectLayer": "Layers/StageSelectPageLayer"}
    manager["_layers"] = [moved.get(path, path) for path in manager["_layers"]]
    manager["_routes"] = {"Play": "MojiireLayer", "StageSelect": "StageSelectPageLayer"}
    with_confirmation(layout)
    with_word_answer(layout)
    return {"assets/prefabs/MojiireLayer.json": render(mojiire_prefab(), 1),
            "assets/layouts/word.json": render(layout, 1)}


def mixed():
    layout = load_standard()
    play = find(layout, "PlayLayer")
    play.setdefault("components", []).append({"class": "PlayLayer", "_isMojiire": True})
    play.setdefault("children", []).append(word_panel("PlayWordController", 10, 5, "Layers/PlayLayer/"))
    with_confirmation(layout)
    with_word_answer(layout)
    return {"assets/layouts/mixed.json": render(layout, 1)}


# --- comparison ------------------------------------------------------------------------------------------------------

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


def comparison_prefab():
    """The standard play screen with the comparison: the title card leads into the before picture."""
    screen = load_prefab("PlayLayer")
    settings = screen["components"][0]
    # The title card, not the zoom, ends in the before picture.
    settings["_isEffect"] = False
    settings["_isTitle"] = True
    screen["components"].append({"class": "ComparisonPlayLayer"})
    find(screen, "Illustration")["children"].append({
        "name": "BeforeImage", "active": False, "rect": {"anchor": "center", "pos": [0, 0], "size": [750, 1000]},
        "components": [{"class": "Image", "raycastTarget": False}]})
    insert_before(screen, "Title", comparison_nodes())
    card = component(find(find(screen, "Templates"), "TitleCard"), "PlayTitleLayer")
    card["class"] = "ComparisonPlayTitleLayer"
    card["_isStartImage"] = False
    return screen


def comparison():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ComparisonPlayLayer")
    titled(layout, "真夜中の見比べ推理", "― 事件の前と後、何が変わった？ ―")
    return {"assets/prefabs/ComparisonPlayLayer.json": render(comparison_prefab(), 1),
            "assets/layouts/comparison.json": render(layout, 1)}


# --- quiz, diagnosis -------------------------------------------------------------------------------------------------

def quiz():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/QuizPlayLayer")
    replace_layer(layout, "NextLayer", "prefabs/NextLayer", [{"class": "NextLayer", "_isScoreLayer": True}])
    add_layer(layout, "ScoreLayer", "prefabs/ScoreLayer", "RetryLayer")
    titled(layout, "真夜中の推理クイズ", "― 四つの答えから、真相を選べ ―")
    return {"assets/layouts/quiz.json": render(layout, 2)}


def diagnosis():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ShindanLayer")
    add_layer(layout, "ShindanSummaryPlayLayer", "prefabs/ShindanSummaryPlayLayer", "PlayLayer")
    add_layer(layout, "CushionLayer", "prefabs/CushionLayer", "RetryLayer")
    add_layer(layout, "ConfirmLayer", "prefabs/ConfirmLayer", "CushionLayer")
    add_layer(layout, "ResultLayer", "prefabs/ResultLayer", "ConfirmLayer")
    titled(layout, "真夜中の探偵診断", "― あなたは、どんな探偵？ ―")
    return {"assets/layouts/diagnosis.json": render(layout, 2)}


# --- item, item-tool -------------------------------------------------------------------------------------------------

def text(value, size, color="#f4ead5", bold=False, align="MiddleCenter"):
    out = {"class": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        out["fontStyle"] = "Bold"
    return out


def node(name, pos, size, components=None, children=None, active=True, anchor="center"):
    out = {"name": name, "rect": {"anchor": anchor, "pos": pos, "size": size}}
    if not active:
        out["active"] = False
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def button(name, pos, size, label):
    return {"name": name, "prefab": "prefabs/PrimaryButton", "rect": {"pos": pos, "size": size},
            "children": [{"name": "label", "components": [{"class": "Text", "text": label}]}]}


def item_play_screen(cls, settings, illust_pos, illust_size, tutorial):
    """The standard play screen's nodes under class `cls`: a smaller illustration (room for the panel below it),
    no word panel, no tap-confirmation dialog, no frontispiece."""
    screen = load_prefab("PlayLayer")
    screen["name"] = cls
    base = screen["components"][0]
    for key in ("_answerPattern", "_isShake", "_isFrontispiece", "_frontispieceNum", "_frontispieceLayer",
                "_confirmDialog"):
        base.pop(key, None)
    base["class"] = cls
    base["_names"] = [cls]
    base.update(settings)
    screen["children"] = [c for c in screen["children"] if c["name"] != "ConfirmDialog"]
    illustration = find(screen, "Illustration")
    illustration["rect"]["pos"] = illust_pos
    illustration["rect"]["size"] = illust_size
    stage = find(screen, "StageImage")
    stage["rect"]["size"] = illust_size
    for each in stage["components"]:
        for binding in each.get("onClick", []):
            binding["component"] = cls
    templates = find(screen, "Templates")
    templates["children"] = [c for c in templates["children"] if c["name"] != "Frontispiece"]
    set_text(find(find(screen, "Scroll View"), "message"), tutorial)
    return screen


ITEM_SLOT_X = [-280, -140, 0, 140, 280]


def item_prefab():
    settings = {
        "_isEffect": False, "_isTitle": True, "_isQuestion": True, "_useAnswerLocation": True,
        "_itemSelect": "ItemSelect",
        "_items": [f"ItemSelect/item{k}" for k in range(1, 6)],
        "_itemImage": [f"ItemSelect/item{k}/picture" for k in range(1, 6)],
        "_zoomOnScale": [2, 2, 0], "_zoomOffScale": [1, 1, 0],
    }
    screen = item_play_screen("ItemPlayLayer", settings, [0, 179], [750, 560],
                              "問題を読んだら、下のアイテムから\n答えになるものを選び、\nイラストの使う場所をタップして\n「はい」で決定しよう。")
    screen["components"][0].pop("_answerIcon", None)
    screen["children"] = [c for c in screen["children"] if c["name"] != "AnswerIcon"]
    find(screen, "Illustration")["children"].append(
        node("AnswerImage", [0, 0], [130, 130], [{"class": "Image", "preserveAspect": True, "raycastTarget": False}],
             active=False))
    slots = [node(f"item{k + 1}", [x, -30], [132, 132], [{"class": "Image", "picture": "image/item/item_slot"}],
                  [node("picture", [0, 0], [112, 112], [{"class": "Image", "preserveAspect": True,
                                                         "raycastTarget": False}])])
             for k, x in enumerate(ITEM_SLOT_X)]
    panel = node("ItemSelect", [0, -340], [730, 310], [{"class": "Image", "picture": "image/item/item_panel"}],
                 [node("caption", [0, 100], [640, 44], [text("答えになるアイテムを選ぼう", 28, "#f6d98a", True)]),
                  node("hint", [0, -126], [640, 30], [text("選んだら、イラストの使う場所をタップ", 20, "#c9b48a")])]
                 + slots)
    confirm = node("ConfirmPanel", [0, -340], [730, 310],
                   [{"class": "Image", "picture": "image/item/item_panel", "raycastTarget": False}],
                   [node("message", [0, 90], [640, 50], [text("このアイテムで決定しますか？", 30, "#f6d98a", True)]),
                    node("place_hint", [0, 36], [640, 40], [text("イラストをタップすると、使う場所に置けます", 22)])],
                   active=False)
    question = node("question_text", [0, -160], [700, 100], [text("", 26, align="MiddleCenter")])
    insert_before(screen, "ToolBar", [question, panel, confirm,
                                      dict(button("btn_yes", [-150, -425], [250, 92], "はい"), active=False),
                                      dict(button("btn_no", [150, -425], [250, 92], "いいえ"), active=False)])
    return screen


def item_tool_prefab():
    settings = {"_isEffect": True, "_isTitle": False,
                "_progresOffImage": "image/progress_off", "_progresOnImage": "image/progress_on"}
    screen = item_play_screen("ItemToolPlayLayer", settings, [0, 149], [750, 620],
                              "問題を読んだら、AとBの道具から\n正しいほうを選んで「はい」。\nイラストの手がかりを\nタップして答えることもできます。")
    find(screen, "StageImage")["children"].append({
        "name": "AnswerButton", "active": False,
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "size": [100, 100]},
        "components": [{"class": "Image", "color": [0.2, 0.9, 0.4, 0.35]},
                       {"class": "Button", "pressedColor": "#ffffff"}]})
    tools = []
    for letter, x in (("A", -172), ("B", 172)):
        tools.append(node(f"frame_{letter}", [x, -22], [300, 224],
                          [{"class": "Image", "picture": "image/item/tool_frame", "raycastTarget": False}],
                          [node("letter", [-118, 82], [60, 60], [text(letter, 40, "#8a2128", True)])]))
        tools.append(node(f"btn_{letter}", [x, -30], [250, 190], [{"class": "Image", "preserveAspect": True}]))
    panel = node("ItemSelect", [0, -350], [730, 310], [{"class": "Image", "picture": "image/item/item_panel"}],
                 [node("caption", [0, 118], [640, 44], [text("どちらの道具を使う？", 28, "#f6d98a", True)])] + tools)
    confirm = node("ItemConfirm", [0, -10], [640, 800], [{"class": "Image", "picture": "image/common/dialog_frame"}],
                   [node("message", [0, 292], [560, 60], [text("この道具を使いますか？", 34, "#1b2440", True)]),
                    node("ImageBg", [0, 40], [440, 440], [{"class": "Image", "picture": "image/item/confirm_bg",
                                                           "raycastTarget": False}],
                         [node("SelectedImage", [0, 0], [400, 400], [{"class": "Image", "preserveAspect": True,
                                                                      "raycastTarget": False}])]),
                    button("btn_yes", [-140, -300], [240, 92], "はい"),
                    button("btn_no", [140, -300], [240, 92], "いいえ")],
                   active=False)
    insert_before(screen, "ToolBar", [panel])
    insert_before(screen, "Title", [confirm])
    return screen


def item_cushion_prefab():
    """The diagnosis cushion's frame with the item mode's "next": the clear's question above the ad."""
    cushion = load_prefab("CushionLayer")
    cushion["children"] = [c for c in cushion["children"] if c["name"] not in ("btn_yes", "btn_no", "choiceText")]
    set_text(find(cushion, "choiceLabel"), "見事、正解！")
    insert_before(cushion, "btn_list", [button("btn_next", [0, -440], [360, 100], "つぎへ")])
    return cushion


def item():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ItemPlayLayer")
    replace_layer(layout, "ClearLayer", "prefabs/ClearLayer", [{"class": "ClearLayer", "useCushionLayer": True}])
    add_layer(layout, "CushionLayer", "prefabs/ItemCushionLayer", "RetryLayer")
    titled(layout, "真夜中の遺留品", "― 残された品が、真相を語る ―")
    return {"assets/prefabs/ItemPlayLayer.json": render(item_prefab(), 1),
            "assets/prefabs/ItemCushionLayer.json": render(item_cushion_prefab(), 1),
            "assets/layouts/item.json": render(layout, 2)}


def item_tool():
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ItemToolPlayLayer")
    titled(layout, "真夜中の捜査道具", "― 二つの道具、正しいのはどっち？ ―")
    return {"assets/prefabs/ItemToolPlayLayer.json": render(item_tool_prefab(), 1),
            "assets/layouts/item-tool.json": render(layout, 2)}


def time_leap():
    return {relative: render(tree, 2) for relative, tree in timeleap_layout.outputs().items()}


EDITIONS = (word, mixed, comparison, quiz, diagnosis, item, item_tool, time_leap)


def main(argv):
    outputs = {}
    for edition in EDITIONS:
        outputs.update(edition())
    stale = stale_files(outputs, "--check" in argv)
    for relative in stale:
        print(f"{relative}: not what the standard layout gives; run python3 tools/make_layouts.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
