#!/usr/bin/env python3
"""Writes the story scenes: assets/scenes/ScenarioEvent.json (the story told in pages over the map,
black, portrait and death panels) and assets/scenes/ScenarioText.json (the in-play text balloon).
Layout and the per-scenario tables live here; run it after changing them:

    python3 scripts/story_scenes.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "spritegen"))
from ui_kit import rect, node, image, text, label, write, PANEL, WHITE, MUTED, CYAN  # noqa: E402
import story  # noqa: E402  (sector centres, portrait canvas)

STAGES = 7

# Portraits on the portrait panel: one row, the file's canvas at PS times the drawing's size.
PS = story.PS
PORTRAIT = (story.PW * PS, story.PH * PS)
LINEUP = ["gald", "rosalia", "volta", "greeva", "celsius", "vexar"]
SPACING = 1125  # far enough apart that only the aimed portrait is on screen
# Who each scenario (stage number) aims at.
AIM = {1: "vexar", 2: "gald", 3: "rosalia", 4: "volta", 5: "greeva", 6: "celsius", 7: "vexar"}
# The aimed point of a portrait in its own rect (y up from its centre): the face.
FACE_Y = (PORTRAIT[1] / 2 - story.FACE[1] * PS)
# Where the aimed point is brought on screen, per scenario.
CENTER = {n: (0, 150) for n in range(1, STAGES + 1)}
# The small roster row at the top of the panel: the lineup at MINI times its size.
MINI = 0.128
ROSTER_Y = 745


def ui(x, y):
    """Chart pixels (y down, top-left origin) -> panel coordinates (y up, centre origin)."""
    return [x - 540, 960 - y]


def full(name, components=(), children=(), active=True):
    return node(name, rect(stretch=[0, 0, 0, 0]), list(components), children, active)


def group(alpha=1.0, blocks=True):
    return {"type": "CanvasGroup", "_Alpha": alpha, "_BlocksRaycasts": blocks}


def mark(name, pos, sprite, spin_sprite, size, scale=None, active=True):
    """A mark whose first child spins over its static ring."""
    spin = node("Spin", rect("center", (0, 0), (size, size)), [image(spin_sprite, raycast=False)])
    ring = node("Ring", rect("center", (0, 0), (size, size)), [image(sprite, raycast=False)])
    return node(name, rect("center", pos, (size, size), scale=[scale, scale, 1] if scale else None), [], [spin, ring], active)


def backdrop():
    lower = {"type": "ScenarioBackdrop", "_Sprites": [f"bg/stage{n}" for n in range(1, STAGES + 1)]}
    upper = {"type": "ScenarioBackdrop", "_Sprites": [f"bg/stage{n}_upper" for n in range(1, STAGES + 1)]}
    # The sector's own sky (the full-screen image also keeps taps from the game underneath).
    return full("Backdrop", [image("bg/stage1"), lower], [
        full("Upper", [image("bg/stage1_upper", raycast=False), upper]),
        # darker towards the text panel
        node("Shade", rect("bottom", (0, 0), (1080, 900)), [image("ui/pixel", "#05081C99", raycast=False)]),
    ])


def world_map():
    kids = [full("Chart", [image("story/map", raycast=False)])]
    kids.append(label("Title", rect("top", (0, -70), (900, 90)), "Text_Story_Map", size=56, bold=True,
                      color=CYAN, outline=True))
    for i, (x, y) in enumerate(story.SECTORS):
        kids.append(label(f"Label{i + 1}", rect("center", ui(x, y + 110), (520, 56)), f"Text_StageName{i + 1}",
                          size=32, color=MUTED, outline=True))
    kids.append(node("Positions", rect("center", (0, 0), (1080, 1920)), [], [
        node(f"Sector{i + 1}", rect("center", ui(x, y), (10, 10))) for i, (x, y) in enumerate(story.SECTORS)]))
    kids.append(mark("TargetMap", ui(*story.SECTORS[0]), "story/marker", "story/marker_spin", 220))
    return full("WorldMap", [group(1.0)], kids, active=False)


def portrait_row(name, pos, scale):
    kids = []
    for i, who in enumerate(LINEUP):
        kids.append(node(who.capitalize(), rect("center", (i * SPACING, 0), PORTRAIT),
                         [image(f"story/portrait_{who}", raycast=False)]))
    return node(name, rect("center", pos, (10, 10), scale=[scale, scale, 1] if scale else None), [], kids)


def human():
    row = portrait_row("ImageHuman", (0, 0), None)
    # the aimed point of each scenario, in the row's own space
    for n in range(1, STAGES + 1):
        i = LINEUP.index(AIM[n])
        row["children"].append(node(f"Aim{n}", rect("center", (i * SPACING, FACE_Y), (10, 10))))
    width = (len(LINEUP) - 1) * SPACING * MINI
    start = (-width / 2, ROSTER_Y - FACE_Y * MINI)
    roster = portrait_row("Roster", start, MINI)
    kids = [
        full("Dossier", [image("story/dossier", raycast=False)]),
        row,
        node("RosterPlate", rect("center", (0, ROSTER_Y), (1040, 200)), [image("story/roster", raycast=False)]),
        roster,
        mark("TargetHumanMini", start, "story/marker", "story/marker_spin", 1300, scale=MINI),
        mark("TargetHuman", CENTER[1], "story/reticle", "story/reticle_spin", 640),
    ]
    return full("Human", [group(1.0)], kids, active=False)


def death():
    return full("Death", [group(1.0)], [full("Picture", [image("story/noctis_fall", raycast=False)])], active=False)


def text_panel():
    body = node("Text", rect(stretch=[56, 48, 56, 48]),
                text("", size=44, align="UpperLeft", wrap=True) + [
                    {"type": "TypewriterText"}, {"type": "FontSetter"}, {"type": "TextLineSpacingSetter", "_ja": 1.25, "_en": 1.15, "_zh": 1.25}])
    return node("TextPanel", rect("bottom", (0, 64), (1000, 400)),
                [group(0.0, blocks=False), image("ui/panel", PANEL, raycast=False)],
                [node("Accent", rect("top", (0, -18), (880, 6)), [image("ui/pixel", "#5EF2FF99", raycast=False)]), body])


def scenario_event():
    canvas = node("Canvas", rect(stretch=[0, 0, 0, 0]), [{"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 85}], [
        backdrop(),
        full("Black", [image("ui/pixel", "#000000"), group(1.0)]),
        world_map(),
        human(),
        death(),
        text_panel(),
    ])
    n = STAGES
    player = {
        "type": "ScenarioEvent",
        "_WorldMap": "#Canvas/WorldMap",
        "_Black": "#Canvas/Black",
        "_Human": "#Canvas/Human",
        "_Death": "#Canvas/Death",
        "_CanvasGroup": "#Canvas/TextPanel",
        "_Text": "#Canvas/TextPanel/Text",
        "_Anim": "#Canvas/TextPanel/Text",
        "_Camera": "#Camera",
        "_TargetMap": "#Canvas/WorldMap/TargetMap",
        "_ImageHuman": "#Canvas/Human/ImageHuman",
        "_TargetHuman": "#Canvas/Human/TargetHuman",
        "_TargetHumanMini": "#Canvas/Human/TargetHumanMini",
        "_PositionMap": [f"#Canvas/WorldMap/Positions/Sector{i}" for i in range(1, n + 1)],
        "_PositionHuman": [f"#Canvas/Human/ImageHuman/Aim{i}" for i in range(1, n + 1)],
        "_HumanCenterPos": [list(CENTER[i]) for i in range(1, n + 1)],
    }
    camera = {"name": "Camera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "_Depth": 5, "_CullingMask": 0, "_ClearsBackground": False}]}
    return {"objects": [camera, canvas, {"name": "ScenarioEvent", "components": [player]}]}


def scenario_text():
    balloon = node("Balloon", rect("top", (40, -210), (860, 250)), [image("ui/balloon", raycast=False)], [
        node("Text", rect(stretch=[56, 70, 48, 30]),
             text("", size=38, color="#141A3D", align="MiddleLeft", wrap=True) + [{"type": "TypewriterText"}, {"type": "FontSetter"}]),
    ])
    avatar = node("Avatar", rect("topleft", (20, -380), (200, 200)), [image("story/avatar_mira", raycast=False)])
    root = node("Root", rect(stretch=[0, 0, 0, 0]), [group(1.0, blocks=False), {"type": "Animator", "_Controller": "anim/Balloon"}],
                [avatar, balloon])
    # While the balloon is up a tap anywhere reads on; it must not press the buttons underneath.
    blocker = full("Blocker", [image("ui/pixel", "#00000000")])
    canvas = node("Canvas", rect(stretch=[0, 0, 0, 0]), [{"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 60}], [blocker, root])
    player = {"type": "ScenarioText", "_CanvasGroup": "#Canvas/Root", "_Text": "#Canvas/Root/Balloon/Text",
              "_Anim": "#Canvas/Root/Balloon/Text"}
    return {"objects": [canvas, {"name": "ScenarioText", "components": [player]}]}


BALLOON_ANIM = {
    "defaultState": "Open",
    "states": [{
        "name": "Open", "length": 0.45, "loop": False,
        "tracks": [
            {"path": "Balloon", "property": "scale", "keys": [[0, [0.6, 0.6, 1]], [0.3, [1.06, 1.06, 1]], [0.45, [1, 1, 1]]]},
            {"path": "Avatar", "property": "scale", "keys": [[0, [0.4, 0.4, 1]], [0.25, [1.1, 1.1, 1]], [0.4, [1, 1, 1]]]},
        ],
    }],
}


def main():
    write("scenes/ScenarioEvent.json", scenario_event())
    write("scenes/ScenarioText.json", scenario_text())
    write("anim/Balloon.json", BALLOON_ANIM)


if __name__ == "__main__":
    main()
