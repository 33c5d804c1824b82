"""The time-leap edition's layout (assets/layouts/time-leap.json) and its screens (assets/prefabs/TL_*.json) from
the standard layout and screens, as tools/make_layouts.py writes them.

The splash leads to "TL_TopLayer"; the route table sends every role of the play loop to its time-leap twin. The
play screen keeps two illustrations (the "before" and "after" times), two frames, a time badge and the pora
button; the next screen carries the warp. The cushion, score and result switches stay off: this layout has no
screens for them. With --check it writes nothing and fails when a file is not what it would write.
"""

import copy

from layout_json import component, find, load, renamed

TITLE = "時のはざまの推理ファイル"
HEADER_TITLE = "時のはざまの推理"
TAGLINE = "― 前と後、変わったものが真相を語る ―"
ROUTES = {"Top": "TL_TopLayer", "StageSelect": "TL_StageSelectLayer", "Play": "TL_PlayLayer", "Clear": "TL_ClearLayer",
          "Miss": "TL_MissLayer", "Next": "TL_NextLayer", "Retry": "TL_RetryLayer"}


def text(value, size, color, **extra):
    return dict({"class": "Text", "text": value, "fontSize": size, "fontStyle": "Bold", "alignment": "MiddleCenter",
                 "horizontalOverflow": "Overflow", "color": color, "raycastTarget": False}, **extra)


def image(picture, **extra):
    return dict({"class": "Image", "picture": picture, "raycastTarget": False}, **extra)


# --- the screens -----------------------------------------------------------------------------------------------------

def play_screen():
    screen = renamed(load("assets/prefabs/PlayLayer.json"), "PlayLayer", "TL_PlayLayer")
    settings = component(screen, "TL_PlayLayer")
    for field in ("_answerPattern", "_isMojiire", "_isFadeStageImage", "_comparisonMode", "_titleLayer",
                  "_frontispieceLayer"):
        settings.pop(field, None)
    settings.update({"_isEffect": False, "_isTitle": False, "_isFrontispiece": False, "_frontispieceNum": [],
                     "_stageImage_before": "Illustration/StageImage_before",
                     "_stageImage_after": "Illustration/StageImage_after",
                     "_flame_before": "Flame_before", "_flame_after": "Flame_after", "_btnPora": "btn_pora",
                     "_stateTimeleap": "StateTimeleap", "_stateTimeleap_before": "image/timeleap/badge_before",
                     "_stateTimeleap_after": "image/timeleap/badge_after"})
    children = screen["children"]
    # No title presentation on this screen: its cards go.
    children[:] = [c for c in children if c.get("name") != "Templates"]
    frame = find(screen, "Illustration")
    base = find(frame, "StageImage")
    before = copy.deepcopy(base)
    before["name"] = "StageImage_before"
    after = copy.deepcopy(base)
    after["name"] = "StageImage_after"
    after["active"] = False
    frame["children"] = [before, after]
    at = children.index(frame) + 1
    labels = {"before": ("― 事件の前 ―", "#f6d98a", "image/timeleap/frame_before"),
              "after": ("― 事件の後 ―", "#bfe0ff", "image/timeleap/frame_after")}
    flames = []
    for time, (label, color, picture) in labels.items():
        flames.append({"name": "Flame_" + time, "active": time == "before",
                       "rect": {"anchor": "center", "pos": frame["rect"]["pos"], "size": [750, 1000]},
                       "components": [image(picture)],
                       "children": [{"name": "label", "rect": {"anchor": "bottom", "pivot": [0.5, 0], "pos": [0, 22],
                                                               "size": [360, 40]},
                                     "components": [image("", color=[0.04, 0.05, 0.1, 0.55])],
                                     "children": [{"name": "Text", "rect": {"anchor": "stretch"},
                                                   "components": [text(label, 26, color)]}]}]})
    badge = {"name": "StateTimeleap", "rect": {"anchor": "center", "pos": [262, 420], "size": [220, 90]},
             "components": [image("image/timeleap/badge_before")]}
    pora = {"name": "btn_pora", "prefab": "prefabs/RoundButton", "active": False,
            "rect": {"pos": [-300, 400], "size": [96, 96]},
            "components": [{"class": "Image", "picture": "image/timeleap/btn_pora"}],
            "children": [{"name": "caption", "components": [{"class": "Text", "text": "ポラ", "fontSize": 20}]}]}
    children[at:at] = flames + [badge, pora]
    return screen


def stage_list_item():
    row = load("assets/prefabs/StageListItem.json")
    button = find(row, "Button")
    # The row's card is drawn under the button, whose own picture is only its tap target: a locked row's button
    # is switched off without the row losing its look.
    plate = {"name": "plate", "rect": {"anchor": "stretch"}, "components": [image("image/select/row_card")]}
    component(button, "Image").update({"picture": "", "color": [1, 1, 1, 0]})
    row["children"] = [plate] + row["children"]
    return row


