#!/usr/bin/env python3
"""Writes the zone templates of the game's chain, content/templates/Zone01.json ... Zone04.json.

Every zone is laid out the same way in its own space: the rail runs straight along +z from
z = -45 to z = 75, the transition rail carries it on to z = 95 where the next zone's rail begins,
the station stands by the rail two thirds of the way along, the terrains lie on both sides (the
nearest to where the miner starts has iron in the blocks it meets first), an iron formation stands
by the way to the rail and a gold one by the station, and fences along the zone's edge keep the walking miner inside its trigger volume (the train and a
riding miner pass through them). The last zone has no transition rail: its rail ends at the
ComingSoonSign. Beyond the fences on both sides hills and rocks stand on the game scene's wide land,
placed by a generator seeded with the zone's id. Running it again gives the same files; edit the
table below and rerun:

    python3 tools/make_zones.py [--content DIR]     # the templates and the zone table of docs/content-format.md
    python3 tools/make_zones.py --table             # prints that table
    python3 tools/make_zones.py --check             # exit 1 if a template or that page differs

The table of zones in docs/content-format.md (between its zones markers) is written from the same
table, so the figures a reader sees are the ones the game plays; ctest runs --check.
"""
import argparse
import json
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ZONES_PAGE = ROOT / "docs" / "content-format.md"
TABLE_BEGIN, TABLE_END = "<!-- zones:begin -->", "<!-- zones:end -->"

RAIL_START, RAIL_END, TRANSITION_END = -45.0, 75.0, 95.0
STATION_Z = 45.0
BOX_MIN = (-72.0, -2.0, -48.0)  # the zone's trigger volume and fenced area
BOX_MAX = (52.0, 10.0, 75.0)

# Where the train sets the miner down in a zone it rides into (3 units beside the cabin, the train
# standing half a segment short of the rail the zone starts with); a run that starts in such a zone
# places the miner there too.
DROP_OFF = [3, 0, -32]
# Formations (templates/IronFormationSpot.json and GoldFormationSpot.json, which make a new one
# some time after the last was broken): iron by the way from where the miner starts to the rail,
# clear of the straight line between them, and gold by the station, east of its platform.
GOLD_BY_THE_STATION = ("GoldFormationSpot", [8, 0, 38])

ZONES = [
    # id, ground colour, iron, iron per block, gold, gold per block, segments, built at start,
    # iron per segment, station number, where the miner starts, terrains (name, position),
    # formations (spot template, position)
    dict(id="Zone01", ground="#6B8F4E", iron=2000, minIron=5, maxIron=8, gold=200, minGold=1, maxGold=3,
         segments=30, starting=4, price=2, station=1, start=[-12, 0, -4],
         terrains=[("Zone01_Quarry", [-38, 0, 0]), ("Zone01_Ridge", [20, 0, 0]), ("Zone01_Pit", [-30, 0, 55])],
         formations=[("IronFormationSpot", [-9, 0, -17]), GOLD_BY_THE_STATION]),
    dict(id="Zone02", ground="#7A8F4A", iron=1600, minIron=4, maxIron=7, gold=160, minGold=1, maxGold=3,
         segments=30, starting=4, price=5, station=2, start=DROP_OFF,
         terrains=[("Zone02_Canyon", [-32, 0, 0]), ("Zone02_Crater", [30, 0, 32]),
                   ("Zone02_Outcrop", [9, 0, -32])],
         formations=[("IronFormationSpot", [7, 0, -25]), GOLD_BY_THE_STATION]),
    dict(id="Zone03", ground="#8A8A55", iron=1900, minIron=4, maxIron=7, gold=200, minGold=1, maxGold=3,
         segments=30, starting=4, price=5, station=3, start=DROP_OFF,
         terrains=[("Zone03_Mesa", [-36, 0, -4]), ("Zone03_Basin", [30, 0, 4]), ("Zone03_Spur", [-28, 0, 54]),
                   ("Zone03_Outcrop", [9, 0, -32])],
         formations=[("IronFormationSpot", [7, 0, -25]), GOLD_BY_THE_STATION]),
    dict(id="Zone04", ground="#8F7D5A", iron=1800, minIron=5, maxIron=9, gold=240, minGold=1, maxGold=4,
         segments=30, starting=4, price=6, station=4, start=DROP_OFF,
         terrains=[("Zone04_Gorge", [-38, 0, 0]), ("Zone04_Summit", [29, 0, 8]), ("Zone04_Ledge", [26, 0, 60]),
                   ("Zone04_Outcrop", [9, 0, -32])],
         formations=[("IronFormationSpot", [7, 0, -25]), GOLD_BY_THE_STATION]),
]


