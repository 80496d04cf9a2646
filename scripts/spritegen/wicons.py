from lib import *
UO = '#0B1030'

def needle(s, x, y, ang, L=44, w=7):
    t = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
    s.add(ellipse(x, y, w / 2 + 3, L / 2 + 3, UO, extra=t))
    s.add(ellipse(x, y, w / 2, L / 2, CYAN, extra=t))
    s.add(ellipse(x, y, w / 4.5, L / 2.4, '#FFFFFF', extra=t))

def bullet(s, x, y, ang=0, w=14, L=30):
    t = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
    s.add(rect(x - w / 2, y - L / 2, w, L, CYAN, w / 2, UO, 4, t))
    s.add(rect(x - w / 4, y - L / 2 + 4, w / 2, L - 10, '#FFFFFF', w / 4, extra=t))

def orb(s, x, y, r):
    s.glow(x, y, r * 1.8, CYAN, 0.5)
    s.add(circle(x, y, r, CYAN, UO, 3.5))
    s.add(circle(x, y, r * 0.5, '#FFFFFF'))

def kite(s, x, y, ang, L=34, w=14):
    p = [(x, y - L / 2), (x + w / 2, y - L / 8), (x, y + L / 2), (x - w / 2, y - L / 8)]
    t = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
    s.add(poly(p, CYAN, UO, 3.5, t))
    s.add(poly([(x, y - L / 3), (x + w / 5, y - L / 8), (x, y + L / 4), (x - w / 5, y - L / 8)], '#FFFFFF', extra=t))

def beam(s, x, y0, y1, w=20):
    top, bot = min(y0, y1), max(y0, y1)
    s.add(rect(x - w / 2 - 3, top - 3, w + 6, bot - top + 6, UO, w / 2 + 3))
    g = s.lin([(0, CYAN, 0.6), (0.5, '#FFFFFF'), (1, CYAN, 0.6)], 0, 0, 1, 0)
    s.add(rect(x - w / 2, top, w, bot - top, g, w / 2))
    s.add(rect(x - 2, top + 4, 4, bot - top - 8, '#FFFFFF'))

def base(name, desc, draw, size=128):
    s = Svg(size, size, 'wi' + name, 128, 128)
    s.glow(64, 64, 62, CYAN, 0.22)
    draw(s)
    save(f'ui/weapon/{name}.svg', s, desc)

def weapons():
    base('vulcan', 'Vulcan: three parallel needles', lambda s: [needle(s, x, 64, 0, 70, 9) for x in (38, 64, 90)])
    base('twin', 'Twin: two bullets side by side', lambda s: [bullet(s, x, 64, 0, 20, 52) for x in (46, 82)])
    base('spread', 'Spread: five needles in a fan', lambda s: [needle(s, 64 + 40 * math.sin(math.radians(a)), 70 - 40 * math.cos(math.radians(a)) + 10, a, 44, 8) for a in (-50, -25, 0, 25, 50)])
    base('ball', 'Ball: three cyan orbs', lambda s: [orb(s, x, y, 15) for x, y in ((64, 36), (38, 82), (90, 82))])
    def refr(s):
        s.add(circle(64, 20, 6, '#FFFFFF'))
        s.glow(64, 20, 18, CYAN, 0.8)
        for x, a in ((26, 28), (50, 10), (78, -10), (102, -28)):
            kite(s, x, 80, a, 40, 16)
    base('refraction', 'Refraction: kites bending toward one point above', refr)
    def refl(s):
        s.add(path('M14 110 L44 40 L78 96 L114 22', 'none', UO, 9, ' stroke-dasharray="2 14"'))
        s.add(path('M14 110 L44 40 L78 96 L114 22', 'none', '#FFFFFF', 4, ' stroke-dasharray="2 14" opacity="0.8"'))
        orb(s, 96, 50, 18)
    base('reflection', 'Reflection: orb bouncing on a zigzag path', refl)
    def pierce(s):
        s.add(circle(64, 64, 26, 'none', UO, 12)); s.add(circle(64, 64, 26, 'none', ORANGE, 6))
        s.add(poly([(64, 6), (76, 28), (70, 30), (70, 116), (58, 116), (58, 30), (52, 28)], CYAN, UO, 4))
        s.add(poly([(64, 14), (70, 27), (66, 29), (66, 108), (62, 108), (62, 29), (58, 27)], '#FFFFFF'))
    base('pierce', 'Pierce: lance passing through a target', pierce)
    def laser(s):
        beam(s, 64, 8, 104, 24)
        s.glow(64, 104, 26, CYAN, 0.9)
        s.add(poly(star_pts(64, 104, 4, 22, 4), '#FFFFFF'))
    base('laser', 'Laser: one vertical beam', laser)
    def both(s):
        beam(s, 64, 6, 122, 20)
        s.add(circle(64, 64, 16, '#FFFFFF', UO, 4))
        s.add(poly(star_pts(64, 64, 4, 28, 4), '#FFFFFF'))
    base('both_laser', 'Both-side laser: beam up and down from the centre', both)
    def rotor(s):
        s.add(path('M64 18 A46 46 0 1 1 20 52', 'none', UO, 10)); s.add(path('M64 18 A46 46 0 1 1 20 52', 'none', '#FFFFFF', 4))
        s.add(poly([(10, 50), (30, 48), (22, 66)], '#FFFFFF', UO, 3))
        for k in range(6):
            a = math.radians(k * 60)
            orb(s, 64 + 28 * math.cos(a), 64 + 28 * math.sin(a), 8)
    base('rotor', 'Rotor: shots around a turning ring', rotor)
    def pend(s):
        s.add(path('M24 40 A52 52 0 0 1 104 40', 'none', UO, 10)); s.add(path('M24 40 A52 52 0 0 1 104 40', 'none', '#FFFFFF', 4))
        s.add(poly([(14, 44), (32, 30), (34, 50)], '#FFFFFF', UO, 3)); s.add(poly([(114, 44), (96, 30), (94, 50)], '#FFFFFF', UO, 3))
        for a in (-30, 0, 30):
            needle(s, 64 + 36 * math.sin(math.radians(a)), 84 - 36 * math.cos(math.radians(a)) + 10, a, 40, 8)
    base('pendulum', 'Pendulum: needles sweeping back and forth', pend)
    base('ripple', 'Ripple: staggered volley of bullets', lambda s: [bullet(s, x, y, 0, 16, 36) for x, y in ((28, 86), (52, 62), (76, 40), (100, 20))][0:0] or [bullet(s, x, y, 0, 16, 36) for x, y in ((28, 96), (52, 74), (76, 52), (100, 30))])

