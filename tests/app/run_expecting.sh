#!/usr/bin/env bash
# run_expecting.sh CODE PATTERN PROGRAM ARGS...: passes when PROGRAM exits with CODE and its
# error output is exactly one line matching PATTERN (an extended regular expression).
set -u
code=$1 pattern=$2
shift 2
err=$("$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne "$code" ]; then echo "exit code $status, expected $code; error output: $err"; exit 1; fi
if [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then echo "expected one line of error output, got: $err"; exit 1; fi
if ! printf '%s\n' "$err" | grep -Eq -- "$pattern"; then echo "error output does not match $pattern: $err"; exit 1; fi
