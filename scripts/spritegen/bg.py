from lib import *
W, H = 1080, 1920

def wrap_positions(y, r):
    ys = [y]
    if y - r < 0: ys.append(y + H)
    if y + r > H: ys.append(y - H)
    return ys

def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]; b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join(f'{int(x + (y - x) * t):02X}' for x, y in zip(a, b))

def starfield(s, rnd, acc, n_small=170, n_mid=34, n_sparkle=4):
    for _ in range(n_small):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(1.2, 2.6)
        col = rnd.choice(['#FFFFFF', '#FFFFFF', '#BFD4FF', '#9FB4FF', mix(acc, '#FFFFFF', 0.5)])
        op = rnd.uniform(0.35, 0.9)
        for yy in wrap_positions(y, r):
            s.add(circle(x, yy, r, col, extra=f' opacity="{f(op)}"'))
    glow = s.rad([(0, '#FFFFFF', 0.9), (0.2, '#FFFFFF', 0.5), (1, '#BFD4FF', 0)])
    aglow = s.rad([(0, '#FFFFFF', 0.9), (0.25, mix(acc, '#FFFFFF', 0.4), 0.5), (1, acc, 0)])
    for i in range(n_mid):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(6, 14)
        for yy in wrap_positions(y, r):
            s.add(circle(x, yy, r, aglow if i % 3 == 0 else glow))
            s.add(circle(x, yy, r * 0.22, '#FFFFFF'))
    for _ in range(n_sparkle):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(0, H)
        r = rnd.uniform(16, 30)
        for yy in wrap_positions(y, r * 2):
            s.add(circle(x, yy, r * 1.6, aglow))
            s.add(poly(star_pts(x, yy, 4, r, r * 0.16), '#FFFFFF', extra=' opacity="0.55"'))

def nebula(s, rnd, acc, n=4, alpha=0.32):
    for i in range(n):
        x, y = rnd.uniform(100, W - 100), rnd.uniform(0, H)
        rx, ry = rnd.uniform(420, 700), rnd.uniform(140, 260)
        rot = rnd.uniform(-30, 30)
        col = acc if i % 2 == 0 else mix(acc, '#8A5CF6', 0.5)
        g = s.rad([(0, col, alpha), (0.5, col, alpha * 0.45), (1, col, 0)])
        for yy in wrap_positions(y, max(rx, ry)):
            s.add(ellipse(x, yy, rx, ry, g, extra=f' transform="rotate({f(rot)} {f(x)} {f(yy)})"'))

def lower(stage):
    acc = ACCENT[stage]
    rnd = random.Random(1000 + stage)
    s = Svg(W, H, f'bl{stage}')
    deep = mix(NAVY, acc, 0.06)
    mid = mix(INDIGO, acc, 0.12)
    s.add(rect(0, 0, W, H, s.lin([(0, deep), (0.5, mid), (1, deep)], 0, 0, 1, 0)))
    nebula(s, rnd, acc)
    # faint dust lanes across the tile
    for _ in range(3):
        y = rnd.uniform(0, H)
        g = s.lin([(0, acc, 0), (0.5, acc, 0.12), (1, acc, 0)], 0, 0, 1, 0)
        for yy in wrap_positions(y, 300):
            s.add(path(f'M-40 {f(yy + 140)} C300 {f(yy - 120)} 700 {f(yy + 200)} 1120 {f(yy - 100)} L1120 {f(yy - 40)} C700 {f(yy + 260)} 300 {f(yy - 60)} -40 {f(yy + 200)} Z', g))
    starfield(s, rnd, acc)
    return s

def planet(s, cx, cy, r, base, light, dark, ring=None, bands=0, craters=0, rnd=None, glowc=None):
    s.glow(cx, cy, r * 1.35, glowc or light, 0.35)
    if ring:
        s.add(ellipse(cx, cy, r * 1.9, r * 0.45, 'none', ring, r * 0.12, f' opacity="0.55" transform="rotate(-18 {f(cx)} {f(cy)})"'))
    g = s.rad([(0, light), (0.55, base), (1, dark)], 0.35, 0.3, 0.75)
    s.add(circle(cx, cy, r, g))
    for i in range(bands):
        yy = cy - r + (i + 1) * 2 * r / (bands + 1)
        hw = math.sqrt(max(r * r - (yy - cy) ** 2, 0)) * 0.96
        s.add(path(f'M{f(cx - hw)} {f(yy)} Q{f(cx)} {f(yy + r * 0.12)} {f(cx + hw)} {f(yy)}', 'none', dark, r * 0.07, ' opacity="0.35"'))
    for _ in range(craters):
        a = rnd.uniform(0, 6.28); d = rnd.uniform(0, r * 0.7); cr = rnd.uniform(r * 0.06, r * 0.15)
        s.add(circle(cx + d * math.cos(a), cy + d * math.sin(a), cr, dark, extra=' opacity="0.35"'))
    # night side shading
    sh = s.rad([(0, NAVY, 0.25), (0.5, NAVY, 0.35), (1, NAVY, 0.85)], 0.3, 0.27, 0.85)
    s.add(circle(cx, cy, r, sh))
    if ring:
        # front half of the ring
        s.add(path(f'M{f(cx - r * 1.9)} {f(cy)} A{f(r * 1.9)} {f(r * 0.45)} 0 0 0 {f(cx + r * 1.9)} {f(cy)}', 'none', ring, r * 0.12, f' opacity="0.6" transform="rotate(-18 {f(cx)} {f(cy)})"'))

