#!/usr/bin/env python3
"""Writes the templates of the upgrade, equipment, weapon details and gacha screens
(assets/templates/UI/*.json) and their animator controllers. Run through scripts/ui_templates.py,
which writes every screen."""
from ui_kit import (A, BORDER, CYAN, GOLD, INDIGO, MUTED, NAVY, ORANGE, PINK, WHITE, button, fit, image, label,
                    node, panel, rect, text, write)

BACK = "#0B1030"
HEADER_H = 220
# The preview window: a strip under the header where the weapons fire (rendered by the preview camera).
PREVIEW_TOP = 240
PREVIEW_H = 500
PREVIEW_W = 984
# Footers sit above the house banner strip (150 high at the bottom while a banner shows).
FOOTER_Y = 180


def backdrop(window=True):
    """An opaque backdrop; with `window`, the preview of the weapons shows in a framed strip under the header."""
    kids = [node("Back", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", BACK)])]
    if not window:
        return kids
    kids.append(node("PreviewWindow", rect("top", (0, -PREVIEW_TOP), (PREVIEW_W, PREVIEW_H)),
                     [{"type": "PreviewView"}], [
        node("FrameTop", rect("top", (0, 0), (PREVIEW_W, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        node("FrameBottom", rect("bottom", (0, 0), (PREVIEW_W, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        node("FrameLeft", rect("left", (0, 0), (3, PREVIEW_H)), [image("ui/pixel", BORDER, raycast=False)]),
        node("FrameRight", rect("right", (0, 0), (3, PREVIEW_H)), [image("ui/pixel", BORDER, raycast=False)]),
    ]))
    return kids


def screen_root(children):
    return node("Root", rect(stretch=(0, 0, 0, 0)), [{"type": "CanvasGroup", "_Alpha": 0}], list(children),
                active=False)


def fitted(n, minimum=24):
    """A button whose caption shrinks to fit (longer words in other languages)."""
    for k in n.get("children", []):
        if k["name"] == "Text":
            k["components"].append({"type": "TextFit", "_MinSize": minimum})
    return n


def no_ray(n):
    """Children of a tap target never catch the pointer themselves."""
    for c in n["components"]:
        if c["type"] in ("Image", "Text"):
            c["_RaycastTarget"] = False
    for k in n.get("children", []):
        no_ray(k)
    return n


# ---------------------------------------------------------------------------------------------
# Enhancement


def equipment_slot(slot, y, path):
    p = path + "/Slot%d/" % slot
    card = [
        node("Badge", rect("topleft", (24, -24), (76, 76)), [image("ui/badge/slot%d" % (slot + 1))]),
        # An empty slot shows no badge and dashes (the slot's weapon fills them in).
        node("Rarity", rect("topleft", (116, -30), (96, 56)), [image("ui/rarity/r", enabled=False)]),
        node("Name", rect("topleft", (276, -22), (380, 70)),
             fit(text("", size=42, align="MiddleLeft", bold=True, outline=True), 26)),
        label("AtkCaption", rect("topleft", (116, -112), (130, 48)), "Text_Atk", size=30,
                                   color=MUTED, align="MiddleLeft"),
        node("Atk", rect("topleft", (250, -100), (400, 70)),
             fit(text("-", size=52, color=CYAN, align="MiddleLeft", bold=True, outline=True))),
        label("LvCaption", rect("topleft", (116, -184), (130, 48)), "Text_Lv", size=30, color=MUTED, align="MiddleLeft"),
        node("Lv", rect("topleft", (250, -172), (400, 70)),
             fit(text("-", size=52, color=WHITE, align="MiddleLeft", bold=True, outline=True))),
        node("Buy", rect("right", (-24, 0), (290, 206)), [image("ui/button_primary")], [
            node("Icon", rect("top", (-92, -22), (64, 64)), [image("ui/icon/plus")]),
            node("Caption", rect("top", (34, -22), (190, 64)),
                 text("", size=34, bold=True, align="MiddleLeft")
                 + [{"type": "TextSetter", "_VariableName": "Text_LevelUp"}, {"type": "TextFit", "_MinSize": 22}]),
            node("CoinIcon", rect("bottom", (-104, 34), (52, 52)), [image("ui/icon/coin")]),
            node("Cost", rect("bottom", (24, 26), (200, 70)),
                 fit(text("-", size=44, color=WHITE, align="MiddleLeft", bold=True, outline=True))),
        ]),
        node("Flash", rect(stretch=(0, 0, 0, 0)), [image("ui/flash", CYAN)], active=False),
        node("Balloon", rect("top", (120, 104), (620, 110)), [{"type": "CanvasGroup", "_Alpha": 0},
                                                             {"type": "Balloon", "_ShowSec": 2,
                                                              "_CanvasGroup": "#" + p + "Balloon"}], [
            node("Bg", rect(stretch=(0, 0, 0, 0)), [image("ui/balloon")]),
            label("Text", rect("center", (0, 8), (580, 70)), "Text_Enhancement_Balloon", size=36, bold=True,
                  color=NAVY),
        ]),
    ]
    for c in card:
        no_ray(c)
    n = node("Slot%d" % slot, rect("top", (0, y), (984, SLOT_H)),
             [image("ui/panel"), {"type": "CanvasGroup"},
              {"type": "ObservableLongPointerInterval", "_IntervalSecond": 1.0, "_IntervalNextSecond": 0.3},
              {"type": "EquipmentSlot", "_Slot": slot, "_TextAtk": "#" + p + "Atk", "_TextName": "#" + p + "Name",
               "_TextCost": "#" + p + "Buy/Cost", "_TextLv": "#" + p + "Lv", "_ImageRarity": "#" + p + "Rarity",
               "_BgEffect": "#" + p + "Flash", "_Balloon": "#" + p + "Balloon"}],
             card, tag="Tutorial/Enhancement/Enhancement" if slot == 0 else "Tutorial/Enhancement/Slot%d" % slot)
    return n


SLOT_H = 248


def enhancement():
    bottom = PREVIEW_TOP + PREVIEW_H
    slots = node("Slots", rect(stretch=(0, 0, 0, 0)), [],
                 [equipment_slot(i, -(bottom + 24 + i * (SLOT_H + 14)), "Root/Slots") for i in range(3)])
    icon = node("IconSp", rect("topleft", (70, -PREVIEW_TOP - 24), (150, 150)),
                [image("ui/special/sp1_big", raycast=False), {"type": "IconSp"}])
    # Straight to the equipment screen, to change what the slots hold.
    equip = node("ButtonEquipment", rect("topright", (-70, -PREVIEW_TOP - 24), (150, 150)),
                 [image("ui/button_secondary"), {"type": "Button", "_DisabledColor": "#FFFFFF66"},
                  {"type": "ScreenButton", "_NameUI": "Equipment"}], [
        node("Icon", rect("center", (0, 14), (84, 84)), [image("ui/icon/star", raycast=False)]),
        node("Text", rect("bottom", (0, 8), (140, 40)),
             text("", size=22, bold=True) + [{"type": "TextSetter", "_VariableName": "Text_Equipment"},
                                              {"type": "TextFit", "_MinSize": 16}]),
    ], tag="Tutorial/Enhancement/Equipment")
    no_ray(equip["children"][0])
    no_ray(equip["children"][1])
    buttons = node("Buttons", rect("bottom", (0, FOOTER_Y), (984, 140)), [], [
        fitted(button("ButtonStrongest", rect("left", (0, 0), (470, 140)), "Text_Strongest", sprite="ui/button_secondary",
                      size=44, icon="ui/icon/star", text_w=320, text_x=50)),
        fitted(button("ButtonClose", rect("right", (0, 0), (470, 140)), "Text_CmnBack", size=52,
                      tag="Tutorial/Enhancement/Back")),
    ])
    return node("Enhancement", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Enhancement", "_BtnStrongest": "#Root/Buttons/ButtonStrongest", "_IconSp": "#Root/IconSp"}],
                [screen_root(backdrop() + [icon, equip, slots, buttons])])




# ---------------------------------------------------------------------------------------------
# Weapon cards and the equipment screen

SHELL_SPRITES = [(1, "shell/needle"), (2, "shell/ball"), (3, "shell/laser_body"), (4, "shell/refraction"),
                 (5, "shell/reflection"), (6, "shell/through"), (7, "shell/laser_body")]
BARRELS = 6
SLOT_BADGES = ["ui/badge/slot1", "ui/badge/slot2", "ui/badge/slot3"]


def orbit(path, y, scale):
    """Barrel images, placed at run time by the weapon's orbit."""
    kids = [node("Barrel%d" % i, rect("center", (0, 0), (int(28 * scale), int(56 * scale))),
                 [image("shell/needle", raycast=False, _PreserveAspect=True)], active=False) for i in range(BARRELS)]
    return node("Orbit", rect("center", (0, y), (10, 10)), [], kids), ["#%sOrbit/Barrel%d" % (path, i)
                                                                       for i in range(BARRELS)]


def card_fields(path, name=True):
    f = {"_ImageRarity": "#%sRarity" % path, "_TextAtk": "#%sAtk" % path,
         "_SpriteShell": [{"No": n, "Sprite": s} for n, s in SHELL_SPRITES]}
    if name:
        f["_TextName"] = "#%sName" % path
    return f


def weapon_select_item():
    orb, refs = orbit("", 40, 1.0)
    kids = [
        node("Equipped", rect(stretch=(0, 0, 0, 0)), [image("ui/frame/rarity_sr", raycast=False)], active=False),
        node("Rarity", rect("topleft", (16, -14), (72, 48)), [image("ui/rarity/r", raycast=False)]),
        node("SlotBadge", rect("topright", (-12, -10), (60, 60)), [image("ui/badge/slot1", raycast=False)],
             active=False),
        orb,
        node("Name", rect("bottom", (0, 62), (272, 70)),
             text("", size=24, align="MiddleCenter", bold=True)),
        node("Atk", rect("bottom", (0, 16), (272, 48)),
             fit(text("0", size=36, color=CYAN, align="MiddleCenter", bold=True, outline=True), 20)),
    ]
    for k in kids:
        no_ray(k)
    fields = {"type": "WeaponSelectItem", "_EnhancementBg": "#Equipped", "_EnhancementHeader": "#SlotBadge",
              "_EnhancementHeaderSprite": SLOT_BADGES, "_ImageOrbit": refs}
    fields.update(card_fields(""))
    return node("WeaponSelectItem", rect("topleft", (0, 0), (300, 330)),
                [image("ui/frame/slot"), {"type": "Button"},
                 {"type": "Animator", "_Controller": "anim/WeaponCardEmphasis"}, fields], kids)


def slot_card(slot, x, path):
    p = "%sSlot%d/" % (path, slot)
    orb, refs = orbit(p + "Unit/", 30, 1.4)
    unit = node("Unit", rect(stretch=(0, 0, 0, 0)), [], [
        node("Rarity", rect("topright", (-16, -16), (72, 48)), [image("ui/rarity/r", raycast=False)]),
        orb,
        node("Name", rect("bottom", (0, 66), (280, 70)), text("", size=26, align="MiddleCenter", bold=True)),
        node("Atk", rect("bottom", (0, 18), (280, 50)),
             fit(text("0", size=38, color=CYAN, align="MiddleCenter", bold=True, outline=True), 20)),
    ], active=False)
    kids = [
        node("Badge", rect("topleft", (14, -14), (64, 64)), [image(SLOT_BADGES[slot], raycast=False)]),
        node("Empty", rect("center", (0, 10), (96, 96)), [image("ui/icon/plus", "#FFFFFF40", raycast=False)]),
        unit,
        node("Flash", rect(stretch=(0, 0, 0, 0)), [image("ui/flash", CYAN, raycast=False)], active=False),
    ]
    for k in kids:
        no_ray(k)
    fields = {"type": "WeaponSelectItemEquip", "_Slot": slot, "_ImageBg": "#" + p[:-1], "_Unit": "#%sUnit" % p,
              "_BgNonSelect": ["ui/frame/slot"] * 3, "_BgSelected": ["ui/frame/rarity_sr"] * 3,
              "_NonSelectColor": "#6E7596", "_BgEffect": "#%sFlash" % p, "_ImageOrbit": refs}
    fields.update(card_fields(p + "Unit/"))
    return node("Slot%d" % slot, rect("top", (x, 0), (320, 360)),
                [image("ui/frame/slot"), {"type": "Button"}, fields], kids,
                tag="Tutorial/Equipment/Slot%d" % slot)


def sort_button(name, x, key, sort, path):
    b = fitted(button(name, rect("top", (x, 0), (310, 100)), key, sprite="ui/button_secondary", size=34,
                      text_color=MUTED), 20)
    b["components"].append({"type": "SortButton", "_SpriteBg": ["ui/button_secondary", "ui/button_primary"],
                            "_ImageBg": "#%s%s" % (path, name), "_Text": "#%s%s/Text" % (path, name),
                            "_SortType": sort})
    return b


def equipment():
    slots = node("Slots", rect("top", (0, -HEADER_H - 30), (1000, 360)), [],
                 [slot_card(i, (i - 1) * 336, "Root/Slots/") for i in range(3)])
    sorts = node("Sorts", rect("top", (0, -HEADER_H - 420), (1000, 100)), [], [
        sort_button("SortGet", -335, "Text_Sort_Get", "Get", "Root/Sorts/"),
        sort_button("SortAtk", 0, "Text_Sort_Atk", "Atk", "Root/Sorts/"),
        sort_button("SortRarity", 335, "Text_Sort_Rarity", "Rarity", "Root/Sorts/"),
    ])
    top = HEADER_H + 540
    view = node("Scroll", rect(stretch=(24, FOOTER_Y + 170, 24, top)),
                [image("ui/pixel", "#05081C80"), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "_Content": "#Root/Scroll/Content", "_Viewport": "#Root/Scroll",
                  "_Horizontal": False, "_Vertical": True, "_MovementType": "Clamped"}], [
        node("Content", rect("top", (0, 0), (1032, 400)),
             [{"type": "GridLayoutGroup", "_CellSize": [300, 330], "_Spacing": [24, 24],
               "_Padding": {"left": 42, "right": 42, "top": 24, "bottom": 24},
               "_Constraint": "FixedColumnCount", "_ConstraintCount": 3, "_ChildAlignment": "UpperCenter"}],
             tag="Tutorial/Equipment/WeaponList"),
    ])
    close = fitted(button("ButtonClose", rect("bottom", (0, FOOTER_Y), (520, 140)), "Text_CmnBack", size=52,
                          tag="Tutorial/Equipment/Back"))
    return node("Equipment", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Equipment", "_ScrollItemTemplate": "UI/WeaponSelectItem", "_Content": "#Root/Scroll/Content",
                  "_Slots": ["#Root/Slots/Slot%d" % i for i in range(3)]}],
                [screen_root(backdrop(window=False) + [slots, sorts, view, close])])


WEAPON_CARD_EMPHASIS = {
    "parameters": [{"name": "IsEmphasis", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": True, "tracks": [{"path": "", "property": "scale", "keys": [[0, [1, 1, 1]]]}]},
        {"name": "Emphasis", "length": 0.4, "tracks": [
            {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.15, [1.08, 1.08, 1]], [0.4, [1, 1, 1]]]}]},
    ],
    "transitions": [
        {"from": "", "to": "Emphasis", "conditions": [{"parameter": "IsEmphasis", "mode": "if"}], "canTransitionToSelf": True},
        {"from": "Emphasis", "to": "Idle", "hasExitTime": True, "exitTime": 1},
    ],
}


# ---------------------------------------------------------------------------------------------
# Weapon details


def weapon_details():
    bottom = PREVIEW_TOP + PREVIEW_H
    pth = "Root/Panel/"
    body = panel("Panel", rect("top", (0, -bottom - 24), (984, 820)), [
        node("Rarity", rect("topleft", (40, -36), (96, 64)), [image("ui/rarity/r", raycast=False)]),
        node("Name", rect("top", (90, -24), (680, 150)),
             fit(text("", size=50, align="MiddleLeft", bold=True, outline=True), 30)),
        node("Special", rect("topleft", (40, -190), (150, 150)), [image("ui/special/sp1", raycast=False)]),
        label("SpecialCaption", rect("topleft", (40, -346), (150, 40)), "Text_Special", size=26, color=MUTED),
        node("ShellType", rect("topleft", (220, -190), (150, 150)), [image("ui/shelltype/normal_big", raycast=False)]),
        label("ShellCaption", rect("topleft", (200, -346), (190, 40)), "Text_ShellType", size=26, color=MUTED),
        node("LvFrame", rect("topright", (-40, -190), (520, 90)), [image("ui/pixel", "#5EF2FF14", raycast=False)], [
            label("Caption", rect("left", (20, 0), (200, 60)), "Text_Lv", size=34, color=MUTED, align="MiddleLeft"),
            node("Value", rect("right", (-20, 0), (320, 80)),
                 fit(text("1", size=56, align="MiddleRight", bold=True, outline=True))),
        ]),
        node("AtkFrame", rect("topright", (-40, -300), (520, 90)), [image("ui/pixel", "#5EF2FF14", raycast=False)], [
            label("Caption", rect("left", (20, 0), (200, 60)), "Text_Atk", size=34, color=MUTED, align="MiddleLeft"),
            node("Value", rect("right", (-20, 0), (320, 80)),
                 fit(text("0", size=56, color=CYAN, align="MiddleRight", bold=True, outline=True))),
        ]),
        node("CostFrame", rect("topright", (-40, -190), (520, 120)), [image("ui/pixel", "#F5C54218", raycast=False)], [
            label("Caption", rect("left", (20, 0), (200, 60)), "Text_Refund", size=34, color=MUTED, align="MiddleLeft"),
            node("Icon", rect("right", (-300, 0), (60, 60)), [image("ui/icon/coin", raycast=False)]),
            node("Value", rect("right", (-20, 0), (270, 90)),
                 fit(text("0", size=56, color=GOLD, align="MiddleRight", bold=True, outline=True))),
        ], ),
        node("Acquired", rect("topright", (-40, -320), (520, 110)),
             text("", size=30, color=MUTED, align="MiddleCenter", wrap=True) +
             [{"type": "TextSetter", "_VariableName": "Text_Acquired"}]),
        fitted(button("ButtonEquip", rect("bottom", (0, 230), (620, 150)), "Text_EquipButton", size=56,
                      tag="Tutorial/WeaponDetail/Equipment")),
        fitted(button("ButtonVideo", rect("bottom", (0, 60), (620, 140)), "Text_VideoLevelMax", sprite="ui/button_secondary",
                      size=36, icon="ui/icon/video", tag="Tutorial/WeaponDetail/Enhancement"), 22),
    ])
    close = fitted(button("ButtonClose", rect("bottom", (0, FOOTER_Y), (520, 140)), "Text_Close", size=52,
                          tag="Tutorial/WeaponDetail/Back"))
    return node("WeaponDetails", rect(stretch=(0, 0, 0, 0)),
                [{"type": "WeaponDetails", "_TextName": "#" + pth + "Name", "_ImageRarity": "#" + pth + "Rarity",
                  "_ImageSpecial": "#" + pth + "Special", "_ImageShellType": "#" + pth + "ShellType",
                  "_TextLv": "#" + pth + "LvFrame/Value", "_TextAtk": "#" + pth + "AtkFrame/Value",
                  "_TextCost": "#" + pth + "CostFrame/Value", "_TextAcquired": "#" + pth + "Acquired",
                  "_CostBg": "#" + pth + "CostFrame", "_ImageLv": "#" + pth + "LvFrame", "_ImageAtk": "#" + pth + "AtkFrame",
                  "_BtnEquipment": "#" + pth + "ButtonEquip", "_BtnEnhancement": "#" + pth + "ButtonVideo"}],
                [screen_root(backdrop() + [body, close])])


# ---------------------------------------------------------------------------------------------
# Gacha


def gacha():
    k = 1.0
    machine = node("Machine", rect("top", (0, -HEADER_H - 60), (int(640 * k), int(800 * k))),
                   [{"type": "Animator", "_Controller": "anim/GachaLever"}], [
        node("Glow", rect("center", (0, 40), (900, 900)), [image("ui/gacha/glow", raycast=False)]),
        node("Body", rect(stretch=(0, 0, 0, 0)), [image("ui/gacha/machine", raycast=False)]),
        node("Lever", rect("center", (int(240 * k), int(-240 * k)), (int(200 * k), int(200 * k))),
             [image("ui/gacha/lever", raycast=False)]),
        node("Capsule", rect("bottom", (0, 40), (180, 180)), [image("ui/gacha/capsule", raycast=False)], active=False),
        node("Burst", rect("center", (0, -80), (760, 760)), [image("ui/gacha/glow", "#FFFFFFE0", raycast=False)],
             active=False),
        node("Shine", rect("center", (0, 40), (1000, 1000)), [image("ui/gacha/glow", "#5EF2FFC0", raycast=False)],
             active=False),
    ])
    price = [
        node("Cost", rect("bottom", (0, 24), (460, 64)), [], [
            node("Icon", rect("left", (60, 0), (56, 56)), [image("ui/icon/coin", raycast=False)]),
            node("Value", rect("left", (130, 0), (320, 64)),
                 fit(text("0", size=46, color=GOLD, align="MiddleLeft", bold=True, outline=True))),
        ]),
        node("Free", rect("bottom", (0, 24), (460, 64)),
             fit(text("", size=46, color=GOLD, align="MiddleCenter", bold=True, outline=True))
             + [{"type": "TextSetter", "_VariableName": "Text_Gacha_Free"}], active=False),
        node("Ticket", rect("bottom", (0, 24), (460, 64)), [], [
            node("Icon", rect("left", (60, 0), (56, 56)), [image("ui/icon/ticket", raycast=False)]),
            node("Value", rect("left", (130, 0), (320, 64)),
                 fit(text(" 1", size=46, color=WHITE, align="MiddleLeft", bold=True, outline=True))),
        ], active=False),
    ]
    draw = node("ButtonGacha", rect("bottom", (0, FOOTER_Y + 330), (680, 210)),
                [image("ui/button_primary"), {"type": "Button", "_DisabledColor": "#FFFFFF66"}], [
        label("Text", rect("top", (0, -22), (620, 90)), "Text_Gacha_Draw", size=64, bold=True, outline=True),
    ] + price, tag="Tutorial/Gacha/Gacha")
    for c in draw["children"]:
        no_ray(c)
    ads = fitted(button("ButtonGachaAds", rect("bottom", (0, FOOTER_Y + 160), (680, 130)), "Text_Gacha_Video",
                        sprite="ui/button_secondary", size=38, icon="ui/icon/video"), 22)
    goods = fitted(button("ButtonGoods", rect("bottom", (250, FOOTER_Y), (420, 130)), "Text_Gacha_Goods",
                          sprite="ui/button_secondary", size=40))
    close = fitted(button("ButtonClose", rect("bottom", (-250, FOOTER_Y), (420, 130)), "Text_CmnBack", size=44,
                          tag="Tutorial/Gacha/Back"))
    tickets = node("Tickets", rect("topright", (-48, -HEADER_H - 30), (300, 64)), [], [
        node("Bg", rect(stretch=(0, 0, 0, 0)), [image("ui/panel", raycast=False)]),
        node("Icon", rect("left", (10, 0), (56, 56)), [image("ui/icon/ticket", raycast=False)]),
        node("Value", rect("right", (-16, 0), (210, 60)),
             text(" 0", size=34, color=WHITE, align="MiddleRight", bold=True) + [{"type": "GachaTicket"}]),
    ])
    p = "#Root/"
    return node("Gacha", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Gacha", "_DataGacha": "DataGacha", "_BtnGacha": p + "ButtonGacha",
                  "_BtnGachaAds": p + "ButtonGachaAds", "_Anim": p + "Machine", "_Effect": p + "Machine/Glow",
                  "_TextCost": p + "ButtonGacha/Cost/Value", "_TextTicket": p + "ButtonGacha/Ticket/Value",
                  "_Cost": p + "ButtonGacha/Cost", "_Ticket": p + "ButtonGacha/Ticket", "_Free": p + "ButtonGacha/Free", "_BtnGoodsList": p + "ButtonGoods",
                  "_EffectParticle1": p + "Machine/Shine", "_EffectParticle2": p + "Machine/Burst"}],
                [screen_root(backdrop(window=False) + [machine, tickets, ads, draw, goods, close])])


GACHA_LEVER = {
    "parameters": [{"name": "IsPlay", "type": "bool", "default": False}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": True, "tracks": [
            {"path": "Capsule", "property": "active", "keys": [[0, False]]},
            {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]]]}]},
        {"name": "Play", "length": 1.1, "tracks": [
            {"path": "Lever", "property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [1, -1, 1]], [0.5, [1, 1, 1]]]},
            {"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.3, [1.04, 0.96, 1]], [0.45, [0.97, 1.03, 1]],
                                                      [0.6, [1, 1, 1]]]},
            {"path": "Capsule", "property": "active", "keys": [[0, False], [0.55, True]]},
            {"path": "Capsule", "property": "scale", "keys": [[0.55, [0.2, 0.2, 1]], [0.8, [1.2, 1.2, 1]],
                                                             [1.1, [1, 1, 1]]]}]},
    ],
    "transitions": [
        {"from": "", "to": "Play", "conditions": [{"parameter": "IsPlay", "mode": "if"}]},
        {"from": "Play", "to": "Idle", "conditions": [{"parameter": "IsPlay", "mode": "ifNot"}]},
    ],
}


def write_all():
    write("templates/UI/Enhancement.json", enhancement())
    write("templates/UI/WeaponSelectItem.json", weapon_select_item())
    write("templates/UI/Equipment.json", equipment())
    write("templates/UI/WeaponDetails.json", weapon_details())
    write("templates/UI/Gacha.json", gacha())
    write("anim/WeaponCardEmphasis.json", WEAPON_CARD_EMPHASIS)
    write("anim/GachaLever.json", GACHA_LEVER)


# Screens listed in the UI canvas, in sibling order (the details sit above the screens that open them).
CANVAS_CHILDREN = ["UI/Enhancement", "UI/Equipment", "UI/Gacha", "UI/WeaponDetails"]
