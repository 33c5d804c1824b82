"""Writes the layouts of the quiz and diagnosis editions (assets/layouts/quiz.json, diagnosis.json) as the standard
layout with their own screens: run python3 tools/make_mode_layouts.py after changing assets/layouts/standard.json.

quiz: the quiz screen plays "PlayLayer"; the next screen leads to the score screen after a case's last question.
diagnosis: the single-question diagnosis plays "PlayLayer" (and hands a longer diagnosis on to its own screen),
with the cushion, confirm and result screens after it.
item: the item screen plays "PlayLayer" (and answers to "ItemPlayLayer"); a clear goes through the cushion, whose
"next" leads to the next section. item-tool: the two-tool screen plays "PlayLayer" ("ItemToolPlayLayer").
Both play screens (prefabs/ItemPlayLayer.json, ItemToolPlayLayer.json) and the item cushion
(prefabs/ItemCushionLayer.json) are written from the standard play screen's and the diagnosis cushion's prefabs.

    make_mode_layouts.py [--check]

--check writes nothing and exits 1, naming the files, when a written file is not what the standard layout gives.
"""

import copy
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
# With --check: the files whose text differs from what would be written, instead of writing them.
STALE = None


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


def write(relpath, tree, indent):
    path = os.path.join(ROOT, relpath)
    text = json.dumps(tree, ensure_ascii=False, indent=indent) + "\n"
    if STALE is not None:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(relpath)
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def save_prefab(prefab, name):
    write(f"assets/prefabs/{name}.json", prefab, 1)


def load_prefab(name):
    with open(os.path.join(ROOT, f"assets/prefabs/{name}.json"), encoding="utf-8") as f:
        return json.load(f)


def text(value, size, color="#f4ead5", bold=False, align="MiddleCenter"):
    component = {"class": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
                 "raycastTarget": False}
    if bold:
        component["fontStyle"] = "Bold"
    return component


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


def play_screen(cls, settings, illust_pos, illust_size, tutorial):
    """The standard play screen's nodes under class `cls`: a smaller illustration (room for the panel below it),
    no word panel, no tap-confirmation dialog, no frontispiece."""
    screen = copy.deepcopy(load_prefab("PlayLayer"))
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
    for component in stage["components"]:
        for binding in component.get("onClick", []):
            binding["component"] = cls
    templates = find(screen, "Templates")
    templates["children"] = [c for c in templates["children"] if c["name"] != "Frontispiece"]
    set_text(find(find(screen, "Scroll View"), "message"), tutorial)
    return screen


def insert_before(screen, name, nodes):
    children = screen["children"]
    at = [c["name"] for c in children].index(name)
    children[at:at] = nodes


ITEM_SLOT_X = [-280, -140, 0, 140, 280]


def item_prefab():
    settings = {
        "_isEffect": False, "_isTitle": True, "_isQuestion": True, "_useAnswerLocation": True,
        "_itemSelect": "ItemSelect",
        "_items": [f"ItemSelect/item{k}" for k in range(1, 6)],
        "_itemImage": [f"ItemSelect/item{k}/picture" for k in range(1, 6)],
        "_zoomOnScale": [2, 2, 0], "_zoomOffScale": [1, 1, 0],
    }
    screen = play_screen("ItemPlayLayer", settings, [0, 179], [750, 560],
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
    question = node("question_text", [0, -160], [700, 100],
                    [text("", 26, align="MiddleCenter")])
    insert_before(screen, "ToolBar", [question, panel, confirm,
                                      dict(button("btn_yes", [-150, -425], [250, 92], "はい"), active=False),
                                      dict(button("btn_no", [150, -425], [250, 92], "いいえ"), active=False)])
    save_prefab(screen, "ItemPlayLayer")


def item_tool_prefab():
    settings = {"_isEffect": True, "_isTitle": False,
                "_progresOffImage": "image/progress_off", "_progresOnImage": "image/progress_on"}
    screen = play_screen("ItemToolPlayLayer", settings, [0, 149], [750, 620],
                         "問題を読んだら、AとBの道具から\n正しいほうを選んで「はい」。\nイラストの手がかりを\nタップして答えることもできます。")
    stage = find(screen, "StageImage")
    stage["children"].append({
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
    save_prefab(screen, "ItemToolPlayLayer")


def item_cushion_prefab():
    """The diagnosis cushion's frame with the item mode's "next": the clear's question above the ad."""
    cushion = copy.deepcopy(load_prefab("CushionLayer"))
    cushion["children"] = [c for c in cushion["children"] if c["name"] not in ("btn_yes", "btn_no", "choiceText")]
    set_text(find(cushion, "choiceLabel"), "見事、正解！")
    insert_before(cushion, "btn_list", [button("btn_next", [0, -440], [360, 100], "つぎへ")])
    save_prefab(cushion, "ItemCushionLayer")


def save(layout, edition):
    write(f"assets/layouts/{edition}.json", layout, 2)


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


def item():
    item_prefab()
    item_cushion_prefab()
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ItemPlayLayer")
    replace_layer(layout, "ClearLayer", "prefabs/ClearLayer", [{"class": "ClearLayer", "useCushionLayer": True}])
    add_layer(layout, "CushionLayer", "prefabs/ItemCushionLayer", "RetryLayer")
    titled(layout, "真夜中の遺留品", "― 残された品が、真相を語る ―")
    save(layout, "item")


def item_tool():
    item_tool_prefab()
    layout = load_standard()
    replace_layer(layout, "PlayLayer", "prefabs/ItemToolPlayLayer")
    titled(layout, "真夜中の捜査道具", "― 二つの道具、正しいのはどっち？ ―")
    save(layout, "item-tool")


def main(argv):
    global STALE
    STALE = [] if "--check" in argv else None
    quiz()
    diagnosis()
    item()
    item_tool()
    if STALE:
        for relpath in STALE:
            print(f"{relpath}: not what the standard layout gives; run python3 tools/make_mode_layouts.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
