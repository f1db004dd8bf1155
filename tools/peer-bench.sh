#!/bin/sh
# The same scene in Orvane and in Godot 3, headless, side by side: a ground, 3,000 static boxes with
# a mesh each, 200 small balls dropped on them, a kinematic capsule walking a circle, one physics
# tick a frame. Prints, for each, the time from the process's start to the end of its first frame,
# the median frame over the 600 frames after it and the resident memory then, and Orvane's figures
# over Godot's.
#
#   tools/peer-bench.sh [BUILD_DIR]   (default build/release; needs its bench_engine_physics_peer_scene)
#
# Godot is Debian's headless runtime (the godot3-server package, built from the same source as
# godot3), installed with apt-get when it is missing. Its scene and script are written here, into
# a temporary folder removed at the end.
set -eu

build=${1:-build/release}
orvane="$build/bench_engine_physics_peer_scene"
[ -x "$orvane" ] || { echo "peer-bench: no $orvane (cmake --build --preset release --target bench_engine_physics_peer_scene)" >&2; exit 2; }

if ! command -v godot3-server >/dev/null 2>&1; then
  echo "peer-bench: installing godot3-server" >&2
  apt-get install -y godot3-server >/dev/null
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/peer-bench.XXXXXX")
trap 'rm -rf "$dir"' EXIT

cat >"$dir/project.godot" <<'EOF'
config_version=4

[physics]
common/physics_fps=60
EOF

# The scene is built in code by a SceneTree script: the same sizes and places as
# bench/engine_physics_peer_scene.cpp. The balls' sequence is that program's.
cat >"$dir/peer.gd" <<'EOF'
extends SceneTree

const FRAMES = 600
var walker
var frame = 0
var last = 0
var frames = []
var ticks = 0
var balls = []

func thing(body, shape, mesh, position):
	var owner = CollisionShape.new()
	owner.shape = shape
	body.add_child(owner)
	var look = MeshInstance.new()
	look.mesh = mesh
	body.add_child(look)
	body.translation = position
	root.add_child(body)
	return body

func box_mesh(size):
	var m = CubeMesh.new()
	m.size = size
	return m

func _init():
	var ground_shape = BoxShape.new()
	ground_shape.extents = Vector3(40, 0.5, 35)
	thing(StaticBody.new(), ground_shape, box_mesh(Vector3(80, 1, 70)), Vector3(30, -0.5, 25))
	var box_shape = BoxShape.new()
	box_shape.extents = Vector3(0.5, 0.5, 0.5)
	var box = box_mesh(Vector3(1, 1, 1))
	for x in range(60):
		for z in range(50):
			thing(StaticBody.new(), box_shape, box, Vector3(x + 0.5, 0.5, z + 0.5))
	var ball_shape = SphereShape.new()
	ball_shape.radius = 0.15
	var ball = SphereMesh.new()
	ball.radius = 0.15
	ball.height = 0.3
	for i in range(200):
		var p = Vector3(1 + (i * 37) % 58, 2 + i % 5, 1 + (i * 53) % 48)
		balls.append(thing(RigidBody.new(), ball_shape, ball, p))
	var capsule_shape = CapsuleShape.new()
	capsule_shape.radius = 0.4
	capsule_shape.height = 1.0
	var capsule = CapsuleMesh.new()
	capsule.radius = 0.4
	capsule.mid_height = 1.0
	walker = thing(KinematicBody.new(), capsule_shape, capsule, Vector3(40, 2, 25))
	walker.rotation_degrees = Vector3(90, 0, 0)  # Godot's capsules lie along z

func walk(f):
	var angle = 2.0 * PI * f / 60.0 / 10.0
	walker.translation = Vector3(30 + 10 * cos(angle), 2, 25 + 10 * sin(angle))

func _iteration(_delta):
	ticks += 1
	return false

func _idle(_delta):
	var now = OS.get_ticks_usec()
	if frame == 0:
		print("first_frame_epoch_ms ", OS.get_system_time_msecs())
	else:
		frames.append((now - last) / 1000.0)
	last = now
	frame += 1
	walk(frame)
	if frame <= FRAMES:
		return false
	frames.sort()
	var resting = 0
	for b in balls:
		if b.translation.y < 1.5:
			resting += 1
	print("physics_ticks ", ticks)
	print("balls_resting ", resting)
	print("median_frame_ms ", frames[FRAMES / 2])
	var statm = File.new()
	statm.open("/proc/self/statm", File.READ)
	var pages = statm.get_line().split(" ")
	print("resident_MB ", int(pages[1]) * 4096 / 1048576.0)
	quit()
	return true
EOF

now_ms() { date +%s%3N; }

start=$(now_ms)
"$orvane" --benchmark_format=json >"$dir/orvane.json" 2>/dev/null
orvane_first=$(python3 -c "import json,sys; b=json.load(open('$dir/orvane.json'))['benchmarks'][0]; print(b['first_frame_epoch_ms']-$start, b['median_frame_ms'], b['resident_MB'], b['balls_resting'])")

start=$(now_ms)
godot3-server --fixed-fps 60 --path "$dir" -s peer.gd >"$dir/godot.txt" 2>&1
godot_first=$(python3 -c "
import sys
v = dict(l.split()[:2] for l in open('$dir/godot.txt') if l.split()[:1] and l.split()[0] in ('first_frame_epoch_ms', 'median_frame_ms', 'resident_MB', 'balls_resting'))
print(float(v['first_frame_epoch_ms']) - $start, v['median_frame_ms'], v['resident_MB'], v['balls_resting'])")

python3 - "$orvane_first" "$godot_first" <<'EOF'
import sys
o = [float(x) for x in sys.argv[1].split()]
g = [float(x) for x in sys.argv[2].split()]
rows = [("start to first frame", "ms"), ("median frame (600)", "ms"), ("resident memory", "MB")]
print("| what | Orvane | Godot 3 | Orvane / Godot |")
print("|---|---|---|---|")
for (what, unit), a, b in zip(rows, o, g):
    print(f"| {what} | {a:.3g} {unit} | {b:.3g} {unit} | {a / b:.2f} |")
print(f"balls lying on the boxes after the run (the physics ran): Orvane {o[3]:.0f}, Godot {g[3]:.0f} of 200")
EOF
