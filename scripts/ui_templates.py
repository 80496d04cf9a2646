#!/usr/bin/env python3
"""Writes the screen and HUD templates (assets/templates/UI/*.json) and their animator controllers
(assets/anim/*.json). The layout is kept here in one place; run it after changing a screen:

    python3 scripts/ui_templates.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (BORDER, CYAN, GOLD, INDIGO, MUTED, ORANGE, ROOT, WARN, WHITE, button,  # noqa: E402
                    caption_value, fit, image, label, node, panel, rect, screen_root, text, write)
import ui_economy  # noqa: E402

# ---------------------------------------------------------------------------------------------
# HUD


def hud():
    top = node("TopBar", rect(stretch=(0, 1760, 0, 0)), [image("ui/pixel", "#0B1030D0", raycast=False),
                                                        {"type": "SafeAreaSetter"}], [
        node("Line", rect("bottom", (0, 0), (1080, 3)), [image("ui/pixel", "#3A4A9A", raycast=False)]),
        # Row 1: score, timer, coins.
        node("ScoreBox", rect("topleft", (40, -14), (360, 92)), [], [
            node("Icon", rect("left", (0, 0), (64, 64)), [image("ui/icon/score", raycast=False)]),
            label("Caption", rect("topleft", (76, 2), (300, 30)), "Text_Score", size=26, color=MUTED, align="MiddleLeft"),
            node("Score", rect("topleft", (76, -28), (284, 64)),
                 fit(text("0", size=52, align="MiddleLeft", bold=True, outline=True)) + [{"type": "Score"}]),
        ]),
        # A hit costs time: the timer shakes.
        node("TimeBox", rect("top", (0, -10), (270, 100)),
             [image("ui/panel", "#FFFFFFFF", raycast=False),
              {"type": "DamageShake", "_Amout": [16, 0], "_Sec": 0.45, "_Loop": 1}], [
            node("Icon", rect("left", (14, 0), (56, 56)), [image("ui/icon/timer", raycast=False)]),
            node("CountDown", rect("right", (-16, 0), (190, 84)),
                 text("30.00", size=60, color=CYAN, align="MiddleRight", bold=True, outline=True)
                 + [{"type": "CountDown", "_Sec": 30},
                    {"type": "View.CountDown", "_WarnColor": WARN, "_WarnSec": 5, "_PulseScale": 0.25}], tag="CountDown"),
        ]),
        node("CoinBox", rect("topright", (-40, -14), (360, 92)), [], [
            node("Icon", rect("right", (0, 0), (64, 64)), [image("ui/icon/coin", raycast=False)]),
            label("Caption", rect("topright", (-76, 2), (300, 30)), "Text_Coin", size=26, color=MUTED, align="MiddleRight"),
            node("Coin", rect("topright", (-76, -28), (284, 64)),
                 fit(text("0", size=52, color=GOLD, align="MiddleRight", bold=True, outline=True)) + [{"type": "Coin"}]),
        ]),
        # Row 2: stage name and phase gauge.
        # Ends before the phase caption; long names shrink to fit.
        node("StageName", rect("topleft", (40, -110), (300, 40)),
             fit(text("", size=30, color=WHITE, align="MiddleLeft", bold=True), minimum=18) + [{"type": "StageName"}]),
        node("PhaseGauge", rect("topright", (-56, -116), (520, 28)),
             [image("ui/gauge/phase_bg", raycast=False),
              {"type": "Slider", "_FillRect": "#TopBar/PhaseGauge/FillArea/Fill", "_Interactable": False, "_Value": 0},
              {"type": "PhaseGauge", "_GaugeAll": "#TopBar/PhaseGauge", "_ImageBoss1": "#TopBar/PhaseGauge/Boss"}], [
                 label("Caption", rect("left", (-150, 0), (140, 36)), "Text_Phase", size=26, color=MUTED,
                       align="MiddleRight"),
                 node("FillArea", rect(stretch=(4, 4, 4, 4)), [], [
                     node("Fill", rect(stretch=(0, 0, 0, 0)), [image("ui/gauge/phase_fill", raycast=False)]),
                 ]),
                 node("Boss", rect("left", (24, 0), (56, 56)), [image("ui/gauge/phase_boss", raycast=False)],
                      active=False),
             ]),
    ])
    boss = node("BossGauge", rect("top", (30, -184), (640, 48)),
                [{"type": "CanvasGroup", "_Alpha": 0, "_Interactable": False, "_BlocksRaycasts": False},
                 image("ui/gauge/boss_bg", raycast=False),
                 {"type": "Slider", "_FillRect": "#BossGauge/FillArea/Fill", "_Interactable": False, "_Value": 0},
                 {"type": "BossGauge", "_CanvasGroup": "#BossGauge", "_Slider": "#BossGauge", "_SlideSec": 0.5}], [
                    node("FillArea", rect(stretch=(5, 5, 5, 5)), [], [
                        node("Fill", rect(stretch=(0, 0, 0, 0)), [image("ui/gauge/boss_fill", raycast=False)]),
                    ]),
                    node("Icon", rect("left", (-70, 0), (96, 96)), [image("ui/gauge/boss_icon", raycast=False)]),
                ])
    start = node("StartText", rect("center", (0, -40), (900, 240)),
                 [{"type": "CanvasGroup", "_Alpha": 0, "_Interactable": False, "_BlocksRaycasts": False},
                  {"type": "Animator", "_Controller": "anim/StartText"},
                  {"type": "StartText", "_VariableName": "Text_TapToStart", "_TextLeft": "#StartText/Texts/Left",
                   "_TextRight": "#StartText/Texts/Right", "_Animator": "#StartText", "_CanvasGroup": "#StartText"}], [
                     node("Glow", rect("center", (0, 0), (820, 240)), [image("ui/panel", "#1B1F5ED8", raycast=False)]),
                     node("Texts", rect("center", (0, 0), (900, 240)), [], [
                         node("Left", rect("center", (0, 52), (860, 80)),
                              text("", size=56, color=CYAN, align="MiddleCenter", bold=True, outline=True)),
                         node("Right", rect("center", (0, -34), (860, 110)),
                              text("", size=92, color=WHITE, align="MiddleCenter", bold=True, outline=True)),
                     ]),
                     node("Hand", rect("center", (300, -150), (140, 170)), [image("ui/hand", raycast=False)]),
                 ])
    # The seconds a hit costs, floating down from the timer over the bars below it.
    penalty = node("Penalty", rect("top", (20, -104), (260, 64)),
                   text("", size=52, color=WARN, align="MiddleCenter", bold=True, outline=True)
                   + [{"type": "PenaltyFloat", "_Sec": 1.1, "_Drift": [0, -120]}])
    damage = node("DamageScreen", rect(stretch=(0, 0, 0, 0)),
                  [image("ui/damage_vignette", "#FFFFFF00", raycast=False),
                   {"type": "Animator", "_Controller": "anim/DamageScreen"},
                   {"type": "DamageScreen", "_Animator": "#DamageScreen"}])
    return {
        "name": "CanvasHud",
        "components": [rect(stretch=(0, 0, 0, 0)), {"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 10},
                       {"type": "CanvasAspectSetter"},
                       {"type": "CanvasGroup", "_BlocksRaycasts": False},
                       {"type": "CanvasHud", "_CanvasGroup": "#."}],
        "children": [damage, top, boss, start, penalty],
    }


# ---------------------------------------------------------------------------------------------
# Screens


def stage_clear():
    """The stage-clear celebration, on a canvas of its own above the screens."""
    confetti = []
    colours = [GOLD, CYAN, "#FF3D7F", "#FFFFFF", "#9A7BFF", "#7BD64A"]
    for k in range(18):
        x = -470 + (k * 157) % 940
        y = -20 - (k * 97) % 400
        sprite = "ui/clear/star" if k % 3 == 0 else "ui/clear/piece"
        size = (44, 44) if k % 3 == 0 else (34, 18)
        confetti.append(node(f"Piece{k}", rect("top", (x, y), size),
                             [image(sprite, "#FFFFFF" if k % 3 == 0 else colours[k % len(colours)], raycast=False)]))
    root = node("Root", rect(stretch=(0, 0, 0, 0)),
                [{"type": "CanvasGroup", "_Alpha": 0, "_Interactable": False, "_BlocksRaycasts": False}], [
        node("Burst", rect("top-centrepivot", (0, -200), (760, 760)),
             [image("ui/clear/sunburst", raycast=False)]),
        node("Confetti", rect(stretch=(0, 0, 0, 0)), [], confetti),
        node("Title", rect("top-centrepivot", (0, -200), (1000, 150)), [], [
            node("Text", rect(stretch=(0, 0, 0, 0)),
                 fit(text("", size=104, color=GOLD, bold=True, outline=True), minimum=56)
                 + [{"type": "TextSetter", "_VariableName": "Text_StageClear"}]),
        ]),
        node("StageName", rect("top", (0, -282), (900, 64)),
             fit(text("", size=48, color=WHITE, bold=True, outline=True), minimum=28)),
    ])
    return {
        "name": "CanvasStageClear",
        "components": [rect(stretch=(0, 0, 0, 0)), {"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 21},
                       {"type": "CanvasAspectSetter"},
                       {"type": "StageClearCelebration", "_ShowDelay": 1.5, "_SpinDegPerSec": 18, "_FallPerSec": 260,
                        "_FallBand": 420,
                        "_CanvasGroup": "#Root", "_Title": "#Root/Title", "_Burst": "#Root/Burst",
                        "_StageName": "#Root/StageName", "_Confetti": "#Root/Confetti"}],
        "children": [root],
    }


def popup_bg():
    return node("PopupBg", rect(stretch=(0, 0, 0, 0)), [{"type": "PopupBg"}], [
        node("Root", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", "#05081CD0")], active=False),
    ])


def header():
    root = node("Root", rect(stretch=(0, 1700, 0, 0)), [{"type": "CanvasGroup", "_Alpha": 0}], [
        node("Bar", rect(stretch=(0, 0, 0, 0)), [image("ui/pixel", "#0B1030F0")], [
            node("Line", rect("bottom", (0, 0), (1080, 4)), [image("ui/pixel", CYAN, raycast=False)]),
        ]),
        node("Title", rect("topleft", (48, -40), (640, 96)),
             text("", size=56, align="MiddleLeft", bold=True, outline=True)),
        node("Result", rect("topleft", (48, -136), (220, 8)), [image("ui/pixel", ORANGE, raycast=False)]),
        node("TotalCoin", rect("topright", (-48, -48), (380, 80)), [{"type": "CanvasGroup"}], [
            node("Bg", rect(stretch=(0, 0, 0, 0)), [image("ui/panel", raycast=False)]),
            node("Icon", rect("left", (10, 0), (64, 64)), [image("ui/icon/coin", raycast=False)]),
            node("Value", rect("right", (-20, 0), (280, 70)),
                 fit(text("0", size=44, color=GOLD, align="MiddleRight", bold=True)) + [{"type": "TotalCoin"}]),
        ]),
        node("GachaTicket", rect("topright", (-48, -48), (380, 80)), [{"type": "CanvasGroup", "_Alpha": 0}], [
            node("Bg", rect(stretch=(0, 0, 0, 0)), [image("ui/panel", raycast=False)]),
            node("Icon", rect("left", (10, 0), (64, 64)), [image("ui/icon/ticket", raycast=False)]),
        ]),
    ], active=False)
    return node("Header", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Header", "_TextName": "#Root/Title", "_Result": "#Root/Result",
                  "_CGTotalCoin": "#Root/TotalCoin", "_CGGachaTicket": "#Root/GachaTicket"}], [root])


def game_over():
    # Spans the middle and lower thirds; above it the title ribbon, or the stage-clear celebration.
    body = panel("Panel", rect("center", (0, -30), (940, 1120)), [
        node("Ribbon", rect("top", (0, 50), (760, 150)), [image("ui/panel_header", INDIGO)], [
            node("Title", rect(stretch=(0, 0, 0, 0)),
                 fit(text("", size=72, color=WHITE, bold=True, outline=True))),
        ]),
        caption_value("ScoreLine", -170, "Text_Score", "Value", icon="ui/icon/score"),
        # One compact row: shown only when the bonus enemy paid out.
        node("BonusLine", rect("top", (0, -320), (780, 70)), [image("ui/pixel", "#5EF2FF14", raycast=False)], [
            node("Icon", rect("left", (8, 0), (52, 52)), [image("ui/icon/star", raycast=False)]),
            label("Caption", rect("left", (72, 0), (400, 56)), "Text_BonusEnemy", size=34, color=MUTED,
                  align="MiddleLeft"),
            node("Value", rect("right", (-12, 0), (340, 64)),
                 fit(text("0", size=48, color=CYAN, align="MiddleRight", bold=True, outline=True))),
        ]),
        node("Divider", rect("top", (0, -420), (780, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        caption_value("CoinLine", -450, "Text_GetCoin", "Value", value_color=GOLD, value_size=96, icon="ui/icon/coin",
                      height=180),
        button("ButtonAds", rect("top", (0, -680), (780, 150)), "Text_AdsCoin", sprite="ui/button_secondary",
               size=34, icon="ui/icon/video", text_w=480, text_x=-10, children=[
                   node("Ratio", rect("right", (-30, 0), (110, 80)),
                        text("x2", size=56, color=GOLD, align="MiddleRight", bold=True, outline=True)),
               ]),
        button("ButtonDecide", rect("top", (0, -900), (560, 160)), "Text_Ok", size=64,
               components=[{"type": "ResultButton", "_Sec": 0.4}]),
    ])
    return node("GameOver", rect(stretch=(0, 0, 0, 0)),
                [{"type": "GameOver", "_DataGame": "DataGame",
                  "_TextScore": "#Root/Panel/ScoreLine/Value", "_TextBonusEnemy": "#Root/Panel/BonusLine/Value",
                  "_TextCoin": "#Root/Panel/CoinLine/Value", "_TextAdsCoin": "#Root/Panel/ButtonAds/Ratio",
                  "_BtnDecide": "#Root/Panel/ButtonDecide", "_BtnAds": "#Root/Panel/ButtonAds",
                  "_TextTitle": "#Root/Panel/Ribbon/Title"}],
                [screen_root([body], dim="#05081CB0")])


def result():
    body = panel("Panel", rect("top", (0, -270), (940, 620)), [
        label("Title", rect("top", (0, -30), (800, 90)), "Text_Result", size=64, bold=True, outline=True),
        caption_value("AddLine", -130, "Text_GetCoin", "Value", value_color=GOLD, value_size=88, icon="ui/icon/coin",
                      height=170),
        node("Divider", rect("top", (0, -320), (780, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        caption_value("TotalLine", -350, "Text_TotalCoin", "Value", value_color=WHITE, value_size=80, height=170),
        # The coins fly down the panel's left margin, beside the figures and clear of the divider.
        node("CoinTarget", rect("topleft", (2, -440), (10, 10)), []),
        node("ButtonShare", rect("topright", (-24, -24), (110, 110)),
             [image("ui/button_secondary"), {"type": "Button", "_DisabledColor": "#FFFFFF66"},
              {"type": "Share", "_TextId": "Text_Share_Message", "_SpritePath": "player/craft"}], [
                 node("Icon", rect("center", (0, 0), (72, 72)), [image("ui/icon/share", raycast=False)]),
             ]),
        node("FlyCoin", rect("topleft", (2, -200), (76, 100)), [{"type": "CanvasGroup", "_Alpha": 0,
                                                                  "_BlocksRaycasts": False}], [
            node("Icon", rect("left", (0, -14), (72, 72)), [image("ui/icon/coin", raycast=False)]),
            node("Icon2", rect("left", (10, 22), (56, 56)), [image("ui/icon/coin", raycast=False)]),
        ]),
    ])
    present = node("Present", rect("top", (0, -930), (780, 150)),
                   [{"type": "CanvasGroup", "_Alpha": 0}, image("ui/button_secondary"), {"type": "Button"}], [
                       node("Icon", rect("left", (26, 0), (100, 100)), [image("ui/icon/present", raycast=False)]),
                       label("Caption", rect("topleft", (146, -18), (460, 56)), "Text_Present", size=40, bold=True,
                             align="MiddleLeft"),
                       label("Comment", rect("left", (146, -28), (470, 50)),
                             "Text_Present_Comment", size=26, color=MUTED, align="MiddleLeft"),
                       node("Ratio", rect("right", (-30, 0), (130, 90)),
                            text("x2", size=64, color=GOLD, align="MiddleRight", bold=True, outline=True)),
                   ])
    buttons = node("Buttons", rect("bottom", (0, 380), (940, 420)), [], [
        button("ButtonDecide", rect("top", (0, 0), (760, 180)), "Text_Retry", size=72, tag="Tutorial/Result/Retry",
               components=[{"type": "ResultButton", "_Delay": 0.2, "_Sec": 0.4}]),
        button("ButtonCustom", rect("top", (-200, -220), (360, 130)), "Text_Custom", sprite="ui/button_secondary",
               size=40, tag="Tutorial/Result/Custom",
               components=[{"type": "ScreenButton", "_NameUI": "Custom", "_NameUITutorial": "Enhancement"},
                           {"type": "ResultButton", "_Delay": 0.3}]),
        button("ButtonGacha", rect("top", (200, -220), (360, 130)), "Text_Gacha", sprite="ui/button_secondary",
               size=40, icon="ui/icon/gacha", tag="Tutorial/Result/Gacha",
               components=[{"type": "ScreenButton", "_NameUI": "Gacha"}, {"type": "ResultButton", "_Delay": 0.35}]),
    ])
    presenter = node("PresentOffer", rect(stretch=(0, 0, 0, 0)), [], [present])
    return node("Result", rect(stretch=(0, 0, 0, 0)),
                [{"type": "Result", "_CanvasGroupCoin": "#Root/Panel/FlyCoin", "_CoinMoveTarget": "#Root/Panel/CoinTarget",
                  "_TextAddCoin": "#Root/Panel/AddLine/Value", "_TextTotalCoin": "#Root/Panel/TotalLine/Value",
                  "_CoinMoveSec": 1, "_CoinMoveDelay": 0.5, "_TotalCoinCountupSec": 1},
                 # On the screen object, which is always active: it must hear the result open.
                 {"type": "Present", "_DataGame": "DataGame", "_Present": "#Root/PresentOffer/Present",
                  "_Text": "#Root/PresentOffer/Present/Ratio"}],
                [screen_root([body, presenter, buttons], dim="#0B1030C8")])


def custom():
    def card(name, y, key, screen, icon):
        return button(name, rect("top", (0, y), (800, 170)), key, sprite="ui/button_secondary", size=56, icon=icon,
                      components=[{"type": "ScreenButton", "_NameUI": screen}, {"type": "SideContent"}])
    # Below the preview window that the screen leaves open under the header.
    body = node("List", rect("top", (0, -790), (900, 700)), [], [
        card("ButtonEnhancement", 0, "Text_Equip", "Enhancement", "ui/icon/plus"),
        card("ButtonEquipment", -195, "Text_Equipment", "Equipment", "ui/icon/star"),
        card("ButtonGacha", -390, "Text_Gacha", "Gacha", "ui/icon/gacha"),
        card("ButtonRanking", -585, "Text_Ranking", "Ranking", "ui/icon/score"),
    ])
    back = button("ButtonClose", rect("bottom", (0, 180), (520, 150)), "Text_CmnBack", size=56)
    # The settings, beside the back button.
    gear = button("ButtonSettings", rect("bottom", (380, 180), (150, 150)), sprite="ui/button_secondary",
                  components=[{"type": "ScreenButton", "_NameUI": "Settings"}],
                  children=[node("Icon", rect("center", (0, 0), (96, 96)), [image("ui/icon/settings", raycast=False)])])
    root = screen_root([body, back, gear])
    root["children"] = ui_economy.backdrop() + root["children"]
    return node("Custom", rect(stretch=(0, 0, 0, 0)), [{"type": "Custom"}], [root])


def common_popup():
    body = panel("Panel", rect("center", (0, 0), (880, 620)), [
        node("Text", rect("top", (0, -60), (760, 320)), text("", size=44, align="MiddleCenter", wrap=True)),
        button("ButtonDecide", rect("bottom", (-200, 60), (340, 140)), "Text_Yes", size=52),
        button("ButtonCancel", rect("bottom", (200, 60), (340, 140)), "Text_No", sprite="ui/button_secondary", size=52),
        button("ButtonClose", rect("bottom", (0, 60), (420, 140)), "Text_Close", size=52),
    ])
    return node("CommonPopup", rect(stretch=(0, 0, 0, 0)),
                [{"type": "CommonPopup", "_Text": "#Root/Panel/Text",
                  "_Btn": ["#Root/Panel/ButtonDecide", "#Root/Panel/ButtonCancel", "#Root/Panel/ButtonClose"]}],
                [screen_root([body])])


def settings():
    def row(name, y, key, button_name):
        return node(name, rect("top", (0, y), (800, 120)), [], [
            label("Caption", rect("left", (0, 0), (400, 80)), key, size=44, align="MiddleLeft"),
            button(button_name, rect("right", (0, 0), (380, 110)), sprite="ui/button_secondary", size=40),
        ])
    body = panel("Panel", rect("center", (0, 40), (940, 1240)), [
        node("TitleBar", rect("top", (0, 40), (760, 130)), [image("ui/panel_header", INDIGO)], [
            label("Title", rect(stretch=(0, 0, 0, 0)), "Text_Settings", size=56, bold=True, outline=True),
        ]),
        row("Sound", -170, "Text_Settings_Sound", "ButtonSound"),
        row("Language", -320, "Text_Settings_Language", "ButtonLanguage"),
        row("Fullscreen", -470, "Text_Settings_Fullscreen", "ButtonFullscreen"),
        node("Divider", rect("top", (0, -625), (800, 3)), [image("ui/pixel", BORDER, raycast=False)]),
        row("Notation", -660, "Text_Settings_Notation", "ButtonNotation"),
        # A large number in the chosen notation.
        node("Sample", rect("top", (0, -800), (800, 170)), [image("ui/pixel", "#5EF2FF14", raycast=False)], [
            label("Caption", rect("topleft", (20, -10), (760, 50)), "Text_Settings_Sample", size=32, color=MUTED,
                  align="MiddleLeft"),
            node("Value", rect("topright", (-20, -60), (760, 96)),
                 fit(text("", size=64, color=GOLD, align="MiddleRight", bold=True, outline=True), minimum=32)),
        ]),
        button("ButtonClose", rect("bottom", (0, 50), (420, 140)), "Text_Close", size=52),
    ])
    t = "#Root/Panel/"
    return node("Settings", rect(stretch=(0, 0, 0, 0)),
                [{"type": "SettingsPopup",
                  "_BtnSound": t + "Sound/ButtonSound", "_TextSound": t + "Sound/ButtonSound/Text",
                  "_BtnLanguage": t + "Language/ButtonLanguage", "_TextLanguage": t + "Language/ButtonLanguage/Text",
                  "_BtnFullscreen": t + "Fullscreen/ButtonFullscreen",
                  "_TextFullscreen": t + "Fullscreen/ButtonFullscreen/Text",
                  "_BtnNotation": t + "Notation/ButtonNotation", "_TextNotation": t + "Notation/ButtonNotation/Text",
                  "_TextSample": t + "Sample/Value"}],
                [screen_root([body], dim="#05081CE0")])


def message_popup():
    body = panel("Panel", rect("center", (0, 0), (940, 1300)), [
        node("TitleBar", rect("top", (0, 40), (760, 130)), [image("ui/panel_header", INDIGO)], [
            node("Title", rect(stretch=(0, 0, 0, 0)), text("", size=52, bold=True, outline=True)),
        ]),
        # Long texts (the gacha's goods list) scroll.
        node("Body", rect("top", (0, -150), (840, 920)),
             [image("ui/pixel", "#00000001"), {"type": "RectMask2D"},
              {"type": "ScrollRect", "_Content": "#Root/Panel/Body/Comment", "_Viewport": "#Root/Panel/Body",
               "_Horizontal": False, "_Vertical": True, "_MovementType": "Clamped"}], [
            node("Comment", rect("top-centrepivot", (0, -450), (820, 900)),
                 text("", size=36, align="UpperLeft", wrap=True)),
        ]),
        button("ButtonClose", rect("bottom", (0, 50), (420, 140)), "Text_Close", size=52),
    ])
    return node("MessagePopup", rect(stretch=(0, 0, 0, 0)),
                [{"type": "MessagePopup", "_TextTitle": "#Root/Panel/TitleBar/Title",
                  "_TextComment": "#Root/Panel/Body/Comment"}],
                [screen_root([body])])


def canvas_ui():
    return {
        "name": "CanvasUI",
        "tag": "CanvasUI",
        "components": [rect(stretch=(0, 0, 0, 0)), {"type": "CanvasScaler"}, {"type": "Canvas", "_SortingOrder": 20},
                       {"type": "UIManager",
                        "_SpriteRarity": ["ui/rarity/r", "ui/rarity/sr", "ui/rarity/ssr"],
                        "_SpriteSpecial": ["ui/special/sp1", "ui/special/sp2", "ui/special/sp3"],
                        "_SpriteSpecialBig": ["ui/special/sp1_big", "ui/special/sp2_big", "ui/special/sp3_big"],
                        "_SpriteShellType": ["ui/shelltype/normal", "ui/shelltype/pierce", "ui/shelltype/reflect"],
                        "_SpriteShellTypeBig": ["ui/shelltype/normal_big", "ui/shelltype/pierce_big",
                                                "ui/shelltype/reflect_big"],
                        "_SpriteShellTypeBig_en": ["ui/shelltype/normal_big", "ui/shelltype/pierce_big",
                                                   "ui/shelltype/reflect_big"],
                        "_SpriteShellTypeBig_zh": ["ui/shelltype/normal_big", "ui/shelltype/pierce_big",
                                                   "ui/shelltype/reflect_big"]},
                       {"type": "CanvasAspectSetter"}, {"type": "SafeAreaSetterEx"}],
        "children": [
            {"template": "UI/PopupBg"},
            {"template": "UI/GameOver"},
            {"template": "UI/Result"},
            {"template": "UI/Custom"},
        ] + [{"template": t} for t in ui_economy.CANVAS_CHILDREN] + [
            {"template": "UI/Ranking"},
            {"template": "UI/Header"},
            {"template": "UI/Settings"},
            {"template": "UI/CommonPopup"},
            {"template": "UI/MessagePopup"},
        ],
    }


# ---------------------------------------------------------------------------------------------
# Animator controllers

START_TEXT = {
    "parameters": [{"name": "IsEnd", "type": "trigger"}],
    "defaultState": "Wait",
    "states": [
        {"name": "Wait", "length": 1.2, "loop": True, "tracks": [
            {"path": "Texts", "property": "scale", "keys": [[0, [1, 1, 1]], [0.6, [1.08, 1.08, 1]], [1.2, [1, 1, 1]]]},
            {"path": "Glow", "property": "alpha", "keys": [[0, 0.55], [0.6, 0.9], [1.2, 0.55]]},
        ]},
        {"name": "End", "length": 0.35, "tracks": [
            {"path": "Texts", "property": "scale", "keys": [[0, [1, 1, 1]], [0.12, [1.25, 1.25, 1]], [0.35, [1.6, 0.2, 1]]]},
            {"path": "", "property": "alpha", "keys": [[0, 1], [0.35, 0]]},
        ]},
        {"name": "Play", "length": 1, "loop": True, "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0]]}]},
    ],
    "transitions": [
        {"from": "Wait", "to": "End", "conditions": [{"parameter": "IsEnd", "mode": "if"}]},
        {"from": "End", "to": "Play", "hasExitTime": True, "exitTime": 1},
    ],
}

DAMAGE_SCREEN = {
    "parameters": [{"name": "IsPlay", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1, "loop": True, "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0]]}]},
        {"name": "Play", "length": 0.45, "tracks": [
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.06, 0.95], [0.45, 0]]}]},
    ],
    "transitions": [
        {"from": "", "to": "Play", "conditions": [{"parameter": "IsPlay", "mode": "if"}], "canTransitionToSelf": True},
        {"from": "Play", "to": "Idle", "hasExitTime": True, "exitTime": 1},
    ],
}


DEMOS = {
    # scene name: extra fields of the ScreensDemo driver
    "ScreensDemo": {},
    "ScreensDemoCustom": {"_OpenScreen": "Custom", "_OpenAfterSec": 1},
    "ScreensDemoPopup": {"_OpenScreen": "CommonPopup", "_OpenAfterSec": 1},
    "ScreensDemoMessage": {"_OpenScreen": "MessagePopup", "_OpenAfterSec": 1},
    "ScreensDemoClear": {"_StageClear": True, "_DecideAfterSec": -1},
    "ScreensDemoAdverts": {"_Adverts": True},
    "ScreensDemoEnhancement": {"_OpenScreen": "Enhancement", "_OpenAfterSec": 1},
    "ScreensDemoEquipment": {"_OpenScreen": "Equipment", "_OpenAfterSec": 1},
    "ScreensDemoGacha": {"_OpenScreen": "Gacha", "_OpenAfterSec": 1, "_Adverts": True},
    "ScreensDemoRanking": {"_OpenScreen": "Ranking", "_OpenAfterSec": 1},
    "ScreensDemoSettings": {"_OpenScreen": "Settings", "_OpenAfterSec": 1},
    # From the hub: a pull and its result, then back through the details and the gacha.
    "ScreensDemoGachaResult": {"_OpenScreen": "Custom", "_OpenAfterSec": 1, "_Adverts": True,
                               "_Press": "ButtonGacha,ButtonGacha,ButtonClose,ButtonClose", "_PressAfterSec": 4},
    # From the hub: the details of a card, then back through the equipment and the enhancement.
    "ScreensDemoDetails": {"_OpenScreen": "Custom", "_OpenAfterSec": 1,
                           "_Press": "ButtonEnhancement,ButtonEquipment,WeaponSelectItem@first,ButtonClose,ButtonClose,ButtonClose",
                           "_PressAfterSec": 2},
}


def demo_scenes():
    """Sample scenes: the "Game" scene plus a driver that plays a short run by itself."""
    with open(os.path.join(ROOT, "scenes", "Game.json"), encoding="utf-8") as f:
        game = f.read()
    anchor = "    // Last: its first frame"
    assert anchor in game
    for name, extra in DEMOS.items():
        driver = {"type": "ScreensDemo", "_PlaySec": 4, "_DecideAfterSec": 4}
        driver.update(extra)
        line = ('    // Sample driver: plays a short run by itself and moves on to the result screen.\n'
                '    { "name": "ScreensDemo", "components": [ ' + json.dumps(driver) + ' ] },\n')
        with open(os.path.join(ROOT, "scenes", name + ".json"), "w", encoding="utf-8") as f:
            f.write(game.replace(anchor, line + anchor, 1))


def main():
    write("templates/UI/Hud.json", hud())
    write("templates/UI/StageClear.json", stage_clear())
    write("templates/UI/PopupBg.json", popup_bg())
    write("templates/UI/Header.json", header())
    write("templates/UI/GameOver.json", game_over())
    write("templates/UI/Result.json", result())
    write("templates/UI/Custom.json", custom())
    write("templates/UI/CommonPopup.json", common_popup())
    write("templates/UI/MessagePopup.json", message_popup())
    write("templates/UI/Settings.json", settings())
    ui_economy.write_all()
    write("templates/UI/CanvasUI.json", canvas_ui())
    write("anim/StartText.json", START_TEXT)
    write("anim/DamageScreen.json", DAMAGE_SCREEN)
    demo_scenes()


if __name__ == "__main__":
    main()
