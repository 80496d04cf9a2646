from lib import *
EO = '#2A0A1E'   # enemy outline
SW = 5

def warm(s, light='#FFC27A', mid=ORANGE, dark='#C2461A'):
    return s.lin([(0, light), (0.45, mid), (1, dark)], 0, 0, 0, 1)

def mag(s):
    return s.lin([(0, '#FF9CF2'), (0.45, MAGENTA), (1, '#8E1F8A')], 0, 0, 0, 1)

def eye(s, cx, cy, r, col=MAGENTA):
    s.add(circle(cx, cy, r, '#3A0E2A', EO, 3))
    g = s.rad([(0, '#FFFFFF'), (0.35, '#FFD6F7'), (0.7, col), (1, col, 0.0)])
    s.add(circle(cx, cy, r * 0.78, g))
    s.add(circle(cx - r * 0.28, cy - r * 0.28, r * 0.2, '#FFFFFF'))

def drone(p='ed'):
    s = Svg(110, 110, p)
    s.glow(55, 55, 55, ORANGE, 0.35)
    s.add(rect(14, 48, 82, 14, '#8E3A1A', 7, EO, 4))
    for x in (17, 93):
        s.add(circle(x, 55, 13, mag(s), EO, 4))
        s.add(circle(x, 55, 5, '#FFD6F7'))
    hexa = reg_pts(55, 53, 6, 42, -90)
    s.add(poly(hexa, warm(s), EO, SW))
    s.add(path('M30 40 Q55 22 80 40', 'none', '#FFE1B8', 4, ' opacity="0.8"'))
    eye(s, 55, 61, 15)
    return s

def saucer(p='es'):
    s = Svg(130, 100, p)
    s.glow(65, 58, 65, MAGENTA, 0.3, rx=65, ry=40)
    s.glow(65, 82, 22, ORANGE, 0.8, rx=22, ry=12)
    dome = s.lin([(0, '#FFF6E0'), (0.5, '#FFC98A'), (1, '#E0783A')], 0, 0, 0, 1)
    s.add(path('M37 52 C37 26 50 16 65 16 C80 16 93 26 93 52 Z', dome, EO, SW))
    s.add(path('M48 40 C49 30 55 24 63 23', 'none', '#FFFFFF', 4, ' opacity="0.9"'))
    s.add(ellipse(65, 58, 60, 20, mag(s), EO, SW))
    s.add(ellipse(65, 53, 46, 9, '#FF9CF2', extra=' opacity="0.55"'))
    for i, x in enumerate((25, 45, 65, 85, 105)):
        y = 60 + (8 if x in (45, 65, 85) else 4)
        s.add(circle(x, y, 4.5, '#FFE27A', EO, 2))
    s.add(ellipse(65, 79, 14, 6, '#FFB35A', EO, 3))
    return s

def dart(p='ea'):
    s = Svg(90, 120, p)
    s.glow(45, 60, 45, ORANGE, 0.3, rx=45, ry=60)
    for x in (30, 60):
        s.glow(x, 108, 12, '#FFB35A', 0.9)
    body = mirror([(45, 6), (58, 44), (84, 98), (80, 106), (60, 94), (52, 108)], 45)
    s.add(poly(body, warm(s), EO, SW))
    s.add(poly([(45, 20), (51, 46), (49, 96), (41, 96), (39, 46)], mag(s)))
    for sx in (1, -1):
        s.add(poly([(45 + sx * 18, 62), (45 + sx * 34, 92), (45 + sx * 28, 94), (45 + sx * 14, 72)], '#FFE1B8', extra=' opacity="0.7"'))
    s.add(ellipse(45, 52, 6, 11, '#3A0E2A', EO, 2.5))
    s.add(ellipse(45, 50, 3.5, 7, '#FFD6F7'))
    return s

def orb(p='eo'):
    s = Svg(110, 110, p)
    s.glow(55, 55, 55, MAGENTA, 0.35)
    spikes = star_pts(55, 55, 8, 52, 30, -90)
    s.add(poly(spikes, warm(s), EO, SW))
    body = s.rad([(0, '#FFB3F5'), (0.6, MAGENTA), (1, '#7A1470')], 0.4, 0.35, 0.7)
    s.add(circle(55, 55, 30, body, EO, SW))
    s.add(circle(55, 55, 19, 'none', '#FFD6F7', 3, ' opacity="0.6"'))
    eye(s, 55, 55, 12, ORANGE)
    return s

