#!/usr/bin/env python3
"""Writes the input scripts in tests/game_e2e/scripts/ and the ones beside the screenshots in
docs/screenshots/ (run from the repository root).

Each is a route through the real game scene with the default seed, planned in scene units:
the fence stacks, money and hazards stand where the built-in levels put them, zone 2 lies 74
units up the z axis, and the farmer leaves the slide standing at about (0, 56.56). The baddie's
path depends on the seed, so the routes that meet it were timed against `ringfence sim --dump`.
After a change to the scene or the physics, run this again and check the tests that replay them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from input_script import Script  # noqa: E402

OUT = os.path.join("tests", "game_e2e", "scripts")
SHOTS = os.path.join("docs", "screenshots")
ZONE2 = 74.0
FARMER_START = (0.0, -20.0)
OFF_THE_SLIDE = (0.01, 56.56)
NEXT_LEVEL_BUTTON = (540, 1000)  # the cleared panel's button on a 1080 × 2340 screen
REPLAY_BUTTON = (540, 760)  # the failed panel's TRY AGAIN
SETTINGS_GEAR = (930, 150)  # the click-to-play panel's gear, bottom right
MUSIC_SWITCH = (540, 1320)  # the settings panel's first row
RING_CLEARED = 29.2  # when the ring route's level is cleared, as its trace shows


def tapped_to_play():
    script = Script()
    script.tap(1.0)
    script.wait_until(1.6)  # play begins 0.4 s after the tap
    script.pos = FARMER_START
    return script


def zone1_with_every_stack(script):
    """Level 1, zone 1: all six fence stacks (18 sections), then down the middle onto the slide."""
    for x, z in [(-4, -17), (4, -11), (-4, -3), (4, 5), (-4, 11), (4, 13), (0, 21), (0, 25.5)]:
        script.walk_to(x, z)
    return script


def no_fence_on_zone2():
    # Straight up the middle column, between the stacks (only money there), onto the slide.
    script = tapped_to_play()
    script.walk_to(0.0, 25.5)
    return script


def fall_off_the_side():
    # Level 1: straight across zone 1, past its outer column (x = 8) and off the edge.
    script = tapped_to_play()
    script.walk_to(12.0, -20.0)
    return script


def hammer_hit():
    # Level 2: the stack at cell (6, 6) lies where the hammer beside it strikes.
    script = tapped_to_play()
    script.walk_to(4.0, -11.0)
    return script


def kick():
    # Level 1 with fence, then standing at the foot of the slide: the baddie, coming down the
    # pasture, runs into the farmer and kicks it.
    script = zone1_with_every_stack(tapped_to_play())
    script.wait_until(32.0)
    return script


RELOAD_SEED = 71  # the seed whose baddie kicks the farmer back up the slide, where it stays
RELOAD_TAPPED = 27.6  # TRY AGAIN, once the failed panel has grown, the farmer still on the slide


def reload_from_the_slide():
    # As the kick, with seed 71: the baddie comes down the pasture's middle and its kick throws the
    # farmer back up the slide. The level fails with the farmer on it, and TRY AGAIN is tapped
    # while it is still there; then straight up the middle of the new level and down the slide.
    script = zone1_with_every_stack(tapped_to_play())
    script.tap(RELOAD_TAPPED, *REPLAY_BUTTON)
    script.wait_until(RELOAD_TAPPED + 0.4)  # play begins 0.4 s after the tap
    script.pos = FARMER_START
    script.walk_to(0.0, 25.5)
    return script


def kill_floor():
    # Level 5: the outer columns go at once, row after row from the near end faster than the
    # farmer walks, so it stands still on the second column instead (cell (7, 1)). The second
    # pass drops that cube 7.3 s into play, and the farmer, not walking, so never probing the
    # ground, goes down with it onto the kill floor.
    script = tapped_to_play()
    script.walk_to(6.0, -21.0)
    return script


def mower_hit():
    # Level 4: the stack at cell (2, 6) shares its cell with a lawn mower.
    script = tapped_to_play()
    script.walk_to(-4.0, -11.0)
    return script


def saw_hit():
    # Level 3: standing still in the track of the saw at cell (3, 5), which slides 4 units either
    # side of its cell, until the carriage comes by.
    script = tapped_to_play()
    script.walk_to(0.0, -13.0)
    return script


def last_fence_section():
    # Level 1 with only the stack at cell (2, 3) (3 sections), back to the middle column between
    # the other stacks and onto the slide; then into pole L1 (z = -17 in zone 2) and across towards R1 while the
    # baddie is far up the pasture: the third panel uses the last section.
    script = tapped_to_play()
    for x, z in [(-4, -17), (0, -13), (0, 25.5)]:
        script.walk_to(x, z)
    script.wait_until(17.7)  # control comes back 1 s after leaving the slide
    script.pos = OFF_THE_SLIDE
    script.walk_to(-5.6, ZONE2 - 17.0)
    script.walk_to(5.4, ZONE2 - 17.0)
    return script


def ring_the_baddie():
    # Level 1 with fence: into pole L3 (z = -3 in zone 2), then, once the baddie has crossed
    # that line going away, across to pole R3: the new fence, the side rails and the near rail
    # close it in. Then, once the ring's eight bursts have played, the next-level button.
    script = zone1_with_every_stack(tapped_to_play())
    script.wait_until(21.8)  # control comes back 1 s after leaving the slide
    script.pos = OFF_THE_SLIDE
    script.walk_to(-5.6, ZONE2 - 3.0)
    script.wait_until(27.0)
    script.walk_to(5.4, ZONE2 - 3.0)
    script.tap(RING_CLEARED + 3.0, *NEXT_LEVEL_BUTTON)
    return script


def fence_ahead_of_the_baddie():
    # For the picture: a fence from pole L2 across to R2 (z = -11 in zone 2) while the baddie is
    # on the far side, ahead of the farmer and so in the camera's view.
    script = zone1_with_every_stack(tapped_to_play())
    script.wait_until(21.8)
    script.pos = OFF_THE_SLIDE
    # Round the stack that the hammer at cell (3, 5) guards, and clear of pole L1.
    for x, z in [(-3.0, -15.5), (-6.0, -14.5), (-6.0, -12.3), (-5.6, -11.0), (5.4, -11.0)]:
        script.walk_to(x, ZONE2 + z)
    return script


def settings_panel():
    """The gear on the click-to-play panel opens the settings; the music switch goes off."""
    script = Script()
    script.tap(0.5, *SETTINGS_GEAR)
    script.tap(1.0, *MUSIC_SWITCH)
    script.wait_until(1.5)
    return script


def pause_button():
    """Level 1, walking to the first fence stack: the pause button in the top left corner."""
    script = tapped_to_play()
    script.walk_to(-4.0, -17.0)
    return script


def until(script, seconds):
    """The script's events up to `seconds` only: a screenshot needs nothing after its moment."""
    script.events = [event for event in script.events if event["t"] <= seconds]
    return script


