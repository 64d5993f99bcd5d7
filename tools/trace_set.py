#!/usr/bin/env python3
"""Writes the game's observable record into one folder, to compare two builds with `diff -r`:
the trace and the scene dump of every end-to-end and screenshot script at its level, and the
bot's runs (levels 1-5, seeds 1-10) with their traces and its table.

    trace_set.py RINGFENCE OUT_DIR [--no-bot]

Each script runs until three seconds after its last event, with seed 1 unless its row names
another, as the browser build's comparison runs it. A change that must leave what the game does
alone leaves the two folders identical."""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
E2E = os.path.join(ROOT, "tests", "game_e2e", "scripts")
SHOTS = os.path.join(ROOT, "docs", "screenshots")

# (name, script, level[, seed]): the end-to-end stories and the screenshots' scripts.
RUNS = [
    ("ring_the_baddie", f"{E2E}/ring_the_baddie.jsonl", 1),
    ("hammer_hit", f"{E2E}/hammer_hit.jsonl", 2),
    ("mower_hit", f"{E2E}/mower_hit.jsonl", 4),
    ("saw_hit", f"{E2E}/saw_hit.jsonl", 3),
    ("kick", f"{E2E}/kick.jsonl", 1),
    ("kill_floor", f"{E2E}/kill_floor.jsonl", 5),
    ("no_fence_on_zone2", f"{E2E}/no_fence_on_zone2.jsonl", 1),
    ("last_fence_section", f"{E2E}/last_fence_section.jsonl", 1),
    ("fall_off_the_side", f"{E2E}/fall_off_the_side.jsonl", 1),
    ("reload_from_the_slide", f"{E2E}/reload_from_the_slide.jsonl", 1, 71),
    ("shot_play_zone1", f"{SHOTS}/play_zone1.jsonl", 5),
    ("shot_failed_fall", f"{SHOTS}/failed_fall.jsonl", 1),
    ("shot_zone2_baddie", f"{SHOTS}/zone2_baddie.jsonl", 1),
    ("shot_fence_round_the_baddie", f"{SHOTS}/fence_round_the_baddie.jsonl", 1),
    ("shot_level_cleared_ring", f"{SHOTS}/level_cleared_ring.jsonl", 1),
    ("shot_hammer_hit", f"{SHOTS}/hammer_hit.jsonl", 2),
    ("shot_settings_panel", f"{SHOTS}/settings_panel.jsonl", 1),
    ("shot_pause_button", f"{SHOTS}/pause_button.jsonl", 1),
    ("shot_failed_kicked", f"{SHOTS}/failed_kicked.jsonl", 1),
    ("shot_cleared_counting", f"{SHOTS}/cleared_counting.jsonl", 1),
]


def last_time(script):
    with open(script) as f:
        return max(json.loads(line)["t"] for line in f if line.strip())


def run(args):
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} exited {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def main():
    args = [a for a in sys.argv[1:] if a != "--no-bot"]
    if len(args) != 2:
        sys.exit(__doc__)
    ringfence, out = args
    os.makedirs(out, exist_ok=True)
    for name, script, level, *seed in RUNS:
        seconds = last_time(script) + 3.0
        run([ringfence, "sim", "--input", script, "--level", str(level), "--seed", str(seed[0] if seed else 1),
             "--seconds", f"{seconds:.3f}", "--trace", os.path.join(out, f"{name}.trace.jsonl"),
             "--dump", os.path.join(out, f"{name}.dump.json")])
    if "--no-bot" not in sys.argv:
        table = run([ringfence, "autoplay", "--levels", "1-5", "--seeds", "1-10",
                     "--trace-dir", os.path.join(out, "bot")])
        with open(os.path.join(out, "bot_table.txt"), "w") as f:
            f.write(table)
    print(f"{len(RUNS)} scripts{'' if '--no-bot' in sys.argv else ' and 50 bot runs'} in {out}")


if __name__ == "__main__":
    main()
