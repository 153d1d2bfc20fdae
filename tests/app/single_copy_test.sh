#!/usr/bin/env bash
# A second start of the program ends at once, without a window and without
# touching the settings, while the first copy runs on undisturbed.
# Usage: single_copy_test.sh <path of the kelvo executable>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$first" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/kelvo"
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen

"$work/kelvo" & first=$!
for _ in $(seq 1 100); do [ -f "$work/kelvo.ini" ] && break; sleep 0.1; done
[ -f "$work/kelvo.ini" ] || { echo "the first copy wrote no settings"; exit 1; }
sleep 0.5
before=$(stat -c '%Y %s' "$work/kelvo.ini"; md5sum < "$work/kelvo.ini")

start=$(date +%s%N)
timeout 20 "$work/kelvo"
took=$(( ($(date +%s%N) - start) / 1000000 ))
after=$(stat -c '%Y %s' "$work/kelvo.ini"; md5sum < "$work/kelvo.ini")

[ "$before" = "$after" ] || { echo "the second copy touched the settings"; exit 1; }
kill -0 "$first" || { echo "the first copy did not survive"; exit 1; }
echo "second copy ended in ${took} ms, settings untouched, first copy still running"
