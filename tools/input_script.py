#!/usr/bin/env python3
"""Writes scripted pointer input for `ringfence sim --input` that walks the farmer along a route.

The farmer walks 0.1 units per physics step (50 steps a second) in the direction the joystick's
handle is pulled, so a route can be planned in scene units and turned into presses, drags and
releases here: this module follows the frame loop (60 frames a second, the joystick placed at
the press, drags carrying the previous frame's position) closely enough to land within a few
hundredths of a unit of each waypoint while nothing else moves the farmer.

    script = Script()
    script.tap(1.0)                                  # the play panel
    script.wait_until(1.6)                           # play has begun
    script.walk_to(0.0, -10.0, start=(0.0, -20.0))   # scene x, z
    script.save("walk.jsonl")
"""

import json
import math

FPS = 60.0
STEP = 0.02
SPEED = 0.1          # units per physics step at full deflection
RADIUS_PX = 150.0    # the joystick's radius at the reference width
PULL_PX = 300.0      # drag this far from the press to pull the handle to the rim


class Script:
    def __init__(self, width=1080, height=2340, press=(540.0, 600.0)):
        self.width, self.height = width, height
        self.press_at = press
        self.events = []
        self.frame = 0            # frames emulated so far
        self.acc = 0.0            # physics accumulator
        self.pos = None           # farmer (x, z), once known
        self.direction = (0.0, 0.0)  # what the physics steps apply (movingDirection / 0.1)
        self.axes = (0.0, 0.0)
        self.held = False
        self.current = None       # the pointer position the game last read
        self.pointer = None       # where the finger is now (None: up)
        self.pressed_now = False

    # --- time ---
    def time(self):
        return self.frame / FPS

    def _emit(self, kind, x, y):
        # Half a frame early, so the event is due in exactly the next frame.
        t = (self.frame + 0.5) / FPS
        self.events.append({"t": round(t, 6), "type": kind, "x": round(x, 2), "y": round(y, 2)})

    def _frame(self):
        """Emulates one frame: its physics steps, then the farmer's per-frame step."""
        self.acc += 1.0 / FPS
        while self.acc + 1e-9 >= STEP:
            if self.held and self.pos is not None:
                self.pos = (self.pos[0] + SPEED * self.direction[0], self.pos[1] + SPEED * self.direction[1])
            self.acc -= STEP
        if self.pointer is None:
            self.held = False
            self.axes = (0.0, 0.0)
        elif self.pressed_now:
            self.held = True
            self.centre = self.pointer
            self.current = self.pointer
            self.axes = (0.0, 0.0)
        else:
            last, self.current = self.current, self.pointer
            dx, dy = last[0] - self.centre[0], last[1] - self.centre[1]
            length = math.hypot(dx, dy) / RADIUS_PX
            scale = 1.0 / length if length > 1.0 else 1.0
            self.axes = (dx / RADIUS_PX * scale, dy / RADIUS_PX * scale)
        self.direction = self.axes
        self.pressed_now = False
        self.frame += 1

    def idle(self, seconds):
        end = self.frame + round(seconds * FPS)
        while self.frame < end:
            self._frame()

    def wait_until(self, t):
        while self.time() + 1e-9 < t:
            self._frame()

    # --- pointer ---
    def tap(self, at, x=540.0, y=1170.0):
        self.wait_until(at)
        self.events.append({"t": round(at, 6), "type": "tap", "x": x, "y": y})

    def down(self):
        self.pointer = self.press_at
        self.pressed_now = True
        self._emit("down", *self.pointer)
        self._frame()

    def pull(self, dx, dz):
        """Pulls the handle to the rim towards the scene direction (dx, dz)."""
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        self.pointer = (self.press_at[0] + PULL_PX * ux, self.press_at[1] + PULL_PX * uz)
        self._emit("move", *self.pointer)
        self._frame()

    def up(self):
        self._emit("up", *(self.pointer or self.press_at))
        self.pointer = None
        self._frame()

    # --- routes ---
    def walk_to(self, x, z, start=None):
        """Walks in a straight line to (x, z) and lets go there."""
        if start is not None:
            self.pos = start
        assert self.pos is not None, "the farmer's position is not known"
        self.down()
        while True:
            dx, dz = x - self.pos[0], z - self.pos[1]
            remaining = math.hypot(dx, dz)
            if remaining < SPEED * 2.5:
                break
            if self.pointer == self.press_at or self._drift(dx, dz):
                self.pull(dx, dz)
            else:
                self._frame()
        self.up()
        return self.pos

    def _drift(self, dx, dz):
        # Re-aim when the heading is off by more than a degree.
        px, pz = self.pointer[0] - self.press_at[0], self.pointer[1] - self.press_at[1]
        cross = (px * dz - pz * dx) / (math.hypot(px, pz) * math.hypot(dx, dz))
        return abs(cross) > math.sin(math.radians(1.0))

    def save(self, path):
        with open(path, "w") as out:
            for event in self.events:
                out.write(json.dumps(event) + "\n")
