#!/usr/bin/env bash
# Synthesizes the game's sound effects and music loop with sox into OUT_FOLDER, one mono file per
# sound: a 16-bit 44.1 kHz WAV, or for the browser (whose download counts) Ogg Vorbis at a lower
# rate, which the game decodes with stb_vorbis. The build runs it (cmake/Sounds.cmake); nothing
# it makes is committed. The names are the ones game/flow/game_sounds.cpp plays.
#
#   tools/make_sounds.sh OUT_FOLDER [RATE [wav|ogg]]
#
# Every sound is made here from sox's own oscillators and noise: no recording, no sample from
# elsewhere, so each is ours and under the project's licence. Loudness has two tiers, set by the
# peak each is normalised to: the steady moments of play sit at -11 to -18 dBFS, the ones that
# end or crown a level (hit, kick, mower, saw, fall, cleared, failed) at -2 to -5 dBFS. Attacks
# take a few milliseconds so that nothing clicks; tails fade out.
set -euo pipefail
out=${1:?usage: make_sounds.sh OUT_FOLDER [RATE [wav|ogg]]}
# The files' sample rate: 44.1 kHz, or less where the download counts (the browser takes 22.05 kHz).
rate=${2:-44100}
format=${3:-wav}
case "$format" in
    wav) encoding=() ;;
    # Vorbis quality 1 (about 45 kbit/s at 22 kHz mono): these are clean synthesized tones.
    ogg) encoding=(-C 1) ;;
    *) echo "make_sounds.sh: the format is wav or ogg, got \"$format\"" >&2; exit 2 ;;
