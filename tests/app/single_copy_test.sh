#!/usr/bin/env bash
# A second start of the program ends at once, without a window and without
# touching the settings, while the first copy runs on undisturbed; also when
# the user's runtime folder is set but does not exist.
# Usage: single_copy_test.sh <path of the kelvo executable>
set -euo pipefail
program=$1
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# One copy only, with $XDG_RUNTIME_DIR set to $1, the program in folder $2.
one_copy_only() {
  local folder=$2
  mkdir -p "$folder"
  cp "$program" "$folder/kelvo"
  export XDG_RUNTIME_DIR=$1

  "$folder/kelvo" & first=$!
  for _ in $(seq 1 100); do [ -f "$folder/kelvo.ini" ] && break; sleep 0.1; done
  [ -f "$folder/kelvo.ini" ] || { echo "the first copy wrote no settings"; exit 1; }
  sleep 0.5
  local before after start took
  before=$(stat -c '%Y %s' "$folder/kelvo.ini"; md5sum < "$folder/kelvo.ini")

  start=$(date +%s%N)
  timeout 20 "$folder/kelvo"
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  after=$(stat -c '%Y %s' "$folder/kelvo.ini"; md5sum < "$folder/kelvo.ini")

  [ "$before" = "$after" ] || { echo "the second copy touched the settings"; exit 1; }
  kill -0 "$first" || { echo "the first copy did not survive"; exit 1; }
  echo "second copy ended in ${took} ms, settings untouched, first copy still running"
  kill "$first"
  wait "$first" 2>/dev/null || true
  first=
}

one_copy_only "$work" "$work/a"

# A runtime folder that is set but does not exist yet.
one_copy_only "$work/missing" "$work/b"
