"""Story panels: the star chart of the Aster System, the aiming marks, the portraits of the Nox
commanders (and Mira for the text balloon), the dossier backdrop and the fall of the Noctis."""
from lib import *

UO = OUTLINE
SW = 7  # outline width of the portraits

# Portrait canvas and the aimed point (the face) in it.
PW, PH = 640, 800
PS = 1.25  # the files are PS times the drawing (800 x 1000 at the reference)
FACE = (320, 300)

# Sector centres on the star chart (1080 x 1920 canvas, y down), stage 1 at the bottom,
# the flagship at the top; the lowest 460 px stay clear for the text panel. The scene places its markers and labels from this table.
SECTORS = [(290, 1300), (780, 1160), (300, 980), (790, 800), (290, 640), (760, 470), (420, 300)]
SUN = (560, 900)


def glow_bg(s, color, cy=330, r=330):
    s.glow(PW / 2, cy, r, color, 0.55)
    # a faint ring behind the head, like a hologram frame
    s.add(circle(PW / 2, cy - 20, 250, 'none', color, 4, ' opacity="0.35" stroke-dasharray="18 14"'))


def eye(s, cx, cy, w, h, iris, look=0, lid=None):
    """An almond eye with iris and highlight; `lid` draws a heavy upper lid line."""
    d = f'M{f(cx - w)} {f(cy)} Q{f(cx)} {f(cy - h)} {f(cx + w)} {f(cy)} Q{f(cx)} {f(cy + h * 0.8)} {f(cx - w)} {f(cy)} Z'
    s.add(path(d, '#FFFFFF', UO, 4))
    s.add(circle(cx + look, cy + 1, h * 0.62, iris, UO, 3))
    s.add(circle(cx + look, cy + 1, h * 0.28, UO))
    s.add(circle(cx + look - h * 0.22, cy - h * 0.2, h * 0.16, '#FFFFFF'))
    if lid:
        s.add(path(f'M{f(cx - w - 4)} {f(cy + 1)} Q{f(cx)} {f(cy - h - 3)} {f(cx + w + 4)} {f(cy - 2)}', 'none', lid, 7))


# ---------------------------------------------------------------- commanders

def vexar():
    s = Svg(int(PW * PS), int(PH * PS), 'pvx', PW, PH)
    glow_bg(s, '#D8344A')
    cape = s.lin([(0, '#6A1028'), (1, '#22060F')], 0, 0, 0, 1)
    s.add(path('M20 800 L70 560 Q320 470 570 560 L620 800 Z', cape, UO, SW))
    # pauldrons with spikes
    armour = s.lin([(0, '#4A3A5E'), (1, '#1E1428')], 0, 0, 0, 1)
    for sign in (1, -1):
        def X(x):
            return 320 + sign * (x - 320)
        s.add(poly([(X(150), 545), (X(110), 420), (X(190), 520)], '#D8344A', UO, 5))
        s.add(poly([(X(215), 520), (X(200), 430), (X(250), 510)], '#D8344A', UO, 5))
        s.add(path(f'M{X(60)} 640 Q{X(90)} 520 {X(230)} 510 L{X(260)} 600 Q{X(150)} 600 {X(80)} 680 Z', armour, UO, SW))
        s.add(path(f'M{X(90)} 620 Q{X(140)} 560 {X(235)} 548', 'none', '#D8344A', 6))
    # chest plate and gem
    s.add(path('M230 560 L410 560 L380 800 L260 800 Z', armour, UO, SW))
    s.add(poly([(320, 600), (350, 640), (320, 690), (290, 640)], '#FF3D6A', UO, 5))
    s.add(poly([(320, 612), (334, 638), (320, 660)], '#FFC2CF'))
    # high collar
    s.add(poly([(205, 455), (235, 575), (320, 600), (405, 575), (435, 455), (395, 530), (320, 550), (245, 530)], '#2E2140', UO, SW))
    s.add(path('M235 575 L320 600 L405 575', 'none', '#D8344A', 5))
    # horns behind the helm
    horn = s.lin([(0, '#F1E3D0'), (1, '#8A2A3A')], 0, 1, 0, 0)
    s.add(path('M232 230 Q120 170 130 30 Q190 150 262 190 Z', horn, UO, SW))
    s.add(path('M408 230 Q520 170 510 30 Q450 150 378 190 Z', horn, UO, SW))
    # helm
    helm = s.lin([(0, '#56456E'), (0.6, '#2A1E3A'), (1, '#160E20')], 0, 0, 0, 1)
    s.add(path('M320 118 Q420 125 432 250 L420 360 Q400 440 320 462 Q240 440 220 360 L208 250 Q220 125 320 118 Z', helm, UO, SW))
    s.add(path('M262 140 Q300 126 320 126', 'none', '#8C7AA8', 6))
    # face plate
    s.add(path('M252 300 Q320 286 388 300 L378 392 Q320 440 262 392 Z', s.lin([(0, '#CBB8DA'), (1, '#8E7AA4')], 0, 0, 0, 1), UO, 5))
    # nose guard and brow
    s.add(path('M226 292 Q320 262 414 292 L404 270 Q320 236 236 270 Z', '#1A1024', UO, 4))
    s.add(poly([(308, 262), (332, 262), (327, 350), (313, 350)], '#1A1024', UO, 4))
    # eyes: glowing slits
    for sign in (1, -1):
        e = [(320 + sign * 24, 310), (320 + sign * 74, 298), (320 + sign * 70, 314), (320 + sign * 26, 322)]
        s.glow(320 + sign * 50, 310, 46, '#FF3DD0', 0.8)
        s.add(poly(e, '#FFE6FA', '#FF3DD0', 3))
    # grim mouth
    s.add(path('M288 402 Q320 394 352 402', 'none', UO, 6))
    s.add(path('M300 418 L340 418', 'none', '#6E5A84', 4))
    # forehead gem
    s.glow(320, 210, 34, '#FF3D6A', 0.9)
    s.add(poly([(320, 186), (338, 212), (320, 238), (302, 212)], '#FF3D6A', UO, 5))
    s.add(poly([(320, 194), (329, 211), (320, 214)], '#FFD0DA'))
    return s


