from lib import *
from player import coin_body
import font
UO = '#0B1030'   # UI outline
PANEL = '#141A3D'; BORDER = '#3A4A9A'
P1, P2 = '#FF7A3D', '#FF3D7F'
R_COL, SR_COL = '#7F9CC0', '#F5C542'

def prim(s):
    return s.lin([(0, P1), (1, P2)], 0, 0, 1, 0)

def ssr(s):
    return s.lin([(0, '#E84BD9'), (0.5, '#9A7BFF'), (1, '#5EF2FF')], 0, 0, 1, 1)

def icon_svg(p, size=112):
    return Svg(size, size, p, 112, 112)

def panel():
    s = Svg(160, 160, 'up')
    s.add(rect(1, 1, 158, 158, PANEL, 24, BORDER, 2, ' fill-opacity="0.92"'))
    save('ui/panel.svg', s, 'Panel: #141A3D at 92% with 2 px #3A4A9A border, radius 24; 9-slice with 26 px borders')
    s = Svg(600, 96, 'uph')
    s.add(rect(2, 2, 596, 92, s.lin([(0, '#2A3580'), (1, '#1B1F5E')], 0, 0, 0, 1), 24, BORDER, 3))
    s.add(rect(14, 8, 572, 30, '#FFFFFF', 15, extra=' opacity="0.08"'))
    save('ui/panel_header.svg', s, 'Panel title bar, indigo; 9-slice with 28 px borders')
    s = Svg(160, 160, 'ufl')
    s.add(rect(2, 2, 156, 156, '#FFFFFF', 24, '#FFFFFF', 4, ' fill-opacity="0.28"'))
    save('ui/flash.svg', s, 'Upgrade flash: white at 28% with a 4 px white rim, radius 24, the panel\'s shape (tinted at run time); 9-slice with 26 px borders')

def buttons():
    s = Svg(480, 144, 'ubp')
    s.add(rect(4, 14, 472, 126, '#B0204F', 44, UO, 4))
    s.add(rect(4, 4, 472, 124, prim(s), 44, UO, 4))
    s.add(rect(22, 12, 436, 46, '#FFFFFF', 23, extra=' opacity="0.28"'))
    save('ui/button_primary.svg', s, 'Primary button: #FF7A3D to #FF3D7F gradient, darker lip, gloss; 9-slice with 48 px borders')
    s = Svg(480, 144, 'ubs')
    s.add(rect(5, 5, 470, 130, PANEL, 44, prim(s), 6, ' fill-opacity="0.92"'))
    s.add(rect(22, 16, 436, 40, '#FFFFFF', 20, extra=' opacity="0.06"'))
    save('ui/button_secondary.svg', s, 'Secondary button: dark body with an orange-pink outline; 9-slice with 48 px borders')
    s = Svg(480, 144, 'ubd')
    s.add(rect(4, 14, 472, 126, '#2A2F55', 44, UO, 4))
    s.add(rect(4, 4, 472, 124, s.lin([(0, '#5A6190'), (1, '#434A78')], 0, 0, 0, 1), 44, UO, 4))
    save('ui/button_disabled.svg', s, 'Disabled button face (grey-indigo), same geometry as the primary button')
    s = Svg(112, 112, 'ubc')
    s.add(circle(56, 60, 48, '#B0204F', UO, 5))
    s.add(circle(56, 54, 48, prim(s), UO, 5))
    s.add(path('M38 36 L74 72 M74 36 L38 72', 'none', UO, 20))
    s.add(path('M38 36 L74 72 M74 36 L38 72', 'none', '#FFFFFF', 11))
    save('ui/button_close.svg', s, 'Close button: round orange-pink with a white cross')

