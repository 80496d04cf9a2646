import os
from lib import *
from enemy import EO, warm, mag, eye
BW = 7

def mx(p, cx):
    return [(2 * cx - x, y) for x, y in p]

def big_eye(s, cx, cy, r):
    s.glow(cx, cy, r * 1.6, MAGENTA, 0.6)
    s.add(circle(cx, cy, r, '#2A0A1E', EO, BW))
    g = s.rad([(0, '#FFFFFF'), (0.25, '#FFD6F7'), (0.6, MAGENTA), (1, '#5A0A4A')])
    s.add(circle(cx, cy, r * 0.82, g))
    s.add(ellipse(cx, cy, r * 0.18, r * 0.5, '#2A0A1E'))
    s.add(circle(cx - r * 0.35, cy - r * 0.35, r * 0.14, '#FFFFFF'))

# ---------------- Warden ----------------
def warden_core(p='bw1'):
    s = Svg(300, 300, p)
    s.glow(150, 150, 150, ORANGE, 0.35)
    s.add(poly(reg_pts(150, 150, 8, 138, -67.5), mag(s), EO, BW))
    s.add(poly(reg_pts(150, 150, 8, 112, -67.5), warm(s), EO, BW))
    for k in range(8):
        a = math.radians(-67.5 + 45 * k + 22.5)
        x, y = 150 + 124 * math.cos(a), 150 + 124 * math.sin(a)
        s.add(circle(x, y, 6, '#FFE27A', EO, 3))
    s.add(path('M70 96 Q150 40 230 96', 'none', '#FFE1B8', 6, ' opacity="0.7"'))
    s.add(circle(150, 156, 66, '#6A2A18', EO, BW))
    big_eye(s, 150, 156, 54)
    return s

def warden_wing(side, p):
    # joint at canvas centre (260,130); right wing extends to +x
    s = Svg(520, 260, p)
    c = 260
    blades = [
        [(250, 110), (320, 70), (508, 40), (500, 70), (330, 120)],
        [(250, 126), (330, 108), (496, 108), (486, 134), (330, 150)],
        [(250, 146), (330, 150), (470, 180), (456, 202), (320, 182)],
    ]
    body = [(236, 92), (300, 80), (340, 100), (350, 160), (300, 196), (236, 170)]
    if side < 0:
        blades = [mx(b, c) for b in blades]; body = mx(body, c)
    for b in blades:
        s.glow(sum(x for x, _ in b) / 5, sum(y for _, y in b) / 5, 60, MAGENTA, 0.25)
    for b in blades:
        s.add(poly(b, mag(s), EO, BW))
    for b in blades:
        inner = [(x * 0.8 + b[0][0] * 0.2, y * 0.8 + b[0][1] * 0.2) for x, y in b[1:4]]
        s.add(path(d_poly(inner, False), 'none', '#FFB3F5', 4, ' opacity="0.7"'))
    s.add(poly(body, warm(s), EO, BW))
    jx = c + side * 48
    s.add(circle(jx, 136, 22, '#6A2A18', EO, 5))
    s.add(circle(jx, 136, 9, '#FFE27A'))
    return s

def warden_turret(p='bw4'):
    s = Svg(140, 220, p)
    s.glow(70, 190, 30, MAGENTA, 0.8)
    s.add(rect(56, 110, 28, 84, '#8E3A1A', 6, EO, BW))
    s.add(rect(50, 176, 40, 24, '#3A0E2A', 6, EO, 5))
    s.add(circle(70, 110, 44, warm(s), EO, BW))
    s.add(circle(70, 110, 28, mag(s), EO, 5))
    s.add(circle(62, 102, 7, '#FFD6F7'))
    return s