def gald():
    s = Svg(int(PW * PS), int(PH * PS), 'pgd', PW, PH)
    glow_bg(s, '#F2A33A')
    armour = s.lin([(0, '#B8662A'), (1, '#5A2C10')], 0, 0, 0, 1)
    s.add(path('M0 800 L10 610 Q40 520 190 500 L450 500 Q600 520 630 610 L640 800 Z', armour, UO, SW))
    for x, y in ((70, 620), (110, 580), (530, 580), (570, 620), (200, 560), (440, 560)):
        s.add(circle(x, y, 11, '#F2C27A', UO, 4))
    s.add(path('M40 700 Q320 640 600 700', 'none', '#F2A33A', 10))
    # neck
    s.add(rect(250, 430, 140, 90, '#C07A4A', 0, UO, SW))
    # broad head
    skin = s.lin([(0, '#F0B27A'), (1, '#B8703E')], 0, 0, 0, 1)
    s.add(path('M198 300 Q196 180 320 176 Q444 180 442 300 L432 380 Q400 450 320 456 Q240 450 208 380 Z', skin, UO, SW))
    # ears
    s.add(ellipse(196, 320, 22, 34, '#D08A52', UO, 5))
    s.add(ellipse(444, 320, 22, 34, '#D08A52', UO, 5))
    # beard and moustache
    beard = s.lin([(0, '#D2602A'), (1, '#7A2A10')], 0, 0, 0, 1)
    s.add(path('M206 330 Q210 420 240 470 L262 450 L280 500 L300 470 L320 520 L340 470 L360 500 L378 450 L400 470 '
               'Q430 420 434 330 Q410 400 320 404 Q230 400 206 330 Z', beard, UO, SW))
    s.add(path('M320 382 Q300 440 320 470 Q340 440 320 382 Z', '#3A1208', UO, 4))  # open mouth
    s.add(poly([(306, 404), (334, 404), (332, 418), (308, 418)], '#FFF6E0'))  # teeth
    s.add(path('M248 372 Q290 350 320 372 Q350 350 392 372 Q370 396 320 384 Q270 396 248 372 Z', '#E0742E', UO, 5))
    # nose
    s.add(path('M304 300 Q296 350 306 356 Q320 364 334 356 Q344 350 336 300', '#E09A62', UO, 5))
    # goggles over the eyes, amber glass
    lens = s.rad([(0, '#FFF1B8'), (0.5, '#F2A33A'), (1, '#8A4A10')], 0.4, 0.35, 0.7)
    s.add(rect(196, 262, 248, 22, '#3A2010', 8, UO, 4))
    for cx in (268, 372):
        s.add(circle(cx, 280, 42, '#5A3A20', UO, SW))
        s.add(circle(cx, 280, 30, lens, UO, 4))
        s.add(ellipse(cx - 10, 268, 10, 6, '#FFFFFF', extra=' opacity="0.85"'))
    # scar
    s.add(path('M392 316 L418 372', 'none', '#7A3A20', 6))
    s.add(path('M396 334 L412 328 M404 352 L420 346', 'none', '#7A3A20', 4))
    # hard hat with a lamp and a drill crown
    hat = s.lin([(0, '#FFD27A'), (1, '#E08A1A')], 0, 0, 0, 1)
    s.add(poly([(280, 160), (320, 40), (360, 160)], s.lin([(0, '#F4F0E8'), (1, '#8A8A9A')], 0, 0, 1, 0), UO, SW))
    for y in (80, 110, 140):
        w = (y - 40) / 120 * 40
        s.add(path(f'M{f(320 - w)} {y + 6} L{f(320 + w)} {y - 8}', 'none', '#5A5A6A', 5))
    s.add(path('M186 250 Q186 140 320 136 Q454 140 454 250 Z', hat, UO, SW))
    s.add(rect(170, 238, 300, 28, '#C8741A', 12, UO, SW))
    s.glow(320, 196, 48, '#FFF6C0', 0.9)
    s.add(circle(320, 196, 24, '#FFFBE8', UO, 5))
    return s


