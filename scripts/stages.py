#!/usr/bin/env python3
"""Writes the phase templates of stages 2 to 7 (assets/templates/Stage/StageN/PhaseM.json).

Stage 1 is authored by hand; the later stages are built here from a small set of formations,
each with its own enemy mix and fire, so they can be tuned together. Fire gets faster and denser
stage by stage (`Tune`). Phases follow the transitions of DataLevelDesign.json: a phase that ends
on "AllKillInPhase" holds only formations that end; the BossVitality phase brings the mid boss,
the last phase the stage boss. Standard library only; the output is deterministic.
"""
import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STAGES = os.path.join(REPO, "assets", "templates", "Stage")


class Tune:
    """How hard a stage fires: shell speed factor, extra shots, interval factor."""

    def __init__(self, stage):
        k = stage - 1
        self.speed = 1.0 + 0.07 * k
        self.extra = k // 2
        self.rate = max(0.6, 1.0 - 0.06 * k)


def radial(angle=180, rng=0, n=1, speed=2.4, start=0.0, delay=0.0, decel=None, reverse=False, random=False):
    e = {"Angle": angle, "Range": rng, "OneShotNum": n, "Speed": round(speed, 2)}
    if start:
        e["StartDelay"] = start
    if delay:
        e["Delay"] = delay
    if reverse:
        e["IsReverse"] = True
    if random:
        e["ShotInterval"] = "Random"
    if decel:
        e["IsDeceleration"] = True
        e["MinimumSpeed"], e["DecelerationSpeedSec"] = decel
    return e


def gun(shell, atk, loop=1, interval=1.0, start=0.0, dead=False, life=10):
    s = {"type": "Shooter", "_ShellTemplate": "EnemyShell/" + shell, "_LoopCount": loop,
         "_Interval": round(interval, 2), "_Life": life, "_ListAtk": atk}
    if start:
        s["_StartType"] = "Time"
        s["_StartDelay"] = start
    d = {"type": "GenerateDirector"}
    if dead:
        d["_DirectorType"] = "Dead"
    return {"name": "Burst" if dead else "Gun", "components": [s, d]}


def gen(name, pos, enemy, action, gtype="Point", pattern="Loop", num=1, interval=1.0, delay=0.0, guns=(), **placement):
    comps = [dict({"type": "ActionGenerator"}, **action),
             dict({"type": "Generator", "_EnemyTemplate": "Enemy/" + enemy, "_GeneratorType": gtype,
                   "_PatternType": pattern, "_Num": num, "_Interval": interval}, **placement),
             {"type": "GenerateDirector", "_DirectorType": "Time", "_Delay": delay} if delay else
             {"type": "GenerateDirector", "_DirectorType": "Immediately"}]
    node = {"name": name, "transform": {"position": list(pos)}, "components": comps}
    if guns:
        node["children"] = list(guns)
    return node


def line(angle, speed, decel=None):
    s = {"Speed": speed}
    if decel:
        s.update({"IsDeceleration": True, "UntilDecelerationSec": decel[0], "DecelerationSpeedSec": decel[1],
                  "MinimumSpeed": decel[2]})
    return {"_ActionType": "Line", "_ActionLineData": {"Angle": angle, "Speed": s}}


def zigzag(first, second, speed=3.2, sec=0.7):
    return {"_ActionType": "ZigZag", "_ActionZigZagData": {"LoopCount": 0, "ZigZagList": [
        {"Angle": first, "Speed": speed, "MoveSec": sec}, {"Angle": second, "Speed": speed, "MoveSec": sec}]}}


def curve(angle, rate, reverse, speed):
    return {"_ActionType": "Curve", "_ActionCurveData": {"Angle": angle, "Rate": rate, "IsReverse": reverse,
                                                         "Speed": {"Speed": speed}}}


def circle(size, speed, start=0.0, reverse=False, rng=0.0):
    return {"_ActionType": "Circle", "_ActionCircleData": {"Order": "Normal", "CircleDataList": [
        {"Size": size, "Speed": {"Speed": speed}, "StartPos": start, "Range": rng, "Angle": 0.0, "IsReverse": reverse}]}}


def pingpong(speed, sec):
    return {"_ActionType": "PingPong", "_ActionPingPongData": {"Angle": 0, "Speed": speed, "MoveSec": sec,
                                                               "StartPos": 0.0, "LoopCount": 0}}


def zone(size, speed, offset):
    return {"_ActionType": "Zone", "_ActionZoneData": {"Angle": -90, "Size": list(size), "Speed": {"Speed": speed},
                                                       "Offset": list(offset)}}