# ---------------- Kraken ----------------
def kraken_core(p='bk1'):
    s = Svg(320, 300, p)
    s.glow(160, 150, 160, MAGENTA, 0.35)
    head = 'M30 170 C30 70 90 16 160 16 C230 16 290 70 290 170 C290 230 250 270 160 270 C70 270 30 230 30 170 Z'
    s.add(path(head, mag(s), EO, BW))
    for x, y, r in ((100, 70, 16), (210, 56, 12), (240, 110, 18), (76, 130, 12), (160, 40, 10)):
        s.add(circle(x, y, r, ORANGE, EO, 4))
        s.add(circle(x - r * 0.3, y - r * 0.3, r * 0.3, '#FFE1B8'))
    s.add(path('M70 60 Q110 30 150 30', 'none', '#FFD6F7', 7, ' opacity="0.6"'))
    for sx in (1, -1):
        big_eye(s, 160 + sx * 58, 150, 34)
    mouth = 'M96 214 Q160 264 224 214 Q160 236 96 214 Z'
    s.add(path('M92 210 Q160 276 228 210 Z', '#2A0A1E', EO, 5))
    for k in range(6):
        x = 104 + k * 22.5
        s.add(poly([(x, 214), (x + 11, 214), (x + 5.5, 228)], '#FFF3E0'))
    return s

def kraken_claw(side, p):
    s = Svg(440, 440, p)
    c = 220
    segs = [(220, 220, 34), (276, 250, 30), (326, 292, 27), (360, 340, 24)]
    if side < 0:
        segs = [(2 * c - x, y, r) for x, y, r in segs]
    for (x0, y0, _), (x1, y1, _) in zip(segs, segs[1:]):
        s.add(path(f'M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}', 'none', EO, 52))
        s.add(path(f'M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}', 'none', '#C2461A', 38))
    for x, y, r in segs:
        s.add(circle(x, y, r, warm(s), EO, BW))
        s.add(circle(x - r * 0.3, y - r * 0.35, r * 0.25, '#FFE1B8', extra=' opacity="0.8"'))
    # pincer at the last segment
    px, py = segs[-1][0], segs[-1][1]
    sx = side
    up = f'M{px} {py} C{px + sx * 60} {py - 10} {px + sx * 80} {py + 50} {px + sx * 50} {py + 80} L{px + sx * 40} {py + 62} C{px + sx * 52} {py + 40} {px + sx * 34} {py + 24} {px + sx * 8} {py + 30} Z'
    lo = f'M{px} {py + 10} C{px - sx * 40} {py + 30} {px - sx * 24} {py + 80} {px + sx * 20} {py + 92} L{px + sx * 22} {py + 74} C{px + sx * 2} {py + 68} {px - sx * 6} {py + 48} {px + sx * 6} {py + 34} Z'
    s.add(path(up, mag(s), EO, 6)); s.add(path(lo, mag(s), EO, 6))
    return s

def kraken_pod(p='bk4'):
    s = Svg(120, 120, p)
    s.glow(60, 60, 60, ORANGE, 0.55)
    g = s.rad([(0, '#FFF3B0'), (0.4, '#FFB35A'), (0.8, ORANGE), (1, '#C2461A')], 0.45, 0.4, 0.6)
    s.add(path('M60 8 C92 8 106 40 104 66 C102 92 84 110 60 110 C36 110 18 92 16 66 C14 40 28 8 60 8 Z', g, EO, 6))
    s.add(circle(60, 66, 20, mag(s), EO, 4))
    s.add(circle(54, 60, 6, '#FFFFFF'))
    for a in (200, 250, 300):
        x = 60 + 38 * math.cos(math.radians(a)); y = 62 + 38 * math.sin(math.radians(a))
        s.add(circle(x, y, 4, '#FFE1B8'))
    return s

def kraken_turret(p='bk5'):
    s = Svg(120, 200, p)
    s.glow(60, 176, 26, PINK, 0.8)
    s.add(path('M40 100 L48 184 L72 184 L80 100 Z', warm(s), EO, 6))
    for y in (128, 152):
        s.add(path(f'M44 {y} H76', 'none', EO, 4))
    s.add(ellipse(60, 186, 16, 8, '#3A0E2A', EO, 4))
    s.add(circle(60, 100, 32, mag(s), EO, BW))
    s.add(circle(60, 100, 14, '#FFD6F7', EO, 3))
    return s