def rosalia():
    s = Svg(int(PW * PS), int(PH * PS), 'prs', PW, PH)
    glow_bg(s, '#E2557A')
    hair = s.lin([(0, '#FF7AA0'), (0.55, '#C02E62'), (1, '#5E1032')], 0, 0, 0, 1)
    # long hair behind
    s.add(path('M320 120 Q470 120 490 300 Q510 470 560 600 Q520 640 470 620 Q480 700 420 740 Q400 640 410 520 '
               'L230 520 Q240 640 220 740 Q160 700 170 620 Q120 640 80 600 Q130 470 150 300 Q170 120 320 120 Z', hair, UO, SW))
    # gown and shoulders
    gown = s.lin([(0, '#9A2A5A'), (1, '#3E0C26')], 0, 0, 0, 1)
    s.add(path('M60 800 Q70 610 200 560 L440 560 Q570 610 580 800 Z', gown, UO, SW))
    s.add(path('M200 560 Q320 640 440 560', 'none', '#FF9CC0', 6))
    # neck
    skin = s.lin([(0, '#FFE8E4'), (1, '#EEC2BE')], 0, 0, 0, 1)
    s.add(path('M284 420 L284 540 Q320 570 356 540 L356 420 Z', skin, UO, SW))
    # pearls
    for i in range(11):
        t = i / 10
        x = 262 + t * 116
        y = 548 + 40 * (1 - (2 * t - 1) ** 2)
        s.add(circle(x, y, 9, '#FFFFFF', '#C99AB0', 3))
    # face
    s.add(path('M232 290 Q232 170 320 166 Q408 170 408 290 Q404 390 320 446 Q236 390 232 290 Z', skin, UO, SW))
    # eyes: half-lidded, lashes
    for sign in (1, -1):
        cx = 320 + sign * 46
        eye(s, cx, 300, 30, 20, '#E2357A', look=-sign * 2)
        s.add(path(f'M{cx - 34} 300 Q{cx} 282 {cx + 34} 300', '#F6CFCB', UO, 5))  # heavy lid
        s.add(path(f'M{cx + sign * 30} 296 L{cx + sign * 44} 286', 'none', UO, 5))
    # brows
    s.add(path('M258 262 Q284 250 304 258', 'none', '#8A1F4A', 6))
    s.add(path('M336 258 Q356 250 382 262', 'none', '#8A1F4A', 6))
    # nose and lips
    s.add(path('M318 318 Q314 346 324 350', 'none', '#D09A98', 4))
    s.add(path('M294 384 Q320 372 346 384 Q320 404 294 384 Z', '#E0305E', UO, 4))
    s.add(path('M304 380 Q320 386 336 380', 'none', '#FF9CB8', 3))
    # fringe
    s.add(path('M230 290 Q228 168 320 156 Q420 160 416 270 Q380 200 320 214 Q300 250 250 262 Q240 276 230 290 Z', hair, UO, SW))
    s.add(path('M300 190 Q340 180 380 210', 'none', '#FFB3C9', 6))
    # headset microphone
    s.add(path('M236 330 Q236 410 296 414', 'none', '#2A1030', 6))
    s.add(circle(300, 414, 10, '#FF3D7F', UO, 4))
    # rose in the hair
    rx, ry = 210, 210
    s.add(circle(rx, ry, 44, '#FF3D7F', UO, SW))
    s.add(path(f'M{rx - 26} {ry} Q{rx} {ry - 36} {rx + 26} {ry} Q{rx} {ry + 30} {rx - 26} {ry} Z', '#C0205A', UO, 4))
    s.add(path(f'M{rx - 12} {ry - 2} Q{rx} {ry - 18} {rx + 12} {ry - 2}', 'none', '#FFC2D6', 4))
    s.add(poly([(rx + 30, ry + 30), (rx + 70, ry + 40), (rx + 40, ry + 60)], '#3FA86A', UO, 4))
    # notes of her song
    for x, y, sc in ((500, 200, 1.0), (120, 420, 0.8), (540, 420, 0.7)):
        s.add(ellipse(x, y + 40 * sc, 16 * sc, 12 * sc, '#FFD0E0', UO, 3, f' transform="rotate(-20 {x} {y + 40 * sc})"'))
        s.add(path(f'M{f(x + 14 * sc)} {f(y + 38 * sc)} L{f(x + 14 * sc)} {f(y - 10 * sc)} L{f(x + 34 * sc)} {f(y)}', 'none', '#FFD0E0', 5))
    return s


def volta():
    s = Svg(int(PW * PS), int(PH * PS), 'pvt', PW, PH)
    glow_bg(s, '#8A5CF6')
    for pts_ in (((90, 80), (140, 170), (110, 180), (170, 290)), ((560, 110), (500, 210), (535, 215), (470, 330))):
        s.add(path(d_poly(pts_, False), 'none', '#E8DEFF', 6, ' opacity="0.9"'))
    armour = s.lin([(0, '#6A44E0'), (1, '#24106A')], 0, 0, 0, 1)
    s.add(path('M10 800 L30 620 L100 520 L250 500 L390 500 L540 520 L610 620 L630 800 Z', armour, UO, SW))
    for sign in (1, -1):
        def X(x):
            return 320 + sign * (x - 320)
        s.add(poly([(X(40), 620), (X(60), 470), (X(130), 560), (X(170), 450), (X(230), 520)], '#9C7CFF', UO, SW))
    # lightning emblem
    s.add(poly([(336, 590), (290, 680), (322, 680), (300, 760), (360, 650), (326, 650), (350, 590)], '#F5C542', UO, 5))
    # collar
    s.add(poly([(220, 470), (250, 560), (320, 580), (390, 560), (420, 470), (380, 520), (320, 536), (260, 520)], '#3A1E9A', UO, SW))
    # crackling hair
    hair = s.lin([(0, '#FFFFFF'), (0.4, '#D2C2FF'), (1, '#7A4AF0')], 0, 0, 0, 1)
    spikes = [(200, 300), (150, 200), (225, 225), (210, 100), (275, 180), (300, 50), (335, 170), (400, 70),
              (395, 185), (470, 130), (430, 230), (500, 230), (440, 300)]
    s.add(poly(spikes + [(320, 260)], hair, UO, SW))
    # face
    skin = s.lin([(0, '#E4DAFF'), (1, '#B4A2EC')], 0, 0, 0, 1)
    s.add(path('M226 290 Q230 200 320 196 Q410 200 414 290 L404 380 Q380 446 320 454 Q260 446 236 380 Z', skin, UO, SW))
    # visor
    s.glow(320, 300, 150, '#5EF2FF', 0.5, rx=170, ry=60)
    s.add(path('M206 282 L434 282 L420 330 Q320 346 220 330 Z', s.lin([(0, '#FFFFFF'), (0.5, '#A8FBFF'), (1, '#3AC8E0')], 0, 0, 0, 1), UO, SW))
    s.add(path('M236 300 L404 300', 'none', '#FFFFFF', 5))
    # grin with fangs
    s.add(path('M258 384 Q320 420 382 384 Q372 428 320 434 Q268 428 258 384 Z', '#1E0A40', UO, 5))
    s.add(path('M264 388 L280 410 L294 394 L308 414 L320 398 L332 414 L346 394 L360 410 L376 388 Q320 406 264 388 Z', '#FFFFFF'))
    s.add(path('M312 344 Q320 360 330 352', 'none', '#8A78C8', 4))
    return s


