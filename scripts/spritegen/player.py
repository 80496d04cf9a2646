from lib import *

PL_OUT = '#14204F'

def craft():
    s = Svg(150, 150, 'pc')
    s.glow(75, 80, 74, CYAN, 0.32)
    white = s.lin([(0, '#FFFFFF'), (0.6, '#E6EEFF'), (1, '#A9B8E0')], 0, 0, 0, 1)
    wingg = s.lin([(0, '#FFFFFF'), (1, '#B7C6EC')], 0, 0, 1, 1)
    # wings
    wing = mirror([(75, 30), (96, 62), (140, 100), (143, 116), (104, 112), (92, 126)], 75)
    s.add(poly(wing, wingg, PL_OUT, 5))
    # wing accent stripes
    for sx in (1, -1):
        p = [(75 + sx * 100 / 3.2 * 1.0, 76), (75 + sx * 58, 96), (75 + sx * 60, 104), (75 + sx * 30, 90)]
        s.add(poly(p, CYAN))
        s.add(circle(75 + sx * 64, 111, 4, '#FFFFFF'))
        s.glow(75 + sx * 64, 111, 12, CYAN, 0.9)
    # tail fins
    for sx in (1, -1):
        p = [(75 + sx * 8, 98), (75 + sx * 22, 116), (75 + sx * 24, 134), (75 + sx * 10, 126)]
        s.add(poly(p, '#DCE6FF', PL_OUT, 4))
    # fuselage
    fus = 'M75 6 C83 20 88 44 90 70 C92 96 90 116 84 132 L66 132 C60 116 58 96 60 70 C62 44 67 20 75 6 Z'
    s.add(path(fus, white, PL_OUT, 5))
    s.add(path('M75 14 C80 30 83 50 84 70 L80 120', 'none', '#FFFFFF', 2, ' opacity="0.8"'))
    # canopy
    can = s.lin([(0, '#E8FDFF'), (0.35, CYAN), (1, '#1E7FB8')], 0, 0, 0, 1)
    s.add(ellipse(75, 54, 8.5, 18, can, PL_OUT, 3))
    s.add(ellipse(72.5, 47, 2.6, 7, '#FFFFFF', extra=' opacity="0.9"'))
    # nozzles
    for x in (68, 82):
        s.glow(x, 134, 12, CYAN, 0.9)
        s.add(rect(x - 5, 126, 10, 10, '#2A3570', 2, PL_OUT, 2))
        s.add(ellipse(x, 135, 4, 2.5, '#E8FDFF'))
    save('player/craft.svg', s, "Player craft, white with cyan canopy and stripes, nose up, soft cyan glow; engine nozzles at (68,135) and (82,135)")

def thruster():
    s = Svg(48, 96, 'pt')
    outer = s.lin([(0, CYAN, 0.9), (0.6, '#2FA8FF', 0.5), (1, '#2FA8FF', 0)], 0, 0, 0, 1)
    mid = s.lin([(0, '#FFFFFF'), (0.5, CYAN), (1, CYAN, 0)], 0, 0, 0, 1)
    core = s.lin([(0, '#FFFFFF'), (1, '#FFFFFF', 0)], 0, 0, 0, 1)
    s.glow(24, 20, 24, CYAN, 0.5)
    s.add(path('M24 0 C44 0 46 22 36 50 C31 70 27 86 24 96 C21 86 17 70 12 50 C2 22 4 0 24 0 Z', outer))
    s.add(path('M24 2 C36 2 37 18 31 40 C28 54 26 66 24 76 C22 66 20 54 17 40 C11 18 12 2 24 2 Z', mid))
    s.add(path('M24 3 C30 3 31 12 28 26 C27 34 25 42 24 48 C23 42 21 34 20 26 C17 12 18 3 24 3 Z', core))
    save('player/thruster.svg', s, "Thruster flame, cyan/white, hangs below a nozzle; scale y to flicker", 'top centre (24,0)')