def profile(x0, x1, y0, y1):
    """An open box profile across the rail: left side, top, right side."""
    pts = [([x0, y0], [-1, 0], 0), ([x0, y1], [-1, 0], 0.3), ([x0, y1], [0, 1], 0.3),
           ([x1, y1], [0, 1], 0.7), ([x1, y1], [1, 0], 0.7), ([x1, y0], [1, 0], 1)]
    return {"closed": False, "points": [{"position": p, "normal": n, "u": u} for p, n, u in pts]}


def extrusion(name, spline, prof, length, colour, shadows=True, y=None):
    o = {"name": name}
    if y is not None:
        o["position"] = [0, y, 0]
    renderer = {"type": "MeshRenderer", "mesh": "None", "color": colour}
    if not shadows:
        renderer["castShadows"] = False
    o["components"] = [{"type": "SplineExtrusion", "spline": spline, "profile": prof, "segmentLength": length}, renderer]
    return o


def cube(name, position, scale, colour, shadows=True):
    renderer = {"type": "MeshRenderer", "mesh": "Cube", "color": colour}
    if not shadows:
        renderer["castShadows"] = False
    return {"name": name, "position": position, "scale": scale, "components": [renderer]}


def fences():
    """Walls on the zone's edge on the ZoneBounds layer, which only the walking miner meets."""
    (x0, _, z0), (x1, _, z1) = BOX_MIN, BOX_MAX
    inset = 1.0
    walls = [("West", [x0 + inset, 1.5, (z0 + z1) / 2], [1, 3, z1 - z0]),
             ("East", [x1 - inset, 1.5, (z0 + z1) / 2], [1, 3, z1 - z0]),
             ("South", [(x0 + x1) / 2, 1.5, z0 + inset], [x1 - x0, 3, 1]),
             ("North", [(x0 + x1) / 2, 1.5, z1 - inset], [x1 - x0, 3, 1])]
    children = [{"name": n, "layer": "ZoneBounds", "position": p, "components": [{"type": "BoxCollider", "size": s}]}
                for n, p, s in walls]
    return {"name": "Fences", "children": children + fence_look(x0 + inset, x1 - inset, z0 + inset, z1 - inset)}


FENCE_POST_SPACING = 6.0
RAIL_GAP = 3.0  # half the opening the rail passes through, north and south


def fence_look(x0, x1, z0, z1):
    """A low wooden fence where the walls stand, open where the rail runs through: what tells the
    player where the zone ends. Posts and rails are cubes, drawn with the other cubes."""
    wood, rail = "#8A6A45", "#9C7B52"
    parts = []

    def run(name, a, b, along_x, at):
        # Posts from a to b along one side, then two rails over them.
        n = max(1, round((b - a) / FENCE_POST_SPACING))
        for i in range(n + 1):
            u = round(a + (b - a) * i / n, 2)
            parts.append(cube("%sPost%02d" % (name, i), [u, 0.55, at] if along_x else [at, 0.55, u],
                              [0.18, 1.1, 0.18], wood))
        mid, length = round((a + b) / 2, 2), round(b - a, 2)
        for k, y in enumerate((0.45, 0.85)):
            parts.append(cube("%sRail%d" % (name, k), [mid, y, at] if along_x else [at, y, mid],
                              [length, 0.1, 0.08] if along_x else [0.08, 0.1, length], rail))

    run("West", z0, z1, False, x0)
    run("East", z0, z1, False, x1)
    for name, z in (("South", z0), ("North", z1)):
        run(name + "W", x0, -RAIL_GAP, True, z)
        run(name + "E", RAIL_GAP, x1, True, z)
    return parts


HILL_COLOURS = ["#6F8A4C", "#7C9456", "#667F48", "#86965A"]
ROCK_COLOURS = ["#8C857A", "#7A746A", "#9A9284", "#6E6A62"]


