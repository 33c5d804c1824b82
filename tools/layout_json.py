"""Walking and editing the layout and prefab trees that tools/make_layouts.py writes the editions' screens from."""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def load(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return json.load(f)


def load_standard():
    return load("assets/layouts/standard.json")


def load_prefab(name):
    return load(f"assets/prefabs/{name}.json")


def find(node, name):
    """The first node called `name` in `node`'s tree, itself included, or None."""
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def component(node, cls):
    return next(c for c in node.get("components", []) if c.get("class") == cls)


def set_text(node, value):
    for each in node.get("components", []):
        if each.get("class") == "Text":
            each["text"] = value


def renamed(value, old, new):
    """Every class name, bound component and node name `old` in a tree becomes `new`."""
    if isinstance(value, dict):
        return {key: new if key in ("class", "component", "name") and item == old else renamed(item, old, new)
                for key, item in value.items()}
    if isinstance(value, list):
        return [renamed(item, old, new) for item in value]
    return value


def layers(layout):
    return find(layout, "Layers")["children"]


def replace_layer(layout, old, prefab, components=None, name=None):
    """The screen `old` of the layout becomes `prefab` (called `name` if given)."""
    listed = layers(layout)
    index = [layer.get("name") for layer in listed].index(old)
    listed[index] = {"name": name or old, "prefab": prefab}
    if components:
        listed[index]["components"] = components


def add_layer(layout, name, prefab, after):
    listed = layers(layout)
    listed.insert([layer.get("name") for layer in listed].index(after) + 1, {"name": name, "prefab": prefab})
    managed = component(find(layout, "LayerManager"), "LayerManager")["_layers"]
    managed.insert(managed.index("Layers/" + after) + 1, "Layers/" + name)


def titled(layout, title, tagline, header_title=None):
    top = find(layout, "TopLayer")
    set_text(find(top, "title"), title)
    set_text(find(top, "tagline"), tagline)
    set_text(find(find(layout, "Header"), "header_title"), header_title or title)


def insert_before(screen, name, nodes):
    children = screen["children"]
    at = [c["name"] for c in children].index(name)
    children[at:at] = nodes


def render(tree, indent):
    return json.dumps(tree, ensure_ascii=False, indent=indent) + "\n"


def stale_files(outputs, check):
    """Writes each of `outputs` (repository path to text), or with `check` writes nothing and lists the paths whose
    file is missing or holds other text."""
    stale = []
    for relative, wanted in outputs.items():
        path = os.path.join(ROOT, relative)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() == wanted:
                        continue
            except OSError:
                pass
            stale.append(relative)
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(wanted)
    return stale