esac
mkdir -p "$out"
rm -f "$out"/*.wav "$out"/*.ogg  # a build that changed format keeps none of the other's
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tone FILE SYNTH-AND-EFFECTS...: one mono 44.1 kHz part from silence.
tone() { local file=$1; shift; sox -n -r 44100 -b 16 -c 1 "$work/$file.wav" "$@"; }
# mix OUT PART...: parts played together.  join OUT PART...: parts one after the other.
mix() { local o=$1; shift; sox -m "${@/#/$work/}" "$work/$o.wav"; }
join() { local o=$1; shift; sox "${@/#/$work/}" "$work/$o.wav"; }
# finish PART NAME PEAK_DB: normalised to its tier and written out.
finish() { sox "$work/$1.wav" ${encoding[@]+"${encoding[@]}"} "$out/$2.$format" gain -n "$3" rate "$rate"; }
w() { printf '%s.wav ' "$@"; }  # part names to file names

# -- the steady moments -------------------------------------------------------------------------

# button_tap: a short soft blip.
tone tap synth 0.045 sine 1400 fade q 0.002 0.045 0.035
finish tap button_tap -17

# pickup_fence: a bright rising chirp in two octaves.
tone pf1 synth 0.15 triangle 520-1040 fade q 0.004 0.15 0.07
tone pf2 synth 0.15 sine 1040-2080 fade q 0.004 0.15 0.07
mix pf $(w pf1 pf2)
finish pf pickup_fence -14

# pickup_money: a coin's two quick notes, B5 then E6.
tone pm1 synth 0.07 triangle 988 fade q 0.002 0.07 0.01
tone pm2 synth 0.28 triangle 1319 fade q 0.002 0.28 0.24
join pm $(w pm1 pm2)
finish pm pickup_money -15

# coin_count: each step of the cleared panel's count into the money pill, a short bright tick
# (E7 with a quieter B7), quick enough for twenty steps a second.
tone cc1 synth 0.04 triangle 2637 fade q 0.001 0.04 0.035
tone cc2 synth 0.04 sine 3951 gain -8 fade q 0.001 0.04 0.03
mix cc $(w cc1 cc2)
finish cc coin_count -15

# panel_laid: a wooden knock, a falling low sine with a puff of muffled noise.
tone pl1 synth 0.09 sine 180-110 fade q 0.001 0.09 0.08
tone pl2 synth 0.04 brownnoise lowpass 1200 fade q 0.001 0.04 0.035
mix pl $(w pl1 pl2)
finish pl panel_laid -14

# fence_start: the pole that starts laying, two plucked notes up (C5, G5).
tone fs1 synth 0.12 pluck 523
tone fs2 synth 0.32 pluck 784 fade q 0 0.32 0.2
join fs $(w fs1 fs2)
finish fs fence_start -11

# fence_end: the pole that closes the fence, three plucked notes up (E5, G5, C6).
tone fe1 synth 0.09 pluck 659
tone fe2 synth 0.09 pluck 784
tone fe3 synth 0.4 pluck 1047 fade q 0 0.4 0.3
join fe $(w fe1 fe2 fe3)
finish fe fence_end -11

# fence_short: the fence left will not reach the pole opposite, two low buzzy beeps.
tone fw1 synth 0.12 square 330 gain -8 lowpass 2000 fade q 0.004 0.12 0.03
tone fw2 trim 0 0.06
tone fw3 synth 0.2 square 262 gain -8 lowpass 2000 fade q 0.004 0.2 0.08
join fw $(w fw1 fw2 fw3)
finish fw fence_short -12

# hint: a first-time hint shows, a soft two-note chime (A5, E6).
tone hn1 synth 0.12 sine 880 fade q 0.004 0.12 0.06
tone hn2 synth 0.35 sine 1319 fade q 0.004 0.35 0.3
join hn $(w hn1 hn2)
finish hn hint -16

# slide: a whoosh of filtered noise over a soft rising glide.
tone sl1 synth 0.8 pinknoise gain -6 highpass 300 lowpass 2200 fade t 0.25 0.8 0.45
tone sl2 synth 0.8 sine 300-650 fade t 0.25 0.8 0.45
mix sl $(w sl1 sl1 sl2)
finish sl slide -15

# baddie_rebound: a small boing, falling.
tone br synth 0.2 sine 430-190 fade q 0.003 0.2 0.14
finish br baddie_rebound -16

# hammer_strike: a hammer coming down: a dull swish into a low thud.
tone hs1 synth 0.16 brownnoise lowpass 700 fade q 0.08 0.16 0.06
tone hs2 synth 0.12 sine 95-60 fade q 0.001 0.12 0.1 pad 0.1
mix hs $(w hs1 hs2)
finish hs hammer_strike -18

# ring_burst: one of the ring's pops.
tone rb1 synth 0.1 sine 900-1800 fade q 0.001 0.1 0.08
tone rb2 synth 0.05 pinknoise gain -6 highpass 1500 fade q 0.001 0.05 0.045
mix rb $(w rb1 rb2)
finish rb ring_burst -16

# -- the moments that stand out -----------------------------------------------------------------

# kick: the baddie's kick, a deep thump with a slap of noise.
tone k1 synth 0.3 sine 150-40 fade q 0.001 0.3 0.25
tone k2 synth 0.06 brownnoise lowpass 900 fade q 0.001 0.06 0.05
mix k $(w k1 k1 k2)
finish k kick -2

# hammer_hit: the hammer on the farmer, a metallic clang over a thud.
tone hh1 synth 0.6 sine 523 fade q 0.001 0.6 0.55
tone hh2 synth 0.5 sine 1397 fade q 0.001 0.5 0.45
tone hh3 synth 0.35 sine 2211 fade q 0.001 0.35 0.32
tone hh4 synth 0.25 sine 120-50 fade q 0.001 0.25 0.2
tone hh5 synth 0.04 whitenoise gain -6 highpass 2000 fade q 0.001 0.04 0.035
mix hh $(w hh1 hh2 hh3 hh4 hh4 hh5)
finish hh hammer_hit -2

# mower_hit: the mower's blades, a chopping low buzz.
tone mw1 synth 0.5 sawtooth 110 gain -6 tremolo 28 90 lowpass 1500 fade q 0.005 0.5 0.2
tone mw2 synth 0.5 brownnoise tremolo 28 90 lowpass 2500 fade q 0.005 0.5 0.2
mix mw $(w mw1 mw1 mw2)
finish mw mower_hit -3

# saw_hit: the saw's teeth, a high rasp sagging in pitch.
tone sw1 synth 0.45 sawtooth 900-650 gain -6 tremolo 40 60 highpass 300 lowpass 5000 fade q 0.005 0.45 0.2
tone sw2 synth 0.45 sawtooth 1800-1300 gain -6 tremolo 40 60 lowpass 5000 fade q 0.005 0.45 0.2
mix sw $(w sw1 sw1 sw2)
finish sw saw_hit -4

# fall: a long whistle down.
tone fa1 synth 0.9 sine 1000-220 fade q 0.01 0.9 0.3
tone fa2 synth 0.9 triangle 500-110 fade q 0.01 0.9 0.3
mix fa $(w fa1 fa1 fa2)
finish fa fall -5

# level_cleared: a plucked fanfare, C5 E5 G5 and a C major chord an octave up.
tone lc1 synth 0.1 pluck 523
tone lc2 synth 0.1 pluck 659
tone lc3 synth 0.1 pluck 784
tone lc4 synth 0.8 pluck 1047 fade q 0 0.8 0.6
tone lc5 synth 0.8 pluck 1319 fade q 0 0.8 0.6
tone lc6 synth 0.8 pluck 1568 fade q 0 0.8 0.6
mix lcc $(w lc4 lc5 lc6)
join lc $(w lc1 lc2 lc3 lcc)
finish lc level_cleared -2

# level_failed: three soft notes down, G4 E4 C4.
tone lf1 synth 0.2 triangle 392 fade q 0.005 0.2 0.05
tone lf2 synth 0.2 triangle 330 fade q 0.005 0.2 0.05
tone lf3 synth 0.55 triangle 262 fade q 0.005 0.55 0.4
join lf $(w lf1 lf2 lf3)
finish lf level_failed -5

# -- music: an 8-second loop ---------------------------------------------------------------------
# Four bars of C, Am, F and G at 120 beats a minute: plucked bass on each half bar, an eighth-note
# arpeggio above. Every note fades inside its own length, so the loop's seam is as clean as the
# rest of it.
arpeggio=()
bass=()
n=0
for chord in "131 262 330 392 523" "110 220 262 330 440" "87 175 220 262 349" "98 196 247 294 392"; do
    read -r low root third fifth octave <<<"$chord"
    for half in 1 2; do
        tone "b$n$half" synth 1.0 pluck "$low" fade q 0.005 1.0 0.6
        bass+=("b$n$half.wav")
    done
    i=0
    for f in "$root" "$third" "$fifth" "$octave" "$fifth" "$third" "$root" "$third"; do
        tone "a$n$i" synth 0.25 pluck "$f" fade q 0.003 0.25 0.18
        arpeggio+=("a$n$i.wav")
        i=$((i + 1))
    done
    n=$((n + 1))
done
join arp "${arpeggio[@]}"
join bas "${bass[@]}"
mix music arp.wav bas.wav bas.wav
finish music music -16
