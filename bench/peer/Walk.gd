# Creates N walking toys, skips the first frames, times the next ones and prints microseconds per
# frame. The command line after "--" may give N, the frames skipped and the frames timed:
# `godot3-server --path . --fixed-fps 60 -- 10000 60 600`.
extends Node

const Toy = preload("res://Toy.gd")
const ROW_HEIGHT = 3.42
const SEED = 7

var _frame = 0
var _started_usec = 0
var _count = 10000
var _skipped = 60
var _timed = 600


func _ready():
	var numbers = []
	for arg in OS.get_cmdline_args():
		if arg.is_valid_integer():
			numbers.append(int(arg))
	if numbers.size() > 0:
		_count = numbers[0]
	if numbers.size() > 1:
		_skipped = numbers[1]
	if numbers.size() > 2:
		_timed = numbers[2]
	var random = RandomNumberGenerator.new()
	random.seed = SEED
	for i in range(_count):
		var toy = Node2D.new()
		toy.set_script(Toy)
		toy.speed = random.randf_range(1.0, 5.0)
		toy.position = Vector2(random.randf_range(-Toy.BORDER, Toy.BORDER), -ROW_HEIGHT * i)
		add_child(toy)


# Runs before the toys' own _process (a parent is processed first).
func _process(_delta):
	if _frame == _skipped:
		_started_usec = OS.get_ticks_usec()
	elif _frame == _skipped + _timed:
		var elapsed = OS.get_ticks_usec() - _started_usec
		print("peer toys=%d frames=%d us_per_frame=%.2f" % [_count, _timed, float(elapsed) / _timed])
		get_tree().quit()
	_frame += 1