def pod():
    s = Svg(64, 64, 'pp')
    s.glow(32, 32, 32, CYAN, 0.4)
    body = s.rad([(0, '#FFFFFF'), (0.7, '#DCE6FF'), (1, '#9FB0DC')], 0.4, 0.35, 0.6)
    s.add(poly(reg_pts(32, 32, 6, 20, -90), body, PL_OUT, 4))
    s.add(circle(32, 32, 8, CYAN, PL_OUT, 2.5))
    s.add(circle(30, 30, 3, '#FFFFFF'))
    s.add(rect(29, 6, 6, 12, '#FFFFFF', 2, PL_OUT, 2.5))
    save('player/pod.svg', s, "Weapon pod / option drone mounted at a barrel, barrel pointing up")

def shield():
    s = Svg(256, 256, 'ps')
    g = s.rad([(0, CYAN, 0), (0.7, CYAN, 0.06), (0.9, CYAN, 0.35), (0.96, '#FFFFFF', 0.7), (1, CYAN, 0)])
    s.add(circle(128, 128, 126, g))
    s.add(path('M60 80 A90 90 0 0 1 128 42', 'none', '#FFFFFF', 6, ' opacity="0.7"'))
    save('player/shield.svg', s, "Intangibility bubble shown around the craft while a special attack runs")

