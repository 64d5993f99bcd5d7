#!/usr/bin/env bash
# rejects_option.sh PATTERN PROGRAM ARGS...: passes when PROGRAM exits with code 2, the first line
# of its error output matches PATTERN (an extended regular expression) and the usage follows.
set -u
pattern=$1
shift
err=$("$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 2 ]; then echo "exit code $status, expected 2; error output: $err"; exit 1; fi
first=$(printf '%s\n' "$err" | head -n 1)
if ! printf '%s\n' "$first" | grep -Eq -- "$pattern"; then echo "first line does not match $pattern: $first"; exit 1; fi
if ! printf '%s\n' "$err" | grep -q "Usage: ringfence"; then echo "no usage after the message: $err"; exit 1; fi