def held_on(script):
    """Keeps the last press down, so the picture shows the joystick held."""
    if script.events and script.events[-1]["type"] == "up":
        script.events.pop()
    return script


# Screenshot scripts, each with the moment `ringfence screenshot --at` shows (see the README).
SHOTS_AT = {
    "fence_round_the_baddie": (lambda: until(fence_ahead_of_the_baddie(), 25.4), 25.4),
    "level_cleared_ring": (lambda: until(ring_the_baddie(), RING_CLEARED + 1.5), RING_CLEARED + 1.5),
    "hammer_hit": (lambda: held_on(hammer_hit()), 3.47),
    "settings_panel": (settings_panel, 1.5),
    "failed_kicked": (kick, 33.2),
    "pause_button": (lambda: held_on(until(pause_button(), 3.0)), 3.0),
    "cleared_counting": (lambda: until(ring_the_baddie(), RING_CLEARED + 1.15), RING_CLEARED + 1.15),
}

if __name__ == "__main__":
    for make in (no_fence_on_zone2, hammer_hit, kick, ring_the_baddie, kill_floor, mower_hit,
                 saw_hit, last_fence_section, fall_off_the_side, reload_from_the_slide):
        path = os.path.join(OUT, make.__name__ + ".jsonl")
        make().save(path)
        print("wrote", path)
    for name, (make, _) in SHOTS_AT.items():
        path = os.path.join(SHOTS, name + ".jsonl")
        make().save(path)
        print("wrote", path)