def icons():
    def out(name, s, desc):
        save(f'ui/icon/{name}.svg', s, desc)
    s = icon_svg('ic'); coin_body(s, 56, 56, 46, 6); out('coin', s, 'Coin icon (gold)')
    # score: trophy
    s = icon_svg('isc')
    gold = s.lin([(0, '#FFF3B0'), (0.5, '#FFD23F'), (1, '#E69A17')], 0, 0, 0, 1)
    s.add(path('M30 22 C14 22 12 34 16 42 C20 52 30 56 38 58', 'none', UO, 14)); s.add(path('M82 22 C98 22 100 34 96 42 C92 52 82 56 74 58', 'none', UO, 14))
    s.add(path('M30 22 C14 22 12 34 16 42 C20 52 30 56 38 58', 'none', '#F5B82E', 6)); s.add(path('M82 22 C98 22 100 34 96 42 C92 52 82 56 74 58', 'none', '#F5B82E', 6))
    s.add(path('M28 14 L84 14 L84 34 C84 54 72 68 56 68 C40 68 28 54 28 34 Z', gold, UO, 6))
    s.add(rect(48, 66, 16, 18, '#E69A17', 0, UO, 5)); s.add(rect(32, 82, 48, 18, gold, 5, UO, 6))
    s.add(poly(star_pts(56, 38, 5, 14, 6), '#FFF7D1'))
    out('score', s, 'Score icon: gold trophy with a star')
    # timer
    s = icon_svg('itm')
    s.add(rect(46, 6, 20, 12, '#C9D3FF', 3, UO, 5)); s.add(path('M86 22 L94 30', 'none', UO, 12)); s.add(path('M86 22 L94 30', 'none', '#C9D3FF', 5))
    s.add(circle(56, 62, 42, s.lin([(0, '#FFFFFF'), (1, '#C9D3FF')], 0, 0, 0, 1), UO, 6))
    s.add(circle(56, 62, 32, '#FFFFFF', '#5EF2FF', 4))
    s.add(path('M56 62 L56 40 M56 62 L72 70', 'none', UO, 7))
    s.add(path('M56 62 L56 30 A32 32 0 0 1 84 46 Z', '#5EF2FF', extra=' opacity="0.5"'))
    s.add(circle(56, 62, 5, '#FF3D7F'))
    out('timer', s, 'Timer icon: stopwatch')
    # gacha capsule
    s = icon_svg('iga')
    s.add(path('M12 56 A44 44 0 0 1 100 56 Z', s.lin([(0, '#FF9CC0'), (1, '#FF3D7F')], 0, 0, 0, 1), UO, 6))
    s.add(path('M12 56 A44 44 0 0 0 100 56 Z', s.lin([(0, '#FFFFFF'), (1, '#C9D3FF')], 0, 0, 0, 1), UO, 6))
    s.add(rect(8, 50, 96, 12, '#3A4A9A', 6, UO, 4))
    s.add(ellipse(38, 32, 12, 7, '#FFFFFF', extra=' opacity="0.75" transform="rotate(-30 38 32)"'))
    out('gacha', s, 'Gacha capsule icon (pink top, white bottom)')
    # ticket
    s = icon_svg('itk')
    tk = 'M10 30 L102 30 L102 46 A10 10 0 0 0 102 66 L102 82 L10 82 L10 66 A10 10 0 0 0 10 46 Z'
    s.add(path(tk, prim(s), UO, 6, ' transform="rotate(-12 56 56)"'))
    s.add(path('M74 34 L74 78', 'none', '#FFFFFF', 3, ' stroke-dasharray="6 6" opacity="0.8" transform="rotate(-12 56 56)"'))
    s.add(poly(star_pts(44, 58, 5, 15, 6.5), '#FFF7D1', UO, 3))
    out('ticket', s, 'Ticket icon (orange-pink with a star)')
    # lock
    s = icon_svg('ilk')
    s.add(path('M34 52 L34 34 C34 20 44 12 56 12 C68 12 78 20 78 34 L78 52', 'none', UO, 20))
    s.add(path('M34 52 L34 34 C34 20 44 12 56 12 C68 12 78 20 78 34 L78 52', 'none', '#C9D3FF', 10))
    s.add(rect(20, 48, 72, 56, s.lin([(0, '#FFE27A'), (1, '#E69A17')], 0, 0, 0, 1), 12, UO, 6))
    s.add(circle(56, 70, 8, UO)); s.add(rect(52, 72, 8, 16, UO, 3))
    out('lock', s, 'Lock icon (padlock)')
    # arrow
    s = icon_svg('iar')
    a = [(14, 40), (58, 40), (58, 16), (100, 56), (58, 96), (58, 72), (14, 72)]
    s.add(poly(a, s.lin([(0, '#FFFFFF'), (1, '#C9D3FF')], 0, 0, 0, 1), UO, 7))
    out('arrow', s, 'Arrow icon pointing right (+x); rotate for other directions')
    # video
    s = icon_svg('ivd')
    s.add(rect(8, 22, 96, 68, prim(s), 16, UO, 6))
    s.add(rect(16, 28, 80, 22, '#FFFFFF', 11, extra=' opacity="0.2"'))
    s.add(poly([(46, 38), (74, 56), (46, 74)], '#FFFFFF', UO, 4))
    out('video', s, 'Video / advert icon: play button on a screen')
    # sound on / off
    def speaker(s):
        s.add(poly([(12, 42), (32, 42), (56, 20), (56, 92), (32, 70), (12, 70)], '#FFFFFF', UO, 6))
    s = icon_svg('ison'); speaker(s)
    for r in (18, 32):
        s.add(path(f'M{62 + r * 0.3:.1f} {56 - r} A{r} {r} 0 0 1 {62 + r * 0.3:.1f} {56 + r}'.replace(f'{62 + r * 0.3:.1f} {56 - r}', f'{66} {56 - r}').replace(f'{62 + r * 0.3:.1f} {56 + r}', f'{66} {56 + r}'), 'none', UO, 12))
        s.add(path(f'M66 {56 - r} A{r} {r} 0 0 1 66 {56 + r}', 'none', '#5EF2FF', 6))
    out('sound_on', s, 'Sound on: speaker with cyan waves')
    s = icon_svg('isof'); speaker(s)
    s.add(path('M68 40 L96 72 M96 40 L68 72', 'none', UO, 16)); s.add(path('M68 40 L96 72 M96 40 L68 72', 'none', '#FF3D7F', 8))
    out('sound_off', s, 'Sound off: speaker with a pink cross')
    # share
    s = icon_svg('ish')
    nodes = [(30, 56), (82, 26), (82, 86)]
    s.add(path('M30 56 L82 26 M30 56 L82 86', 'none', UO, 14)); s.add(path('M30 56 L82 26 M30 56 L82 86', 'none', '#FFFFFF', 6))
    for x, y in nodes:
        s.add(circle(x, y, 16, '#5EF2FF', UO, 6))
    out('share', s, 'Share icon: three linked nodes')
    # offline: signal arcs crossed out
    s = icon_svg('ioff')
    for r in (16, 34, 52):
        arc = f'M{56 - r * 0.72:.1f} {88 - r * 0.7:.1f} A{r} {r} 0 0 1 {56 + r * 0.72:.1f} {88 - r * 0.7:.1f}'
        s.add(path(arc, 'none', UO, 14)); s.add(path(arc, 'none', '#5EF2FF', 7))
    s.add(circle(56, 90, 9, '#5EF2FF', UO, 5))
    s.add(path('M20 22 L92 98', 'none', UO, 18)); s.add(path('M20 22 L92 98', 'none', '#FF3D7F', 9))
    out('offline', s, 'Offline icon: signal arcs with a pink slash')
    # star
    s = icon_svg('ist')
    s.add(poly(star_pts(56, 60, 5, 50, 22), s.lin([(0, '#FFF3B0'), (0.5, '#FFD23F'), (1, '#E69A17')], 0, 0, 0, 1), UO, 6))
    s.add(poly(star_pts(50, 50, 5, 16, 7), '#FFFFFF', extra=' opacity="0.55"'))
    out('star', s, 'Star icon (gold)')
    # empty star (for rating / locked)
    s = icon_svg('iste')
    s.add(poly(star_pts(56, 60, 5, 50, 22), '#2A3580', UO, 6))
    out('star_empty', s, 'Empty star (dark)')
    # plus (buy / level up)
    s = icon_svg('ipl')
    s.add(circle(56, 56, 46, s.lin([(0, '#9CFF8A'), (1, '#2FB84A')], 0, 0, 0, 1), UO, 6))
    s.add(path('M56 32 L56 80 M32 56 L80 56', 'none', '#FFFFFF', 12))
    out('plus', s, 'Plus / level-up icon (green)')