def rock(s, cx, cy, r, rnd, col, dark):
    p = [(cx + r * rnd.uniform(0.7, 1.1) * math.cos(a), cy + r * rnd.uniform(0.7, 1.1) * math.sin(a)) for a in [i * 6.283 / 8 for i in range(8)]]
    s.add(poly(p, col, dark, max(2, r * 0.12)))
    s.add(circle(cx - r * 0.2, cy - r * 0.25, r * 0.22, dark, extra=' opacity="0.4"'))

def upper(stage):
    acc = ACCENT[stage]
    rnd = random.Random(2000 + stage)
    s = Svg(W, H, f'bu{stage}')
    if stage == 0:   # teal: ringed planet and a moon
        planet(s, 250, 560, 190, '#1FB5A8', '#9FF5E6', '#0B4F5A', ring='#BFF7EE', bands=4)
        planet(s, 860, 1420, 60, '#6FA8B8', '#D8F4FF', '#1B3A5E', craters=5, rnd=rnd)
    elif stage == 1:  # amber: gas giant edge + asteroid belt
        planet(s, 1040, 620, 300, '#F2A33A', '#FFE0A0', '#7A3A10', bands=6)
        for _ in range(26):
            x, y = rnd.uniform(40, W - 40), rnd.uniform(1200, 1700)
            rock(s, x, y, rnd.uniform(10, 34), rnd, '#5A4652', '#2A1A2A')
    elif stage == 2:  # rose: pink planet and a bright star cluster
        planet(s, 820, 480, 150, '#E2557A', '#FFC2D4', '#5A1030', bands=3)
        for _ in range(14):
            x, y = rnd.gauss(300, 70), rnd.gauss(1350, 90)
            r = rnd.uniform(6, 16)
            s.glow(x, y, r * 3, '#FFC2D4', 0.5)
            s.add(poly(star_pts(x, y, 4, r, r * 0.18), '#FFFFFF'))
    elif stage == 3:  # violet: spiral galaxy + crystal shards
        cx, cy = 360, 700
        s.glow(cx, cy, 330, '#8A5CF6', 0.35, rx=330, ry=150)
        for k in range(3):
            s.add(ellipse(cx, cy, 300 - k * 80, 110 - k * 28, 'none', '#C9B3FF', 10 - k * 2, f' opacity="{0.35 + k * 0.15}" transform="rotate({-20 + k * 14} {cx} {cy})"'))
        s.glow(cx, cy, 70, '#FFFFFF', 0.9)
        for _ in range(9):
            x, y = rnd.uniform(80, W - 80), rnd.uniform(1150, 1800)
            h = rnd.uniform(40, 90)
            s.add(poly([(x, y - h), (x + h * 0.3, y), (x, y + h * 0.5), (x - h * 0.3, y)], '#6A52B8', '#2A1A5A', 3, ' opacity="0.6"'))
            s.add(poly([(x, y - h), (x + h * 0.3, y), (x, y)], '#9C88E0', extra=' opacity="0.45"'))
    elif stage == 4:  # lime: cratered alien planet + debris
        planet(s, 270, 1300, 230, '#7BD64A', '#D8FFB0', '#1E5A20', craters=9, rnd=rnd)
        for _ in range(16):
            x, y = rnd.uniform(500, W - 40), rnd.uniform(300, 900)
            rock(s, x, y, rnd.uniform(8, 26), rnd, '#3E5A4A', '#1A3024')
    elif stage == 5:  # ice: icy planet + comets
        planet(s, 780, 1250, 210, '#7FD3F7', '#F0FCFF', '#1B4A7A', bands=3)
        for _ in range(4):
            x, y = rnd.uniform(100, 700), rnd.uniform(200, 900)
            L = rnd.uniform(180, 320)
            g = s.lin([(0, '#FFFFFF', 0.9), (0.2, '#BFF0FF', 0.6), (1, '#7FD3F7', 0)], 0, 0, 1, 0)
            s.add(path(f'M{f(x)} {f(y)} L{f(x + L)} {f(y - L * 0.55 - 16)} L{f(x + L)} {f(y - L * 0.55 + 16)} Z', g))
            s.glow(x, y, 30, '#BFF0FF', 0.8)
            s.add(circle(x, y, 8, '#FFFFFF'))
    elif stage == 6:  # crimson: red giant + dark silhouettes
        cx, cy = 540, 600
        s.glow(cx, cy, 560, '#D8344A', 0.45)
        s.glow(cx, cy, 360, '#FF8A3D', 0.5)
        sun = s.rad([(0, '#FFF3C0'), (0.4, '#FFB35A'), (0.8, '#FF5A3D'), (1, '#D8344A')])
        s.add(circle(cx, cy, 220, sun))
        for k in range(5):
            a = rnd.uniform(0, 6.28)
            s.add(ellipse(cx + 180 * math.cos(a), cy + 180 * math.sin(a), 60, 26, '#FFD08A', extra=f' opacity="0.5" transform="rotate({f(math.degrees(a))} {f(cx + 180 * math.cos(a))} {f(cy + 180 * math.sin(a))})"'))
        s.add(circle(220, 1300, 130, s.rad([(0, '#3A1020'), (1, '#12061A')], 0.6, 0.3, 0.7)))
        s.add(path('M96 1250 A130 130 0 0 1 300 1180', 'none', '#FF5A3D', 6, ' opacity="0.7"'))
        s.add(circle(900, 1650, 60, '#16081C'))
    return s
