#!/usr/bin/env bash
# "--version" and "--help" answer in French on standard output and end at once:
# without a display, without taking the single-copy lock and without writing
# any settings, neither in the user's folders nor beside the program.
# Usage: command_line_test.sh <path of the kelvo executable> <version>
set -euo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
beside_before=$(ls -A "$(dirname "$program")")

ask() {  # arguments; prints the answer, fails on an exit status or any error output
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config" \
    timeout 20 "$program" "$@" 2> "$work/errors"
  [ ! -s "$work/errors" ] || { echo "FAIL: error output for $*:"; cat "$work/errors"; exit 1; } >&2
}
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(ask --version)
[[ $out =~ ^Kelvo\ ${version//./\\.}\ \([0-9]{2}/[0-9]{4}\)$ ]] || fail "--version printed '$out'"

out=$(ask --help)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "--help printed other than two lines: '$out'"
[ "$(printf '%s\n' "$out" | head -1)" = "Utilisation : kelvo [--help | --version]" ] || fail "--help printed '$out'"

rm "$work/errors"
left=$(find "$work" -mindepth 1 ! -path "$work/home" ! -path "$work/run")
[ -z "$left" ] || fail "files written: $left"
[ "$(ls -A "$(dirname "$program")")" = "$beside_before" ] || fail "files written beside the program"
echo "--version: $(ask --version)"