def scenery(name):
    """Hills and rocks on both sides of the zone, beyond its fences: what the player sees past the
    edge of the play area. They cast no shadows; each kind is one instanced draw."""
    rng = random.Random("scenery-" + name)
    (x0, _, z0), (x1, _, _) = BOX_MIN, BOX_MAX
    z_end = TRANSITION_END
    hills, rocks = [], []
    for side, edge in ((-1, x0), (1, x1)):
        z = z0
        while z < z_end:
            sx, sy, sz = rng.uniform(16, 30), rng.uniform(8, 18), rng.uniform(14, 26)
            x = edge + side * (3 + sx / 2 + rng.uniform(0, 30))
            hills.append({"name": "Hill%02d" % len(hills), "position": [round(x, 2), round(-sy * 0.15, 2), round(z + sz / 2, 2)],
                          "scale": [round(sx, 2), round(sy, 2), round(sz, 2)],
                          "components": [{"type": "MeshRenderer", "mesh": "Sphere", "segments": 24,
                                          "color": rng.choice(HILL_COLOURS), "castShadows": False}]})
            z += sz * rng.uniform(0.55, 0.8)
        for _ in range(14):
            w, h = rng.uniform(1.2, 3.5), rng.uniform(0.8, 2.4)
            x = edge + side * rng.uniform(1.5, 22)
            rocks.append({"name": "Rock%02d" % len(rocks),
                          "position": [round(x, 2), round(h * 0.3, 2), round(rng.uniform(z0, z_end), 2)],
                          "rotation": [0, round(rng.uniform(0, 360), 1), 0],
                          "scale": [round(w, 2), round(h, 2), round(w * rng.uniform(0.7, 1.3), 2)],
                          "components": [{"type": "MeshRenderer", "mesh": "BevelledBlock", "bevel": 0.2,
                                          "color": rng.choice(ROCK_COLOURS), "castShadows": False}]})
    return {"name": "Scenery", "children": hills + rocks}


def zone(index, z):
    last = index == len(ZONES) - 1
    name = z["id"]
    (x0, y0, z0), (x1, y1, z1) = BOX_MIN, BOX_MAX
    comp = {"type": "Zone", "ID": name}
    if not last:
        comp["Next"] = "templates/%s.json" % ZONES[index + 1]["id"]
    comp.update({"PlayerLocalStartPos": z["start"],
                 "IronAmount": z["iron"], "MinIronPerBlock": z["minIron"], "MaxIronPerBlock": z["maxIron"],
                 "GoldAmount": z["gold"], "MinGoldPerBlock": z["minGold"], "MaxGoldPerBlock": z["maxGold"],
                 "NumberOfSegments": z["segments"], "StartingSegment": z["starting"], "IronToBuild": z["price"],
                 "InteractableRadius": 2.6, "SleepersPerSegment": 4, "Spline": name + "/Rail"})
    if not last:
        comp["TransitionSpline"] = name + "/TransitionRail"
    trigger = {"type": "BoxCollider", "isTrigger": True,
               "center": [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2], "size": [x1 - x0, y1 - y0, z1 - z0]}
    ground_end = TRANSITION_END - 3 if not last else z1 + 8
    children = [
        {"name": "Ground", "layer": "Ground", "position": [(x0 + x1) / 2, -0.5, (z0 + ground_end) / 2],
         "scale": [x1 - x0, 1, ground_end - z0],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Cube", "color": z["ground"]}]},
        {"name": "Rail", "components": [{"type": "Spline", "points": [
            {"position": [0, 0, RAIL_START]}, {"position": [0, 0, (RAIL_START + RAIL_END) / 2]},
            {"position": [0, 0, RAIL_END]}]}]},
    ]
    if not last:
        children.append({"name": "TransitionRail", "components": [{"type": "Spline", "points": [
            {"position": [0, 0, RAIL_END]}, {"position": [0, 0, TRANSITION_END]}]}]})
    children.append({"name": "RailSpawner", "template": "templates/RailSpawner.json"})
    children.append(extrusion("RailBed", name + "/Rail", profile(-1.5, 1.5, 0, 0.05), 0.6, "#8C857A", False, 0.01))
    if not last:
        spline = name + "/TransitionRail"
        children.append(extrusion("TransitionRailBed", spline, profile(-1.5, 1.5, 0, 0.05), 0.6, "#8C857A", False, 0.01))
        children.append(extrusion("TransitionRailLeft", spline, profile(-0.56, -0.46, 0.1, 0.24), 0.5, "#A7B0B8"))
        children.append(extrusion("TransitionRailRight", spline, profile(0.46, 0.56, 0.1, 0.24), 0.5, "#A7B0B8"))
        sleepers = []
        n = int((TRANSITION_END - RAIL_END) / 0.9)
        for i in range(n):
            sleepers.append(cube("Sleeper%03d" % i, [0, 0.06, RAIL_END + 0.45 + i * 0.9], [1.5, 0.12, 0.35],
                                 "#6B4A2B", False))
        children.append({"name": "TransitionSleepers", "children": sleepers})
    children.append({"name": "Station", "template": "templates/TrainStation.json", "position": [0, 0, STATION_Z],
                     "components": [{"type": "TrainStation", "stationNumber": z["station"]}]})
    for terrain, position in z["terrains"]:
        children.append({"name": terrain, "position": position, "components": [
            {"type": "MiningTerrain", "diagram": "terrains/%s.png" % terrain, "blockTable": "tables/Blocks.json"}]})
    for spot, position in z["formations"]:
        children.append({"name": spot, "template": "templates/%s.json" % spot, "position": position})
    if last:
        children.append({"name": "ComingSoonSign", "position": [0, 0, RAIL_END - 3], "components": [
            {"type": "ComingSoonSign"},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [8, 3, 6]}], "children": [
            cube("Post", [3, 1, 0], [0.2, 2, 0.2], "#6B4F32"),
            {"name": "Board", "position": [3, 2.2, 0], "scale": [3, 1, 0.15],
             "components": [{"type": "MeshRenderer", "mesh": "BevelledBlock", "bevel": 0.1, "color": "#E8C25A"}]},
            cube("Buffer", [0, 0.5, 4], [2.4, 1, 0.5], "#B8332E")]})
    children.append(fences())
    children.append(scenery(name))
    return {"name": name, "components": [comp, trigger], "children": children}