# ---------------- Bastion ----------------
def bastion_core(p='bb1'):
    s = Svg(360, 360, p)
    s.glow(180, 180, 180, '#FF5A3D', 0.35)
    crim = s.lin([(0, '#FF8A6A'), (0.5, '#D8344A'), (1, '#7A1426')], 0, 0, 0, 1)
    s.add(poly(reg_pts(180, 180, 6, 170, -90), crim, EO, BW))
    s.add(poly(reg_pts(180, 180, 6, 134, -90), warm(s), EO, BW))
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        x0, y0 = 180 + 134 * math.cos(a), 180 + 134 * math.sin(a)
        x1, y1 = 180 + 170 * math.cos(a), 180 + 170 * math.sin(a)
        s.add(path(f'M{f(x0)} {f(y0)} L{f(x1)} {f(y1)}', 'none', EO, 5))
        s.add(circle(180 + 152 * math.cos(a + 0.52), 180 + 152 * math.sin(a + 0.52), 7, '#FFE27A', EO, 3))
    s.add(path('M90 110 L180 58 L270 110', 'none', '#FFE1B8', 7, ' opacity="0.6"'))
    s.add(poly(reg_pts(180, 186, 6, 76, -90), '#3A0E2A', EO, BW))
    s.glow(180, 186, 100, MAGENTA, 0.7)
    g = s.rad([(0, '#FFFFFF'), (0.3, '#FFD6F7'), (0.7, MAGENTA), (1, '#5A0A4A')])
    s.add(circle(180, 186, 52, g, EO, 5))
    s.add(poly(star_pts(180, 186, 4, 44, 8), '#FFFFFF', extra=' opacity="0.85"'))
    return s

def bastion_cannon(side, p):
    s = Svg(200, 320, p)
    s.glow(100, 296, 30, PINK, 0.9)
    s.add(rect(80, 150, 40, 150, '#6A2A18', 8, EO, BW))
    s.add(rect(72, 272, 56, 30, '#3A0E2A', 8, EO, 5))
    for y in (190, 230):
        s.add(rect(74, y, 52, 14, '#C2461A', 4, EO, 4))
    pod_ = [(100, 60), (160, 100), (160, 200), (100, 230), (40, 200), (40, 100)]
    crim = s.lin([(0, '#FF8A6A'), (0.5, '#D8344A'), (1, '#7A1426')], 0, 0, 0, 1)
    s.add(poly(pod_, crim, EO, BW))
    s.add(poly([(100, 90), (134, 112), (134, 180), (100, 200), (66, 180), (66, 112)], warm(s), EO, 5))
    s.add(circle(100 + side * 0, 148, 18, mag(s), EO, 4))
    s.add(circle(94, 142, 5, '#FFFFFF'))
    return s

def bastion_shield(side, p):
    # joint at canvas centre (100,140), plate hangs outward/down
    s = Svg(200, 280, p)
    c = 100
    plate = [(100, 130), (150, 120), (188, 170), (180, 250), (130, 272), (110, 200)]
    if side < 0:
        plate = mx(plate, c)
    g = s.lin([(0, '#FFB3F5'), (0.5, MAGENTA), (1, '#7A1470')], 0, 0, 1, 1)
    s.add(poly(plate, g, EO, BW))
    inner = [(x * 0.75 + (c + side * 145) * 0.25, y * 0.75 + 195 * 0.25) for x, y in plate]
    s.add(poly(inner, 'none', '#FFD6F7', 4, ' opacity="0.6"'))
    s.add(circle(100, 140, 16, '#6A2A18', EO, 5))
    s.add(circle(100, 140, 6, '#FFE27A'))
    return s

def bastion_turret(p='bb6'):
    s = Svg(180, 260, p)
    for x in (68, 112):
        s.glow(x, 236, 22, PINK, 0.8)
        s.add(rect(x - 12, 130, 24, 110, '#8E3A1A', 6, EO, 6))
        s.add(rect(x - 16, 224, 32, 18, '#3A0E2A', 5, EO, 4))
    s.add(poly(reg_pts(90, 130, 8, 60, -67.5), warm(s), EO, BW))
    s.add(poly(reg_pts(90, 130, 8, 38, -67.5), mag(s), EO, 5))
    s.add(circle(90, 130, 14, '#FFD6F7', EO, 3))
    return s

