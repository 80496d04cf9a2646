"""The stage-clear celebration: a gold sunburst and confetti pieces."""
from lib import *
from ui import UO


def sunburst():
    s = Svg(900, 900, 'scr')
    s.add(circle(450, 450, 450, s.rad([(0, '#FFF3B0', 0.85), (0.25, '#F5C542', 0.5), (0.6, '#FF7A3D', 0.16), (1, '#FF3D7F', 0)])))
    for k in range(16):
        a = k * 22.5
        s.add(poly([(450, 450), (418, 20), (482, 20)], '#FFF3B0', extra=f' opacity="0.22" transform="rotate({a} 450 450)"'))
    for k in range(16):
        a = k * 22.5 + 11.25
        s.add(poly([(450, 450), (438, 90), (462, 90)], '#5EF2FF', extra=f' opacity="0.16" transform="rotate({a} 450 450)"'))
    save('ui/clear/sunburst.svg', s, 'Gold sunburst behind the stage-clear title (spin slowly)')


def confetti():
    s = Svg(56, 56, 'scs')
    s.add(poly(star_pts(28, 28, 5, 25, 11), s.lin([(0, '#FFF3B0'), (1, '#F5C542')], 0, 0, 0, 1), UO, 3))
    save('ui/clear/star.svg', s, 'Confetti star of the stage-clear celebration')
    s = Svg(40, 22, 'scp')
    s.add(rect(3, 3, 34, 16, '#FFFFFF', 4, UO, 2))
    save('ui/clear/piece.svg', s, 'White confetti strip (tinted at run time)')


def gear():
    from ui import icon_svg
    import math
    s = icon_svg('ist')
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5 - 90)
        r = 48 if k % 2 == 0 else 36
        for da in (-7, 7):
            b = a + math.radians(da)
            pts.append((56 + r * math.cos(b), 56 + r * math.sin(b)))
    s.add(poly(pts, s.lin([(0, '#FFFFFF'), (1, '#C9D3FF')], 0, 0, 0, 1), UO, 6))
    s.add(circle(56, 56, 16, '#3A4A9A', UO, 5))
    s.add(circle(56, 56, 6, '#5EF2FF'))
    save('ui/icon/settings.svg', s, 'Settings icon: a white cog')