# ---- player shells: white + cyan, elongated, nose up ----
def shells():
    s = Svg(20, 64, 'sn')
    s.glow(10, 32, 10, CYAN, 0.8, rx=10, ry=32)
    s.add(ellipse(10, 30, 4.5, 26, CYAN))
    s.add(ellipse(10, 28, 2, 22, '#FFFFFF'))
    save('shell/needle.svg', s, "Needle shot (Normal), thin white core in cyan glow, flies up")

    s = Svg(32, 52, 'sb')
    s.glow(16, 26, 16, CYAN, 0.8, rx=16, ry=26)
    s.add(path('M16 4 C24 4 25 16 25 26 L25 40 C25 46 21 48 16 48 C11 48 7 46 7 40 L7 26 C7 16 8 4 16 4 Z', CYAN))
    s.add(path('M16 9 C20 9 20.5 18 20.5 26 L20.5 38 C20.5 42 18.5 43 16 43 C13.5 43 11.5 42 11.5 38 L11.5 26 C11.5 18 12 9 16 9 Z', '#FFFFFF'))
    save('shell/bullet.svg', s, "Bullet (Normal), capsule, white core, cyan rim")

    s = Svg(44, 44, 'sl')
    s.glow(22, 22, 22, CYAN, 0.7)
    s.add(circle(22, 22, 12, CYAN))
    s.add(poly(star_pts(22, 22, 4, 19, 4, -90), '#FFFFFF'))
    s.add(circle(22, 22, 7, '#FFFFFF'))
    save('shell/ball.svg', s, "Ball shot (Normal), cyan orb with a white four-point sparkle")

    s = Svg(30, 64, 'sr')
    s.glow(15, 32, 15, CYAN, 0.8, rx=15, ry=32)
    s.add(poly([(15, 2), (26, 26), (15, 62), (4, 26)], CYAN))
    s.add(poly([(15, 8), (20.5, 26), (15, 50), (9.5, 26)], '#FFFFFF'))
    save('shell/refraction.svg', s, "Refraction shot, cyan kite with white core, flies up and bends once")

    s = Svg(60, 60, 'so')
    s.glow(30, 30, 30, CYAN, 0.55)
    gl = s.rad([(0, '#FFFFFF', 0.95), (0.5, CYAN, 0.55), (0.85, CYAN, 0.85), (1, '#FFFFFF', 1)], 0.5, 0.5, 0.5)
    s.add(circle(30, 30, 19, gl))
    s.add(poly(reg_pts(30, 30, 6, 11, 0), 'none', '#FFFFFF', 2))
    s.add(ellipse(24, 22, 5, 3, '#FFFFFF', extra=' opacity="0.9" transform="rotate(-35 24 22)"'))
    save('shell/reflection.svg', s, "Reflection orb, glassy cyan bubble that bounces off screen edges (not rotated)")

    s = Svg(40, 112, 'st')
    s.glow(20, 56, 20, CYAN, 0.7, rx=20, ry=56)
    s.add(poly([(20, 2), (30, 22), (26, 24), (26, 104), (20, 110), (14, 104), (14, 24), (10, 22)], CYAN))
    s.add(poly([(20, 8), (25, 21), (22, 23), (22, 98), (20, 102), (18, 98), (18, 23), (15, 21)], '#FFFFFF'))
    for y in (44, 64, 84):
        s.add(path(f'M12 {y+8} L20 {y} L28 {y+8}', 'none', '#FFFFFF', 3, ' opacity="0.85"'))
    save('shell/through.svg', s, "Through-piercer lance, long cyan/white spear with chevrons, passes through targets")

    s = Svg(56, 56, 'ss')
    s.glow(28, 28, 28, CYAN, 0.7)
    s.add(poly(star_pts(28, 28, 4, 25, 7, -90), CYAN))
    s.add(poly(star_pts(28, 28, 4, 17, 5, -45), '#BFFBFF', extra=' opacity="0.85"'))
    s.add(poly(star_pts(28, 28, 4, 16, 4, -90), '#FFFFFF'))
    s.add(circle(28, 28, 5, '#FFFFFF'))
    save('shell/star.svg', s, "Star shot (Normal), four-point cyan star with a white core; spins (ShellActionRotation)")

    s = Svg(72, 72, 'sp')
    s.glow(36, 36, 36, CYAN, 0.65)
    g = s.rad([(0, '#FFFFFF', 1), (0.45, '#BFFBFF', 1), (0.8, CYAN, 0.9), (1, '#2FA8FF', 0.8)], 0.5, 0.5, 0.5)
    s.add(circle(36, 36, 22, g))
    for a in (0, 120, 240):
        s.add(ellipse(36, 36, 27, 9, 'none', '#FFFFFF', 2, f' opacity="0.55" transform="rotate({a} 36 36)"'))
    s.add(circle(36, 36, 8, '#FFFFFF'))
    save('shell/plasma.svg', s, "Plasma orb (Normal), big white-hot cyan ball with three orbit rings")

    s = Svg(96, 48, 'sc')
    s.glow(48, 26, 48, CYAN, 0.6, rx=48, ry=22)
    s.add(path('M4 40 C20 12 36 4 48 4 C60 4 76 12 92 40 C76 26 62 20 48 20 C34 20 20 26 4 40 Z', CYAN))
    s.add(path('M14 34 C26 16 38 10 48 10 C58 10 70 16 82 34 C70 24 58 17 48 17 C38 17 26 24 14 34 Z', '#FFFFFF'))
    save('shell/crescent.svg', s, "Crescent blade (Through), wide cyan arc with a white edge, leading edge up")

    s = Svg(36, 60, 'sq')
    s.glow(18, 30, 18, CYAN, 0.75, rx=18, ry=30)
    s.add(poly([(18, 2), (32, 22), (24, 58), (12, 58), (4, 22)], CYAN))
    s.add(poly([(18, 8), (26, 22), (18, 52), (10, 22)], '#FFFFFF'))
    s.add(path('M4 22 L32 22', 'none', '#BFFBFF', 2, ' opacity="0.8"'))
    save('shell/prism.svg', s, "Prism shot (Refraction), faceted cyan crystal with a white core, flies up and bends once")

    s = Svg(96, 96, 'su')
    s.glow(48, 48, 48, CYAN, 0.5)
    gl = s.rad([(0, '#FFFFFF', 0.9), (0.55, CYAN, 0.45), (0.85, CYAN, 0.85), (1, '#FFFFFF', 1)], 0.5, 0.5, 0.5)
    s.add(circle(48, 48, 32, gl))
    s.add(poly(star_pts(48, 48, 6, 20, 9, -90), 'none', '#FFFFFF', 2.5))
    s.add(ellipse(37, 34, 9, 5, '#FFFFFF', extra=' opacity="0.9" transform="rotate(-35 37 34)"'))
    save('shell/bubble.svg', s, "Bubble (Reflection), large glassy orb with a star core, bounces off the screen edges")

    # laser body: uniform along y so it tiles vertically
    s = Svg(64, 128, 'lb')
    g = s.lin([(0, CYAN, 0), (0.18, CYAN, 0.25), (0.32, CYAN, 0.85), (0.42, '#BFFBFF', 1), (0.5, '#FFFFFF', 1),
               (0.58, '#BFFBFF', 1), (0.68, CYAN, 0.85), (0.82, CYAN, 0.25), (1, CYAN, 0)], 0, 0, 1, 0)
    s.add(rect(0, 0, 64, 128, g))
    s.add(rect(30.5, 0, 3, 128, '#FFFFFF'))
    save('shell/laser_body.svg', s, "Laser beam body: cyan with white centre line; uniform along y, tile/stretch vertically to the beam length", 'bottom centre (32,128) - beam base')

    s = Svg(64, 64, 'lt')
    s.glow(32, 40, 32, CYAN, 0.7, rx=32, ry=24)
    g = s.lin([(0, CYAN, 0), (0.32, CYAN, 0.85), (0.5, '#FFFFFF', 1), (0.68, CYAN, 0.85), (1, CYAN, 0)], 0, 0, 1, 0)
    s.add(path('M10 64 L10 44 C10 28 20 22 32 22 C44 22 54 28 54 44 L54 64 Z', g))
    s.add(path('M26 64 L26 40 C26 34 29 32 32 32 C35 32 38 34 38 40 L38 64 Z', '#FFFFFF'))
    s.add(poly(star_pts(32, 30, 4, 16, 3), '#FFFFFF', extra=' opacity="0.9"'))
    save('shell/laser_tip.svg', s, "Laser tip cap, sits on the far end of the beam body (same width as laser_body)", 'bottom centre (32,64) - joins the beam end')

    s = Svg(128, 128, 'lm')
    s.glow(64, 64, 64, CYAN, 0.8)
    s.add(poly(star_pts(64, 64, 4, 56, 8, -90), '#FFFFFF', extra=' opacity="0.9"'))
    s.add(poly(star_pts(64, 64, 4, 30, 6, -45), CYAN, extra=' opacity="0.9"'))
    s.add(circle(64, 64, 16, '#FFFFFF'))
    save('shell/laser_muzzle.svg', s, "Laser muzzle flare drawn at the beam base / weapon")

    # specials
    s = Svg(360, 512, 'sp1')
    g = s.lin([(0, CYAN, 0), (0.12, '#2FA8FF', 0.35), (0.28, CYAN, 0.8), (0.4, '#BFFBFF', 1), (0.5, '#FFFFFF', 1),
               (0.6, '#BFFBFF', 1), (0.72, CYAN, 0.8), (0.88, '#2FA8FF', 0.35), (1, CYAN, 0)], 0, 0, 1, 0)
    s.add(rect(0, 0, 360, 512, g))
    for x, w in ((60, 6), (294, 6)):
        s.add(rect(x, 0, w, 512, '#FFFFFF', extra=' opacity="0.35"'))
    s.add(rect(172, 0, 16, 512, '#FFFFFF'))
    save('shell/special_beam.svg', s, "Special 1 giant beam body, tileable vertically (stretch to length); cap with laser_tip and put laser_muzzle at the base, both scaled x5.6", 'bottom centre (180,512) - beam base')

    s = Svg(1080, 240, 'sp2')
    s.glow(540, 150, 540, CYAN, 0.45, rx=540, ry=110)
    g = s.lin([(0, CYAN, 0), (0.2, CYAN, 0.8), (0.5, '#FFFFFF', 1), (0.8, CYAN, 0.8), (1, CYAN, 0)], 0, 0, 1, 0)
    s.add(path('M0 200 C200 60 380 20 540 20 C700 20 880 60 1080 200 L1080 236 C880 110 700 76 540 76 C380 76 200 110 0 236 Z', g))
    s.add(path('M80 190 C260 80 420 44 540 44 C660 44 820 80 1000 190', 'none', '#FFFFFF', 8, ' opacity="0.9"'))
    save('shell/special_wave.svg', s, "Special 2 shock wave: screen-wide crescent, leading edge at top (rotated for downward volleys)")

    s = Svg(540, 540, 'sp3')
    s.add(rect(0, 0, 540, 540, s.lin([(0, '#2FA8FF', 0.28), (0.5, CYAN, 0.42), (1, '#2FA8FF', 0.28)], 0, 0, 1, 0)))
    # hex-ish lattice of diamonds on a 90px grid, wraps at the edges
    for gy in range(0, 7):
        for gx in range(0, 7):
            x = gx * 90 + (45 if gy % 2 else 0); y = gy * 90
            for dx in (0, -540, 540):
                for dy in (0, -540):
                    cx, cy = x + dx, y + dy
                    if -60 < cx < 600 and -60 < cy < 600:
                        s.add(poly([(cx, cy - 40), (cx + 40, cy), (cx, cy + 40), (cx - 40, cy)], 'none', '#BFFBFF', 2).replace('fill="none"', 'fill="none" stroke-opacity="0.55"'))
                        s.add(circle(cx, cy, 5, '#FFFFFF', extra=' opacity="0.8"'))
    for y in (0, 180, 360):
        s.add(rect(0, y + 80, 540, 10, '#FFFFFF', extra=' opacity="0.22"'))
    save('shell/special_field.svg', s, "Special 3 full-screen field texture: translucent cyan lattice, tiles in x and y (scrolled)")

