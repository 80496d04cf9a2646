#!/usr/bin/env python3
"""Writes the advert network template (assets/templates/Ad/AdNetwork.json: the house adverts, the
banner background and the network back-ends) and the service screens (ranking, offline overlay).
Shares the layout helpers of ui_templates.py; run it after changing one of them:

    python3 scripts/service_templates.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_templates import (BORDER, CYAN, GOLD, INDIGO, MUTED, NAVY, WHITE, button, fit, image, label, node,  # noqa: E402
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
    return node("Fleet", rect("center", (0, y), (int(900 * s), int(520 * s))), [], [
        node("Glow", rect("center", (0, int(-40 * s)), (int(760 * s), int(420 * s))),
             [image("ui/logo", "#FFFFFF30", raycast=False)]),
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
    return node("Full", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", "#0B1030F4")], [
        node("Accent", rect("top", (0, 0), (1080, 8)), [image("ui/pixel", CYAN, raycast=False)]),
        card,
        node("Caption", rect("topleft", (48, -70), (420, 76)), [image("ui/badge/pill", GOLD, raycast=False)], [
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
        node("Logo", rect("left", (24, 0), (220, 128)), [image("ui/logo", raycast=False)]),
        node("Craft", rect("right", (-40, 0), (110, 110)), [image("player/craft", raycast=False)]),
        label("Title", rect("left", (270, 22), (620, 60)), None, "Orbit Volley", size=44, bold=True, align="MiddleLeft"),
        node("Line2", rect("left", (270, -32), (620, 50)),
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


def main():
    write("templates/Ad/AdNetwork.json", ad_network())


if __name__ == "__main__":
    main()
