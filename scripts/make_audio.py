#!/usr/bin/env python3
"""Synthesises Orbit Volley's music loops and sound effects into assets/audio/.

Developer tool, not needed at run time. Needs python3-numpy, python3-scipy and oggenc
(Debian: vorbis-tools). Deterministic: the same script gives the same samples.

    python3 scripts/make_audio.py            # all files + assets/audio/README.md
    python3 scripts/make_audio.py --only Menu Decide
    python3 scripts/make_audio.py --wav-dir /tmp/x   # also keep the uncompressed music

Music: every track is a loop of whole bars. Notes, echoes and reverb tails that run past
the loop end are folded into its start, and every filter runs circularly, so the last
sample joins the first without a click.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave

try:
    import numpy as np
    from scipy import ndimage, signal
except ImportError:
    sys.exit("make_audio.py needs numpy and scipy (Debian: apt-get install python3-numpy python3-scipy)")

SR = 44100
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(REPO, "assets", "audio")

MUSIC_LUFS = -14.0
PEAK_CEIL_DB = -1.8   # before encoding; Vorbis may add a few tenths of a dB
SE_PEAK_DB = -1.5


# ----------------------------------------------------------------------------------- basics

def db(x):
    return 20.0 * np.log10(max(x, 1e-12))


def mtof(m):
    return 440.0 * 2.0 ** ((np.asarray(m, dtype=float) - 69.0) / 12.0)


def tvec(n):
    return np.arange(n) / SR


def polyblep(t, dt):
    out = np.zeros_like(t)
    m = t < dt
    x = t[m] / dt[m]
    out[m] = x + x - x * x - 1.0
    m = t > 1.0 - dt
    x = (t[m] - 1.0) / dt[m]
    out[m] = x * x + x + x + 1.0
    return out


def phase(freq, n, ph0=0.0):
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)).copy()
    ph = (ph0 + np.cumsum(f) / SR) % 1.0
    return ph, np.clip(f / SR, 1e-6, 0.5)


def saw(freq, n, ph0=0.0):
    t, dt = phase(freq, n, ph0)
    return 2.0 * t - 1.0 - polyblep(t, dt)


def pulse(freq, n, duty=0.5, ph0=0.0):
    t, dt = phase(freq, n, ph0)
    t2 = (t + 1.0 - duty) % 1.0
    return (2.0 * t - 1.0 - polyblep(t, dt)) - (2.0 * t2 - 1.0 - polyblep(t2, dt))


def tri(freq, n, ph0=0.0):
    t, _ = phase(freq, n, ph0)
    return 4.0 * np.abs(t - 0.5) - 1.0


def sine(freq, n, ph0=0.0):
    t, _ = phase(freq, n, ph0)
    return np.sin(2.0 * np.pi * t)


def adsr(n, gate, a=0.005, d=0.2, s=0.7, r=0.1):
    t = tvec(n)
    a = max(a, 0.002)
    e = np.where(t < a, t / a, s + (1.0 - s) * np.exp(-(t - a) / max(d, 1e-4)))
    rel = np.clip(1.0 - (t - gate) / max(r, 1e-3), 0.0, 1.0) ** 2
    return e * np.where(t < gate, 1.0, rel)


def lp(x, fc, order=2):
    b, a = signal.butter(order, min(fc, SR * 0.45) / (SR / 2), "low")
    return signal.lfilter(b, a, x, axis=0)


def hp(x, fc, order=2):
    b, a = signal.butter(order, fc / (SR / 2), "high")
    return signal.lfilter(b, a, x, axis=0)


def bp(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (SR / 2), min(hi, SR * 0.45) / (SR / 2)], "band")
    return signal.lfilter(b, a, x, axis=0)


def circular(fn, x, pre=SR):
    """Applies a causal filter to a loop as if it had been playing forever."""
    pre = min(pre, len(x))
    y = fn(np.concatenate([x[-pre:], x]))
    return y[pre:]


# ------------------------------------------------------------------------------- loudness

def _biquad_shelf(fs, fc=1681.974450955533, g=3.999843853973347, q=0.7071752369554196):
    a_ = 10 ** (g / 40.0)
    w0 = 2 * np.pi * fc / fs
    al = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    b = [a_ * ((a_ + 1) + (a_ - 1) * c + 2 * np.sqrt(a_) * al),
         -2 * a_ * ((a_ - 1) + (a_ + 1) * c),
         a_ * ((a_ + 1) + (a_ - 1) * c - 2 * np.sqrt(a_) * al)]
    a = [(a_ + 1) - (a_ - 1) * c + 2 * np.sqrt(a_) * al,
         2 * ((a_ - 1) - (a_ + 1) * c),
         (a_ + 1) - (a_ - 1) * c - 2 * np.sqrt(a_) * al]
    return np.array(b) / a[0], np.array(a) / a[0]


def _biquad_hp(fs, fc=38.13547087602444, q=0.5003270373238773):
    w0 = 2 * np.pi * fc / fs
    al = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    a = [1 + al, -2 * c, 1 - al]
    return np.array(b) / a[0], np.array(a) / a[0]


def kweight(x):
    b1, a1 = _biquad_shelf(SR)
    b2, a2 = _biquad_hp(SR)
    return signal.lfilter(b2, a2, signal.lfilter(b1, a1, x, axis=0), axis=0)


def lufs(x, loop=False):
    """Integrated loudness (BS.1770 gating). Clips shorter than one block: ungated mean."""
    if x.ndim == 1:
        x = x[:, None]
    y = circular(kweight, x) if loop else kweight(x)
    p = (y ** 2).sum(axis=1)
    blk, hop = int(0.4 * SR), int(0.1 * SR)
    if len(p) < blk:
        return -0.691 + 10 * np.log10(max(p.mean(), 1e-12))
    c = np.concatenate([[0.0], np.cumsum(p)])
    starts = np.arange(0, len(p) - blk + 1, hop)
    z = (c[starts + blk] - c[starts]) / blk
    ld = -0.691 + 10 * np.log10(np.maximum(z, 1e-12))
    z = z[ld > -70]
    rel = -0.691 + 10 * np.log10(z.mean()) - 10
    z = z[-0.691 + 10 * np.log10(z) > rel]
    return -0.691 + 10 * np.log10(z.mean())


def limit(x, ceil_db, loop=True, look=0.004):
    """Brick-wall peak limiter: min-filtered gain smoothed with a box of the same width."""
    thr = 10 ** (ceil_db / 20)
    w = max(3, int(look * SR)) | 1
    mode = "wrap" if loop else "nearest"
    env = np.abs(x).max(axis=1) if x.ndim == 2 else np.abs(x)
    g = np.minimum(1.0, thr / np.maximum(env, 1e-9))
    # two boxes of width w reach w samples each side: take the minimum over that reach first
    g = ndimage.minimum_filter1d(g, 2 * w + 1, mode=mode)
    g = ndimage.uniform_filter1d(g, w, mode=mode)
    g = ndimage.uniform_filter1d(g, w, mode=mode)
    return x * (g[:, None] if x.ndim == 2 else g)


# ------------------------------------------------------------------------------ harmony

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
}
QUAL = {
    "M": [0, 4, 7], "m": [0, 3, 7], "M7": [0, 4, 7, 11], "m7": [0, 3, 7, 10], "7": [0, 4, 7, 10],
    "sus4": [0, 5, 7], "sus2": [0, 2, 7], "add9": [0, 4, 7, 14], "madd9": [0, 3, 7, 14],
    "dim": [0, 3, 6],
}


def chord(sym):
    """'Am', 'F', 'Cmaj7' style -> (root pitch class, intervals)."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    r = names[sym[0]]
    i = 1
    if len(sym) > 1 and sym[1] in "#b":
        r += 1 if sym[1] == "#" else -1
        i = 2
    q = sym[i:] or "M"
    q = {"maj7": "M7", "": "M"}.get(q, q)
    return r % 12, QUAL[q]


