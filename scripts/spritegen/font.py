# Stroke glyphs on a 100-unit cap height; (advance width, path)
G = {
 'O': (84, 'M42 0 C66 0 84 22 84 50 C84 78 66 100 42 100 C18 100 0 78 0 50 C0 22 18 0 42 0 Z'),
 'R': (66, 'M0 100 L0 0 L36 0 C54 0 64 12 64 27 C64 42 54 54 36 54 L0 54 M32 54 L66 100'),
 'B': (64, 'M0 0 L0 100 L38 100 C54 100 64 90 64 76 C64 61 54 51 38 51 L0 51 M0 51 L34 51 C48 51 58 42 58 26 C58 11 48 0 34 0 L0 0'),
 'I': (0, 'M0 0 L0 100'),
 'T': (70, 'M0 0 L70 0 M35 0 L35 100'),
 'V': (78, 'M0 0 L39 100 L78 0'),
 'L': (54, 'M0 0 L0 100 L54 100'),
 'E': (56, 'M56 0 L0 0 L0 100 L56 100 M0 50 L46 50'),
 'Y': (78, 'M0 0 L39 50 L78 0 M39 50 L39 100'),
 'S': (64, 'M62 16 C56 5 45 0 32 0 C14 0 3 10 3 26 C3 44 18 48 32 51 C48 54 63 60 63 76 C63 92 50 100 32 100 C18 100 6 95 0 82'),
 '1': (30, 'M0 18 L24 0 L24 100'),
 '2': (62, 'M2 22 C6 8 18 0 32 0 C48 0 60 11 60 28 C60 48 40 62 0 100 L62 100'),
 '3': (62, 'M4 12 C12 4 22 0 32 0 C48 0 58 10 58 25 C58 40 46 49 28 49 C48 49 62 58 62 75 C62 91 48 100 32 100 C20 100 8 95 0 86'),
 'A': (76, 'M0 100 L38 0 L76 100 M14 64 L62 64'),
 'K': (62, 'M0 0 L0 100 M62 0 L4 58 M22 40 L62 100'),
 'N': (66, 'M0 100 L0 0 L66 100 L66 0'),
 'W': (104, 'M0 0 L24 100 L52 20 L80 100 L104 0'),
 'M': (82, 'M0 100 L0 0 L41 64 L82 0 L82 100'),
 'X': (66, 'M0 0 L66 100 M66 0 L0 100'),
}

def layout(text, size, sw, gap=None):
    """-> list of (path, tx, ty, scale) and total width in px for a cap height `size`."""
    k = size / 100.0
    gap = gap if gap is not None else 0.18 * size
    x = 0; out = []
    for ch in text:
        if ch == ' ':
            x += 0.45 * size; continue
        w, d = G[ch]
        out.append((d, x + sw / 2, sw / 2, k))
        x += w * k + sw + gap
    return out, x - gap

def draw(text, ox, oy, size, sw, layers, center=True):
    """layers: list of (stroke paint, width extra, opacity). Returns svg elements."""
    items, total = layout(text, size, sw)
    if center:
        ox -= total / 2
    els = []
    for paint, extra, op in layers:
        for d, tx, ty, k in items:
            els.append(f'<path d="{d}" transform="translate({tx + ox:.2f} {ty + oy:.2f}) scale({k:.4f})" fill="none" '
                       f'stroke="{paint}" stroke-width="{(sw + extra) / k:.2f}" stroke-linecap="round" stroke-linejoin="round" opacity="{op}"/>')
    return els, total
