#!/usr/bin/env python3
"""Draws the economy report of `orbitvolley --economy FILE` (one row per finished play).

    python3 scripts/plot_economy.py FILE OUT.png

Coins are drawn on a logarithmic scale: an incremental economy should climb at a steady slope,
without a flat wall (prices outrunning income) or a runaway (income outrunning every price).
Needs matplotlib (Debian: python3-matplotlib).
"""
import csv
import math
import sys


def read(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        raise SystemExit("%s: no plays in the report" % path)
    return rows


def log10(text):
    v = int(text)
    return math.log10(v) if v > 0 else 0.0


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    rows = read(argv[1])
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    play = [int(r["play"]) for r in rows]
    fig, axes = plt.subplots(3, 1, figsize=(9, 10), sharex=True)
    fig.suptitle("Orbit Volley economy, %d plays" % len(rows))

    ax = axes[0]
    ax.plot(play, [log10(r["coins_earned"]) for r in rows], label="coins earned in the play", color="#F2A33A")
    ax.plot(play, [log10(r["balance"]) for r in rows], label="balance after the play", color="#1FB5A8")
    ax.plot(play, [log10(r["score"]) for r in rows], label="score", color="#8A5CF6", alpha=0.6)
    ax.set_ylabel("log10")
    ax.legend(loc="upper left")
    ax.grid(alpha=0.3)

    ax = axes[1]
    ax.plot(play, [log10(r["highest_level"]) for r in rows], label="highest weapon level", color="#E2557A")
    ax.set_ylabel("log10 level")
    ax.legend(loc="upper left")
    ax.grid(alpha=0.3)

    ax = axes[2]
    ax.step(play, [int(r["weapons_owned"]) for r in rows], where="post", label="weapons owned", color="#5EF2FF")
    pulls = ax.twinx()
    pulls.step(play, [int(r["pulls"]) for r in rows], where="post", label="gacha pulls (right)", color="#FF3D7F")
    pulls.set_ylabel("pulls")
    pulls.legend(loc="lower right")
    stage = [int(r["stage"]) + 7 * (int(r["round"]) - 1) for r in rows]
    ax.step(play, stage, where="post", label="stage played (7 per round)", color="#7BD64A")
    cleared = [(p, s) for p, s, r in zip(play, stage, rows) if r.get("cleared") == "1"]
    if cleared:
        ax.scatter([p for p, _ in cleared], [s for _, s in cleared], s=12, color="#7BD64A", label="stage cleared")
    ax.set_xlabel("play")
    ax.set_ylabel("weapons, stage")
    ax.legend(loc="upper left")
    ax.grid(alpha=0.3)

    fig.tight_layout()
    fig.savefig(argv[2], dpi=90)


if __name__ == "__main__":
    main(sys.argv)
