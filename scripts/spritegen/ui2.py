from lib import *
from ui import UO, PANEL, BORDER, P1, P2, prim, ssr
import font

def labels():
    for name, txt, paint in (('lv', 'LV', 'cy'), ('atk', 'ATK', 'or'), ('new', 'NEW', 'pk'), ('max', 'MAX', 'gd')):
        items, total = font.layout(txt, 44, 11)
        w = int(total + 24); h = 76
        s = Svg(w, h, 'lb' + name)
        L = lambda st: s.lin(st, 0, -10, 0, 110, 'userSpaceOnUse')   # glyph-local space
        fill = {'cy': L([(0, '#FFFFFF'), (1, CYAN)]),
                'or': L([(0, '#FFD23F'), (1, P1)]),
                'pk': L([(0, '#FFE27A'), (1, P2)]),
                'gd': L([(0, '#FFF3B0'), (1, '#F5C542')])}[paint]
        els, _ = font.draw(txt, w / 2, 16, 44, 11, [(UO, 10, 1), (fill, 0, 1)])
        s.add(*els)
        save(f'ui/label/{name}.svg', s, f'Lettering "{txt}" as paths (label art)')

def gacha():
    s = Svg(640, 800, 'gm')
    s.glow(320, 380, 320, '#9A7BFF', 0.35)
    # base
    s.add(path('M110 560 L530 560 L580 770 L60 770 Z', s.lin([(0, '#FF7A3D'), (1, '#C22A5A')], 0, 0, 0, 1), UO, 8))
    s.add(rect(200, 610, 240, 110, '#1A0B2E', 24, UO, 6))
    s.add(path('M230 720 L230 660 A90 50 0 0 1 410 660 L410 720', '#2A1040', UO, 4))
    s.add(rect(92, 540, 456, 40, s.lin([(0, '#FFE27A'), (1, '#F5B82E')], 0, 0, 0, 1), 20, UO, 7))
    # dome with capsules
    s.add(circle(320, 300, 250, s.rad([(0, '#FFFFFF', 0.25), (0.8, '#BFD4FF', 0.18), (1, '#8FA8FF', 0.45)], 0.4, 0.35, 0.7), UO, 8))
    rnd = random.Random(7)
    cols = [('#FF3D7F', '#FF9CC0'), ('#5EF2FF', '#D8FDFF'), ('#F5C542', '#FFF3B0'), ('#9A7BFF', '#D8CCFF'), ('#7BD64A', '#D8FFB0')]
    spots = [(230, 440), (300, 460), (380, 450), (450, 420), (180, 390), (260, 390), (340, 400), (420, 370), (200, 320), (290, 330), (370, 320), (460, 300), (250, 260), (340, 250), (420, 230)]
    for i, (x, y) in enumerate(spots):
        c1, c2 = cols[i % len(cols)]
        r = 38
        a = rnd.uniform(0, 180)
        t = f' transform="rotate({f(a)} {x} {y})"'
        s.add(path(f'M{x - r} {y} A{r} {r} 0 0 1 {x + r} {y} Z', c1, UO, 4, t))
        s.add(path(f'M{x - r} {y} A{r} {r} 0 0 0 {x + r} {y} Z', '#FFFFFF', UO, 4, t))
        s.add(ellipse(x - 12, y - 16, 9, 5, c2, extra=' opacity="0.9"'))
    s.add(path('M150 190 A200 200 0 0 1 300 80', 'none', '#FFFFFF', 16, ' opacity="0.6"'))
    s.add(circle(320, 300, 250, 'none', '#FFFFFF', 4, ' opacity="0.4"'))
    # lever socket (lever is a separate part)
    s.add(circle(560, 640, 40, '#3A4A9A', UO, 6))
    save('ui/gacha/machine.svg', s, 'Gacha machine body: glass dome full of capsules on an orange-pink base; lever socket at (560,640)')
    s = Svg(200, 200, 'glv')
    s.add(rect(88, 28, 24, 72, '#C9D3FF', 10, UO, 6))
    s.add(circle(100, 30, 26, s.lin([(0, '#FF9CC0'), (1, '#FF3D7F')], 0, 0, 0, 1), UO, 6))
    s.add(circle(92, 22, 7, '#FFFFFF', extra=' opacity="0.8"'))
    s.add(circle(100, 100, 30, s.lin([(0, '#FFE27A'), (1, '#E69A17')], 0, 0, 0, 1), UO, 6))
    s.add(circle(100, 100, 10, UO))
    save('ui/gacha/lever.svg', s, 'Gacha lever; hub (pivot) at canvas centre, place on the machine socket (560,640) and rotate it', 'centre = hub')
    s = Svg(512, 512, 'ggl')
    s.add(circle(256, 256, 256, s.rad([(0, '#FFFFFF', 0.7), (0.3, '#FFD6F7', 0.45), (0.7, '#9A7BFF', 0.15), (1, '#5EF2FF', 0)])))
    for k in range(12):
        a = k * 30
        s.add(poly([(256, 256), (248, 10), (264, 10)], '#FFFFFF', extra=f' opacity="0.18" transform="rotate({a} 256 256)"'))
    save('ui/gacha/glow.svg', s, 'Glow with rays behind the machine while a pull is affordable (spin slowly)')
    s = Svg(160, 160, 'gcp')
    s.glow(80, 80, 80, '#FFFFFF', 0.5)
    s.add(path('M20 80 A60 60 0 0 1 140 80 Z', s.lin([(0, '#FF9CC0'), (1, '#FF3D7F')], 0, 0, 0, 1), UO, 6))
    s.add(path('M20 80 A60 60 0 0 0 140 80 Z', s.lin([(0, '#FFFFFF'), (1, '#C9D3FF')], 0, 0, 0, 1), UO, 6))
    s.add(rect(16, 74, 128, 12, '#3A4A9A', 6, UO, 4))
    s.add(ellipse(56, 48, 16, 9, '#FFFFFF', extra=' opacity="0.8" transform="rotate(-30 56 48)"'))
    save('ui/gacha/capsule.svg', s, 'Single capsule dropped by the machine (result animation)')