def sp_icon(kind, size, big):
    s = Svg(size, size, f'sp{kind}{size}', 128, 128)
    s.add(circle(64, 64, 60, s.lin([(0, '#E84BD9'), (0.5, '#9A7BFF'), (1, CYAN)], 0, 0, 1, 1), UO, 5))
    s.add(circle(64, 64, 50, NAVY, extra=' opacity="0.55"'))
    if kind == 1:
        beam(s, 64, 14, 92, 34)
        s.add(poly([(64, 84), (82, 114), (46, 114)], '#FFFFFF', UO, 4))
    elif kind == 2:
        for y, d in ((40, 1), (88, -1)):
            c = f'M22 {y + d * 14} Q64 {y - d * 22} 106 {y + d * 14}'
            s.add(path(c, 'none', UO, 16)); s.add(path(c, 'none', CYAN, 10)); s.add(path(c, 'none', '#FFFFFF', 4))
        s.add(circle(64, 64, 8, '#FFFFFF', UO, 3))
    else:
        s.add(rect(28, 24, 72, 80, 'none', 12, UO, 10)); s.add(rect(28, 24, 72, 80, 'none', 12, CYAN, 5))
        for x, y in ((46, 46), (82, 46), (46, 82), (82, 82), (64, 64)):
            s.add(poly([(x, y - 10), (x + 10, y), (x, y + 10), (x - 10, y)], 'none', '#BFFBFF', 3))
        s.add(poly(star_pts(64, 64, 4, 30, 5), '#FFFFFF'))
    nm = f'ui/special/sp{kind}' + ('_big' if big else '')
    desc = {1: 'Special 1 (giant beam)', 2: 'Special 2 (shock waves up and down)', 3: 'Special 3 (full-screen field)'}[kind]
    save(nm + '.svg', s, desc + (' icon, large' if big else ' icon'))

def shelltype_icon(idx, size, big):
    s = Svg(size, size, f'stt{idx}{size}', 128, 128)
    s.add(rect(8, 8, 112, 112, '#141A3D', 26, '#3A4A9A', 4, ' fill-opacity="0.92"'))
    if idx == 0:
        for x in (44, 84):
            bullet(s, x, 64, 0, 18, 48)
    elif idx == 1:
        s.add(poly([(64, 14), (78, 36), (71, 38), (71, 114), (57, 114), (57, 38), (50, 36)], CYAN, UO, 4))
        s.add(poly([(64, 22), (72, 35), (67, 37), (67, 106), (61, 106), (61, 37), (56, 35)], '#FFFFFF'))
    else:
        s.add(path('M20 104 L46 30 L82 92 L110 28', 'none', '#FFFFFF', 4, ' stroke-dasharray="3 12" opacity="0.8"'))
        orb(s, 82, 92, 17)
    names = {0: 'normal', 1: 'pierce', 2: 'reflect'}
    desc = {0: 'Shell kind 0: normal shots', 1: 'Shell kind 1: piercing / beam shots', 2: 'Shell kind 2: bouncing shots'}[idx]
    save(f'ui/shelltype/{names[idx]}' + ('_big' if big else '') + '.svg', s, desc + (' (large)' if big else ''))
