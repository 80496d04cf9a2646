#!/usr/bin/env python3
"""Writes the advert network template (assets/templates/Ad/AdNetwork.json: the house adverts, the
banner background and the network back-ends) and the service screens (ranking, offline overlay).
Builds with the layout helpers of ui_kit.py; run it after changing one of them:

    python3 scripts/service_templates.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (BORDER, CYAN, GOLD, INDIGO, MUTED, NAVY, WHITE, button, fit, image, label, node,  # noqa: E402
                    panel, rect, screen_root, text, write)

# Advert canvases draw over every screen of the game (the screens' canvas sorts at 20).
BANNER_BG_ORDER = 80
HOUSE_ORDER = 90
BANNER_H = 150


def bottom_strip(height, y=0):
    """Full width, at the bottom, `height` high."""
    return {"type": "RectTransform", "_AnchorMin": [0, 0], "_AnchorMax": [1, 0], "_Pivot": [0.5, 0],
            "_SizeDelta": [0, height], "_AnchoredPosition": [0, y]}


def canvas(name, order, children, active=True):
    comps = [rect(stretch=(0, 0, 0, 0)), {"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": order}]
    return node(name, comps[0], comps[1:], children, active=active)


def ad_badge(rt, key="Text_HouseAd_Ad", size=30):
    return node("Badge", rt, [image("ui/badge/pill", GOLD, raycast=False)], [
        node("Text", rect(stretch=(0, 0, 0, 0)), fit(text("", size=size, color=NAVY, bold=True), 16)
             + ([{"type": "TextSetter", "_VariableName": key}] if key else [])),
    ])


def fleet(y, scale=1.0):
    """The craft chasing a few enemies: the game in one picture."""
    s = scale
    def shot(name, x, yy):
        return node(name, rect("center", (int(x * s), int(yy * s)), (int(34 * s), int(90 * s))),
                    [image("shell/needle", raycast=False)])
    return node("Fleet", rect("center", (0, y), (int(900 * s), int(520 * s))), [], [
        node("Glow", rect("center", (0, int(-150 * s)), (int(420 * s), int(420 * s))),
             [image("effect/glow_dot", "#5EF2FF90", raycast=False)]),
        node("Burst", rect("center", (int(-250 * s), int(150 * s)), (int(260 * s), int(260 * s))),
             [image("effect/kill_ring", "#FF8A3DC0", raycast=False)]),
        shot("Shot1", -60, -10), shot("Shot2", 60, -10), shot("Shot3", -20, 90), shot("Shot4", 20, 90),
        node("Drone", rect("center", (int(-250 * s), int(150 * s)), (int(150 * s), int(150 * s))),
             [image("enemy/drone", raycast=False)]),
        node("Wasp", rect("center", (0, int(200 * s)), (int(170 * s), int(170 * s))),
             [image("enemy/wasp", raycast=False)]),
        node("Saucer", rect("center", (int(250 * s), int(140 * s)), (int(160 * s), int(160 * s))),
             [image("enemy/saucer", raycast=False)]),
        node("Craft", rect("center", (0, int(-150 * s)), (int(190 * s), int(190 * s))),
             [image("player/craft", raycast=False)]),
    ])


def house_full():
    """The full-screen house advert of the interstitial and the rewarded video."""
    card = panel("Card", rect("center", (0, 40), (940, 1380)), [
        node("Logo", rect("top", (0, -60), (760, 443)), [image("ui/logo", raycast=False)]),
        fleet(-20),
        node("Divider", rect("bottom", (0, 330), (780, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        label("Tagline", rect("bottom", (0, 130), (840, 180)), "Text_HouseAd_Tagline", size=44, bold=True,
              color=WHITE),
    ])
    return node("Full", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", NAVY)], [
        node("Accent", rect("top", (0, 0), (1080, 8)), [image("ui/pixel", CYAN, raycast=False)]),
        card,
        node("Caption", rect("topleft", (48, -70), (420, 76)), [image("ui/badge/pill_wide", raycast=False)], [
            node("Text", rect(stretch=(0, 0, 0, 0)), fit(text("", size=34, color=NAVY, bold=True), 18)),
        ]),
        node("ButtonClose", rect("topright", (-40, -50), (120, 120)),
             [image("ui/button_close"), {"type": "Button", "_DisabledColor": "#FFFFFF66"}]),
        node("Count", rect("bottom", (0, 110), (940, 110)),
             fit(text("", size=56, color=CYAN, bold=True, outline=True), 28)),
    ], active=False)


def house_banner():
    return node("Banner", bottom_strip(BANNER_H), [image("ui/pixel", INDIGO, raycast=False)], [
        node("Line", rect("top", (0, 0), (1080, 4)), [image("ui/pixel", CYAN, raycast=False)]),
        node("Logo", rect("left", (100, 0), (220, 128)), [image("ui/logo", raycast=False)]),
        label("Title", rect("left", (345, 22), (560, 60)), None, "Orbit Volley", size=44, bold=True, align="MiddleLeft"),
        node("Line2", rect("left", (345, -32), (700, 50)),
             fit(text("", size=30, color=MUTED, align="MiddleLeft"), 18)
             + [{"type": "TextSetter", "_VariableName": "Text_HouseAd_Banner"}]),
        ad_badge(rect("topleft", (8, -10), (90, 40)), size=24),
    ], active=False)


def house_rectangle():
    return node("Rectangle", rect("bottom", (0, 8), (576, 480)), [image("ui/panel", raycast=False)], [
        node("Logo", rect("top", (0, -24), (380, 222)), [image("ui/logo", raycast=False)]),
        node("Drone", rect("center", (-150, -20), (96, 96)), [image("enemy/drone", raycast=False)]),
        node("Craft", rect("center", (0, -60), (120, 120)), [image("player/craft", raycast=False)]),
        node("Saucer", rect("center", (150, -20), (100, 100)), [image("enemy/saucer", raycast=False)]),
        node("Text", rect("bottom", (0, 30), (520, 70)),
             fit(text("", size=36, bold=True, color=WHITE), 20)
             + [{"type": "TextSetter", "_VariableName": "Text_HouseAd_Rectangle"}]),
        ad_badge(rect("topleft", (14, -14), (90, 40)), size=24),
    ], active=False)


def ad_network():
    house = canvas("HouseAds", HOUSE_ORDER, [house_banner(), house_rectangle(), house_full()])
    banner_bg = canvas("BannerBg", BANNER_BG_ORDER, [
        node("Strip", bottom_strip(50), [image("ui/pixel", NAVY, raycast=False), {"type": "BannerBg"}]),
    ])
    return node("AdNetwork", {"type": "HouseAdNetwork", "_Full": "#HouseAds/Full",
                              "_FullCount": "#HouseAds/Full/Count", "_FullCaption": "#HouseAds/Full/Caption/Text",
                              "_FullClose": "#HouseAds/Full/ButtonClose", "_Banner": "#HouseAds/Banner",
                              "_Rectangle": "#HouseAds/Rectangle"},
                [{"type": "AdIronSource"}], [
                    house,
                    node("Banner", {"type": "ISAdBanner"}, [], [banner_bg]),
                    node("Rectangle", {"type": "ISAdRectangle"}),
                    node("Interstitial", {"type": "ISAdInterstitial"}),
                    node("Video", {"type": "ISAdVideo"}),
                ])


def app_icons(rt):
    """The cross-promotion row: a caption over one icon per promoted app (cloned at run time)."""
    return node("AppIcons", rt, [{"type": "AppIcons", "_TransIconTemplate": "UI/AppIcon"}], [
        label("Caption", rect("top", (0, 0), (800, 44)), "Text_AppIcons", size=32, color=MUTED),
    ])


def app_icon():
    """One promoted app: its icon on a secondary button."""
    return node("AppIcon", rect("bottom", (0, 0), (130, 130)),
                [image("ui/button_secondary"), {"type": "Button", "_DisabledColor": "#FFFFFF66"}], [
                    node("Icon", rect("center", (0, 0), (104, 104)), [image(None, raycast=False)]),
                ], active=False)


def ranking():
    body = panel("Panel", rect("center", (0, 120), (900, 1000)), [
        node("Trophy", rect("top", (0, -70), (180, 180)), [image("ui/icon/score", raycast=False)]),
        node("Rank", rect("top", (0, -280), (800, 110)), fit(text("", size=80, color=WHITE, bold=True, outline=True))),
        node("Divider", rect("top", (0, -420), (760, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        label("Caption", rect("top", (0, -460), (760, 60)), "Text_Ranking_Total", size=36, color=MUTED),
        node("Score", rect("top", (0, -530), (800, 130)), fit(text("----", size=96, color=GOLD, bold=True, outline=True))),
        node("List", rect("top", (0, -690), (800, 160)), []),
        label("Note", rect("bottom", (0, 40), (800, 50)), "Text_Ranking_Note", size=32, color=MUTED),
        app_icons(rect("bottom", (0, 110), (800, 190))),
        node("ButtonAnim", rect("top", (0, -280), (820, 130)), [image("ui/pixel", "#5EF2FF22", raycast=False)],
             active=False),
    ])
    back = button("ButtonClose", rect("bottom", (0, 300), (520, 150)), "Text_CmnBack", size=56)
    return node("Ranking", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Ranking", "_TextRank": "#Root/Panel/Rank", "_TextScore": "#Root/Panel/Score",
                  "_BtnAnim": "#Root/Panel/ButtonAnim"}],
                [screen_root([body, back], dim="#0B1030F8")])


def offline():
    """The notice over everything while the device is offline; play is frozen behind it."""
    box = panel("Panel", rect("center", (0, 0), (860, 560)), [
        node("Icon", rect("top", (0, -60), (180, 180)), [image("ui/icon/offline", raycast=False)]),
        label("Text", rect("bottom", (0, 70), (780, 230)), "Text_Offline", size=44, bold=True),
    ])
    root = node("Root", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", "#05081CE0")], [box], active=False)
    return node("InternetDisconnected", rect(stretch=(0, 0, 0, 0)),
                [{"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 95},
                 {"type": "InternetDisconnected", "_Root": "#Root"}], [root])


def world(name, position, components=(), children=(), scale=None):
    """A world-space object (not a UI rect)."""
    t = {"position": list(position)}
    if scale is not None:
        t["scale"] = scale
    out = {"name": name, "transform": t, "components": list(components)}
    if children:
        out["children"] = list(children)
    return out


def sprite(path, order, color=None, material=None):
    c = {"type": "SpriteRenderer", "_Sprite": path, "_SortingOrder": order}
    if color:
        c["_Color"] = color
    if material:
        c["_Material"] = material
    return c


def share_image():
    """The share picture: logo over the craft firing at a few enemies on the stage-1 sky. Its
    camera shows 7.2 x 7.2 units (1080 px of the sprites' own size) and renders off-screen only."""
    def shot(name, x, y):
        return world(name, (x, y), [sprite("shell/needle", 6)], scale=1.6)
    return world("ShareImage", (0, 0), [], [
        world("Camera", (0, 0, -10), [{"type": "Camera", "enabled": False, "_OrthographicSize": 3.6,
                                       "_BackgroundColor": NAVY}]),
        world("Sky", (0, 0), [sprite("bg/stage1", 0)]),
        world("Glow", (0, -1.9), [sprite("effect/glow_dot", 2, "#5EF2FF80", "Additive")], scale=9.0),
        world("Burst", (-2.0, 0.1), [sprite("effect/kill_ring", 3, "#FF8A3DC0", "Additive")], scale=1.5),
        world("Drone", (-2.0, 0.1), [sprite("enemy/drone", 4)], scale=1.6),
        world("Wasp", (0.1, 0.6), [sprite("enemy/wasp", 4)], scale=1.5),
        world("Saucer", (2.1, 0.0), [sprite("enemy/saucer", 4)], scale=1.6),
        shot("Shot1", -0.45, -0.5), shot("Shot2", 0.45, -0.5), shot("Shot3", -0.2, 0.0), shot("Shot4", 0.2, 0.0),
        world("Item", (0, -2.0), [sprite("player/craft", 5)], scale=2.2),
        world("Logo", (0, 2.1), [sprite("ui/logo", 8)], scale=0.72),
    ])


def main():
    write("templates/Ad/AdNetwork.json", ad_network())
    write("templates/Share/ShareImage.json", share_image())
    write("templates/UI/Ranking.json", ranking())
    write("templates/UI/AppIcon.json", app_icon())
    write("templates/UI/Offline.json", offline())


if __name__ == "__main__":
    main()
