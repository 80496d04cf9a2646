"""Shared helpers for the sprite generator: colours, gradients, shapes, file output."""
import math, os, random
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites'))
OUTLINE = '#1A0B2E'
CYAN = '#5EF2FF'
NAVY = '#0B1030'
INDIGO = '#1B1F5E'
PINK = '#FF3D8B'
ORANGE = '#FF8A3D'
MAGENTA = '#E84BD9'
ACCENT = ['#1FB5A8', '#F2A33A', '#E2557A', '#8A5CF6', '#7BD64A', '#7FD3F7', '#D8344A']

class Svg:
    """Collects defs (gradients) and body for one sprite; ids are prefixed so
    bodies can be combined in preview sheets."""
    def __init__(self, w, h, prefix='g', vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = (vw or w), (vh or h)
        self.defs, self.body, self.n, self.prefix = [], [], 0, prefix
    def gid(self):
        self.n += 1
        return f'{self.prefix}{self.n}'
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None, transform=None):
        i = self.gid()
        u = f' gradientUnits="{units}"' if units else ''
        t = f' gradientTransform="{transform}"' if transform else ''
        s = ''.join(stop(*st) for st in stops)
        x1, y1, x2, y2 = (pc(v, units) for v in (x1, y1, x2, y2))
        self.defs.append(f'<linearGradient id="{i}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}{t}>{s}</linearGradient>')
        return f'url(#{i})'
    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None, transform=None):
        i = self.gid()
        u = f' gradientUnits="{units}"' if units else ''
        t = f' gradientTransform="{transform}"' if transform else ''
        cx, cy, r = pc(cx, units), pc(cy, units), pc(r, units)
        f = (f' fx="{pc(fx, units)}"' if fx is not None else '') + (f' fy="{pc(fy, units)}"' if fy is not None else '')
        s = ''.join(stop(*st) for st in stops)
        self.defs.append(f'<radialGradient id="{i}" cx="{cx}" cy="{cy}" r="{r}"{f}{u}{t}>{s}</radialGradient>')
        return f'url(#{i})'
    def add(self, *els):
        self.body.extend(els)
    def glow(self, cx, cy, r, color, a=0.6, rx=None, ry=None):
        """Soft glow: radial gradient fading to transparent."""
        g = self.rad([(0, color, a), (0.45, color, a * 0.45), (1, color, 0)])
        if rx or ry:
            self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx or r)}" ry="{f(ry or r)}" fill="{g}"/>')
        else:
            self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{g}"/>')
    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.vw} {self.vh}">\n<defs>' + ''.join(self.defs) + '</defs>\n' +
                '\n'.join(self.body) + '\n</svg>\n')
    def inner(self):
        return '<defs>' + ''.join(self.defs) + '</defs>' + ''.join(self.body)

def pc(v, units):
    # nanosvg reads bare numbers as user units even in objectBoundingBox mode: use percentages
    return v if units else f'{f(v * 100)}%'

def stop(o, c, a=1):
    return f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'

def f(v):
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return s if s != '-0' else '0'

def pts(p):
    return ' '.join(f'{f(x)},{f(y)}' for x, y in p)

def poly(p, fill, stroke=None, sw=0, extra=''):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' if stroke else ''
    return f'<polygon points="{pts(p)}" fill="{fill}"{st}{extra}/>'

def path(d, fill='none', stroke=None, sw=0, extra=''):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ''
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>'

def circle(cx, cy, r, fill, stroke=None, sw=0, extra=''):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ''
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{st}{extra}/>'

def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, extra=''):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ''
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{st}{extra}/>'

def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, extra=''):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ''
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ''
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{fill}"{st}{extra}/>'

def mirror(half, cx):
    """Right half outline (top to bottom) -> full symmetric polygon."""
    return half + [(2 * cx - x, y) for x, y in reversed(half)]

def star_pts(cx, cy, n, ro, ri, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out

def reg_pts(cx, cy, n, r, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]

def d_poly(p, close=True):
    return 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in p) + (' Z' if close else '')

REGISTRY = []  # (relpath, w, h, pivot, desc)

def save(rel, svg, desc, pivot='centre'):
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        fh.write(svg.text())
    REGISTRY.append((rel, svg.w, svg.h, pivot, desc))
