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