def spiral(speed, radius, reverse=False):
    return {"_ActionType": "Spiral", "_ActionSpiralData": {"Speed": {"Speed": speed}, "SpeedRadius": radius,
                                                           "StartPos": 0.0, "IsReverse": reverse}}


# ---- formations (t: the stage's Tune; `finite`: the formation ends by itself)

def drone_columns(t, enemy="Drone", shell="Round", delay=0.0, n=5):
    g = lambda: gun(shell, [radial(speed=2.4 * t.speed, n=1 + t.extra, rng=12 * t.extra)], loop=2,
                    interval=1.8 * t.rate, start=1.0)
    dec = line(-90, 4.0, (0.6, 1.0, 0.9))
    return [gen("ColumnL", (-1.8, 7.4), enemy, dec, num=n, interval=0.55, delay=delay, guns=[g()]),
            gen("ColumnR", (1.8, 7.4), enemy, dec, num=n, interval=0.55, delay=delay + 3.0, guns=[g()])]


def dart_rain(t, delay=0.0, interval=1.6, finite=False):
    return [gen("DartRain", (-3.0, 7.4), "Dart", line(-90, 5.0 * (0.9 + 0.1 * t.speed)), gtype="Zone",
                pattern="Loop" if finite else "Infinity", num=10 if finite else 0, interval=interval * t.rate,
                delay=delay, _GeneratorZoneData={"Angle": 0, "Size": [6.0, 0.2]})]


def orb_ring(t, delay=0.0, n=6, burst="Round"):
    return [gen("OrbRing", (0, 8.0), "Orb", circle(1.5, 0.45), gtype="Circle", pattern="Evenly", num=n,
                delay=delay, guns=[gun(burst, [radial(rng=360, n=5 + t.extra, speed=2.0 * t.speed)], dead=True)],
                _GeneratorCircleData={"Size": 1.5})]


def saucer_sweep(t, delay=0.0, shell="Round", n=3, y=4.6):
    return [gen("SaucerSweep", (-3.0, y), "Saucer", pingpong(3.0, 2.0), num=n, interval=1.3, delay=delay,
                guns=[gun(shell, [radial(rng=40, n=3 + t.extra, speed=2.6 * t.speed)], loop=0,
                          interval=2.2 * t.rate, start=0.8)])]


def wasp_zigzag(t, delay=0.0, n=8, side=1):
    a, b = (-115, -65) if side > 0 else (-65, -115)
    return [gen("WaspZigZag" + ("R" if side > 0 else "L"), (2.6 * side, 7.4), "Wasp", zigzag(a, b), num=n,
                interval=0.45, delay=delay,
                guns=[gun("Needle", [radial(angle=0, speed=3.6 * t.speed)], loop=1, start=0.9)] if t.extra else [])]


def spinner_burst(t, delay=0.0, loops=3, shell="CurveR"):
    return [gen("SpinnerBurst", (0, 5.2), "Spinner", line(0, 2.2), gtype="Radial", num=loops, interval=3.0,
                delay=delay, guns=[gun(shell, [radial(rng=360, n=4 + t.extra, speed=2.0 * t.speed)], loop=3,
                                       interval=1.3 * t.rate, start=0.6)],
                _GeneratorRadialData={"ListRadial": [{"Angle": 180, "Range": 360, "OneShotNum": 8, "Delay": 0.04}]})]


def dart_hooks(t, delay=0.0, finite=False):
    kw = dict(pattern="Loop" if finite else "Infinity", num=6 if finite else 0, interval=1.4)
    return [gen("HookL", (-4.3, 5.0), "Dart", curve(0, 1.3, True, 4.0), delay=delay, **kw),
            gen("HookR", (4.3, 3.8), "Dart", curve(180, 1.3, False, 4.0), delay=delay + 0.7, **kw)]


def crab_zone(t, delay=0.0, n=6):
    return [gen("CrabZone", (-2.5, 7.4), "Crab", zone((4.6, 6.0), 1.4, (2.5, -2.6)), gtype="Zone", num=n,
                interval=0.7, delay=delay,
                guns=[gun("Needle", [radial(rng=24, n=2 + t.extra, speed=4.5 * t.speed, decel=(1.6, 0.8))], loop=0,
                          interval=2.6 * t.rate, start=1.2)],
                _GeneratorZoneData={"Angle": 0, "Size": [5.0, 0.1]})]


