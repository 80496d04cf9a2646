#!/usr/bin/env python3
"""The palette and layout helpers every screen template script builds with: anchors, nodes, images,
texts, buttons, and writing a template under assets/."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Palette (see STYLE.md).
NAVY = "#0B1030"
INDIGO = "#1B1F5E"
PANEL = "#141A3DEB"
BORDER = "#3A4A9A"
CYAN = "#5EF2FF"
WHITE = "#FFFFFF"
MUTED = "#B8C2EB"
GOLD = "#F5C542"
WARN = "#FF5A4E"  # the timer's last seconds and the seconds a hit costs
PINK = "#FF3D7F"
ORANGE = "#FF7A3D"

# Anchor presets: (anchorMin, anchorMax, pivot).
A = {
    "top": ([0.5, 1], [0.5, 1], [0.5, 1]),
    "topleft": ([0, 1], [0, 1], [0, 1]),
    "topright": ([1, 1], [1, 1], [1, 1]),
    "center": ([0.5, 0.5], [0.5, 0.5], [0.5, 0.5]),
    "bottom": ([0.5, 0], [0.5, 0], [0.5, 0]),
    "left": ([0, 0.5], [0, 0.5], [0, 0.5]),
    "right": ([1, 0.5], [1, 0.5], [1, 0.5]),
    # Centre anchor, pivot on the right or left edge: two halves that meet in the middle.
    "centre-rightedge": ([0.5, 0.5], [0.5, 0.5], [1, 0.5]),
    "centre-leftedge": ([0.5, 0.5], [0.5, 0.5], [0, 0.5]),
    # Bottom anchor, top pivot: hangs below its parent.
    "bottom-toppivot": ([0.5, 0], [0.5, 0], [0.5, 1]),
    # Top anchor, centre pivot (a block whose height is set at run time around its anchored y).
    "top-centrepivot": ([0.5, 1], [0.5, 1], [0.5, 0.5]),
}


def rect(anchor="center", pos=(0, 0), size=(100, 100), stretch=None, scale=None):
    if stretch is not None:
        c = {"type": "RectTransform", "_AnchorMin": [0, 0], "_AnchorMax": [1, 1], "_Pivot": [0.5, 0.5],
             "_Stretch": list(stretch)}
    else:
        amin, amax, piv = A[anchor]
        c = {"type": "RectTransform", "_AnchorMin": amin, "_AnchorMax": amax, "_Pivot": piv,
             "_SizeDelta": list(size), "_AnchoredPosition": list(pos)}
    if scale is not None:
        c["_Scale"] = scale
    return c


def node(name, rt, components=(), children=(), active=True, tag=None):
    n = {"name": name, "components": [rt] + list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    return n


def image(sprite=None, color=WHITE, raycast=True, **extra):
    c = {"type": "Image", "_Color": color}
    if sprite:
        c["_Sprite"] = sprite
    if not raycast:
        c["_RaycastTarget"] = False
    c.update(extra)
    return c


def text(value="", size=44, color=WHITE, align="MiddleCenter", bold=False, font="Font/en", outline=False,
         wrap=False):
    c = [{"type": "Text", "_Text": value, "_FontSize": size, "_Color": color, "_Alignment": align,
          "_Font": font, "_Bold": bold, "_Overflow": not wrap}]
    if outline:
        c.append({"type": "Outline", "_EffectColor": "#0B1030C0", "_EffectDistance": [3, -3]})
    return c


def label(name, rt, key=None, value="", **kw):
    comps = text(value, **kw)
    if key:
        comps.append({"type": "TextSetter", "_VariableName": key})
    return node(name, rt, comps)


def panel(name, rt, children=(), components=()):
    return node(name, rt, [image("ui/panel", raycast=True)] + list(components), children)


def button(name, rt, key=None, value="", sprite="ui/button_primary", size=48, icon=None, tag=None,
           components=(), children=(), text_color=WHITE, text_w=None, text_x=None):
    kids = []
    w = rt.get("_SizeDelta", [480, 144])[0]
    if icon:
        kids.append(node("Icon", rect("left", (40, 0), (88, 88)), [image(icon, raycast=False)]))
    tw = text_w if text_w is not None else w - (140 if icon else 40)
    tx = text_x if text_x is not None else (40 if icon else 0)
    lab = label("Text", rect("center", (tx, 0), (tw, 100)), key, value, size=size, bold=True, color=text_color)
    lab["components"].append({"type": "ButtonChildText"})
    kids.append(lab)
    kids.extend(children)
    comps = [image(sprite), {"type": "Button", "_DisabledColor": "#FFFFFF66"}] + list(components)
    return node(name, rt, comps, kids, tag=tag)


def fit(comps, minimum=26):
    return comps + [{"type": "TextFit", "_MinSize": minimum}]


def caption_value(name, y, key, value_name, value_color=WHITE, value_size=72, icon=None, width=780, height=150):
    """A stat block: a small caption (with an icon) on top, the number large below it."""
    kids = []
    x = 0
    if icon:
        kids.append(node("Icon", rect("topleft", (0, 0), (56, 56)), [image(icon, raycast=False)]))
        x = 70
    kids.append(label("Caption", rect("topleft", (x, 0), (600, 56)), key, size=36, color=MUTED, align="MiddleLeft"))
    kids.append(node(value_name, rect("topright", (0, -52), (width, height - 52)),
                     fit(text("0", size=value_size, color=value_color, align="MiddleRight", bold=True, outline=True))))
    return node(name, rect("top", (0, y), (width, height)), [], kids)


def write(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def screen_root(children, dim=None):
    """The "Root" of a screen: full screen, with a canvas group that fades."""
    kids = []
    if dim:
        kids.append(node("Dim", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", dim)]))
    kids.extend(children)
    return node("Root", rect(stretch=(0, 0, 0, 0)), [{"type": "CanvasGroup", "_Alpha": 0}], kids, active=False)
