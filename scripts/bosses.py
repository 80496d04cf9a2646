#!/usr/bin/env python3
"""Writes the boss templates under assets/templates/Enemy/Boss/ (standard library only).

Each boss is assembled from the part sprites of assets/sprites/boss/ at the offsets given in
assets/sprites/README.md. A stage boss ("Warden", "Kraken", "Bastion") clears the stage when
killed; its mid-boss variant ("WardenMid", ...) carries fewer guns and does not. Fire switches
with the boss's vitality: every gun has a ShooterInvoker with its window.
"""
import json
import os

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(REPO, "assets", "templates", "Enemy", "Boss")


def radial(angle=180, rng=0, n=1, speed=2.4, start=0.0, delay=0.0, decel=None, reverse=False, random=False):
    e = {"Angle": angle, "Range": rng, "OneShotNum": n, "Speed": speed}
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


def gun(shell, atk, window, interval=1.0, life=10, ex=False):
    """A shooter ordered by its invoker while the boss's vitality lies in `window`."""
    return [
        {"type": "Shooter", "_ShellTemplate": "EnemyShell/" + shell, "_LoopCount": 0, "_Interval": interval,
         "_Life": life, "_ListAtk": atk},
        {"type": "ShooterInvoker", "_VitarityRateLimitMin": window[0], "_VitarityRateLimitMax": window[1],
         "_IsUseExParameter": ex},
    ]


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "_Sprite": "boss/" + name, "_SortingOrder": order}, **extra)


def part(name, pos, comps, children=None, rot=None):
    t = {"position": list(pos)}
    if rot is not None:
        t["rotation"] = rot
    node = {"name": name, "transform": t, "components": comps}
    if children:
        node["children"] = children
    return node


def movements():
    """In the second half the boss wanders wider and faster over the same stretch of the field it
    came to (its generator brings it in and lets it wander; the zone is measured from where it
    was spawned)."""
    return [
        {"type": "ActionGenerator", "_ActionType": "Zone",
         "_ActionZoneData": {"Angle": -90, "Size": [1.6, 3.0], "Speed": {"Speed": 2.4}, "Offset": [0, -4.4]},
         "_ActionConditionData": {"Type": "VitalityRate", "Value": 0.5}},
    ]


def boss(name, data_no, radius, parts, stage, pool=1):
    comps = [
        {"type": "Rigidbody2D", "_BodyType": "Kinematic"},
        {"type": "CircleCollider2D", "_Radius": radius},
        {"type": "UnitEnemyDirector", "_Asset": "DataEnemy", "_DataNo": data_no},
        {"type": "EnemyProvider"},
        {"type": "PoolSetter", "_Num": pool},
        {"type": "ActionStageBoss" if stage else "ActionBoss"},
        {"type": "ActionAppearAlpha", "_Sec": 0.8},
        {"type": "ActionScalePingPong", "_MaxSize": 1.04, "_Sec": 0.9},
    ] + movements() + [
        {"type": "ActionGeneratorInvoker"},
        {"type": "ActionDirector"},
    ]
    return {"name": name, "tag": "Unit/Enemy", "layer": 9, "active": False, "components": comps, "children": parts}


def warden(stage):
    wing = lambda side: part(
        "Wing" + side, (-0.733 if side == "L" else 0.733, 0.133),
        [sprite("warden_wing_" + side.lower(), 30),
         {"type": "BoxCollider2D", "_Size": [2.4, 0.9], "_Offset": [-1.0 if side == "L" else 1.0, 0.0]},
         {"type": "Enemy1020", "_RotationAngleSec": 1.4, "_VitalityRate": 0.5, "_MoveSec": 0.6,
          "_Offset": [-0.35 if side == "L" else 0.35, 0.3, 0],
          "_RotationAngleMin": -7 if side == "L" else -9, "_RotationAngleMax": 9 if side == "L" else 7}],
        [part("Tip", (-1.6 if side == "L" else 1.6, -0.35),
              gun("CurveL" if side == "L" else "CurveR", [radial(rng=30, n=2, speed=2.2)], (0.0, 0.7), interval=1.7))]
        if stage else None)
    turret_guns = [part("Muzzle", (0, -0.6),
                        gun("Round", [radial(rng=36, n=3, speed=3.0)], (0.5, 1.0), interval=0.8)
                        + [{"type": "ActionEventMoveFrom", "_Offset": [0, 0.12], "_AppearDelay": 0.05, "_AppearSec": 0.2}])]
    ring = part("Ring", (0, 0), gun("Round", [radial(rng=360, n=14 if stage else 10, speed=2.0)], (0.0, 0.5), interval=1.5))
    parts = [
        wing("L"), wing("R"),
        part("Body", (0, 0), [sprite("warden_core", 32)]),
        part("Turret", (0, -0.64),
             [sprite("warden_turret", 34),
              {"type": "Enemy0130", "_RotationAngleMin": -28, "_RotationAngleMax": 28, "_RotationAngleSec": 1.8}],
             turret_guns),
        ring,
    ]
    if stage:
        parts.append(part("Needles", (0, -0.3),
                          gun("Needle", [radial(rng=70, n=5, speed=5.0, decel=(1.8, 0.6))], (0.0, 0.25), interval=1.1)))
    return boss("Warden" if stage else "WardenMid", 21 if stage else 20, 0.85, parts, stage)