def frames():
    def frame(name, border_fn, desc, sparkle=False, glowc=None):
        s = Svg(220, 220, 'fr' + name)
        border = border_fn(s)
        s.add(rect(6, 6, 208, 208, PANEL, 28, UO, 10, ' fill-opacity="0.95"'))
        s.add(rect(6, 6, 208, 208, 'none', 28, border, 8))
        if glowc:
            s.add(rect(12, 12, 196, 196, s.lin([(0, glowc, 0.45), (0.5, glowc, 0.12), (1, glowc, 0.3)], 0, 0, 0, 1), 22))
        s.add(rect(20, 16, 180, 40, '#FFFFFF', 18, extra=' opacity="0.07"'))
        if sparkle:
            for x, y, r in ((28, 28, 16), (192, 192, 16), (190, 30, 10)):
                s.add(poly(star_pts(x, y, 4, r, r * 0.2), '#FFFFFF'))
        save(f'ui/frame/{name}.svg', s, desc)
    s = Svg(220, 220, 'frs')
    s.add(rect(6, 6, 208, 208, PANEL, 28, BORDER, 4, ' fill-opacity="0.92"'))
    for (x, y, dx, dy) in ((16, 16, 1, 1), (204, 16, -1, 1), (16, 204, 1, -1), (204, 204, -1, -1)):
        s.add(path(f'M{x} {y + dy * 30} L{x} {y} L{x + dx * 30} {y}', 'none', CYAN, 5))
    save('ui/frame/slot.svg', s, 'Weapon slot frame: dark rounded square with cyan corner brackets')
    frame('rarity_r', lambda s: s.lin([(0, '#B9CCE6'), (1, '#5A7498')], 0, 0, 0, 1), 'Rarity R card frame (steel blue #7F9CC0)', glowc=R_COL)
    frame('rarity_sr', lambda s: s.lin([(0, '#FFE98A'), (0.5, SR_COL), (1, '#B8860F')], 0, 0, 0, 1), 'Rarity SR card frame (gold #F5C542)', glowc=SR_COL)
    frame('rarity_ssr', ssr, 'Rarity SSR card frame (magenta-to-cyan gradient, sparkles)', sparkle=True, glowc='#E84BD9')

