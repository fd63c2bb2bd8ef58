# One walking toy: patrols between -BORDER and +BORDER, turns at each border, flips when heading to -x.
extends Node2D

const BORDER = 5.6

var speed = 1.0
var towards_minus = true
var flip_x = false


func _process(delta):
	var x = position.x
	if x > BORDER:
		towards_minus = true
	var minus = false
	if x < -BORDER:
		towards_minus = false
	else:
		minus = towards_minus
	flip_x = minus
	var step = speed * delta
	position.x += -step if minus else step