# part list: (file, svg, x, y of part centre relative to boss centre in px (y down), description)
def bosses():
    W = [
        ('boss/warden_wing_l.svg', warden_wing(-1, 'bw2'), -110, -20, 'Warden left wing; joint (pivot) at canvas centre, blades extend to -x', 'centre = shoulder joint'),
        ('boss/warden_wing_r.svg', warden_wing(1, 'bw3'), 110, -20, 'Warden right wing; joint (pivot) at canvas centre, blades extend to +x', 'centre = shoulder joint'),
        ('boss/warden_core.svg', warden_core(), 0, 0, 'Warden core: armoured octagon with a great magenta eye (the "Body")', 'centre'),
        ('boss/warden_turret.svg', warden_turret(), 0, 96, 'Warden turret: cannon pointing down; rotate about canvas centre (hub)', 'centre = turret hub'),
    ]
    K = [
        ('boss/kraken_claw_l.svg', kraken_claw(-1, 'bk2'), -120, 40, 'Kraken left claw arm; shoulder joint (pivot) at canvas centre, reaches to -x/down', 'centre = shoulder joint'),
        ('boss/kraken_claw_r.svg', kraken_claw(1, 'bk3'), 120, 40, 'Kraken right claw arm; shoulder joint (pivot) at canvas centre, reaches to +x/down', 'centre = shoulder joint'),
        ('boss/kraken_core.svg', kraken_core(), 0, 0, 'Kraken core: magenta dome head, two eyes, toothed mouth (the "Body")', 'centre'),
        ('boss/kraken_pod.svg', kraken_pod(), -78, 128, 'Kraken egg pod: destructible part that fades out and grows back (use twice: (-78,128) and (78,128))', 'centre'),
        ('boss/kraken_turret.svg', kraken_turret(), 0, 130, 'Kraken mouth turret: spine cannon pointing down; rotate about canvas centre', 'centre = turret hub'),
    ]
    B = [
        ('boss/bastion_shield_l.svg', bastion_shield(-1, 'bb4'), -120, 100, 'Bastion left shield plate; hinge (pivot) at canvas centre, rock it', 'centre = hinge'),
        ('boss/bastion_shield_r.svg', bastion_shield(1, 'bb5'), 120, 100, 'Bastion right shield plate; hinge (pivot) at canvas centre, rock it', 'centre = hinge'),
        ('boss/bastion_cannon_l.svg', bastion_cannon(-1, 'bb2'), -250, 0, 'Bastion left gun pod with long barrel pointing down', 'centre'),
        ('boss/bastion_cannon_r.svg', bastion_cannon(1, 'bb3'), 250, 0, 'Bastion right gun pod with long barrel pointing down', 'centre'),
        ('boss/bastion_core.svg', bastion_core(), 0, 0, 'Bastion core: crimson hexagonal fortress with a magenta reactor (the "Body")', 'centre'),
        ('boss/bastion_turret.svg', bastion_turret(), 0, 70, 'Bastion twin turret, barrels down; rotate about canvas centre', 'centre = turret hub'),
    ]
    return [('warden', W), ('kraken', K), ('bastion', B)]

def preview(name, parts, out):
    minx = min(x - sv.w / 2 for _, sv, x, y, _, _ in parts); maxx = max(x + sv.w / 2 for _, sv, x, y, _, _ in parts)
    miny = min(y - sv.h / 2 for _, sv, x, y, _, _ in parts); maxy = max(y + sv.h / 2 for _, sv, x, y, _, _ in parts)
    W, H = int(maxx - minx) + 20, int(maxy - miny) + 20
    body = ''.join(f'<g transform="translate({f(x - sv.w / 2 - minx + 10)} {f(y - sv.h / 2 - miny + 10)})">{sv.inner()}</g>' for _, sv, x, y, _, _ in parts)
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{body}</svg>')
    return W

if __name__ == '__main__':
    # writes assembled previews (one SVG per boss) into the directory given, default the current one
    import sys
    d = sys.argv[1] if len(sys.argv) > 1 else '.'
    for name, parts in bosses():
        w = preview(name, parts, os.path.join(d, f'preview_{name}.svg'))
        print(name, 'assembled width', w)
