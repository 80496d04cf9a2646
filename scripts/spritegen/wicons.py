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

# ---- one icon per weapon of the roster, drawn from its data: rarity frame, barrels, shell kind, motion

RARITY = {0: ('#7F9CC0', '#7F9CC0'), 1: ('#F5C542', '#FFE08A'), 2: ('#E84BD9', CYAN)}

def star_shot(s, x, y, ang, r=13):
    s.glow(x, y, r * 1.7, CYAN, 0.5)
    s.add(poly(star_pts(x, y, 4, r, r * 0.3, -90 + ang), CYAN, UO, 3))
    s.add(poly(star_pts(x, y, 4, r * 0.62, r * 0.2, -90 + ang), '#FFFFFF'))

def crescent(s, x, y, ang, w=34):
    t = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
    h = w / 2
    d = (f'M{f(x - h)} {f(y + h * 0.55)} C{f(x - h * 0.6)} {f(y - h * 0.5)} {f(x + h * 0.6)} {f(y - h * 0.5)} {f(x + h)} {f(y + h * 0.55)} '
         f'C{f(x + h * 0.5)} {f(y)} {f(x - h * 0.5)} {f(y)} {f(x - h)} {f(y + h * 0.55)} Z')
    s.add(path(d, CYAN, UO, 3, t))
    s.add(path(f'M{f(x - h * 0.7)} {f(y + h * 0.2)} C{f(x - h * 0.3)} {f(y - h * 0.3)} {f(x + h * 0.3)} {f(y - h * 0.3)} {f(x + h * 0.7)} {f(y + h * 0.2)}',
               'none', '#FFFFFF', 3, t))

def lance(s, x, y, ang, L=56):
    t = f' transform="rotate({f(ang)} {f(x)} {f(y)})"'
    s.add(poly([(x, y - L / 2), (x + 7, y - L / 2 + 12), (x + 4, y - L / 2 + 13), (x + 4, y + L / 2), (x - 4, y + L / 2),
                (x - 4, y - L / 2 + 13), (x - 7, y - L / 2 + 12)], CYAN, UO, 3, t))
    s.add(rect(x - 1.5, y - L / 2 + 8, 3, L - 12, '#FFFFFF', extra=t))

def bubble(s, x, y, r=16):
    s.glow(x, y, r * 1.6, CYAN, 0.45)
    s.add(circle(x, y, r, CYAN, UO, 3, ' fill-opacity="0.55"'))
    s.add(circle(x, y, r * 0.45, '#FFFFFF', extra=' opacity="0.9"'))
    s.add(ellipse(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.18, '#FFFFFF'))

def ray(s, x, y, ang, L=96, w=14):
    # a beam from (x, y) toward the barrel direction, clipped by length
    a = math.radians(ang)
    ex, ey = x + math.sin(a) * L, y - math.cos(a) * L
    s.add(path(f'M{f(x)} {f(y)} L{f(ex)} {f(ey)}', 'none', UO, w + 6, ' stroke-linecap="round"'))
    s.add(path(f'M{f(x)} {f(y)} L{f(ex)} {f(ey)}', 'none', CYAN, w, ' stroke-linecap="round"'))
    s.add(path(f'M{f(x)} {f(y)} L{f(ex)} {f(ey)}', 'none', '#FFFFFF', w / 3, ' stroke-linecap="round"'))

KIND = {'ShellNeedle': 'needle', 'ShellBullet': 'bullet', 'ShellBall': 'orb', 'ShellStar': 'star', 'ShellPlasma': 'plasma',
        'ShellCrescent': 'crescent', 'ShellPrism': 'kite', 'ShellRefraction': 'kite', 'ShellBouncer': 'bubble',
        'ShellBubble': 'bubble', 'ShellArrow': 'lance', 'ShellLaser': 'beam', 'ShellLaserWide': 'wide', 'ShellBothSideLaser': 'both'}