def template_text(obj):
    # One child of the root per line keeps diffs of the templates readable.
    lines = ["{", '  "name": %s,' % json.dumps(obj["name"]), '  "components": [']
    lines.append(",\n".join("    " + json.dumps(c) for c in obj["components"]))
    lines.append("  ],")
    lines.append('  "children": [')
    lines.append(",\n".join("    " + json.dumps(c) for c in obj["children"]))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def zone_table():
    """The table of zones: the ore each zone spreads over its blocks (the Zone fields
    IronAmount, MinIronPerBlock … MaxIronPerBlock and the gold's), the rail's price and the station."""
    rows = ["| zone | terrains | iron spread (per block) | gold spread (per block) | iron per segment, to pay | station |",
            "|---|---|---|---|---|---|"]
    for z in ZONES:
        terrains = ", ".join(name.split("_", 1)[1] for name, _ in z["terrains"])
        to_pay = (z["segments"] - z["starting"]) * z["price"]
        rows.append(f"| {z['id']} | {terrains} | {z['iron']:,} ({z['minIron']}–{z['maxIron']}) | "
                    f"{z['gold']:,} ({z['minGold']}–{z['maxGold']}) | {z['price']}, {to_pay:,} | {z['station']} |")
    return "\n".join(rows)


def with_zone_table(text):
    """The page's text with its zones section holding the current table; None without the markers."""
    if TABLE_BEGIN not in text or TABLE_END not in text:
        return None
    head, rest = text.split(TABLE_BEGIN, 1)
    _, tail = rest.split(TABLE_END, 1)
    return f"{head}{TABLE_BEGIN}\n{zone_table()}\n{TABLE_END}{tail}"


def outputs(content):
    """Every file this script writes, with the text it writes there."""
    files = {pathlib.Path(content) / "templates" / (z["id"] + ".json"): template_text(zone(i, z))
             for i, z in enumerate(ZONES)}
    table = with_zone_table(ZONES_PAGE.read_text())
    if table is None:
        sys.exit(f"make_zones: {ZONES_PAGE} has no {TABLE_BEGIN} … {TABLE_END} section")
    files[ZONES_PAGE] = table
    return files


def check(files):
    stale = [path for path, text in files.items() if not path.exists() or path.read_text() != text]
    for path in stale:
        print(f"make_zones: {path} differs from tools/make_zones.py's table; run tools/make_zones.py",
              file=sys.stderr)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--check", action="store_true", help="compare, write nothing; exit 1 on a difference")
    parser.add_argument("--table", "--readme-table", dest="table", action="store_true",
                        help="print the zone table of docs/content-format.md")
    args = parser.parse_args()
    if args.table:
        print(zone_table())
        return 0
    files = outputs(args.content)
    if args.check:
        return check(files)
    for path, text in files.items():
        path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