class Song:
    """A loop of whole bars on a 16th-note grid."""

    def __init__(self, name, bpm, key, scale, seed):
        self.name, self.bpm, self.key, self.scale = name, bpm, key, SCALES[scale]
        self.rng = np.random.RandomState(seed)
        self.sections = []
        self.step = 60.0 / bpm / 4.0

    def add(self, **sec):
        sec.setdefault("bars", len(sec["chords"]))
        self.sections.append(sec)

    # timeline -----------------------------------------------------------------------
    def layout(self):
        self.steps = 16 * sum(s["bars"] for s in self.sections)
        self.L = int(round(self.steps * self.step * SR))
        self.chord_at = []
        b0 = 0
        for s in self.sections:
            s["start_bar"] = b0
            for c in s["chords"]:
                parts = c.split() if isinstance(c, str) else c
                for k in range(16):
                    self.chord_at.append(chord(parts[min(len(parts) - 1, k * len(parts) // 16)]))
            b0 += s["bars"]

    def pos(self, step):
        return int(round(step * self.step * SR)) % self.L

    def sec(self, steps):
        return steps * self.step

    # melody helpers ------------------------------------------------------------------
    def pitch_set(self, step, lo, hi):
        r, iv = self.chord_at[step % self.steps]
        ct = {(r + i) % 12 for i in iv}
        pcs = {(self.key + s) % 12 for s in self.scale}
        for c in ct:  # chord tones outside the key replace their scale neighbour
            if c not in pcs:
                for d in (1, -1):
                    if (c + d) % 12 in pcs and (c + d) % 12 not in ct:
                        pcs.discard((c + d) % 12)
                        break
                pcs.add(c)
        notes = [m for m in range(lo, hi + 1) if m % 12 in pcs]
        tones = [m for m in notes if m % 12 in ct]
        return notes, tones


HIT_VEL = {"X": 1.0, "x": 0.75, "g": 0.3, "c": 0.9, "o": 0.8}


def rhythm(pat, offset=0):
    """'x---x-x.' -> [(step, length)]"""
    out = []
    for i, ch in enumerate(pat):
        if ch == "x":
            out.append([offset + i, 1])
        elif ch == "-" and out and out[-1][0] + out[-1][1] == offset + i:
            out[-1][1] += 1
    return out


# ---------------------------------------------------------------------------- instruments

class Mixer:
    def __init__(self, song):
        self.song = song
        self.L = song.L
        self.buses = {}
        self.noise = np.random.RandomState(sum(map(ord, song.name)))

    def bus(self, name, stereo=False):
        if name not in self.buses:
            self.buses[name] = np.zeros((self.L, 2) if stereo else self.L)
        return self.buses[name]

    def put(self, name, step, x, stereo=False):
        """Adds a note at a grid step; what runs past the loop end wraps to its start."""
        buf = self.bus(name, stereo)
        p = self.song.pos(step)
        n = min(len(x), self.L)
        first = min(n, self.L - p)
        buf[p:p + first] += x[:first]
        if n > first:
            buf[:n - first] += x[first:n]


def inst_lead(m, dur, vel, duty=0.25, bright=6000, vib=0.006, a=0.006, d=0.3, s=0.55, r=0.09, glide_from=None):
    n = int((dur + r + 0.02) * SR)
    t = tvec(n)
    f = mtof(m) * (1 + vib * np.clip((t - 0.18) / 0.25, 0, 1) * np.sin(2 * np.pi * 5.6 * t))
    if glide_from is not None:
        f = f * 2 ** ((glide_from - m) / 12 * np.exp(-t / 0.025))
    x = 0.7 * pulse(f, n, duty) + 0.3 * pulse(f * 1.003, n, 0.5, 0.3)
    x = lp(x, bright)
    return x * adsr(n, dur, a, d, s, r) * vel


def inst_bell(m, dur, vel, ratio=3.5, index=2.2, decay=0.5):
    n = int((min(dur, 1.2) + decay) * SR)
    t = tvec(n)
    f = mtof(m)
    idx = index * np.exp(-t / 0.15)
    x = np.sin(2 * np.pi * f * t + idx * np.sin(2 * np.pi * f * ratio * t))
    return x * np.exp(-t / decay) * np.minimum(1, t / 0.002) * vel


def inst_bass(m, dur, vel, cut=700, env_cut=2400, sub=0.6, wave_="saw"):
    n = int((dur + 0.05) * SR)
    f = mtof(m)
    osc = saw(f, n) if wave_ == "saw" else pulse(f, n, 0.35)
    dark = lp(osc, cut)
    bright = lp(osc, env_cut)
    t = tvec(n)
    fe = np.exp(-t / 0.07)
    x = dark * (1 - fe) + bright * fe + sub * sine(f, n)
    return x * adsr(n, dur, 0.003, 0.25, 0.75, 0.04) * vel


def inst_pluck(m, dur, vel, duty=0.125, decay=0.09, bright=7000):
    n = int((dur + decay * 2 + 0.01) * SR)
    x = pulse(mtof(m), n, duty)
    x = lp(x, bright)
    return x * adsr(n, dur, 0.002, decay, 0.0, 0.03) * vel


def inst_pad(notes, dur, vel, cut=1800, a=0.25, r=0.45):
    n = int((dur + r + 0.02) * SR)
    out = np.zeros((n, 2))
    for j, m in enumerate(notes):
        f = mtof(m)
        for ch, det in ((0, (-0.0045, 0.0015)), (1, (0.0045, -0.0015))):
            for k, dd in enumerate(det):
                out[:, ch] += saw(f * (1 + dd), n, 0.37 * (j + 1) + 0.23 * k + 0.5 * ch)
    out = lp(out, cut)
    e = adsr(n, dur, a, 0.6, 0.8, r)
    return out * e[:, None] * vel / len(notes)


def dr_kick(vel, punch=110, decay=0.22, low=46):
    n = int(0.4 * SR)
    t = tvec(n)
    f = low + punch * np.exp(-t / 0.035) + 40 * np.exp(-t / 0.006)
    body = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / decay)
    click = lp(np.random.RandomState(1).uniform(-1, 1, n), 5000) * np.exp(-t / 0.003) * 0.35
    x = np.tanh(1.6 * (body + click)) / np.tanh(1.6)
    return x * np.minimum(1, t / 0.0015) * vel


def dr_snare(vel, rng, tone=185, decay=0.12, bright=7500):
    n = int(0.32 * SR)
    t = tvec(n)
    body = np.sin(2 * np.pi * np.cumsum(tone * (1 + 0.5 * np.exp(-t / 0.01))) / SR) * np.exp(-t / 0.05)
    nz = bp(rng.uniform(-1, 1, n), 1300, bright) * np.exp(-t / decay)
    x = 0.55 * body + 1.1 * nz
    return x * np.minimum(1, t / 0.001) * vel


def dr_clap(vel, rng):
    n = int(0.3 * SR)
    t = tvec(n)
    nz = bp(rng.uniform(-1, 1, n), 900, 5000)
    e = np.exp(-t / 0.09)
    for k in range(3):
        e = e + 0.8 * np.exp(-np.clip(t - k * 0.011, 0, None) / 0.006) * (t >= k * 0.011)
    return nz * e * 0.7 * vel


def dr_hat(vel, rng, open_=False):
    n = int((0.36 if open_ else 0.07) * SR)
    t = tvec(n)
    nz = hp(rng.uniform(-1, 1, n), 7000, 2)
    return nz * np.exp(-t / (0.16 if open_ else 0.018)) * vel * np.minimum(1, t / 0.0008)


def dr_crash(vel, rng):
    n = int(1.8 * SR)
    t = tvec(n)
    nz = hp(rng.uniform(-1, 1, n), 3500, 2)
    nz = nz + 0.3 * bp(rng.uniform(-1, 1, n), 5000, 9000)
    return nz * np.exp(-t / 0.55) * vel * np.minimum(1, t / 0.001)


def dr_tom(vel, f0):
    n = int(0.35 * SR)
    t = tvec(n)
    f = f0 * (1 + 0.7 * np.exp(-t / 0.03))
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.16) * vel * np.minimum(1, t / 0.001)


# ------------------------------------------------------------------------------- patterns

DRUMS = {
    # kick, snare/clap, hat; X accent, x normal, g ghost, o open hat, c clap
    "calm": ("X.......x.x.....", "....c.......c...", "x.x.x.x.x.x.x.x."),
    "calm_b": ("X.....x...x.....", "....c.......c..g", "x.xgx.xgx.xgx.xo"),
    "half": ("X.........x.....", "........X.......", "x...x...x...x.x."),
    "half_b": ("X.........x..x..", "........X.......", "x.x.x.x.x.x.x.x."),
    "drive": ("X...X...X...X...", "....X.......X...", "xgxgxgxgxgxgxgxg"),
    "drive_o": ("X...X...X...X..x", "....X.......X...", "x.o.x.o.x.o.x.o."),
    "boss": ("X..xX.x.X..xX.x.", "....X.......X..g", "xgxgxgxgxgxgxgxg"),
    "boss_o": ("X.xxX.x.X.xxX.xx", "....X..g....X.gg", "xgoxxgoxxgoxxgox"),
    "lite": ("X.......X.......", "....x.......x...", "x.x.x.x.x.x.x.x."),
    "none": ("................", "................", "................"),
}
FILLS = {
    "drive": ("X...X...X...X.X.", "....X...x.XXXXXX", "xgxgxgxg........"),
    "boss": ("X.xxX.x.X.x.X.x.", "....X.g.XgXXXXXX", "xgxgxgxg........"),
    "calm": ("X.......x.x.....", "....c.......c.cc", "x.x.x.x.x.x....."),
    "half": ("X.........x.....", "........X...x.XX", "x...x...x......."),
}
BASS = {
    "calm": "R-------R---F---",
    "calm_b": "R-----R-F---R-O-",
    "half": "R-------F---R---",
    "drive": "R-R-R-R-R-R-O-R-",
    "drive_o": "R.OR.OR.R.OR.ORO",
    "boss": "RRRRRRRRRRRRORRR",
    "gallop": "R.RRR.RRR.RRR.RO",
    "pump": "RRORRRORRRORRORO",
}
MEL_CALM = [
    "x-------x---x---x-----------x---",
    "x---x---x-x-x-------x---x---x---",
    "x-----x-----x---x-------x-------",
    "....x---x---x---x-------x---x---",
    "x---x-x-----x---x---x---x-------",
    "x-----x---x-x---x-----------....",
]
MEL_DRIVE = [
    "x-x-x---x-x-x---x-xx-x-x--------",
    "x--x--x-x-x-x---x--x--x-x-------",
    "x-x-x-x-x---x---x-x-x-x-x-------",
    "..x-x-x-x-x-x---..x-x-x-x-x---x-",
    "x---x--x--x-x---x---x--x--x-x-x-",
    "x.xx.xx.x---x---x.xx.xx.x-x-x---",
]
BASS_LO, LEAD_LO, LEAD_HI, PAD_LO, ARP_LO = 31, 65, 86, 53, 62  # G1, F4, D6, F3, D4

CADENCE = {
    "calm": "x---x---x-------x---------------",
    "drive": "x-x-x-x-x---x---x---------------",
}


# ----------------------------------------------------------------------------- arrangement

def make_motif(bank, rng):
    pat = bank[rng.randint(len(bank))]
    n = len(rhythm(pat))
    moves = [-3, -2, -1, 1, 2, 3, 0]
    w = np.array([0.8, 3, 6, 6, 3, 1, 0.6])
    steps = list(rng.choice(moves, size=n, p=w / w.sum()))
    steps[0] = 0
    # an arch: the first half leans upwards, the second half back down
    for k in range(1, n):
        if k < n // 2 and steps[k] < 0 and rng.rand() < 0.5:
            steps[k] = -steps[k]
        if k >= n // 2 and steps[k] > 0 and rng.rand() < 0.5:
            steps[k] = -steps[k]
    return {"pat": pat, "steps": steps}


def realise(song, motif, start_step, lo, hi, anchor, cadence=False):
    """Turns a motif (rhythm + scale-step contour) into notes over the chords under it."""
    out = []
    cur = anchor
    centre = (lo + hi) // 2
    for k, (st, ln) in enumerate(rhythm(motif["pat"], start_step)):
        notes, tones = song.pitch_set(st, lo, hi)
        if k == 0:
            cur = min(tones, key=lambda m: abs(m - anchor))
        else:
            step = motif["steps"][k % len(motif["steps"])]
            if (cur > centre + 7 and step > 0) or (cur < centre - 7 and step < 0):
                step = -step
            if step == 0 and out and len(out) >= 2 and out[-2][2] == cur:
                step = 1
            i = min(range(len(notes)), key=lambda j: abs(notes[j] - cur))
            i = i + step
            if i < 0 or i >= len(notes):
                i = i - 2 * step
            i = int(np.clip(i, 0, len(notes) - 1))
            new = notes[i]
            if abs(new - cur) == 6 or abs(new - cur) > 9:  # no tritone or wide leaps
                i += -1 if new > cur else 1
                new = notes[int(np.clip(i, 0, len(notes) - 1))]
            strong = (st % 8 == 0) or ln >= 6
            if strong and new not in tones:
                up = new >= cur
                cands = [m for m in tones if (m >= new) == up and abs(m - new) <= 3] or tones
                new = min(cands, key=lambda m: abs(m - new))
            cur = new
        out.append([st, ln, cur])
    if cadence and out:
        r, _ = song.chord_at[out[-1][0] % song.steps]
        root_notes = [m for m in range(lo, hi + 1) if m % 12 == r]
        out[-1][2] = min(root_notes, key=lambda m: abs(m - out[-1][2]))
    return out


def compose_lead(song, sec, themes, style):
    """Eight-bar periods: a a' b cadence, with motifs shared between sections of one theme."""
    rng = song.rng
    bank = MEL_CALM if style == "calm" else MEL_DRIVE
    th = sec["lead"]
    if th not in themes:
        themes[th] = [make_motif(bank, rng) for _ in range(2)] + [0]
    a, b, uses = themes[th]
    themes[th][2] += 1
    o = sec.get("lead_oct", 0) * 12
    lo, hi, anchor = LEAD_LO + o, LEAD_HI + o, (LEAD_LO + LEAD_HI) // 2 + o
    notes = []
    for period in range(sec["bars"] // 8):
        base = (sec["start_bar"] + period * 8) * 16
        cad = {"pat": CADENCE[style], "steps": a["steps"]}
        for j, (mot, cd) in enumerate(((a, False), (a, False), (b, False), (cad, True))):
            if j == 3 and (uses + period) % 2 == 1:  # a repeat of the theme closes on its own opening
                mot = {"pat": a["pat"][:16] + CADENCE[style][16:], "steps": a["steps"]}
            ph = realise(song, mot, base + 32 * j, lo, hi, anchor + (2 if j == 1 else 0), cd)
            notes += ph
            if ph:
                anchor = ph[-1][2]
    return notes


def voicing(song, step, lo):
    r, iv = song.chord_at[step % song.steps]
    return sorted(lo + ((r + i - lo) % 12) for i in iv[:4])


def arrange(song, style, lead_kw, drum_gain=1.0, bass_kw=None, arp_kw=None, pad_kw=None,
            bell_lead=False, duck=0.35):
    song.layout()
    mx = Mixer(song)
    rng = np.random.RandomState(7)
    nrng = mx.noise
    themes = {}
    kicks = []
    bass_kw = bass_kw or {}
    arp_kw = arp_kw or {}
    pad_kw = pad_kw or {}
    for sec in song.sections:
        s0 = sec["start_bar"] * 16
        dstyle = sec.get("drums", "none")
        for bar in range(sec["bars"]):
            b0 = s0 + bar * 16
            last = bar == sec["bars"] - 1
            pats = DRUMS[dstyle]
            if last and sec.get("fill") and dstyle != "none":
                pats = FILLS[sec["fill"]]
            kp, sp, hpat = pats
            for k in range(16):
                st = b0 + k
                hum = 1 + 0.06 * (rng.rand() - 0.5)
                vel = HIT_VEL
                if kp[k] != ".":
                    mx.put("kick", st, dr_kick(vel[kp[k]] * hum))
                    kicks.append(st)
                if sp[k] != ".":
                    if sp[k] == "c":
                        mx.put("snare", st, dr_clap(hum, nrng))
                    else:
                        mx.put("snare", st, dr_snare(vel[sp[k]] * hum, nrng))
                if hpat[k] != ".":
                    v = vel[hpat[k]] * (1.0 if k % 4 == 0 else 0.8) * hum
                    mx.put("hat", st, dr_hat(v, nrng, hpat[k] == "o"))
            if last and sec.get("fill") and sec.get("toms"):
                for j, k in enumerate((8, 10, 12, 14)):
                    mx.put("tom", b0 + k, dr_tom(0.8, [200, 160, 125, 95][j]))
            if bar == 0 and sec.get("crash"):
                mx.put("crash", b0, dr_crash(0.8, nrng))
            # bass
            bp_ = BASS[sec.get("bass", "calm")] if sec.get("bass") else None
            if bp_:
                for st, ln in rhythm(bp_.replace("R", "x").replace("O", "x").replace("F", "x"), b0):
                    r, iv = song.chord_at[st % song.steps]
                    root = BASS_LO + ((r - BASS_LO) % 12)
                    c = bp_[st - b0]
                    m = root + (12 if c == "O" else 7 if c == "F" else 0)
                    mx.put("bass", st, inst_bass(m, song.sec(ln) * 0.92, 0.8 * (1 if (st - b0) % 4 == 0 else 0.85), **bass_kw))
            # pad
            if sec.get("pad"):
                changes = sorted({0} | {k for k in range(1, 16) if song.chord_at[(b0 + k) % song.steps] != song.chord_at[(b0 + k - 1) % song.steps]})
                for j, k in enumerate(changes):
                    end = changes[j + 1] if j + 1 < len(changes) else 16
                    mx.put("pad", b0 + k, inst_pad(voicing(song, b0 + k, PAD_LO), song.sec(end - k) - 0.02, 1.0, **pad_kw), True)
            # arpeggio
            arp = sec.get("arp")
            if arp:
                rate, order = arp
                for k in range(0, 16, rate):
                    st = b0 + k
                    v = voicing(song, st, ARP_LO)
                    tones = v + [m + 12 for m in v]
                    m = tones[order[(k // rate) % len(order)] % len(tones)]
                    mx.put("arp", st, inst_pluck(m, song.sec(rate) * 0.8, 0.55 if k % 4 == 0 else 0.42, **arp_kw))
        # lead
        if sec.get("lead"):
            notes = compose_lead(song, sec, themes, style)
            prev = None
            for st, ln, m in notes:
                d = song.sec(ln) * 0.9
                if bell_lead:
                    mx.put("lead", st, inst_bell(m, d, 0.8))
                    mx.put("lead2", st, inst_lead(m, d, 0.5, **lead_kw))
                else:
                    g = prev if (prev is not None and abs(prev - m) <= 5 and rng.rand() < 0.25) else None
                    mx.put("lead", st, inst_lead(m, d, 0.85, glide_from=g, **lead_kw))
                    if sec.get("harmony"):
                        notes_, _ = song.pitch_set(st, m - 12, m)
                        below = [x for x in notes_ if x < m]
                        hm = below[-2] if len(below) >= 2 else m - 12
                        mx.put("lead2", st, inst_lead(hm, d, 0.5, **lead_kw))
                prev = m
    # sidechain from the kick
    dk = np.ones(song.L)
    seg = 1 - duck * np.exp(-tvec(int(0.25 * SR)) / 0.09)
    for st in set(kicks):
        p = song.pos(st)
        n = min(len(seg), song.L - p)
        dk[p:p + n] = np.minimum(dk[p:p + n], seg[:n])
        if n < len(seg):
            dk[:len(seg) - n] = np.minimum(dk[:len(seg) - n], seg[n:])
    return mx, dk


def pan(x, p):
    """p in [-1, 1], constant power."""
    a = (p + 1) * np.pi / 4
    return np.stack([x * np.cos(a), x * np.sin(a)], axis=1)


def reverb_ir(rt60=1.6, seed=3, bright=5000):
    n = int(rt60 * 1.1 * SR)
    t = tvec(n)
    r = np.random.RandomState(seed)
    ir = r.uniform(-1, 1, (n, 2)) * np.exp(-6.9 * t / rt60)[:, None]
    ir = lp(ir, bright, 1)
    ir[: int(0.012 * SR)] = 0
    return ir / np.sqrt((ir ** 2).sum(axis=0).mean())


def circ_conv(x, ir, L):
    X = np.fft.rfft(x, n=L, axis=0)
    H = np.fft.rfft(ir[:L], n=L, axis=0)
    return np.fft.irfft(X * H, n=L, axis=0)


def echo(x, delay_s, fb=0.4, taps=6):
    """Ping-pong echo of a mono send; np.roll keeps the repeats inside the loop."""
    d = int(round(delay_s * SR))
    out = np.zeros((len(x), 2))
    for k in range(1, taps + 1):
        out[:, (k - 1) % 2] += np.roll(x, k * d) * fb ** (k - 1)
    return circular(lambda z: lp(z, 3500), out)


def master(song, mx, dk, mix, rt60=1.6, echo_beats=0.75, echo_fb=0.38):
    L = song.L
    dry = np.zeros((L, 2))
    rev_send = np.zeros((L, 2))
    echo_send = np.zeros(L)
    for name, entry in mix.items():
        if name not in mx.buses:
            continue
        level, pn, rv, ec, ducked = entry[:5]
        x = mx.buses[name]
        if name in PEAK_BUSES:
            ref = np.abs(x).max()
        else:
            ref = np.sqrt((x ** 2).mean())
        x = x * (10 ** (level / 20) / max(ref, 1e-9))
        if ducked:
            x = x * (dk[:, None] if x.ndim == 2 else dk)
        st = x if x.ndim == 2 else pan(x, pn)
        dry += st
        rev_send += st * rv
        if ec:
            echo_send += (x.mean(axis=1) if x.ndim == 2 else x) * ec
    wet = circ_conv(rev_send, reverb_ir(rt60), L) * 0.35
    ech = echo(echo_send, song.step * 4 * echo_beats, echo_fb)
    rev_send2 = circ_conv(ech, reverb_ir(rt60, seed=5), L) * 0.2
    out = dry + wet + ech + rev_send2
    out = circular(lambda z: hp(z, 28), out)
    # glue: gentle saturation, then loudness and peak control
    out = out / np.abs(out).max()
    out = np.tanh(1.3 * out) / np.tanh(1.3)
    for _ in range(4):
        out = out * 10 ** ((MUSIC_LUFS - lufs(out, loop=True)) / 20)
        out = limit(out, PEAK_CEIL_DB, loop=True)
    return out


PEAK_BUSES = {"crash", "tom"}  # sparse: levelled by peak, the others by RMS over the loop
MIX_DEFAULT = {
    # name: level dB (RMS, or peak for sparse buses), pan, reverb send, echo send, ducked by kick
    "kick": (-17, 0.0, 0.02, 0, False),
    "snare": (-23, 0.05, 0.22, 0, False),
    "hat": (-30, 0.3, 0.08, 0, False),
    "crash": (-12, -0.25, 0.15, 0, False),
    "tom": (-8, -0.2, 0.2, 0, False),
    "bass": (-18, 0.0, 0.0, 0, True),
    "pad": (-22, 0.0, 0.35, 0, True),
    "arp": (-25, -0.35, 0.2, 0.35, True),
    "lead": (-17, 0.1, 0.25, 0.45, False),
    "lead2": (-24, -0.2, 0.3, 0.2, False),
}


CALM_MIX = dict(kick=(-21, 0.0, 0.03, 0, False), snare=(-27, 0.05, 0.3, 0, False), hat=(-33, 0.3, 0.1, 0, False),
                pad=(-19, 0, 0.45, 0, True), arp=(-23, -0.35, 0.3, 0.35, True), bass=(-19, 0, 0, 0, True),
                lead=(-17, 0.1, 0.35, 0.4, False))


def mixwith(**over):
    m = dict(MIX_DEFAULT)
    for k, v in over.items():
        m[k] = v
    return m


# ----------------------------------------------------------------------------------- songs

def song_menu():
    s = Song("Menu", 120, 53, "major", 11)  # F major
    A = ["Fmaj7", "Dm7", "Bbmaj7", "Csus4 C", "Fmaj7", "Am7", "Bbmaj7", "Csus4 C"]
    B = ["Bbmaj7", "C", "Am7", "Dm7", "Gm7", "C", "Fmaj7", "Csus4 C"]
    s.add(chords=A, drums="calm", bass="calm", pad=True, arp=(2, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", crash=False, fill="calm")
    s.add(chords=B, drums="calm_b", bass="calm_b", pad=True, arp=(2, [0, 2, 4, 2, 1, 3, 5, 3]), lead="b", fill="calm")
    s.add(chords=A, drums="calm_b", bass="calm", pad=True, arp=(1, [0, 1, 2, 3, 4, 5, 4, 3, 2, 1]), lead="a", harmony=True, fill="calm")
    mx, dk = arrange(s, "calm", dict(duty=0.5, bright=3200, vib=0.005, a=0.02, d=0.4, s=0.6, r=0.18),
                     bass_kw=dict(cut=420, env_cut=1100, sub=0.8), arp_kw=dict(duty=0.5, decay=0.16, bright=3000),
                     pad_kw=dict(cut=1300, a=0.4, r=0.6), duck=0.1)
    return s, master(s, mx, dk, mixwith(**CALM_MIX), rt60=2.2, echo_beats=0.75)


def song_first_half():
    s = Song("FirstHalf", 138, 57, "minor", 21)  # A minor
    G = ["Am", "F", "C", "G", "Am", "F", "C", "G"]
    A = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
    B = ["F", "G", "Em", "Am", "Dm", "Em", "F", "G E"]
    arp = (1, [0, 2, 4, 2, 1, 3, 5, 3])
    s.add(chords=G, drums="drive", bass="drive", pad=True, arp=arp, lead=None, crash=True, fill="drive", toms=True)
    s.add(chords=A, drums="drive_o", bass="drive_o", pad=False, arp=(1, [0, 1, 2, 4, 2, 1]), lead="a", crash=True, fill="drive")
    s.add(chords=B, drums="drive_o", bass="drive", pad=True, arp=arp, lead="b", crash=True, fill="drive", toms=True)
    s.add(chords=A, drums="drive", bass="drive_o", pad=True, arp=(1, [0, 1, 2, 4, 2, 1]), lead="a", harmony=True, crash=True, fill="drive", toms=True)
    mx, dk = arrange(s, "drive", dict(duty=0.25, bright=6000, vib=0.006), bass_kw=dict(cut=650, env_cut=2600))
    return s, master(s, mx, dk, MIX_DEFAULT, rt60=1.4, echo_beats=0.75)


def song_boss1():
    s = Song("Boss1", 148, 50, "minor", 31)  # D minor, A major dominant
    A = ["Dm", "Bb", "Gm", "A", "Dm", "Bb", "C", "A"]
    B = ["Gm", "A", "Dm", "Bb", "Gm", "Eb", "A", "A7"]
    s.add(chords=A, drums="boss", bass="gallop", pad=True, arp=(1, [0, 3, 1, 3, 2, 3, 1, 3]), lead=None, crash=True, fill="boss", toms=True)
    s.add(chords=A, drums="boss_o", bass="boss", pad=False, arp=(1, [0, 1, 2, 3, 2, 1]), lead="a", crash=True, fill="boss")
    s.add(chords=B, drums="boss", bass="gallop", pad=True, arp=(1, [0, 3, 1, 3, 2, 3, 1, 3]), lead="b", crash=True, fill="boss", toms=True)
    s.add(chords=A, drums="boss_o", bass="boss", pad=True, arp=(1, [0, 1, 2, 3, 2, 1]), lead="a", lead_oct=0, harmony=True, crash=True, fill="boss", toms=True)
    mx, dk = arrange(s, "drive", dict(duty=0.18, bright=5200, vib=0.008, d=0.2, s=0.6),
                     bass_kw=dict(cut=520, env_cut=2200, wave_="pulse"), arp_kw=dict(duty=0.25, decay=0.07), pad_kw=dict(cut=1400), duck=0.45)
    return s, master(s, mx, dk, mixwith(pad=(-21, 0, 0.35, 0, True), bass=(-17, 0, 0, 0, True)), rt60=1.3, echo_beats=0.5, echo_fb=0.3)


def song_latter_half():
    s = Song("LatterHalf", 144, 52, "minor", 41)  # E minor
    G = ["Em", "C", "D", "Bm", "Em", "C", "D", "B"]
    B = ["Am", "Bm", "C", "D", "Am", "B", "Em", "D"]
    s.add(chords=G, drums="drive_o", bass="pump", pad=True, arp=(1, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", crash=True, fill="drive", toms=True)
    s.add(chords=G, drums="drive", bass="drive_o", pad=True, arp=(1, [0, 2, 4, 5, 4, 2]), lead="a", lead_oct=0, harmony=True, crash=True, fill="drive")
    s.add(chords=B, drums="drive_o", bass="pump", pad=True, arp=(1, [0, 1, 2, 3, 4, 3, 2, 1]), lead="b", crash=True, fill="drive", toms=True)
    s.add(chords=B[:6] + ["C", "B7"], drums="boss", bass="gallop", pad=True, arp=(1, [0, 2, 4, 5, 4, 2]), lead="b", harmony=True, crash=True, fill="boss", toms=True)
    mx, dk = arrange(s, "drive", dict(duty=0.3, bright=6500, vib=0.007), bass_kw=dict(cut=700, env_cut=3000), duck=0.4)
    return s, master(s, mx, dk, mixwith(arp=(-24, -0.35, 0.2, 0.35, True)), rt60=1.4, echo_beats=0.75)


def song_boss2():
    s = Song("Boss2", 150, 48, "minor", 51)  # C minor, G major dominant
    A = ["Cm", "Ab", "Fm", "G", "Cm", "Db", "Bb", "G"]
    B = ["Ab", "Bb", "Gm", "Cm", "Fm", "Db", "G", "G7"]
    s.add(chords=A, drums="boss_o", bass="boss", pad=True, arp=(1, [0, 4, 1, 4, 2, 4, 3, 4]), lead=None, crash=True, fill="boss", toms=True)
    s.add(chords=A, drums="boss", bass="gallop", pad=True, arp=(1, [0, 1, 2, 3, 2, 1]), lead="a", crash=True, fill="boss", toms=True)
    s.add(chords=B, drums="boss_o", bass="boss", pad=True, arp=(1, [0, 4, 1, 4, 2, 4, 3, 4]), lead="b", harmony=True, crash=True, fill="boss")
    s.add(chords=A, drums="boss_o", bass="gallop", pad=True, arp=(1, [5, 4, 3, 2, 1, 0]), lead="a", harmony=True, crash=True, fill="boss", toms=True)
    mx, dk = arrange(s, "drive", dict(duty=0.14, bright=4800, vib=0.009, d=0.18, s=0.65),
                     bass_kw=dict(cut=480, env_cut=2000, sub=0.7), arp_kw=dict(duty=0.3, decay=0.06), pad_kw=dict(cut=1200), duck=0.5)
    return s, master(s, mx, dk, mixwith(pad=(-21, 0, 0.35, 0, True), bass=(-17, 0, 0, 0, True)), rt60=1.5, echo_beats=0.5, echo_fb=0.3)


def song_op():
    s = Song("Op", 128, 55, "major", 61)  # G major
    A = ["G", "D", "Em", "C", "G", "D", "C", "D"]
    B = ["Em", "C", "G", "D", "Am7", "C", "Dsus4", "D"]
    s.add(chords=A, drums="lite", bass="calm_b", pad=True, arp=(2, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", fill="calm", crash=True)
    s.add(chords=B, drums="drive_o", bass="drive", pad=True, arp=(1, [0, 2, 4, 2, 1, 3, 5, 3]), lead="b", fill="drive", crash=True, toms=True)
    s.add(chords=A, drums="drive", bass="drive_o", pad=True, arp=(1, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", harmony=True, fill="drive", crash=True)
    mx, dk = arrange(s, "calm", dict(duty=0.4, bright=4500, vib=0.006, a=0.01, d=0.35, s=0.6, r=0.15), bell_lead=True,
                     bass_kw=dict(cut=600, env_cut=2000), arp_kw=dict(duty=0.25, decay=0.1, bright=4500), duck=0.25)
    return s, master(s, mx, dk, mixwith(lead=(-17, 0.1, 0.3, 0.4, False), lead2=(-23, -0.15, 0.3, 0.25, False)), rt60=2.0, echo_beats=0.75)


def song_ed():
    s = Song("Ed", 120, 50, "major", 71)  # D major
    A = ["Gmaj7", "A", "F#m7", "Bm7", "Em7", "A", "D", "A7"]
    B = ["Gmaj7", "A", "Bm7", "F#m", "Em7", "F#m7", "Gmaj7", "Asus4 A"]
    s.add(chords=A, drums="half", bass="half", pad=True, arp=(2, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", fill="half")
    s.add(chords=B, drums="half_b", bass="calm_b", pad=True, arp=(2, [0, 2, 4, 2, 1, 3, 5, 3]), lead="b", fill="half", crash=True)
    s.add(chords=A, drums="half_b", bass="calm", pad=True, arp=(1, [0, 1, 2, 3, 4, 3, 2, 1]), lead="a", harmony=True, fill="half", crash=True)
    mx, dk = arrange(s, "calm", dict(duty=0.5, bright=3500, vib=0.007, a=0.03, d=0.5, s=0.7, r=0.25), bell_lead=True,
                     bass_kw=dict(cut=450, env_cut=1200, sub=0.8), arp_kw=dict(duty=0.5, decay=0.18, bright=3200),
                     pad_kw=dict(cut=1500, a=0.5, r=0.7), duck=0.1)
    return s, master(s, mx, dk, mixwith(**dict(CALM_MIX, lead=(-17, 0.1, 0.35, 0.4, False), lead2=(-23, -0.15, 0.35, 0.25, False))),
                     rt60=2.4, echo_beats=0.75)


MUSIC = [
    ("Menu", 0, song_menu, "calm F-major synth-pop: maj7 pads, soft square lead, gentle clap groove"),
    ("FirstHalf", 1, song_first_half, "driving A-minor four-on-the-floor, octave bass, 16th arps, pulse lead"),
    ("Boss1", 2, song_boss1, "dark D harmonic minor, galloping bass, busy kicks and tom fills"),
    ("LatterHalf", 3, song_latter_half, "intense E-minor, pumping bass, lead in thirds, builds to a gallop"),
    ("Boss2", 4, song_boss2, "darkest: C harmonic minor with Db (Neapolitan) turns, thin biting lead, 150 BPM"),
    ("Op", 5, song_op, "melodic G-major opening: bell + pulse lead, lifts from light to full drums"),
    ("Ed", 6, song_ed, "tender D-major ending, half-time drums, bell melody over maj7 pads"),
]


# ----------------------------------------------------------------------------------- effects

def fade_edges(x, a=0.001, r=0.01):
    n = len(x)
    e = np.ones(n)
    na, nr = int(a * SR), int(r * SR)
    e[:na] = np.linspace(0, 1, na)
    e[n - nr:] *= np.linspace(1, 0, nr) ** 2
    return x * e


def se_decide():
    n = int(0.16 * SR)
    t = tvec(n)
    f = np.where(t < 0.045, mtof(88), mtof(95))
    x = pulse(f, n, 0.25) * 0.6 + sine(f * 2, n) * 0.15
    x = lp(x, 9000)
    return x * np.exp(-t / 0.06) * np.minimum(1, t / 0.002)


def se_cancel():
    n = int(0.18 * SR)
    t = tvec(n)
    f = np.where(t < 0.05, mtof(67), mtof(60))
    x = tri(f, n) * 0.8 + pulse(f, n, 0.5) * 0.2
    x = lp(x, 2500)
    return x * np.exp(-t / 0.07) * np.minimum(1, t / 0.003)


def se_enemy_die():
    n = int(0.3 * SR)
    t = tvec(n)
    r = np.random.RandomState(12)
    # crushed noise burst + falling square thump
    nz = r.uniform(-1, 1, n)
    hold = 6
    nz = np.repeat(nz[::hold], hold)[:n]          # sample-and-hold crunch
    nz = lp(nz, 6000) * np.exp(-t / 0.07)
    f = 220 * np.exp(-t / 0.05) + 50
    th = pulse(f, n, 0.5) * np.exp(-t / 0.06)
    x = 0.7 * nz + 0.55 * th
    x = lp(np.tanh(2.0 * x), 7000)
    return hp(x, 60) * np.minimum(1, t / 0.001)


def se_gacha_push():
    n = int(0.4 * SR)
    t = tvec(n)
    f = 160 * 2 ** (t / 0.4 * 2.2)                   # rising over 2.2 octaves
    wob = 1 + 0.05 * np.sin(2 * np.pi * 28 * t)       # whirr flutter
    x = saw(f * wob, n) * 0.5 + pulse(f * 0.5 * wob, n, 0.3) * 0.3
    x = lp(x, 3000) * (1 - t / 0.4) + lp(x, 7000) * (t / 0.4)
    env = np.minimum(1, t / 0.03) * (0.55 + 0.45 * t / 0.4) * (0.75 + 0.25 * np.sin(2 * np.pi * 28 * t))
    env *= np.clip((0.4 - t) / 0.05, 0, 1)
    return x * env


def se_gacha_result():
    n = int(0.4 * SR)
    t = tvec(n)
    x = np.zeros(n)
    for k, m in enumerate([84, 88, 91, 96, 100]):   # C major sparkle, rolled upwards
        d = int(k * 0.028 * SR)
        x[d:] += inst_bell(m, 0.3, 0.5, ratio=4.0, index=1.2, decay=0.18)[: n - d]
    r = np.random.RandomState(5)
    x += hp(r.uniform(-1, 1, n), 9000) * np.exp(-t / 0.12) * 0.15
    return x * np.clip((0.4 - t) / 0.06, 0, 1)


def shot_voice(f0, f1, fall, cut, tone, air, seed):
    """A soft, round shot: a short falling chirp, mostly triangle, with a puff of air."""
    n = int(0.07 * SR)
    t = tvec(n)
    f = (f0 - f1) * np.exp(-t / fall) + f1
    x = tri(f, n) * (1 - tone) + pulse(f, n, 0.5) * tone
    r = np.random.RandomState(seed)
    x = lp(x, cut) + bp(r.uniform(-1, 1, n), 1500, 6000) * air * np.exp(-t / 0.008)
    return x * np.exp(-t / 0.02) * np.minimum(1, t / 0.0015)


def se_shot():
    # first slot: mid chirp
    return shot_voice(1300, 520, 0.022, 4000, 0.25, 0.25, 31)


def se_shot2():
    # second slot: lower, rounder thump
    return shot_voice(760, 300, 0.03, 2600, 0.15, 0.35, 32)


def se_shot3():
    # third slot: high, glassy tick
    return shot_voice(2100, 1150, 0.018, 6000, 0.1, 0.15, 33)


def se_hit():
    n = int(0.09 * SR)
    t = tvec(n)
    r = np.random.RandomState(8)
    x = bp(r.uniform(-1, 1, n), 1500, 7000) * np.exp(-t / 0.015) + 0.5 * sine(900 * np.exp(-t / 0.02) + 300, n) * np.exp(-t / 0.025)
    return x * np.minimum(1, t / 0.0008)


def se_laser():
    n = int(0.35 * SR)
    t = tvec(n)
    f = 2200 * np.exp(-t / 0.08) + 300
    x = pulse(f, n, 0.5) * 0.5 + saw(f * 1.01, n) * 0.3
    x = lp(x, 6000)
    return x * np.exp(-t / 0.12) * np.minimum(1, t / 0.002)


def se_special():
    n = int(0.4 * SR)
    t = tvec(n)
    r = np.random.RandomState(9)
    boom = sine(50 + 120 * np.exp(-t / 0.05), n) * np.exp(-t / 0.18)
    rise = saw(200 * 2 ** (t / 0.4 * 3), n) * np.exp(-((t - 0.12) / 0.1) ** 2) * 0.35
    nz = lp(r.uniform(-1, 1, n), 3000) * np.exp(-t / 0.1) * 0.5
    x = np.tanh(1.5 * (boom + nz + lp(rise, 5000)))
    return x * np.clip((0.4 - t) / 0.08, 0, 1) * np.minimum(1, t / 0.001)


def se_special1():
    # the giant beam: a charge that snaps into a wide, bright hum
    n = int(0.4 * SR)
    t = tvec(n)
    f = 110 * 2 ** (np.clip(t / 0.12, 0, 1) * 2)
    hum = saw(f, n) * 0.4 + saw(f * 1.5, n) * 0.25 + pulse(f * 2, n, 0.5) * 0.2
    hum = lp(hum, 5000) * (0.6 + 0.4 * np.sin(2 * np.pi * 18 * t))
    r = np.random.RandomState(21)
    zap = hp(r.uniform(-1, 1, n), 4000) * np.exp(-np.abs(t - 0.12) / 0.02) * 0.6
    x = np.tanh(1.4 * (hum * np.clip((t - 0.02) / 0.1, 0, 1) + zap))
    return x * np.clip((0.4 - t) / 0.12, 0, 1) * np.minimum(1, t / 0.002)


def se_special2():
    # the flash and the twin shock waves: a bright crack, then two whooshes a fifth apart
    n = int(0.4 * SR)
    t = tvec(n)
    r = np.random.RandomState(22)
    crack = bp(r.uniform(-1, 1, n), 2500, 9000) * np.exp(-t / 0.025)
    x = crack * 0.8
    for d, m in ((0.05, 64), (0.16, 71)):
        k = int(d * SR)
        tt = tvec(n - k)
        sweep = sine(mtof(m) * (1 + 2.5 * np.exp(-tt / 0.06)), n - k) * np.exp(-tt / 0.09)
        whoosh = lp(r.uniform(-1, 1, n - k), 3200) * np.exp(-tt / 0.08) * 0.5
        x[k:] += sweep * 0.6 + whoosh
    return np.tanh(1.3 * x) * np.clip((0.4 - t) / 0.1, 0, 1) * np.minimum(1, t / 0.0008)


def se_special3():
    # the full-screen field: a deep bloom that opens upward with a shimmer
    n = int(0.4 * SR)
    t = tvec(n)
    boom = sine(45 + 90 * np.exp(-t / 0.07), n) * np.exp(-t / 0.22)
    x = np.zeros(n)
    for m in (60, 67, 72, 76):
        x += inst_bell(m, 0.35, 0.35, ratio=3.0, index=0.8, decay=0.2)[:n]
    r = np.random.RandomState(23)
    shimmer = hp(r.uniform(-1, 1, n), 7000) * np.clip(t / 0.15, 0, 1) * np.exp(-t / 0.18) * 0.25
    x = np.tanh(1.2 * (boom * 0.9 + x * 0.35 + shimmer))
    return x * np.clip((0.4 - t) / 0.1, 0, 1) * np.minimum(1, t / 0.001)


def se_boss_appear():
    n = int(0.4 * SR)
    t = tvec(n)
    x = np.zeros(n)
    for m in (38, 45, 50, 51):                   # low cluster with a minor second
        x += saw(mtof(m) * (1 + 0.003 * np.sin(2 * np.pi * 6 * t)), n)
    x = lp(x, 900) * 0.3 + sine(55 * np.exp(-t / 0.3), n) * 0.5
    return np.tanh(1.4 * x) * np.minimum(1, t / 0.02) * np.clip((0.4 - t) / 0.12, 0, 1)


def se_boss_die():
    n = int(0.4 * SR)
    t = tvec(n)
    r = np.random.RandomState(13)
    # a deep double explosion: crushed noise over a falling sine, a second crack a beat later
    nz = r.uniform(-1, 1, n)
    nz = np.repeat(nz[::4], 4)[:n]
    second = np.clip((t - 0.11) / 0.002, 0, 1)
    env = np.exp(-t / 0.09) + 0.8 * second * np.exp(-np.maximum(t - 0.11, 0) / 0.12)
    boom = sine(40 + 160 * np.exp(-t / 0.06), n) * np.exp(-t / 0.25)
    x = 0.6 * lp(nz, 4500) * env + 0.7 * boom + 0.25 * pulse(110 * np.exp(-t / 0.1) + 30, n, 0.5) * env
    x = np.tanh(1.6 * x)
    return hp(x, 40) * np.minimum(1, t / 0.001) * np.clip((0.4 - t) / 0.1, 0, 1)


def se_damage():
    n = int(0.28 * SR)
    t = tvec(n)
    r = np.random.RandomState(10)
    f = 600 * np.exp(-t / 0.08) + 90
    x = pulse(f, n, 0.5) * 0.5 + lp(r.uniform(-1, 1, n), 2500) * 0.5 * np.exp(-t / 0.05)
    x = lp(np.tanh(1.8 * x), 4500)
    return x * np.exp(-t / 0.1) * np.minimum(1, t / 0.001)


def se_level_up():
    n = int(0.38 * SR)
    x = np.zeros(n)
    for k, m in enumerate([72, 76, 79, 84]):
        d = int(k * 0.06 * SR)
        seg = inst_lead(m, 0.08 if k < 3 else 0.16, 0.5, duty=0.25, bright=8000, vib=0, d=0.1, s=0.6, r=0.06)
        x[d:d + len(seg)] += seg[: n - d]
    return x * np.clip((0.38 - tvec(n)) / 0.05, 0, 1)


def se_coin():
    n = int(0.25 * SR)
    t = tvec(n)
    f = np.where(t < 0.06, mtof(83), mtof(88))
    x = pulse(f, n, 0.5) * 0.6
    return lp(x, 8000) * np.exp(-np.clip(t - 0.06, 0, None) / 0.07) * np.minimum(1, t / 0.001)


def se_tick():
    n = int(0.06 * SR)
    t = tvec(n)
    x = sine(1800, n) * 0.7 + tri(900, n) * 0.3
    return x * np.exp(-t / 0.012) * np.minimum(1, t / 0.0005)


def se_time_up():
    # time is up: two soft square notes falling a fourth, with a low body
    n = int(0.36 * SR)
    t = tvec(n)
    f = np.where(t < 0.12, mtof(76), mtof(71))
    x = pulse(f, n, 0.5) * 0.45 + tri(f / 2, n) * 0.4
    gate = np.where(t < 0.11, 1.0, np.where(t < 0.13, 0.0, 1.0))
    gate = ndimage.uniform_filter1d(gate, int(0.004 * SR))
    x = lp(x, 3500) * gate * np.exp(-np.clip(t - 0.13, 0, None) / 0.12)
    return x * np.minimum(1, t / 0.002)


def reveal(notes, step, decay, sparkle, seed, shimmer_hz=0):
    n = int(0.4 * SR)
    t = tvec(n)
    x = np.zeros(n)
    for k, m in enumerate(notes):
        d = int(k * step * SR)
        x[d:] += inst_bell(m, 0.32, 0.5, ratio=4.0, index=1.0, decay=decay)[: n - d]
    r = np.random.RandomState(seed)
    glint = hp(r.uniform(-1, 1, n), 8000) * np.exp(-t / 0.15) * sparkle
    if shimmer_hz:
        glint *= 0.6 + 0.4 * np.sin(2 * np.pi * shimmer_hz * t)
    return (x + glint) * np.clip((0.4 - t) / 0.08, 0, 1)


def se_reveal_r():
    # an R card: one plain, soft chime
    return reveal([81, 88], 0.05, 0.14, 0.0, 41)


def se_reveal_sr():
    # an SR card: a golden major triad, rolled, with a glint
    return reveal([79, 83, 86, 91], 0.035, 0.18, 0.12, 42)


def se_reveal_ssr():
    # an SSR card: a bright run up two octaves with a shimmering sparkle
    return reveal([84, 88, 91, 96, 100, 103], 0.03, 0.22, 0.25, 43, shimmer_hz=24)


def se_stage_clear():
    # a short fanfare: three quick notes up to a held major chord
    n = int(0.4 * SR)
    x = np.zeros(n)
    for k, m in enumerate([67, 72, 76]):
        d = int(k * 0.055 * SR)
        seg = inst_lead(m, 0.05, 0.45, duty=0.25, bright=7000, vib=0, d=0.08, s=0.5, r=0.03)
        x[d:d + len(seg)] += seg[: n - d]
    d = int(0.165 * SR)
    for m in (72, 76, 79, 84):
        seg = inst_lead(m, 0.2, 0.3, duty=0.5, bright=6000, vib=0.004, d=0.2, s=0.6, r=0.05)
        x[d:d + len(seg)] += seg[: n - d]
    return x * np.clip((0.4 - tvec(n)) / 0.06, 0, 1)


# name, Se value (None: extra clip without a Se value yet), generator, loudness target, character
EFFECTS = [
    ("Decide", 0, se_decide, -11.0, "bright two-step square blip up a fifth (E6 to B6)"),
    ("Cancel", 1, se_cancel, -13.0, "soft low triangle blip falling G4 to C4"),
    ("EnemyDie", 2, se_enemy_die, -11.0, "crunchy pop: bit-crushed noise burst over a falling square thump"),
    ("GachaPush", 3, se_gacha_push, -12.0, "rising whirr: fluttering saw sweeping up two octaves"),
    ("GachaResult", 4, se_gacha_result, -11.0, "sparkle chord: rolled C-major FM bells with a glint of noise"),
    ("BossAppear", 5, se_boss_appear, -11.0, "dark low saw cluster swelling in, warning"),
    ("BossDie", 6, se_boss_die, -10.0, "deep double explosion: crushed noise over a falling boom, a second crack"),
    ("Special1", 7, se_special1, -10.0, "first special, the giant beam: a charge snapping into a wide bright hum"),
    ("Special2", 8, se_special2, -10.0, "second special: a bright crack, then two shock-wave whooshes a fifth apart"),
    ("Special3", 9, se_special3, -10.0, "third special, the full-screen field: a deep bloom opening into a bell shimmer"),
    ("Shot", 10, se_shot, -24.0, "first slot's shot: soft mid triangle chirp, quiet enough to repeat all play long"),
    ("Shot2", 11, se_shot2, -24.0, "second slot's shot: lower, rounder chirp with a puff of air"),
    ("Shot3", 12, se_shot3, -25.0, "third slot's shot: high glassy tick"),
    ("Laser", 13, se_laser, -19.0, "beam weapons: falling pulse/saw zap"),
    ("Hit", 14, se_hit, -21.0, "a shell hits: small tick of filtered noise and a falling sine"),
    ("Damage", 15, se_damage, -11.0, "the craft is hit: saturated falling buzz"),
    ("Coin", 16, se_coin, -17.0, "coins counted: two-note ding B5 to E6"),
    ("Tick", 17, se_tick, -14.0, "each of the last five seconds: short tick"),
    ("LevelUp", 18, se_level_up, -12.0, "a level bought: quick C-major square arpeggio up to C6"),
    ("RevealR", 19, se_reveal_r, -15.0, "an R card revealed: one soft chime"),
    ("RevealSR", 20, se_reveal_sr, -12.5, "an SR card revealed: rolled golden G-major bells"),
    ("RevealSSR", 21, se_reveal_ssr, -11.0, "an SSR card revealed: bright two-octave run with a shimmering sparkle"),
    ("StageClear", 22, se_stage_clear, -11.0, "stage cleared: three quick notes up to a held C-major chord"),
    ("TimeUp", 23, se_time_up, -12.0, "time is up: two soft square notes falling a fourth"),
    ("Special", None, se_special, -10.0, "low boom with a rising saw and noise (spare)"),
]


# ------------------------------------------------------------------------------------ output

def write_wav(path, x, channels):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        d = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    return d.reshape(-1, ch)


def build_music(name, fn, wav_dir):
    song, x = fn()
    os.makedirs(os.path.join(OUT, "bgm"), exist_ok=True)
    dst = os.path.join(OUT, "bgm", name + ".ogg")
    with tempfile.TemporaryDirectory() as td:
        wav = os.path.join(wav_dir or td, name + ".wav")
        write_wav(wav, x, 2)
        subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(sum(map(ord, name))), "-t", name, "-a", "Orbit Volley", "-c", "LOOPSTART=0", "-c", "LOOPLENGTH=%d" % song.L,
                        "-o", dst, wav], check=True)
        dec = os.path.join(td, "dec.wav")
        subprocess.run(["oggdec", "-Q", "-o", dec, dst], check=True)
        y = read_wav(dec)
    bars = song.steps // 16
    # click check: high-frequency energy across the seam against that at the other bar lines
    z = np.concatenate([y[-SR:], y, y[:SR]])
    h = hp(z, 6000, 4)

    def hf(p):
        p = int(p) + SR
        return np.sqrt((h[p - 44:p + 44] ** 2).mean())
    others = [hf(k * len(y) / bars) for k in range(1, bars)]
    info = dict(seam_hf=hf(0), bar_hf_median=float(np.median(others)), bar_hf_max=max(others),
                file="bgm/%s.ogg" % name, frames=len(y), seconds=len(y) / SR, bars=bars, bpm=song.bpm,
                lufs=lufs(y, loop=True), peak=db(np.abs(y).max()),
                join=np.abs(y[-1] - y[0]).max(), step=np.abs(np.diff(y, axis=0)).mean(),
                size=os.path.getsize(dst), loop_frames=song.L)
    return info


def build_effect(name, fn, target):
    x = fade_edges(fn())
    win = np.hanning(len(x))
    x = x - x.mean() * win / win.mean()  # remove DC without moving the silent ends
    x = x * 10 ** ((target - lufs(x)) / 20)
    x = limit(x, SE_PEAK_DB, loop=False, look=0.002)
    x = x * min(1.0, 10 ** (SE_PEAK_DB / 20) / np.abs(x).max())
    os.makedirs(os.path.join(OUT, "se"), exist_ok=True)
    dst = os.path.join(OUT, "se", name + ".wav")
    write_wav(dst, x, 1)
    y = read_wav(dst)[:, 0]
    return dict(file="se/%s.wav" % name, seconds=len(y) / SR, lufs=lufs(y), peak=db(np.abs(y).max()),
                size=os.path.getsize(dst))


def write_readme(music, effects):
    L = []
    L.append("# Audio\n")
    L.append("Generated by `scripts/make_audio.py` (synthesised from scratch; no samples). Regenerate with\n")
    L.append("```\npython3 scripts/make_audio.py          # everything, and this README")
    L.append("python3 scripts/make_audio.py --only Menu Decide   # some files\n```\n")
    L.append("Developer tools only (the game just reads the files): a Python 3 with numpy and scipy and")
    L.append("`oggenc`/`oggdec` (Debian: `python3-numpy python3-scipy vorbis-tools`). The output is")
    L.append("deterministic. Loudness is BS.1770 integrated loudness computed by the script (it agrees with")
    L.append("`ffmpeg -af ebur128` within 0.2 LU); `sox FILE -n stats` shows peaks and DC.\n")
    L.append("## Music (`SoundManager::Bgm`)\n")
    L.append("OGG Vorbis, 44.1 kHz stereo, quality 4. Every file is a seamless loop of whole bars: play it")
    L.append("looping from sample 0 (the files also carry `LOOPSTART=0` / `LOOPLENGTH` comments). Loudness is")
    L.append("integrated over one pass of the loop. Files are named after the enumeration values, so the")
    L.append("music pool in `Bgm` order is Menu, FirstHalf, Boss1, LatterHalf, Boss2, Op, Ed. Two music")
    L.append("channels cross-fade, so load the tracks as ordinary clips (SDL_mixer `Mix_LoadWAV` decodes")
    L.append("Ogg; about 10 MB of PCM per minute) rather than as the single `Mix_Music` stream.\n")
    L.append("| file | `Bgm` | bars @ BPM | length | loudness | peak | character |")
    L.append("|---|---|---|---|---|---|---|")
    for (name, val, _, desc), i in zip(MUSIC, music):
        if i is None:
            continue
        L.append("| %s | `%s` (%d) | %d @ %d | %.2f s | %.1f LUFS | %.1f dBFS | %s |" % (
            i["file"], name, val, i["bars"], i["bpm"], i["seconds"], i["lufs"], i["peak"], desc))
    L.append("\n## Effects (`SoundManager::Se`)\n")
    L.append("WAV, 16-bit PCM, 44.1 kHz mono. Loudness is over the whole clip (ungated for clips under 0.4 s).\n")
    L.append("| file | `Se` | length | loudness | peak | character |")
    L.append("|---|---|---|---|---|---|")
    extra = []
    for (name, val, _, _, desc), i in zip(EFFECTS, effects):
        if i is None:
            continue
        row = "| %s | %s | %.3f s | %.1f LUFS | %.1f dBFS | %s |" % (
            i["file"], "`%s` (%d)" % (name, val) if val is not None else "—", i["seconds"], i["lufs"], i["peak"], desc)
        (L if val is not None else extra).append(row)
    L.append("\nMixing: the menu and event effects sit a little above the music; the effects that repeat")
    L.append("during play (`Shot`, `Shot2`, `Shot3`, `Laser`, `Hit`, `Coin`) sit well below it, and")
    L.append("`SoundManager::MinInterval` spaces the starts of each, so an hour of play does not tire.\n")
    L.append("Clips without a `Se` value (spare):\n")
    L.append("| file | `Se` | length | loudness | peak | character |")
    L.append("|---|---|---|---|---|---|")
    L += extra
    total = sum(i["size"] for i in music + effects if i)
    L.append("\nTotal size: %.2f MB.\n" % (total / 1e6))
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("\n".join(L))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", nargs="*", help="build only these names (README is rewritten only for a full build)")
    ap.add_argument("--wav-dir", help="keep the uncompressed music here")
    args = ap.parse_args()
    want = set(args.only or [])
    music, effects = [], []
    for name, _, fn, _ in MUSIC:
        if want and name not in want:
            music.append(None)
            continue
        i = build_music(name, fn, args.wav_dir)
        music.append(i)
        print("bgm %-11s %6.2fs %5.1f LUFS peak %5.1f dBFS join %.4f (mean step %.4f) "
              "seam HF %.4f (bar lines: median %.4f, max %.4f) %4d kB" % (
                  name, i["seconds"], i["lufs"], i["peak"], i["join"], i["step"],
                  i["seam_hf"], i["bar_hf_median"], i["bar_hf_max"], i["size"] // 1000))
    for name, _, fn, target, _ in EFFECTS:
        if want and name not in want:
            effects.append(None)
            continue
        i = build_effect(name, fn, target)
        effects.append(i)
        print("se  %-11s %6.3fs %5.1f LUFS peak %5.1f dBFS" % (name, i["seconds"], i["lufs"], i["peak"]))
    if not want:
        write_readme(music, effects)
    return 0


if __name__ == "__main__":
    sys.exit(main())