def greeva():
    s = Svg(int(PW * PS), int(PH * PS), 'pgv', PW, PH)
    glow_bg(s, '#7BD64A')
    # wings / frill behind
    wing = s.lin([(0, '#D8FFB0', 0.75), (1, '#4E9A2A', 0.35)], 0, 0, 1, 1)
    s.add(path('M300 420 Q120 340 40 180 Q60 380 200 520 Z', wing, '#C6F58A', 5))
    s.add(path('M340 420 Q520 340 600 180 Q580 380 440 520 Z', wing, '#C6F58A', 5))
    s.add(path('M290 430 Q150 300 110 240', 'none', '#C6F58A', 3, ' opacity="0.8"'))
    s.add(path('M350 430 Q490 300 530 240', 'none', '#C6F58A', 3, ' opacity="0.8"'))
    # segmented carapace body
    shell = s.lin([(0, '#5EAE34'), (1, '#1E4A10')], 0, 0, 0, 1)
    s.add(path('M30 800 Q40 600 180 530 L460 530 Q600 600 610 800 Z', shell, UO, SW))
    for y in (610, 680, 750):
        s.add(path(f'M{70 + (y - 610) * 0.1} {y} Q320 {y - 50} {570 - (y - 610) * 0.1} {y}', 'none', '#A8E86A', 6))
    # antennae
    s.add(path('M280 190 Q230 80 170 60', 'none', UO, 11))
    s.add(path('M280 190 Q230 80 170 60', 'none', '#7BD64A', 5))
    s.add(path('M360 190 Q410 80 470 60', 'none', UO, 11))
    s.add(path('M360 190 Q410 80 470 60', 'none', '#7BD64A', 5))
    s.glow(170, 60, 30, '#E8FFB0', 0.9)
    s.glow(470, 60, 30, '#E8FFB0', 0.9)
    s.add(circle(170, 60, 14, '#E8FFB0', UO, 4))
    s.add(circle(470, 60, 14, '#E8FFB0', UO, 4))
    # head: long carapace
    head = s.lin([(0, '#9CE466'), (0.5, '#4E9A2A'), (1, '#24500F')], 0, 0, 0, 1)
    s.add(path('M320 160 Q430 170 440 290 Q440 380 370 450 Q340 480 320 482 Q300 480 270 450 Q200 380 200 290 Q210 170 320 160 Z', head, UO, SW))
    s.add(path('M320 170 L320 250', 'none', '#C6F58A', 5))
    # compound eyes
    for sign in (1, -1):
        cx = 320 + sign * 62
        t = f' transform="rotate({sign * 28} {cx} 310)"'
        s.add(ellipse(cx, 310, 46, 30, s.rad([(0, '#3A5A5A'), (0.7, '#0E1E1E'), (1, '#040A0A')], 0.4, 0.35, 0.7), UO, SW, t))
        for dx, dy in ((-16, -8), (0, -10), (14, -4), (-8, 6), (8, 8)):
            s.add(circle(cx + dx * sign, 310 + dy, 4, '#B8FF8A', extra=' opacity="0.8"'))
        s.add(ellipse(cx - 12 * sign, 298, 12, 7, '#FFFFFF', extra=' opacity="0.85"' + t))
    for x in (300, 320, 340):
        s.add(circle(x, 250 - (8 if x == 320 else 0), 7, '#E8FFB0', UO, 3))
    # mandibles
    s.add(path('M296 420 Q270 450 292 476 Q296 452 312 440 Z', '#C6F58A', UO, 5))
    s.add(path('M344 420 Q370 450 348 476 Q344 452 328 440 Z', '#C6F58A', UO, 5))
    s.add(path('M304 410 Q320 420 336 410', 'none', UO, 5))
    # leaf crown
    for i, a in enumerate((-60, -35, -12, 12, 35, 60)):
        cx = 320 + 120 * math.sin(math.radians(a))
        cy = 200 - 60 * math.cos(math.radians(a)) + 40
        s.add(ellipse(cx, cy - 26, 16, 40, '#C6F58A' if i % 2 else '#E8FFB0', UO, 5, f' transform="rotate({a} {f(cx)} {f(cy)})"'))
    return s


def celsius():
    s = Svg(int(PW * PS), int(PH * PS), 'pcs', PW, PH)
    glow_bg(s, '#7FD3F7')
    # ice shards behind
    for pts_ in (((80, 560), (120, 300), (170, 560)), ((470, 560), (530, 260), (570, 560)), ((140, 580), (70, 420), (60, 600))):
        s.add(poly(pts_, s.lin([(0, '#FFFFFF', 0.9), (1, '#7FD3F7', 0.5)], 0, 0, 0, 1), '#E0F6FF', 4))
    coat = s.lin([(0, '#EAF6FF'), (1, '#7FA8D0')], 0, 0, 0, 1)
    s.add(path('M20 800 Q30 620 170 540 L470 540 Q610 620 620 800 Z', coat, UO, SW))
    s.add(path('M320 560 L320 800', 'none', '#4A7AA8', 6))
    for y in (620, 690, 760):
        s.add(circle(350, y, 9, '#7FD3F7', UO, 3))
    # tall collar
    s.add(poly([(190, 560), (170, 340), (270, 470), (320, 520), (370, 470), (470, 340), (450, 560), (320, 600)], '#1E3A6A', UO, SW))
    s.add(poly([(200, 548), (190, 400), (262, 488)], '#3A6AA8'))
    s.add(poly([(440, 548), (450, 400), (378, 488)], '#3A6AA8'))
    # brooch
    s.glow(320, 580, 30, '#7FD3F7', 0.9)
    s.add(poly(star_pts(320, 580, 6, 24, 10), '#E8FBFF', UO, 4))
    # neck and face
    skin = s.lin([(0, '#F4FAFF'), (1, '#C4DCF0')], 0, 0, 0, 1)
    s.add(rect(284, 420, 72, 100, '#D0E4F4', 0, UO, SW))
    s.add(path('M238 290 Q240 180 320 176 Q400 180 402 290 L392 380 Q370 444 320 458 Q270 444 248 380 Z', skin, UO, SW))
    # slick hair swept back
    hair = s.lin([(0, '#FFFFFF'), (0.5, '#B8DCF4'), (1, '#5A8AC0')], 0, 0, 1, 1)
    s.add(path('M234 300 Q200 150 320 120 Q470 110 440 250 Q460 180 420 150 Q440 220 404 270 Q380 190 320 200 Q262 206 240 262 Z', hair, UO, SW))
    s.add(path('M280 150 Q350 130 420 160', 'none', '#FFFFFF', 5))
    # narrow eyes, the right one behind a lens
    s.add(path('M262 306 Q284 292 306 306 Q284 314 262 306 Z', '#FFFFFF', UO, 4))
    s.add(circle(286, 305, 7, '#2A6AA8'))
    s.add(path('M256 286 L306 292', 'none', '#3A5A8A', 6))
    s.add(path('M336 292 L388 282', 'none', '#3A5A8A', 6))
    s.glow(362, 306, 50, '#5EF2FF', 0.7)
    s.add(poly(reg_pts(362, 306, 6, 34, 0), s.rad([(0, '#FFFFFF', 0.9), (1, '#5EF2FF', 0.6)]), UO, 5))
    s.add(circle(362, 306, 8, '#1E3A6A'))
    s.add(path('M396 306 L430 306 L440 330', 'none', '#5EF2FF', 4))
    # nose and thin mouth
    s.add(path('M318 314 L312 356 L326 358', 'none', '#9AB4CC', 4))
    s.add(path('M292 396 L348 392', 'none', UO, 5))
    return s