def badges():
    for name, txt, w, fill in (('r', 'R', 96, None), ('sr', 'SR', 132, None), ('ssr', 'SSR', 168, None)):
        s = Svg(w, 64, 'rb' + name)
        paint = {'r': s.lin([(0, '#B9CCE6'), (1, '#5A7498')], 0, 0, 0, 1),
                 'sr': s.lin([(0, '#FFE98A'), (0.5, SR_COL), (1, '#B8860F')], 0, 0, 0, 1),
                 'ssr': ssr(s)}[name]
        s.add(rect(3, 3, w - 6, 58, paint, 29, UO, 5))
        s.add(rect(12, 8, w - 24, 18, '#FFFFFF', 9, extra=' opacity="0.3"'))
        els, _ = font.draw(txt, w / 2, 17, 30, 8, [(UO, 7, 1), ('#FFFFFF', 0, 1)])
        s.add(*els)
        save(f'ui/rarity/{name}.svg', s, f'Rarity badge "{txt}" (lettering as paths)')
    for n in (1, 2, 3):
        s = Svg(72, 72, f'sb{n}')
        s.add(circle(36, 36, 31, prim(s) if n == 1 else s.lin([(0, '#6F86E0'), (1, '#3A4A9A')], 0, 0, 0, 1), UO, 5))
        els, _ = font.draw(str(n), 36, 20, 32, 9, [(UO, 6, 1), ('#FFFFFF', 0, 1)])
        s.add(*els)
        save(f'ui/badge/slot{n}.svg', s, f'Equipment slot badge "{n}" (slot 1 = main, orange-pink)')
    s = Svg(120, 56, 'bnew')
    s.add(rect(3, 3, 114, 50, s.lin([(0, '#FFE27A'), (1, '#FF7A3D')], 0, 0, 0, 1), 25, UO, 5))
    save('ui/badge/pill.svg', s, 'Small orange pill behind short labels ("NEW", "MAX", counts)')
    s = Svg(420, 76, 'bwide')
    s.add(rect(3, 3, 414, 70, s.lin([(0, '#FFE27A'), (1, '#FF7A3D')], 0, 0, 0, 1), 35, UO, 5))
    save('ui/badge/pill_wide.svg', s, 'Wide orange pill behind an advert caption ("AD", "REWARDED VIDEO")')