# ---- enemy shells: round, hot pink rim, white core ----
def eshells():
    for name, size, desc in (('round', 40, 'Round enemy shell'), ('large', 72, 'Large enemy shell')):
        s = Svg(size, size, 'es' + name)
        c = size / 2
        s.glow(c, c, c, PINK, 0.6)
        rim = s.rad([(0, '#FFFFFF'), (0.5, '#FFFFFF'), (0.62, '#FFB3D1'), (0.75, PINK), (1, '#C2185B')])
        s.add(circle(c, c, c * 0.62, rim, '#5A0A2E', size / 36 * 1.5))
        s.add(circle(c, c, c * 0.3, '#FFFFFF'))
        if name == 'large':
            s.add(circle(c, c, c * 0.82, 'none', PINK, 3, ' opacity="0.8"'))
        save(f'enemyshell/{name}.svg', s, desc + ': hot pink rim, white core, pink glow')
    s = Svg(24, 48, 'esn')
    s.glow(12, 24, 12, PINK, 0.6, rx=12, ry=24)
    rim = s.rad([(0, '#FFFFFF'), (0.45, '#FFFFFF'), (0.65, '#FFB3D1'), (0.8, PINK), (1, '#C2185B')])
    s.add(ellipse(12, 24, 7.5, 17, rim, '#5A0A2E', 1.5))
    s.add(ellipse(12, 24, 3, 9, '#FFFFFF'))
    save('enemyshell/needle.svg', s, 'Needle enemy shell: rounded pink capsule with white core, long axis = flight direction')
    s = Svg(64, 64, 'esm')
    s.glow(32, 32, 32, PINK, 0.5)
    s.add(poly(star_pts(32, 32, 8, 24, 17, -90), PINK, '#5A0A2E', 2))
    rim = s.rad([(0, '#FFFFFF'), (0.55, '#FFFFFF'), (0.8, '#FFB3D1'), (1, PINK)])
    s.add(circle(32, 32, 14, rim))
    save('enemyshell/mine.svg', s, 'Destroyable enemy shell (mine): spiked pink ring, white core')