def mira_parts(s):
    """Mira's head in portrait coordinates (canvas 640 x 800, face at FACE)."""
    hair = s.lin([(0, '#B8FBFF'), (0.5, '#5EF2FF'), (1, '#1FB5A8')], 0, 0, 0, 1)
    skin = s.lin([(0, '#FFEADB'), (1, '#F2C6AE')], 0, 0, 0, 1)
    back = [path('M196 340 Q186 160 320 150 Q454 160 444 340 Q452 430 424 462 L216 462 Q188 430 196 340 Z', hair, UO, SW)]
    neck = [rect(288, 410, 64, 110, '#F2C6AE', 0, UO, SW)]
    face = [path('M240 292 Q240 192 320 188 Q400 192 400 292 Q398 392 320 432 Q242 392 240 292 Z', skin, UO, SW)]
    feat = []
    # eyes
    for sign in (1, -1):
        cx = 320 + sign * 42
        w, h, cy = 26, 24, 310
        feat.append(path(f'M{cx - w} {cy} Q{cx} {cy - h - 6} {cx + w} {cy} Q{cx} {cy + h} {cx - w} {cy} Z', '#FFFFFF', UO, 4))
        feat.append(circle(cx, cy + 2, 16, '#1FB5A8', UO, 3))
        feat.append(circle(cx, cy + 2, 8, UO))
        feat.append(circle(cx - 6, cy - 5, 5, '#FFFFFF'))
        feat.append(path(f'M{cx - w - 2} {cy - 4} Q{cx} {cy - h - 10} {cx + w + 2} {cy - 4}', 'none', UO, 6))
    feat.append(path('M276 270 Q296 260 312 268', 'none', '#168A80', 5))
    feat.append(path('M328 268 Q344 260 364 270', 'none', '#168A80', 5))
    feat.append(ellipse(268, 356, 16, 9, '#FF9CA8', extra=' opacity="0.6"'))
    feat.append(ellipse(372, 356, 16, 9, '#FF9CA8', extra=' opacity="0.6"'))
    feat.append(path('M296 372 Q320 398 344 372 Q320 384 296 372 Z', '#C0405A', UO, 4))
    feat.append(path('M318 330 Q316 344 324 346', 'none', '#D8A090', 4))
    # fringe
    feat.append(path('M238 300 Q230 180 320 170 Q414 176 404 300 Q392 230 354 220 Q336 250 300 236 Q280 262 250 262 Q240 280 238 300 Z', hair, UO, SW))
    feat.append(path('M280 196 Q320 184 360 200', 'none', '#FFFFFF', 5))
    # headset
    feat.append(path('M226 300 Q220 150 320 146 Q420 150 414 300', 'none', '#2A3A6A', 10))
    feat.append(rect(204, 290, 40, 70, '#E8F0FF', 14, UO, 5))
    feat.append(circle(224, 325, 9, '#5EF2FF'))
    feat.append(path('M222 358 Q230 410 292 404', 'none', '#2A3A6A', 6))
    feat.append(circle(296, 404, 9, '#5EF2FF', UO, 3))
    return back, neck, face, feat


def mira_portrait():
    s = Svg(int(PW * PS), int(PH * PS), 'pmr', PW, PH)
    glow_bg(s, '#1FB5A8')
    back, neck, face, feat = mira_parts(s)
    s.add(*back)
    s.add(path('M70 800 Q80 610 220 556 L420 556 Q560 610 570 800 Z', s.lin([(0, '#FFFFFF'), (1, '#BCCAEE')], 0, 0, 0, 1), UO, SW))
    s.add(path('M220 556 L320 650 L420 556', 'none', '#5EF2FF', 10))
    s.add(*neck, *face, *feat)
    return s