def stage_select():
    screen = renamed(load("assets/prefabs/StageSelectLayer.json"), "StageSelectLayer", "TL_StageSelectLayer")
    settings = component(screen, "TL_StageSelectLayer")
    settings.pop("_isDoubleObjectClearText", None)
    settings.pop("_useRestartDialog", None)
    find(screen, "Listitem")["prefab"] = "prefabs/TL_StageListItem"
    return screen


def next_screen():
    screen = renamed(load("assets/prefabs/NextLayer.json"), "NextLayer", "TL_NextLayer")
    warp = {"name": "warp", "active": False, "rect": {"anchor": "center", "size": [750, 1334]},
            "components": [{"class": "Image", "picture": "image/timeleap/warp"}],
            "children": [{"name": "warpText", "active": False, "rect": {"anchor": "center", "size": [600, 200]},
                          "components": [image("image/timeleap/warp_text")],
                          "children": [{"name": "label", "rect": {"anchor": "stretch", "pos": [0, 2]},
                                        "components": [text("時が進む……", 46, "#fff6e0")]}]}]}
    screen["children"].append(warp)
    return screen


def renamed_screen(name):
    return renamed(load(f"assets/prefabs/{name}.json"), name, "TL_" + name)


def miss_screen():
    screen = renamed_screen("MissLayer")
    settings = component(screen, "TL_MissLayer")
    if "_nextNextLayer" in settings:
        settings["_isNextLayer"] = settings.pop("_nextNextLayer")
    return screen


# --- the layout ------------------------------------------------------------------------------------------------------

def layout():
    out = load("assets/layouts/standard.json")
    find(out, "Header")
    component(find(out, "SplashLayer"), "SplashLayer")["_sendLayerName"] = "TL_TopLayer"
    layers = find(out, "Layers")["children"]
    top = find(out, "TopLayer")
    top["name"] = "TL_TopLayer"
    settings = component(top, "TopLayer")
    settings["class"] = "TL_TopLayer"
    settings.pop("_isOpening", None)
    settings.pop("OpeningLayer", None)
    top["children"] = [c for c in top["children"] if c.get("name") != "btn_profile"]
    for child in top["children"]:
        for c in child.get("components", []):
            for call in c.get("onClick", []):
                if call.get("target") == "Layers/TopLayer":
                    call.update({"target": "Layers/TL_TopLayer", "component": "TL_TopLayer"})
    debug = next((c for c in top["components"] if c.get("class") == "DebugMode"), None)
    if debug and "_answerLayer" in debug:
        debug["_answerLayer"] = debug["_answerLayer"].replace("Layers/TopLayer/", "Layers/TL_TopLayer/")
    component(find(top, "bg"), "Image")["picture"] = "image/timeleap/top_bg"
    for node, value in ((find(top, "title"), TITLE), (find(top, "tagline"), TAGLINE), (find(out, "header_title"), HEADER_TITLE)):
        component(node, "Text")["text"] = value
    component(find(top, "title"), "Text")["fontSize"] = 46
    screens = {"PlayLayer": "TL_PlayLayer", "StageSelectLayer": "TL_StageSelectLayer", "ClearLayer": "TL_ClearLayer",
               "MissLayer": "TL_MissLayer", "NextLayer": "TL_NextLayer", "RetryLayer": "TL_RetryLayer"}
    kept = []
    for node in layers:
        name = node.get("name")
        if name in ("ProfileLayer", "ListLayer"):
            continue  # no profile and no case list in this edition: the header's list button opens the stage list
        if name in screens:
            node = {"name": screens[name], "prefab": "prefabs/" + screens[name]}
        kept.append(node)
    layers[:] = kept
    manager = component(find(out, "LayerManager"), "LayerManager")
    manager["_layers"] = ["Layers/" + node["name"] for node in kept]
    manager["_routes"] = dict(ROUTES)
    templates = find(out, "Templates")
    templates["children"] = [c for c in templates.get("children", []) if c.get("name") != "OpeningLayer"]
    return out


def outputs():
    return {"assets/layouts/time-leap.json": layout(),
            "assets/prefabs/TL_PlayLayer.json": play_screen(),
            "assets/prefabs/TL_StageSelectLayer.json": stage_select(),
            "assets/prefabs/TL_StageListItem.json": stage_list_item(),
            "assets/prefabs/TL_ClearLayer.json": renamed_screen("ClearLayer"),
            "assets/prefabs/TL_MissLayer.json": miss_screen(),
            "assets/prefabs/TL_NextLayer.json": next_screen(),
            "assets/prefabs/TL_RetryLayer.json": renamed_screen("RetryLayer")}