def gauges():
    def bar(name, w, h, paint_fn, desc, inset=5):
        s = Svg(w, h, 'g' + name)
        r = (h - 2 * inset) / 2
        s.add(rect(inset, inset, w - 2 * inset, h - 2 * inset, paint_fn(s), r))
        s.add(rect(inset + r * 0.6, inset + 2, w - 2 * inset - r * 1.2, (h - 2 * inset) * 0.35, '#FFFFFF', (h - 2 * inset) * 0.17, extra=' opacity="0.35"'))
        save(f'ui/gauge/{name}.svg', s, desc)
    def bg(name, w, h, desc):
        s = Svg(w, h, 'g' + name)
        s.add(rect(1.5, 1.5, w - 3, h - 3, NAVY, (h - 3) / 2, BORDER, 3, ' fill-opacity="0.9"'))
        save(f'ui/gauge/{name}.svg', s, desc)
    bg('boss_bg', 640, 48, 'Boss gauge background (9-slice, 24 px borders)')
    bar('boss_fill', 640, 48, lambda s: s.lin([(0, '#FF3D7F'), (0.6, '#FF7A3D'), (1, '#FFD23F')], 0, 0, 1, 0), 'Boss gauge fill, same rect as boss_bg (inset 5 px); fill horizontally')
    bg('phase_bg', 800, 36, 'Phase gauge background (9-slice, 18 px borders)')
    bar('phase_fill', 800, 36, lambda s: s.lin([(0, '#1FB5A8'), (1, CYAN)], 0, 0, 1, 0), 'Phase gauge fill (teal to cyan), same rect as phase_bg', 4)
    bg('special_bg', 420, 44, 'Special gauge background (9-slice, 22 px borders)')
    bar('special_fill', 420, 44, lambda s: s.lin([(0, '#9A7BFF'), (0.5, CYAN), (1, '#FFFFFF')], 0, 0, 1, 0), 'Special gauge fill (violet-cyan-white)')
    # phase boss marker
    s = Svg(72, 72, 'gpm')
    s.glow(36, 36, 36, PINK, 0.6)
    s.add(circle(36, 38, 24, s.lin([(0, '#FF9CC0'), (1, '#D8344A')], 0, 0, 0, 1), UO, 4))
    s.add(poly([(16, 26), (12, 6), (28, 18)], '#FFD23F', UO, 3)); s.add(poly([(56, 26), (60, 6), (44, 18)], '#FFD23F', UO, 3))
    for x in (28, 44):
        s.add(poly([(x - 6, 34), (x + 6, 34), (x, 42)], '#FFFFFF', UO, 2))
    s.add(path('M26 50 L30 47 L34 50 L38 47 L42 50 L46 47', 'none', UO, 3))
    save('ui/gauge/phase_boss.svg', s, 'Boss marker on the phase gauge: horned pink face')
    s = Svg(32, 48, 'gpt')
    s.add(rect(8, 4, 16, 40, '#C9D3FF', 8, UO, 4))
    save('ui/gauge/phase_tick.svg', s, 'Phase boundary tick on the phase gauge')
    s = Svg(96, 96, 'gbi')
    s.glow(48, 48, 48, PINK, 0.5)
    s.add(path('M20 40 L8 10 L34 28 Z', '#FFD23F', UO, 4)); s.add(path('M76 40 L88 10 L62 28 Z', '#FFD23F', UO, 4))
    s.add(circle(48, 52, 34, s.lin([(0, '#FF9CC0'), (1, '#D8344A')], 0, 0, 0, 1), UO, 5))
    for x in (36, 60):
        s.add(poly([(x - 9, 44), (x + 9, 44), (x, 56)], '#FFFFFF', UO, 3))
    s.add(path('M32 70 L38 65 L44 70 L50 65 L56 70 L62 65', 'none', UO, 4))
    save('ui/gauge/boss_icon.svg', s, 'Boss emblem shown at the left end of the boss gauge')
    # ring gauge around the special button
    s = Svg(240, 240, 'grb')
    s.add(circle(120, 120, 108, 'none', NAVY, 18, ' stroke-opacity="0.85"'))
    s.add(circle(120, 120, 108, 'none', BORDER, 2))
    save('ui/gauge/special_ring_bg.svg', s, 'Ring track around the special button (radial fill)')
    s = Svg(240, 240, 'grf')
    s.add(circle(120, 120, 108, 'none', s.lin([(0, '#9A7BFF'), (0.5, CYAN), (1, '#FFFFFF')], 0, 0, 1, 1), 12))
    save('ui/gauge/special_ring_fill.svg', s, 'Ring fill for the special gauge; use radial fill amount from the top')