def carrier(t, delay=0.0, x=0.0, scout=False):
    return [gen("Carrier" + ("Scout" if scout else ""), (x, 7.7), "CarrierScout" if scout else "Carrier",
                line(-90, 1.6, (1.0, 2.5, 0.15)), pattern="Once", delay=delay,
                guns=[gun("Round", [radial(rng=360, n=6 + t.extra, speed=1.8 * t.speed)], dead=True)])]


def sentinels(t, delay=0.0, shell="Large"):
    g = lambda s: gun(shell, [radial(rng=60, n=5 + t.extra, speed=2.2 * t.speed)], loop=0, interval=2.6 * t.rate,
                      start=s)
    stop = line(-90, 3.0, (0.5, 1.6, 0.0))
    return [gen("SentinelL", (-2.0, 7.4), "Sentinel", stop, pattern="Once", delay=delay, guns=[g(1.5)]),
            gen("SentinelR", (2.0, 7.4), "Sentinel", stop, pattern="Once", delay=delay + 1.0, guns=[g(2.2)])]


def drone_loops(t, delay=0.0, shell="Round"):
    g = lambda: gun(shell, [radial(speed=2.8 * t.speed, n=1 + t.extra, rng=16 * t.extra)], loop=2, interval=2.0,
                    start=1.0)
    return [gen("LoopL", (-4.0, 4.4), "Drone", circle(1.4, 0.5, 0.5), num=6, interval=0.42, delay=delay, guns=[g()]),
            gen("LoopR", (4.0, 2.8), "Drone", circle(1.4, 0.5, 0.0, True), num=6, interval=0.42, delay=delay + 3.0,
                guns=[g()])]


def drone_spiral(t, delay=0.0, finite=False):
    return [gen("DroneSpiral", (0, 3.6), "Drone", spiral(0.45, 0.7), pattern="Loop" if finite else "Limit",
                num=4, interval=0.9, delay=delay,
                guns=[gun("CurveL", [radial(rng=360, n=3 + t.extra, speed=1.6 * t.speed)], loop=2, interval=1.6,
                          start=1.2)])]


def wasp_scatter(t, delay=0.0):
    return [gen("WaspScatter", (0, 5.8), "Wasp", line(0, 3.0), gtype="Radial", pattern="Infinity", interval=2.4,
                delay=delay,
                _GeneratorRadialData={"ListRadial": [{"Angle": 180, "Range": 150, "OneShotNum": 5, "ShotInterval": "Random",
                                                      "IsRandomDelay": True, "Delay": 0.0, "DelayRandomEnd": 0.35}]})]


def boss(template, delay=0.5):
    """The boss comes down from the top and wanders over the upper middle of the field."""
    return [gen("Boss", (0, 8.0), "Boss/" + template, BOSS_ZONE, pattern="Once", delay=delay)]


BOSS_ZONE = {"_ActionType": "Zone", "_ActionZoneData": {"Angle": -90, "Size": [1.2, 2.2], "Speed": {"Speed": 1.6},
                                                        "Offset": [0, -5.0]}}


# ---- the stages: (formations per phase, mid boss, stage boss)

def stage2(t):
    return [
        drone_columns(t, shell="Needle") + dart_rain(t, delay=6.0),
        saucer_sweep(t, shell="CurveR") + wasp_zigzag(t, delay=2.0) + wasp_zigzag(t, delay=6.0, side=-1),
        crab_zone(t) + dart_hooks(t, delay=2.0),
        orb_ring(t, burst="Mine") + carrier(t, delay=2.5),
        sentinels(t, shell="Round") + boss("KrakenMid"),
        drone_loops(t, shell="Needle") + wasp_scatter(t, delay=5.0),
        saucer_sweep(t, delay=4.0, n=2) + boss("Bastion"),
    ]


def stage3(t):
    return [
        spinner_burst(t, shell="CurveL") + dart_rain(t, delay=5.0, interval=1.3),
        orb_ring(t, n=8) + crab_zone(t, delay=3.0, n=4),
        wasp_zigzag(t) + wasp_zigzag(t, delay=3.5, side=-1) + saucer_sweep(t, delay=1.0, shell="Needle", y=5.2)
        + dart_hooks(t, delay=6.0),
        drone_columns(t, enemy="Wasp", shell="Round") + carrier(t, delay=3.0, scout=True),
        drone_spiral(t) + boss("BastionMid"),
        sentinels(t, shell="Mine") + dart_hooks(t, delay=3.0),
        drone_loops(t, delay=6.0) + boss("Warden"),
    ]


