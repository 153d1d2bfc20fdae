#!/usr/bin/env bash
# "--version" and "--help" answer in French on standard output and end at once;
# an unknown option gets a French usage line on standard error and status 2;
# without any display the program says so in one French line and ends with
# status 1. All of them without taking the single-copy lock and without
# writing any settings, neither in the user's folders nor beside the program.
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

nbsp=$'\xc2\xa0'
out=$(ask --version)
[[ $out =~ ^Kelvo\ ${version//./\\.}\ \([0-9]{2}/[0-9]{2}/[0-9]{4}\)$ ]] || fail "--version printed '$out'"
[[ $out != *"(01/07/2005)" ]] || fail "--version gives the designed month, not this build's date: '$out'"

out=$(ask --help)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "--help printed other than two lines: '$out'"
[ "$(printf '%s\n' "$out" | head -1)" = "Utilisation${nbsp}: kelvo [--help | --version]" ] || fail "--help printed '$out'"

# Run as a user would, status and both outputs kept.
run() {
  set +e
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config" \
    "$@" > "$work/out" 2> "$work/errors"
  status=$?
  set -e
}
run timeout 20 "$program" --fullscreen
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
[ ! -s "$work/out" ] || fail "an unknown option wrote on standard output: $(cat "$work/out")"
[ "$(cat "$work/errors")" = "kelvo${nbsp}: option inconnue «${nbsp}--fullscreen${nbsp}»
Utilisation${nbsp}: kelvo [--help | --version]" ] || fail "an unknown option printed '$(cat "$work/errors")'"
rm "$work/out"

rm "$work/errors"
left=$(find "$work" -mindepth 1 ! -path "$work/home" ! -path "$work/run")
[ -z "$left" ] || fail "files written: $left"
[ "$(ls -A "$(dirname "$program")")" = "$beside_before" ] || fail "files written beside the program"

# No display at all: neither X11 nor Wayland, the toolkit's default platform.
# The program gets as far as its single-copy lock, in a runtime folder of its own.
mkdir -m 700 "$work/run2"
run env XDG_RUNTIME_DIR="$work/run2" timeout 20 "$program"
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status: $(cat "$work/errors")"
[ ! -s "$work/out" ] || fail "without a display the program wrote on standard output: $(cat "$work/out")"
[ "$(cat "$work/errors")" = "Kelvo ne peut pas s'ouvrir${nbsp}: aucun écran n'est accessible (variable DISPLAY ou WAYLAND_DISPLAY)." ] \
  || fail "without a display the program printed '$(cat "$work/errors")'"
echo "--version: $(ask --version)"