def mira_avatar():
    """Round avatar of Mira for the text balloon: head and shoulders inside a ringed disc."""
    s = Svg(240, 240, 'pma')
    s.add(circle(120, 120, 112, s.rad([(0, '#2A3A8A'), (1, '#141A3D')]), '#5EF2FF', 6))
    k = 0.5
    g = f'<g transform="translate({f(120 - 320 * k)} {f(128 - 310 * k)}) scale({f(k)})">'
    back, neck, face, feat = mira_parts(s)
    # shoulders cut by the disc's lower arc
    r = 106
    y0 = 128 + (520 - 310) * k
    dx = math.sqrt(max(r * r - (y0 - 120) ** 2, 0))
    shoulders = path(f'M{f(120 - dx)} {f(y0)} L{f(120 + dx)} {f(y0)} A{r} {r} 0 0 1 {f(120 - dx)} {f(y0)} Z',
                     s.lin([(0, '#FFFFFF'), (1, '#BCCAEE')], 0, 0, 0, 1))
    s.add(g + ''.join(back) + '</g>')
    s.add(shoulders)
    s.add(path(f'M{f(120 - 26)} {f(y0)} L120 {f(y0 + 26)} L{f(120 + 26)} {f(y0)}', 'none', '#5EF2FF', 6))
    s.add(g + ''.join(neck + face + feat) + '</g>')
    s.add(circle(120, 120, 112, 'none', '#5EF2FF', 6))
    return s


# ---------------------------------------------------------------- marks