def stage4(t):
    return [
        crab_zone(t, n=8) + wasp_scatter(t, delay=4.0),
        drone_loops(t, shell="CurveR") + dart_rain(t, delay=3.0),
        orb_ring(t, n=8, burst="Needle") + carrier(t, delay=2.0, x=-1.2) + carrier(t, delay=5.0, x=1.2, scout=True),
        saucer_sweep(t, shell="Large") + drone_columns(t, delay=2.0, shell="CurveL") + wasp_scatter(t, delay=6.0),
        sentinels(t) + boss("WardenMid"),
        spinner_burst(t, loops=4) + dart_hooks(t, delay=2.0, finite=True),
        wasp_zigzag(t, delay=5.0) + boss("Kraken"),
    ]


def stage5(t):
    return [
        wasp_zigzag(t) + wasp_zigzag(t, delay=1.5, side=-1) + dart_rain(t, delay=4.0, interval=1.2),
        drone_columns(t, shell="Mine", n=6) + crab_zone(t, delay=3.0, n=5) + dart_hooks(t, delay=5.0),
        drone_spiral(t) + saucer_sweep(t, delay=2.0, shell="CurveL"),
        spinner_burst(t, shell="Round") + carrier(t, delay=3.0, scout=True),
        orb_ring(t, n=8, burst="CurveR") + boss("KrakenMid"),
        drone_loops(t, shell="Large") + wasp_scatter(t, delay=3.0),
        sentinels(t, delay=5.0, shell="Needle") + boss("Bastion"),
    ]


def stage6(t):
    return [
        saucer_sweep(t, shell="Needle", n=4) + dart_hooks(t, delay=3.0),
        crab_zone(t, n=8) + drone_spiral(t, delay=2.0, finite=True),
        sentinels(t, shell="CurveR") + dart_rain(t, delay=2.0, interval=1.1),
        drone_columns(t, enemy="Wasp", shell="Needle", n=6) + orb_ring(t, delay=3.0, n=8, burst="Large")
        + dart_rain(t, delay=5.0),
        wasp_scatter(t) + boss("BastionMid"),
        carrier(t, x=-1.4) + carrier(t, delay=2.0, x=1.4, scout=True) + drone_loops(t, delay=4.0, shell="CurveL"),
        spinner_burst(t, delay=6.0, loops=4) + boss("Warden"),
    ]


def stage7(t):
    return [
        drone_columns(t, shell="CurveR", n=6) + wasp_scatter(t, delay=2.0),
        spinner_burst(t, shell="Mine", loops=4) + dart_rain(t, delay=2.0, interval=1.0),
        orb_ring(t, n=10, burst="Needle") + sentinels(t, delay=2.0, shell="CurveL") + dart_rain(t, delay=4.0),
        crab_zone(t, n=8) + carrier(t, delay=1.5, scout=True) + wasp_zigzag(t, delay=3.0, n=6),
        drone_spiral(t) + boss("WardenMid"),
        drone_loops(t, shell="Large") + dart_hooks(t, delay=2.0) + saucer_sweep(t, delay=4.0, shell="CurveR"),
        wasp_zigzag(t, delay=5.0, side=-1) + boss("Kraken", delay=0.5),
    ]


def main():
    levels = json.load(open(os.path.join(REPO, "assets", "data", "DataLevelDesign.json")))["LevelDesign"]
    for no, build in ((2, stage2), (3, stage3), (4, stage4), (5, stage5), (6, stage6), (7, stage7)):
        phases = build(Tune(no))
        transitions = [p["Transition"] for p in levels[no - 1]["Level"]]
        assert len(phases) == len(transitions), no
        for i, (children, tr) in enumerate(zip(phases, transitions)):
            if tr == "AllKillInPhase":
                for c in children:
                    pat = next(x for x in c["components"] if x["type"] == "Generator")["_PatternType"]
                    assert pat in ("Loop", "Once", "Evenly"), (no, i, c["name"], pat)
            if tr == "Score":
                # A score phase must not run dry: at least one formation keeps coming.
                assert any(next(x for x in c["components"] if x["type"] == "Generator")["_PatternType"]
                           in ("Infinity", "Limit") for c in children), (no, i)
            path = os.path.join(STAGES, "Stage%d" % no, "Phase%d.json" % (i + 1))
            with open(path, "w") as f:
                json.dump({"name": "Phase%d" % (i + 1), "children": children}, f, indent=2)
                f.write("\n")
        print("stage", no, ":", len(phases), "phases")


if __name__ == "__main__":
    main()