def present():
    s = Svg(112, 112, 'ipr')
    s.add(rect(14, 48, 84, 56, s.lin([(0, '#FF9CC0'), (1, '#FF3D7F')], 0, 0, 0, 1), 8, UO, 6))
    s.add(rect(8, 34, 96, 22, s.lin([(0, '#FFB3D1'), (1, '#FF5A8F')], 0, 0, 0, 1), 6, UO, 6))
    s.add(rect(48, 34, 16, 70, '#FFD23F', 0, UO, 4))
    s.add(path('M56 34 C40 10 20 18 30 32 Z M56 34 C72 10 92 18 82 32 Z', '#FFD23F', UO, 5))
    save('ui/icon/present.svg', s, 'Present icon: pink gift box with a gold ribbon')

SR_GOLD = '#F5C542'


def tutorial():
    s = Svg(256, 256, 'tc')
    s.add(circle(128, 128, 120, s.rad([(0, '#FFFFFF', 0), (0.78, '#FFFFFF', 0), (0.86, CYAN, 0.5), (0.92, '#FFFFFF', 1), (1, CYAN, 0)])))
    save('ui/tutorial/circle.svg', s, 'Round highlight ring drawn around a cut-out (pulse its scale)')
    s = Svg(160, 160, 'tb')
    s.add(rect(10, 10, 140, 140, 'none', 30, CYAN, 14, ' stroke-opacity="0.35"'))
    s.add(rect(10, 10, 140, 140, 'none', 30, '#FFFFFF', 5))
    save('ui/tutorial/box.svg', s, 'Rectangular highlight frame for a cut-out; 9-slice with 40 px borders')
    s = Svg(256, 256, 'te')
    s.add(circle(128, 128, 110, 'none', '#FFFFFF', 10))
    s.add(circle(128, 128, 126, s.rad([(0, CYAN, 0), (0.8, CYAN, 0), (0.88, CYAN, 0.6), (1, CYAN, 0)])))
    save('ui/tutorial/tap_ring.svg', s, 'Tap effect ring for highlighted buttons (scale up + fade)')
    s = Svg(200, 200, 'tl')
    s.add(rect(8, 8, 184, 184, 'none', 34, CYAN, 18, ' stroke-opacity="0.3"'))
    s.add(rect(12, 12, 176, 176, 'none', 30, SR_GOLD, 7))
    s.add(rect(20, 20, 160, 160, 'none', 24, '#FFFFFF', 3, ' stroke-opacity="0.8"'))
    save('ui/tutorial/box_long.svg', s, 'Frame for a long button cut-out, gold with a cyan glow; 9-slice with 56 px borders')
    for name, col, desc in (('light_a', CYAN, 'cyan'), ('light_b', SR_GOLD, 'gold')):
        s = Svg(240, 240, 't' + name[-1])
        s.add(rect(4, 4, 232, 232, s.rad([(0, col, 0), (0.55, col, 0), (0.8, col, 0.55), (0.9, '#FFFFFF', 0.9), (1, col, 0)]), 60))
        s.add(rect(26, 26, 188, 188, 'none', 40, '#FFFFFF', 4, ' stroke-opacity="0.9"'))
        save('ui/tutorial/%s.svg' % name, s, 'Soft %s light around a card cut-out; 9-slice with 80 px borders' % desc)
    s = Svg(16, 16, 'tpx')
    s.add(rect(0, 0, 16, 16, '#FFFFFF'))
    save('ui/pixel.svg', s, 'White square: tint for screen dimmers, popup backgrounds and flashes')

def damage():
    s = Svg(540, 960, 'dv')
    g = s.rad([(0, '#D8344A', 0), (0.6, '#D8344A', 0), (0.85, '#FF3D5A', 0.35), (1, '#FF3D5A', 0.8)], 270, 480, 380,
              units='userSpaceOnUse', transform='translate(270 480) scale(1 1.778) translate(-270 -480)')
    s.add(rect(0, 0, 540, 960, g))
    save('ui/damage_vignette.svg', s, 'Red edge vignette for the damage flash; stretch to the screen (2x)')

def extras():
    labels(); gacha(); present(); tutorial(); damage()