def crab(p='ec'):
    s = Svg(140, 120, p)
    s.glow(70, 60, 70, ORANGE, 0.3, rx=70, ry=60)
    # legs
    for sx in (1, -1):
        for i, y in enumerate((44, 56, 68)):
            x0 = 70 + sx * 28
            s.add(path(f'M{x0} {y} L{70 + sx * (50 + i * 4)} {y - 10 + i * 4} L{70 + sx * (60 + i * 2)} {y + 6 + i * 4}', 'none', EO, 9))
            s.add(path(f'M{x0} {y} L{70 + sx * (50 + i * 4)} {y - 10 + i * 4} L{70 + sx * (60 + i * 2)} {y + 6 + i * 4}', 'none', '#C2461A', 4))
    # claws reaching down-forward
    for sx in (1, -1):
        arm = f'M{70 + sx * 24} 70 Q{70 + sx * 44} 84 {70 + sx * 40} 98'
        s.add(path(arm, 'none', EO, 12)); s.add(path(arm, 'none', MAGENTA, 6))
        cx = 70 + sx * 40
        claw = f'M{cx} 92 C{cx + sx * 18} 92 {cx + sx * 20} 110 {cx + sx * 6} 116 L{cx + sx * 4} 108 C{cx + sx * 10} 104 {cx + sx * 6} 100 {cx - sx * 2} 104 Z'
        s.add(path(claw, mag(s), EO, 4))
        claw2 = f'M{cx} 96 C{cx - sx * 14} 98 {cx - sx * 14} 112 {cx - sx * 4} 116 L{cx - sx * 2} 108 C{cx - sx * 6} 106 {cx - sx * 4} 102 {cx} 102 Z'
        s.add(path(claw2, mag(s), EO, 4))
    s.add(ellipse(70, 56, 38, 28, warm(s), EO, SW))
    s.add(path('M40 48 Q70 28 100 48', 'none', '#FFE1B8', 4, ' opacity="0.8"'))
    for sx in (1, -1):
        s.add(path(f'M{70 + sx * 10} 70 L{70 + sx * 14} 80', 'none', EO, 6))
        eye(s, 70 + sx * 14, 82, 7)
    s.add(path('M60 62 Q70 68 80 62', 'none', EO, 3))
    return s

def sentinel(p='et'):
    s = Svg(160, 160, p)
    s.glow(80, 80, 80, ORANGE, 0.3)
    # barrel pointing down
    s.add(rect(68, 100, 24, 52, '#6A2A18', 5, EO, SW))
    s.add(rect(64, 140, 32, 14, '#3A0E2A', 4, EO, 4))
    s.glow(80, 150, 14, MAGENTA, 0.8)
    # shoulder shields
    for sx in (1, -1):
        sh = [(80 + sx * 44, 30), (80 + sx * 74, 60), (80 + sx * 74, 110), (80 + sx * 52, 124), (80 + sx * 44, 110)]
        s.add(poly(sh, mag(s), EO, SW))
        s.add(path(f'M{80 + sx * 54} 50 L{80 + sx * 66} 64 L{80 + sx * 66} 100', 'none', '#FFB3F5', 3, ' opacity="0.7"'))
    octa = reg_pts(80, 76, 8, 48, -67.5)
    s.add(poly(octa, warm(s, '#FFB36B', '#F07030', '#9E3512'), EO, SW))
    s.add(poly(reg_pts(80, 76, 8, 34, -67.5), 'none', '#FFE1B8', 3, ' opacity="0.6"'))
    for a in range(0, 360, 90):
        x = 80 + 40 * math.cos(math.radians(a + 45)); y = 76 + 40 * math.sin(math.radians(a + 45))
        s.add(circle(x, y, 3.5, '#3A0E2A'))
    eye(s, 80, 78, 20)
    return s

def spinner(p='en'):
    s = Svg(120, 120, p)
    s.glow(60, 60, 60, ORANGE, 0.35)
    for i in range(3):
        a = i * 120
        blade = 'M60 60 C64 40 80 18 104 16 C96 36 86 56 66 68 Z'
        s.add(path(blade, warm(s), EO, SW, f' transform="rotate({a} 60 60)"'))
        s.add(path('M66 52 C74 40 84 30 96 24', 'none', '#FFE1B8', 3, f' opacity="0.8" transform="rotate({a} 60 60)"'))
    s.add(circle(60, 60, 20, mag(s), EO, SW))
    eye(s, 60, 60, 10, ORANGE)
    return s

