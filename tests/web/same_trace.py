#!/usr/bin/env python3
"""Plays one input script with one seed in both builds - `ringfence sim` on the desktop and the
browser build's command line under node - and fails unless the two traces hold the same events,
each in the same frame, with the same fields.

    same_trace.py NATIVE_RINGFENCE WEB_RINGFENCE_JS SCRIPT LEVEL [SEED]

The run lasts until three seconds after the script's last event. Where the traces differ, the
first differences are printed event by event, numeric fields with their difference."""
import json
import os
import subprocess
import sys
import tempfile


def play(command, script, level, seed, seconds, trace):
    args = command + ["sim", "--input", script, "--level", str(level), "--seed", str(seed),
                      "--seconds", f"{seconds:.3f}", "--trace", trace]
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} exited {done.returncode}: {done.stderr.strip()}")
    with open(trace) as f:
        return [json.loads(line) for line in f if line.strip()]


def differences(a, b):
    out = []
    for key in sorted(set(a) | set(b)):
        x, y = a.get(key), b.get(key)
        if x == y:
            continue
        if isinstance(x, (int, float)) and isinstance(y, (int, float)):
            out.append(f"{key}: {x} vs {y} (by {y - x:+.3g})")
        else:
            out.append(f"{key}: {x!r} vs {y!r}")
    return out


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    native, web_js, script, level = sys.argv[1:5]
    seed = int(sys.argv[5]) if len(sys.argv) == 6 else 1
    with open(script) as f:
        last = max(json.loads(line)["t"] for line in f if line.strip())
    seconds = last + 3.0
    with tempfile.TemporaryDirectory() as folder:
        desktop = play([native], script, level, seed, seconds, os.path.join(folder, "desktop.jsonl"))
        browser = play(["node", web_js], script, level, seed, seconds, os.path.join(folder, "browser.jsonl"))
    name = os.path.basename(script)
    if desktop == browser:
        print(f"{name}, level {level}, seed {seed}: the same {len(desktop)} events in both builds")
        return
    shown = 0
    for i in range(max(len(desktop), len(browser))):
        a = desktop[i] if i < len(desktop) else {}
        b = browser[i] if i < len(browser) else {}
        if a == b:
            continue
        print(f"event {i}: desktop {a.get('type')} in frame {a.get('frame')}, "
              f"browser {b.get('type')} in frame {b.get('frame')}: " + "; ".join(differences(a, b)))
        shown += 1
        if shown == 10:
            break
    sys.exit(f"{name}: the builds' traces differ ({len(desktop)} and {len(browser)} events)")


if __name__ == "__main__":
    main()