def special_button():
    for name, on in (('special_button', True), ('special_button_off', False)):
        s = Svg(200, 200, 'sbt' + name)
        if on:
            s.glow(100, 100, 100, CYAN, 0.55)
        body = ssr(s) if on else s.lin([(0, '#5A6190'), (1, '#2A2F55')], 0, 0, 1, 1)
        s.add(circle(100, 106, 78, '#5A1E7A' if on else '#1B1F3E', UO, 6))
        s.add(circle(100, 98, 78, body, UO, 6))
        s.add(ellipse(100, 58, 50, 22, '#FFFFFF', extra=' opacity="0.25"'))
        bolt = [(112, 34), (66, 108), (96, 108), (84, 166), (136, 86), (104, 86)]
        s.add(poly(bolt, '#FFFFFF' if on else '#8A90B8', UO, 6))
        save(f'ui/{name}.svg', s, 'Special attack button, ' + ('ready (magenta-cyan, glowing)' if on else 'not ready (greyed)'))

def balloon():
    s = Svg(560, 240, 'ubl')
    s.add(path('M40 4 L520 4 A36 36 0 0 1 556 40 L556 154 A36 36 0 0 1 520 190 L130 190 L70 236 L84 190 L40 190 A36 36 0 0 1 4 154 L4 40 A36 36 0 0 1 40 4 Z', '#F4F6FF', BORDER, 5))
    s.add(rect(24, 14, 512, 30, '#FFFFFF', 15, extra=' opacity="0.7"'))
    save('ui/balloon.svg', s, 'Speech balloon, light body with indigo border, tail at bottom-left; 9-slice with 48 px sides, 56 px bottom (tail stays in the bottom-left cell)')

def hand():
    s = Svg(140, 170, 'uh')
    s.glow(52, 14, 24, '#FFFFFF', 0.7)
    glove = s.lin([(0, '#FFFFFF'), (1, '#D6DDF5')], 0, 0, 0, 1)
    d = ('M40 80 L40 22 C40 12 46 6 53 6 C60 6 66 12 66 22 L66 66 C70 60 82 60 86 68 C90 62 102 62 106 72 '
         'C110 68 122 70 124 80 L124 118 C124 146 108 162 84 162 L70 162 C56 162 46 156 38 144 L16 110 '
         'C10 100 14 90 22 88 C30 86 36 92 40 98 Z')
    s.add(path(d, glove, UO, 6))
    for x in (86, 106):
        s.add(path(f'M{x} 70 L{x} 92', 'none', '#9AA4CC', 3))
    s.add(rect(44, 150, 76, 18, '#FF3D7F', 6, UO, 5))
    save('ui/hand.svg', s, 'Tutorial hand pointer, index finger up', 'fingertip (53,8)')

def logo():
    s = Svg(960, 560, 'lg')
    s.glow(480, 250, 470, '#8A5CF6', 0.35, rx=470, ry=240)
    # orbit ring behind letters
    s.add(ellipse(480, 270, 455, 170, 'none', s.lin([(0, CYAN, 0.2), (0.5, CYAN, 0.9), (1, '#FFFFFF', 0.9)], 0, 0, 1, 0), 12, ' transform="rotate(-8 480 270)"'))
    # stroke gradients live in each glyph's local space (cap height 0..100)
    top = s.lin([(0, '#FFFFFF'), (0.45, '#DFFDFF'), (1, CYAN)], 0, -10, 0, 110, 'userSpaceOnUse')
    bot = s.lin([(0, '#FFD23F'), (0.45, P1), (1, P2)], 0, -10, 0, 110, 'userSpaceOnUse')
    els, _ = font.draw('ORBIT', 480, 60, 170, 40, [('#1A0B2E', 30, 1), (top, 0, 1)])
    s.add(*els)
    els, _ = font.draw('VOLLEY', 480, 310, 140, 34, [('#1A0B2E', 26, 1), (bot, 0, 1)])
    s.add(*els)
    # front half of the orbit with a satellite
    sx, sy = 480 + 455 * math.cos(math.radians(32)), 270 + 170 * math.sin(math.radians(32))
    a = math.radians(-8); X = 480 + (sx - 480) * math.cos(a) - (sy - 270) * math.sin(a); Y = 270 + (sx - 480) * math.sin(a) + (sy - 270) * math.cos(a)
    s.glow(X, Y, 44, CYAN, 0.9)
    s.add(circle(X, Y, 15, '#FFFFFF'))
    for x, y, r in ((120, 90, 22), (860, 110, 16), (90, 450, 14)):
        s.add(poly(star_pts(x, y, 4, r, r * 0.18), '#FFFFFF'))
    save('ui/logo.svg', s, 'Title logo "ORBIT VOLLEY": letters as stroked paths (cyan-white over orange-pink) with an orbit ring')