# ---- effects ----
def effects():
    s = Svg(256, 256, 'ek')
    g = s.rad([(0, '#FFFFFF', 0), (0.62, '#FFD08A', 0), (0.74, '#FFB35A', 0.5), (0.84, '#FFFFFF', 1), (0.9, '#FFB35A', 0.7), (1, ORANGE, 0)])
    s.add(circle(128, 128, 126, g))
    s.add(circle(128, 128, 40, s.rad([(0, '#FFFFFF', 0.9), (1, '#FFD08A', 0)])))
    save('effect/kill_ring.svg', s, 'Kill ring: expanding white-hot ring with orange fringe (scale up + fade)')

    s = Svg(24, 96, 'esp')
    s.glow(12, 48, 12, '#FFB35A', 0.8, rx=12, ry=48)
    s.add(poly([(12, 0), (17, 48), (12, 96), (7, 48)], '#FFE3A8'))
    s.add(poly([(12, 10), (14.5, 48), (12, 86), (9.5, 48)], '#FFFFFF'))
    save('effect/spark.svg', s, 'Spark streak, white core, warm glow; point along the spark velocity')

    s = Svg(80, 80, 'eh')
    s.glow(40, 40, 40, '#FFFFFF', 0.6)
    s.add(poly(star_pts(40, 40, 4, 36, 6, -90), '#FFFFFF'))
    s.add(poly(star_pts(40, 40, 4, 18, 4, -45), '#FFFFFF', extra=' opacity="0.8"'))
    s.add(circle(40, 40, 24, 'none', '#FFFFFF', 3, ' opacity="0.7"'))
    save('effect/hit_mark.svg', s, 'Hit mark: small white four-point flash with a thin ring')

    s = Svg(64, 64, 'eg')
    s.add(circle(32, 32, 32, s.rad([(0, '#FFFFFF', 1), (0.25, '#FFFFFF', 0.8), (0.6, '#FFFFFF', 0.25), (1, '#FFFFFF', 0)])))
    save('effect/glow_dot.svg', s, 'Glow dot: white radial fade, tint with the sprite colour (particles)')

    s = Svg(128, 128, 'esm2')
    for cx, cy, r, a in ((52, 70, 40, 0.55), (78, 60, 38, 0.5), (64, 44, 34, 0.45), (70, 82, 30, 0.4)):
        s.add(circle(cx, cy, r, s.rad([(0, '#C9C3E6', a), (0.6, '#8E88B8', a * 0.6), (1, '#6E6A9A', 0)])))
    save('effect/smoke.svg', s, 'Smoke puff: soft lavender-grey cloud')

    s = Svg(64, 64, 'ec')
    coin_body(s, 32, 32, 28)
    save('effect/coin.svg', s, 'Coin pickup/burst: gold coin with star emboss')

    s = Svg(96, 96, 'emz')
    s.glow(48, 60, 48, CYAN, 0.7)
    s.add(poly([(48, 4), (58, 56), (48, 76), (38, 56)], '#FFFFFF', extra=' opacity="0.95"'))
    s.add(poly([(48, 40), (80, 62), (48, 74), (16, 62)], CYAN, extra=' opacity="0.8"'))
    save('effect/muzzle.svg', s, 'Player muzzle flash, cyan/white, points up', 'bottom centre (48,76) at the barrel')

def coin_body(s, cx, cy, r, sw=None):
    sw = sw or r / 9
    s.glow(cx, cy, r * 1.15, '#FFD54A', 0.5)
    rim = s.lin([(0, '#FFE98A'), (0.5, '#F5B82E'), (1, '#B8730F')], 0, 0, 0, 1)
    face = s.lin([(0, '#FFF3B0'), (0.5, '#FFD23F'), (1, '#E69A17')], 0, 0, 0, 1)
    s.add(circle(cx, cy, r * 0.95, rim, '#5A3306', sw))
    s.add(circle(cx, cy, r * 0.72, face, '#C4800F', sw * 0.6))
    s.add(poly(star_pts(cx, cy, 5, r * 0.5, r * 0.22), '#FFF7D1', '#C4800F', sw * 0.5))
    s.add(path(f'M{f(cx - r * 0.6)} {f(cy - r * 0.35)} A{f(r * 0.7)} {f(r * 0.7)} 0 0 1 {f(cx + r * 0.1)} {f(cy - r * 0.72)}', 'none', '#FFFFFF', sw * 0.8, ' opacity="0.8"'))