def weapon_icon(w, orbit):
    no, rarity = w['No'], w['Rarity']
    kind = KIND.get(w['ShellTemplate'].split('/')[-1], 'needle')
    s = Svg(128, 128, f'wr{no}', 128, 128)
    c1, c2 = RARITY[rarity]
    frame = s.lin([(0, c1), (1, c2)], 0, 0, 1, 1)
    s.add(rect(4, 4, 120, 120, '#141A3D', 24, frame, 5, ' fill-opacity="0.92"'))
    s.glow(64, 70, 56, c1, 0.22)
    barrels = orbit['Barrel']
    action = orbit['WeaponAction']
    # barrel offsets (weapon units) spread over the icon; the weapon sits low in the tile
    span = max([abs(b['Offset']['x']) for b in barrels] + [0.1])
    k = min(110.0, 40.0 / span)
    ox, oy = 64, 84 if kind not in ('both',) else 64
    if action == 2:  # rotating: a turning ring behind the shots
        s.add(path('M64 22 A42 42 0 1 1 24 52', 'none', UO, 9)); s.add(path('M64 22 A42 42 0 1 1 24 52', 'none', '#FFFFFF', 3.5))
        s.add(poly([(14, 50), (32, 46), (26, 64)], '#FFFFFF', UO, 3))
        oy = 64
    if action == 1:  # pendulum: a swinging arc with both arrow heads
        s.add(path('M26 44 A50 50 0 0 1 102 44', 'none', UO, 9)); s.add(path('M26 44 A50 50 0 0 1 102 44', 'none', '#FFFFFF', 3.5))
        s.add(poly([(16, 48), (34, 34), (36, 54)], '#FFFFFF', UO, 3)); s.add(poly([(112, 48), (94, 34), (92, 54)], '#FFFFFF', UO, 3))
    for i, b in enumerate(barrels):
        ang = b['Angle']
        bx = ox + b['Offset']['x'] * k
        by = oy - b['Offset']['y'] * k * 0.6
        if action == 3:  # staggered: later barrels sit further along
            by -= i * 6
        dist = 6 if kind not in ('beam', 'wide', 'both') else 0
        z = 1.45 if len(barrels) <= 2 else (1.15 if len(barrels) <= 4 else 0.85)
        a = math.radians(ang)
        x, y = bx + math.sin(a) * dist, by - math.cos(a) * dist - (14 if kind not in ('beam', 'wide', 'both') else 0)
        if kind == 'needle': needle(s, x, y, ang, 40 * z, 8 * z)
        elif kind == 'bullet': bullet(s, x, y, ang, 14 * z, 30 * z)
        elif kind == 'orb': orb(s, x, y, 10 * z)
        elif kind == 'star': star_shot(s, x, y, ang, 13 * z)
        elif kind == 'plasma':
            s.glow(x, y, 26 * z, CYAN, 0.6); s.add(circle(x, y, 15 * z, CYAN, UO, 3)); s.add(circle(x, y, 9 * z, '#FFFFFF'))
        elif kind == 'crescent': crescent(s, x, y, ang, 34 * z)
        elif kind == 'kite': kite(s, x, y, ang, 34 * z, 15 * z)
        elif kind == 'bubble': bubble(s, x, y, 15 * z)
        elif kind == 'lance': lance(s, x, y, ang, 56 * z)
        elif kind in ('beam', 'wide'):
            L = 70 if action == 2 else 76
            ray(s, bx, by if action != 2 else 64, ang, L, 18 if kind == 'wide' else 11)
        elif kind == 'both':
            ray(s, bx, 64, ang, 50, 12); ray(s, bx, 64, ang + 180, 50, 12)
    if kind in ('beam', 'wide', 'both') or action == 2:
        s.add(circle(ox, oy if action != 2 and kind != 'both' else 64, 9, '#FFFFFF', UO, 3))
    if kind == 'kite':  # the point the shots bend toward
        s.add(circle(64, 22, 5, '#FFFFFF')); s.glow(64, 22, 14, CYAN, 0.8)
    save(f'ui/weapon/w{no}.svg', s, f"Weapon {no} icon: {w['Name_en']} (rarity {['R', 'SR', 'SSR'][rarity]})")

def roster():
    import json
    data = os.path.join(os.path.dirname(OUT), 'data')
    weapons = json.load(open(os.path.join(data, 'DataWeapon.json')))['WeaponList']
    orbits = {o['Name']: o for o in json.load(open(os.path.join(data, 'DataWeaponOrbit.json')))['Orbit']}
    for w in weapons:
        weapon_icon(w, orbits[w['OrbitName']])