def marker():
    s = Svg(220, 220, 'smk')
    s.glow(110, 110, 100, '#FF3D7F', 0.45)
    s.add(circle(110, 110, 58, 'none', UO, 14))
    s.add(circle(110, 110, 58, 'none', '#FF3D7F', 7))
    for a in (0, 90, 180, 270):
        x1, y1 = 110 + 70 * math.cos(math.radians(a)), 110 + 70 * math.sin(math.radians(a))
        x2, y2 = 110 + 98 * math.cos(math.radians(a)), 110 + 98 * math.sin(math.radians(a))
        s.add(path(f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}', 'none', UO, 14))
        s.add(path(f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}', 'none', '#FFFFFF', 7))
    s.add(circle(110, 110, 12, '#FFFFFF', UO, 5))
    return s


def marker_spin():
    s = Svg(220, 220, 'sms')
    s.add(circle(110, 110, 84, 'none', '#FF9CC0', 6, ' stroke-dasharray="34 22"'))
    for a in (45, 165, 285):
        p = [(110 + 100 * math.cos(math.radians(a)), 110 + 100 * math.sin(math.radians(a))),
             (110 + 86 * math.cos(math.radians(a - 8)), 110 + 86 * math.sin(math.radians(a - 8))),
             (110 + 86 * math.cos(math.radians(a + 8)), 110 + 86 * math.sin(math.radians(a + 8)))]
        s.add(poly(p, '#FFFFFF', UO, 3))
    return s


def reticle():
    s = Svg(480, 480, 'srt')
    c = 240
    for r, w, col in ((150, 12, UO), (150, 5, '#FF3D7F')):
        s.add(circle(c, c, r, 'none', col, w))
    # corner brackets
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = c + sx * 200, c + sy * 200
            d = f'M{x} {y - sy * 60} L{x} {y} L{x - sx * 60} {y}'
            s.add(path(d, 'none', UO, 16))
            s.add(path(d, 'none', '#FFFFFF', 8))
    # cross hairs with a gap
    for a in (0, 90, 180, 270):
        x1, y1 = c + 110 * math.cos(math.radians(a)), c + 110 * math.sin(math.radians(a))
        x2, y2 = c + 190 * math.cos(math.radians(a)), c + 190 * math.sin(math.radians(a))
        s.add(path(f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}', 'none', UO, 12))
        s.add(path(f'M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}', 'none', '#FF3D7F', 5))
    return s


def reticle_spin():
    s = Svg(480, 480, 'srs')
    c = 240
    for i in range(12):
        a0 = i * 30 + 4
        a1 = a0 + 18
        r = 176
        x0, y0 = c + r * math.cos(math.radians(a0)), c + r * math.sin(math.radians(a0))
        x1, y1 = c + r * math.cos(math.radians(a1)), c + r * math.sin(math.radians(a1))
        s.add(path(f'M{f(x0)} {f(y0)} A{r} {r} 0 0 1 {f(x1)} {f(y1)}', 'none', '#FFFFFF' if i % 3 == 0 else '#FF9CC0', 8, ' opacity="0.95"'))
    for a in (30, 150, 270):
        tip = (c + 160 * math.cos(math.radians(a)), c + 160 * math.sin(math.radians(a)))
        b1 = (c + 136 * math.cos(math.radians(a - 7)), c + 136 * math.sin(math.radians(a - 7)))
        b2 = (c + 136 * math.cos(math.radians(a + 7)), c + 136 * math.sin(math.radians(a + 7)))
        s.add(poly([tip, b1, b2], '#FF3D7F', UO, 3))
    return s


# ---------------------------------------------------------------- panels

def star_field(s, rnd, w, h, n, colors=('#FFFFFF', '#BFD4FF', '#5EF2FF')):
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.choice((1.2, 1.6, 2.2, 2.8))
        s.add(circle(x, y, r, rnd.choice(colors), extra=f' opacity="{f(rnd.uniform(0.35, 0.95))}"'))


def sector_art(s, i, x, y):
    """A small emblem of each sector on the chart."""
    a = ACCENT[i]
    s.glow(x, y, 150, a, 0.55)
    if i == 0:  # teal nebula: swirl
        for r, op in ((70, 0.9), (48, 0.7), (26, 0.9)):
            s.add(path(f'M{x - r} {y} A{r} {r * 0.6} 0 1 1 {x + r * 0.4} {y + r * 0.5}', 'none', a, 10, f' opacity="{op}"'))
        s.add(circle(x, y, 10, '#E8FFFB'))
    elif i == 1:  # amber belt: rocks
        rnd = random.Random(3)
        for k in range(9):
            ang = k / 9 * 2 * math.pi
            rx, ry = x + 80 * math.cos(ang), y + 30 * math.sin(ang)
            s.add(poly(reg_pts(rx, ry, 6, rnd.uniform(8, 16), rnd.uniform(0, 60)), a, UO, 3))
        s.add(circle(x, y, 26, '#FFD28A', UO, 5))
    elif i == 2:  # rose rings: ringed planet
        s.add(ellipse(x, y, 90, 26, 'none', '#FFB3C9', 8, f' transform="rotate(-16 {x} {y})"'))
        s.add(circle(x, y, 40, s.rad([(0, '#FFC2D6'), (1, a)], 0.35, 0.35, 0.7), UO, 5))
        s.add(path(f'M{x - 86} {y + 22} Q{x} {y + 10} {x + 86} {y - 26}', 'none', '#FFB3C9', 8))
    elif i == 3:  # violet storm: bolt in a cloud
        s.add(ellipse(x, y, 80, 44, s.rad([(0, '#C8B0FF'), (1, a)]), UO, 5))
        s.add(poly([(x + 12, y - 50), (x - 26, y + 10), (x - 2, y + 10), (x - 16, y + 66), (x + 28, y - 6), (x + 4, y - 6), (x + 22, y - 50)], '#F5C542', UO, 4))
    elif i == 4:  # lime jungle moon: cratered moon with leaves
        s.add(circle(x, y, 48, s.rad([(0, '#D8FFB0'), (1, a)], 0.35, 0.35, 0.7), UO, 5))
        for dx, dy, r in ((-14, -10, 10), (16, 12, 8), (6, -22, 6)):
            s.add(circle(x + dx, y + dy, r, '#4E9A2A', extra=' opacity="0.6"'))
        for ang in (200, 250, 300):
            cx, cy = x + 52 * math.cos(math.radians(ang)), y + 52 * math.sin(math.radians(ang))
            s.add(ellipse(cx, cy, 10, 24, '#3FA86A', UO, 3, f' transform="rotate({ang + 90} {f(cx)} {f(cy)})"'))
    elif i == 5:  # ice corridor: crystals
        for dx, hgt in ((-40, 60), (0, 90), (38, 70)):
            s.add(poly([(x + dx - 16, y + 30), (x + dx, y + 30 - hgt), (x + dx + 16, y + 30)], s.lin([(0, '#FFFFFF'), (1, a)], 0, 0, 0, 1), UO, 4))
    else:  # crimson flagship: a wedge ship
        s.add(poly([(x, y - 70), (x + 70, y + 40), (x + 24, y + 24), (x, y + 56), (x - 24, y + 24), (x - 70, y + 40)], s.lin([(0, '#FF8A9A'), (1, '#7A0E22')], 0, 0, 0, 1), UO, 5))
        s.glow(x, y, 26, '#FF3DD0', 0.9)
        s.add(circle(x, y, 8, '#FFE6FA'))


def star_map():
    s = Svg(1080, 1920, 'smp')
    s.add(rect(0, 0, 1080, 1920, s.lin([(0, '#0B1030'), (0.5, '#141A4A'), (1, '#0B1030')], 0, 0, 0, 1)))
    rnd = random.Random(2187)
    star_field(s, rnd, 1080, 1920, 160)
    # chart grid
    for x in range(60, 1080, 120):
        s.add(path(f'M{x} 0 L{x} 1920', 'none', '#3A4A9A', 2, ' opacity="0.35"'))
    for y in range(0, 1920, 120):
        s.add(path(f'M0 {y} L1080 {y}', 'none', '#3A4A9A', 2, ' opacity="0.35"'))
    # the sun and its orbits
    sx, sy = SUN
    for r in (170, 330, 480, 640, 800):
        s.add(ellipse(sx, sy, r, r * 0.9, 'none', '#5EF2FF', 3, ' opacity="0.22" stroke-dasharray="10 14"'))
    s.glow(sx, sy, 150, '#FFE27A', 0.85)
    s.add(circle(sx, sy, 44, s.rad([(0, '#FFFFFF'), (0.6, '#FFE9A0'), (1, '#F5A53A')]), '#FFD26A', 4))
    # the route from sector to sector
    d = 'M' + ' L'.join(f'{x} {y}' for x, y in SECTORS)
    s.add(path(d, 'none', '#FFFFFF', 5, ' opacity="0.55" stroke-dasharray="4 18"'))
    for i, (x, y) in enumerate(SECTORS):
        sector_art(s, i, x, y)
    # frame
    s.add(rect(24, 24, 1032, 1872, 'none', 28, '#5EF2FF', 4, ' opacity="0.6"'))
    for sx_, sy_ in ((24, 24), (1056, 24), (24, 1896), (1056, 1896)):
        dx = 80 if sx_ < 500 else -80
        dy = 80 if sy_ < 900 else -80
        s.add(path(f'M{sx_} {sy_ + dy} L{sx_} {sy_} L{sx_ + dx} {sy_}', 'none', '#5EF2FF', 10))
    return s


def dossier():
    """Backdrop of the portrait panel: a targeting display with a hex grid and scan lines."""
    s = Svg(1080, 1920, 'sds')
    s.add(rect(0, 0, 1080, 1920, s.lin([(0, '#1B1F5E'), (0.55, '#0F1440'), (1, '#070A22')], 0, 0, 0, 1)))
    s.glow(540, 760, 620, '#E84BD9', 0.22)
    hx = 70
    for row in range(0, 30):
        for col in range(0, 10):
            x = col * hx * 1.5 + (hx * 0.75 if row % 2 else 0)
            y = row * hx * 0.866
            s.add(poly(reg_pts(x, y, 6, hx * 0.5, 0), 'none', '#3A4A9A', 2, ' opacity="0.45"'))
    for y in range(0, 1920, 12):
        s.add(rect(0, y, 1080, 3, '#000000', extra=' opacity="0.18"'))
    s.add(rect(24, 24, 1032, 1872, 'none', 28, '#E84BD9', 4, ' opacity="0.55"'))
    return s


def roster_strip():
    """Plate behind the small portraits at the top of the portrait panel."""
    s = Svg(1040, 200, 'srs2')
    s.add(rect(4, 4, 1032, 192, '#141A3D', 24, '#3A4A9A', 4, ' fill-opacity="0.92"'))
    s.add(rect(24, 16, 992, 8, '#5EF2FF', 4, extra=' opacity="0.5"'))
    return s


def fall_of_noctis():
    """The death panel: the crimson flagship breaking apart in a white flash."""
    s = Svg(1080, 1920, 'sdt')
    s.add(rect(0, 0, 1080, 1920, s.lin([(0, '#1A0614'), (0.5, '#3A0A1E'), (1, '#0B1030')], 0, 0, 0, 1)))
    rnd = random.Random(7)
    star_field(s, rnd, 1080, 1920, 120, ('#FFFFFF', '#FFC2CF'))
    cx, cy = 540, 820
    s.glow(cx, cy, 620, '#FF3D6A', 0.45)
    # shock rings
    for r, op in ((520, 0.35), (380, 0.55)):
        s.add(ellipse(cx, cy, r, r * 0.42, 'none', '#FFD0DA', 8, f' opacity="{op}" transform="rotate(-12 {cx} {cy})"'))
    hull = s.lin([(0, '#FF6A7E'), (0.5, '#D8344A'), (1, '#5A0A1A')], 0, 0, 0, 1)
    dark = '#2A0A18'
    # upper-left half, drifting away and tilted
    left = [(250, 420), (470, 700), (430, 760), (500, 820), (420, 900), (160, 760), (200, 700)]
    s.add(f'<g transform="rotate(-14 360 700)">' + poly(left, hull, UO, 9) +
          path('M230 520 L420 740 L360 790', 'none', dark, 8) + poly([(300, 600), (360, 660), (320, 680)], '#FFB3C0') + '</g>')
    # lower-right half
    right = [(820, 1230), (620, 940), (660, 880), (600, 830), (690, 750), (920, 890), (880, 960)]
    s.add(f'<g transform="rotate(12 740 960)">' + poly(right, hull, UO, 9) +
          path('M850 1120 L660 900 L720 850', 'none', dark, 8) + poly([(780, 1040), (720, 980), (760, 960)], '#FFB3C0') + '</g>')
    # the flash at the break
    s.glow(cx, cy, 320, '#FFFFFF', 0.95)
    s.add(poly(star_pts(cx, cy, 8, 230, 46, -90), s.rad([(0, '#FFFFFF'), (0.5, '#FFF2F4'), (1, '#FFB3C0', 0)]), extra=' opacity="0.95"'))
    s.add(circle(cx, cy, 70, '#FFFFFF'))
    # debris
    for _ in range(26):
        ang = rnd.uniform(0, 2 * math.pi)
        dist = rnd.uniform(180, 520)
        x, y = cx + dist * math.cos(ang), cy + dist * math.sin(ang) * 0.8
        r = rnd.uniform(8, 22)
        s.add(poly(reg_pts(x, y, 3 + rnd.randrange(3), r, rnd.uniform(0, 90)), rnd.choice(('#D8344A', '#8A1A30', '#FF8A9A')), UO, 3))
    for _ in range(18):
        ang = rnd.uniform(0, 2 * math.pi)
        d0, d1 = rnd.uniform(90, 160), rnd.uniform(260, 460)
        s.add(path(f'M{f(cx + d0 * math.cos(ang))} {f(cy + d0 * math.sin(ang))} L{f(cx + d1 * math.cos(ang))} {f(cy + d1 * math.sin(ang))}',
                   'none', '#FFE6EA', 4, ' opacity="0.8"'))
    return s


PORTRAITS = [
    ('gald', gald, 'Gald the Miner King (stage 2): hard hat with lamp and drill crown, amber goggles, bushy beard'),
    ('rosalia', rosalia, 'Rosalia the Siren (stage 3): long rose hair with a rose, half-lidded eyes, pearls, headset microphone'),
    ('volta', volta, 'Volta the Thunder Lord (stage 4): crackling white-violet hair, glowing visor, fanged grin, bolt emblem'),
    ('greeva', greeva, 'Greeva the Hive Mother (stage 5): insect queen with compound eyes, antennae, leaf crown and wings'),
    ('celsius', celsius, 'Celsius the Frost Strategist (stage 6): swept silver hair, hexagonal lens, tall ice-blue collar'),
    ('vexar', vexar, 'Overlord Vexar (stages 1 and 7): horned helm, glowing magenta eye slits, crimson cape and spiked pauldrons'),
]


def all_story():
    for name, fn, desc in PORTRAITS:
        save(f'story/portrait_{name}.svg', fn(), desc + f'; face (aimed point) at {FACE}')
    save('story/portrait_mira.svg', mira_portrait(), f'Mira the navigator: cyan bob, headset, flight suit; face at {FACE}')
    save('story/avatar_mira.svg', mira_avatar(), 'Round avatar of Mira for the text balloon')
    save('story/map.svg', star_map(), 'Star chart of the Aster System: sun, orbits, grid and the seven sectors joined by the route; sector centres '
         + ', '.join(f'{i + 1} {p}' for i, p in enumerate(SECTORS)))
    save('story/marker.svg', marker(), 'Map target marker: pink ring with white ticks')
    save('story/marker_spin.svg', marker_spin(), 'Spinning part of the map marker: dashed ring with three pointers')
    save('story/reticle.svg', reticle(), 'Portrait aiming mark: ring, cross hairs and corner brackets')
    save('story/reticle_spin.svg', reticle_spin(), 'Spinning part of the aiming mark: segmented ring with three pointers')
    save('story/dossier.svg', dossier(), 'Backdrop of the portrait panel: indigo targeting display with hex grid and scan lines')
    save('story/roster.svg', roster_strip(), 'Plate behind the row of small portraits on the portrait panel')
    save('story/noctis_fall.svg', fall_of_noctis(), 'Death panel: the crimson flagship Noctis breaking in two in a white flash, debris and shock rings')