def wasp(p='ew'):
    s = Svg(120, 120, p)
    s.glow(60, 60, 60, MAGENTA, 0.3)
    wing = s.lin([(0, '#FFD6F7', 0.85), (1, MAGENTA, 0.55)], 0, 0, 1, 1)
    for sx in (1, -1):
        s.add(path(f'M60 46 C{60 + sx * 30} 18 {60 + sx * 58} 22 {60 + sx * 56} 40 C{60 + sx * 54} 56 {60 + sx * 30} 60 60 54 Z', wing, EO, 4))
        s.add(path(f'M60 56 C{60 + sx * 26} 58 {60 + sx * 46} 66 {60 + sx * 42} 78 C{60 + sx * 36} 88 {60 + sx * 20} 76 60 62 Z', wing, EO, 4))
    # abdomen with stripes + stinger (tail at bottom)
    s.add(path('M60 112 L54 100 Z', 'none', EO, 4))
    s.add(poly([(60, 116), (54, 96), (66, 96)], '#3A0E2A', EO, 3))
    s.add(ellipse(60, 80, 14, 20, warm(s, '#FFE27A', '#FFB020', '#C2661A'), EO, SW))
    for y in (74, 84):
        s.add(path(f'M47 {y} Q60 {y + 5} 73 {y}', 'none', '#3A0E2A', 5))
    s.add(ellipse(60, 52, 12, 12, warm(s), EO, SW))
    s.add(ellipse(60, 30, 13, 12, warm(s), EO, SW))
    for sx in (1, -1):
        s.add(circle(60 + sx * 6, 26, 5, '#FFD6F7', EO, 2))
        s.add(path(f'M{60 + sx * 4} 20 Q{60 + sx * 10} 8 {60 + sx * 16} 6', 'none', EO, 3))
    return s

def carrier(p='ek'):
    s = Svg(300, 300, p)
    s.glow(150, 150, 150, ORANGE, 0.25)
    # arms to the four sockets
    for a in (0, 90, 180, 270):
        s.add(rect(138, 40, 24, 110, '#8E3A1A', 6, EO, SW, f' transform="rotate({a} 150 150)"'))
        s.add(rect(146, 48, 8, 90, '#FFB36B', 3, extra=f' opacity="0.6" transform="rotate({a} 150 150)"'))
    for x, y in ((150, 50), (250, 150), (150, 250), (50, 150)):
        s.add(circle(x, y, 40, 'none', EO, 16))
        s.add(circle(x, y, 40, 'none', warm(s), 9))
        s.add(circle(x, y, 31, s.rad([(0, '#5A1E3A'), (1, '#2A0A1E')])))
        for k in range(4):
            a = math.radians(45 + 90 * k)
            s.add(circle(x + 40 * math.cos(a), y + 40 * math.sin(a), 4, '#FFE27A', EO, 2))
    s.add(poly(reg_pts(150, 150, 8, 52, -67.5), mag(s), EO, SW))
    s.add(poly(reg_pts(150, 150, 8, 38, -67.5), warm(s), EO, 4))
    eye(s, 150, 150, 18)
    return s

def diamond(p='eg'):
    s = Svg(110, 120, p)
    s.glow(55, 60, 55, '#FFFFFF', 0.45)
    s.glow(55, 60, 48, '#7FF7FF', 0.4)
    top = 26; mid = 48; bot = 112
    facets = [
        ([(22, mid), (32, top), (44, mid)], '#DFFFFF'),
        ([(32, top), (55, top), (44, mid)], '#FFFFFF'),
        ([(55, top), (78, top), (66, mid)], '#E6F9FF'),
        ([(55, top), (66, mid), (44, mid)], '#B9F3FF'),
        ([(78, top), (88, mid), (66, mid)], '#9FE4FF'),
        ([(22, mid), (44, mid), (55, bot)], '#7FE6FF'),
        ([(44, mid), (66, mid), (55, bot)], '#FFFFFF'),
        ([(66, mid), (88, mid), (55, bot)], '#F3A6FF'),
    ]
    for p_, c in facets:
        s.add(poly(p_, c))
    s.add(poly([(22, mid), (32, top), (78, top), (88, mid), (55, bot)], 'none', '#1B2A66', 4))
    s.add(path(f'M22 {mid} H88', 'none', '#1B2A66', 2.5))
    s.add(poly(star_pts(82, 24, 4, 16, 3), '#FFFFFF'))
    s.add(poly(star_pts(30, 86, 4, 9, 2), '#FFFFFF', extra=' opacity="0.9"'))
    return s

ENEMIES = [
    ('drone', drone, 'Drone: orange hex body, magenta eye and side pods; symmetric, no facing'),
    ('saucer', saucer, 'Saucer: magenta disc with glass dome and rim lights'),
    ('dart', dart, 'Dart: orange arrowhead, nose at the top (+y) as ActionAdjustDir expects'),
    ('orb', orb, 'Orb mine: spiked orange star around a magenta core; rotationally symmetric for ActionRotation'),
    ('crab', crab, 'Crab: orange shell, magenta pincers and eyes facing down toward the craft'),
    ('sentinel', sentinel, 'Sentinel: heavy armoured turret, magenta shoulder shields, cannon pointing down'),
    ('spinner', spinner, 'Spinner: three curved orange blades, magenta hub; spin with ActionRotation'),
    ('wasp', wasp, 'Wasp: insectoid, head at the top (+y), translucent magenta wings, stinger at the bottom'),
    ('carrier', carrier, 'Group carrier: hub with four docking rings ("Set" points) at (0,+100),(100,0),(0,-100),(-100,0) px = +-0.667 units'),
    ('diamond', diamond, 'Bonus diamond: bright faceted gem with sparkles'),
]