def kraken(stage):
    claw = lambda side: part(
        "Claw" + side, (-0.8 if side == "L" else 0.8, -0.267),
        [sprite("kraken_claw_" + side.lower(), 30),
         {"type": "CircleCollider2D", "_Radius": 0.45, "_Offset": [-0.8 if side == "L" else 0.8, -0.8]},
         {"type": "Enemy1020", "_RotationAngleSec": 1.2, "_VitalityRate": 0.4, "_MoveSec": 0.5,
          "_Offset": [-0.3 if side == "L" else 0.3, -0.25, 0],
          "_RotationAngleMin": -12 if side == "L" else -8, "_RotationAngleMax": 8 if side == "L" else 12}],
        [part("Pincer", (-1.0 if side == "L" else 1.0, -1.0),
              gun("Needle", [radial(angle=200 if side == "L" else 160, rng=20, n=3, speed=3.6)], (0.4, 1.0), interval=1.4))])
    pod = lambda side: part(
        "Pod" + side, (-0.52 if side == "L" else 0.52, -0.853),
        [{"type": "Rigidbody2D", "_BodyType": "Kinematic"},
         {"type": "CircleCollider2D", "_Radius": 0.3},
         sprite("kraken_pod", 36),
         {"type": "Enemy0110", "_Body": "#Body", "_VitalityRate": 0.06, "_ScoreRate": 0.4, "_RespawnSec": 3.0,
          "_FadeSec": 0.35}]
        + gun("Mine", [radial(angle=180 + (-25 if side == "L" else 25), rng=40, n=2, speed=3.0, decel=(0.8, 1.2))],
              (0.0, 1.0), interval=2.4, life=7),
        None)
    pod_l, pod_r = pod("L"), pod("R")
    pod_l["tag"] = pod_r["tag"] = "Unit/Enemy"
    pod_l["layer"] = pod_r["layer"] = 9
    parts = [
        claw("L"), claw("R"),
        part("Body", (0, 0), [sprite("kraken_core", 32),
                              {"type": "ActionEventAlpha", "_ActionEventType": "VitalityRate", "_VitalityRate": 0.2,
                               "_Alpha": 0.75, "_Sec": 0.6}]),
        part("Turret", (0, -0.867),
             [sprite("kraken_turret", 34),
              {"type": "Enemy0130", "_RotationAngleMin": -35, "_RotationAngleMax": 35, "_RotationAngleSec": 1.3}],
             [part("Spine", (0, -0.55), gun("Round", [radial(n=1, speed=3.6)], (0.0, 1.0), interval=0.35))]),
    ]
    if stage:
        parts += [pod_l, pod_r,
                  part("Spiral", (0, 0.1), gun("CurveR", [radial(rng=360, n=8, speed=1.8), radial(rng=360, n=8, speed=1.8, start=0.4, reverse=True)],
                                               (0.0, 0.5), interval=1.6))]
    return boss("Kraken" if stage else "KrakenMid", 23 if stage else 22, 0.9, parts, stage)


def bastion(stage):
    shield = lambda side: part(
        "Shield" + side, (-0.8 if side == "L" else 0.8, -0.667),
        [sprite("bastion_shield_" + side.lower(), 36),
         {"type": "BoxCollider2D", "_Size": [1.1, 1.6]},
         {"type": "Enemy0130", "_RotationAngleMin": -10 if side == "L" else 10, "_RotationAngleMax": 4 if side == "L" else -4,
          "_RotationAngleSec": 1.5, "_Delay": 0.0 if side == "L" else 0.75},
         {"type": "Enemy0080"}])
    cannon = lambda side: part(
        "Cannon" + side, (-1.667 if side == "L" else 1.667, 0),
        [sprite("bastion_cannon_" + side.lower(), 30),
         {"type": "BoxCollider2D", "_Size": [1.0, 1.9]},
         {"type": "ActionEventDisappear", "_ActionEventType": "VitalityRate", "_VitalityRate": 0.3, "_Sec": 0.8}],
        [part("Barrel", (0, -1.0),
              gun("Large", [radial(rng=24, n=3, speed=2.6)], (0.3, 1.0), interval=1.6)
              + [{"type": "ActionEventMoveFrom", "_Offset": [0, 0.18], "_AppearDelay": 0.05, "_AppearSec": 0.3}])])
    parts = [
        cannon("L"), cannon("R"),
        part("Body", (0, 0), [sprite("bastion_core", 32)]),
        part("Turret", (0, -0.467),
             [sprite("bastion_turret", 34),
              {"type": "Enemy1020", "_RotationAngleSec": 2.0, "_RotationAngleMin": -30, "_RotationAngleMax": 30,
               "_VitalityRate": 0.3, "_Offset": [0, -0.25, 0], "_MoveSec": 0.5}],
             [part("Twin", (0, -0.8), gun("Round", [radial(rng=12, n=2, speed=3.4)], (0.0, 1.0), interval=0.5))]),
        shield("L"), shield("R"),
    ]
    if stage:
        parts.append(part("Storm", (0, 0), gun("CurveL", [radial(rng=360, n=16, speed=2.0, random=True)], (0.0, 0.3),
                                                interval=1.2)))
    return boss("Bastion" if stage else "BastionMid", 25 if stage else 24, 1.0, parts, stage)


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (warden, kraken, bastion):
        for stage in (False, True):
            b = make(stage)
            with open(os.path.join(OUT, b["name"] + ".json"), "w") as f:
                json.dump(b, f, indent=2)
                f.write("\n")
            print("wrote", b["name"])


if __name__ == "__main__":
    main()
