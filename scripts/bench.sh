#!/usr/bin/env bash
# Builds the benchmarks in Release and prints Kelvo's figures on this machine,
# each against its target. The windows run on a virtual X server (Xvfb), the
# tones on a private PulseAudio server.
#
#   scripts/bench.sh           everything (about four minutes: one whole test
#                              of the real program goes by the real clock)
#   scripts/bench.sh --quick   everything but that whole test
#
# The full output of each benchmark is kept in build/bench/figures/.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKELVO_SANITIZE=OFF -DKELVO_BUILD_TESTS=OFF \
  -DKELVO_BUILD_TOOLS=ON > /dev/null
targets=(kelvo kelvo_engine_bench kelvo_testwindow_bench kelvo_graph_bench
         kelvo_sampling_bench kelvo_launch_bench kelvo_session_bench kelvo_tone_latency_bench)
jobs=$(( $(nproc) < 2 ? 1 : 2 ))
cmake --build build/bench -j"$jobs" --target "${targets[@]}" > build/bench/build.log 2>&1 \
  || { tail -30 build/bench/build.log; exit 1; }

bin=build/bench
figures=$bin/figures
mkdir -p "$figures"
export QT_QPA_PLATFORM=xcb
on_x() { timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

echo "Measuring (the test window's sampling takes about 30 s, the tones 45 s)..."
$bin/tools/bench/kelvo_engine_bench > "$figures/engine.txt"
$bin/tools/bench/kelvo_tone_latency_bench > "$figures/tones.txt" || true
on_x $bin/tools/bench/program_bench/kelvo_launch_bench $bin/src/kelvo 5 > "$figures/launch.txt"
on_x $bin/tools/bench/program_bench/kelvo_sampling_bench 20 > "$figures/sampling.txt" 2> /dev/null
on_x $bin/tools/bench/kelvo_testwindow_bench 10 > "$figures/testwindow.txt" 2> /dev/null || true
on_x $bin/tools/bench/kelvo_graph_bench > "$figures/graph.txt" 2> /dev/null
if [ "$quick" -eq 0 ]; then
  echo "Measuring the real program through a whole Epreuve 2 (about 3 min 20 s)..."
  on_x $bin/tools/bench/program_bench/kelvo_session_bench $bin/src/kelvo > "$figures/session.txt" 2> /dev/null \
    || true
else
  : > "$figures/session.txt"
fi

# The n-th number (default the first) after `label` on the first line that
# holds it in a benchmark's output; nothing when there is none.
figure() {  # file, label, [n]
  awk -v label="$2" -v n="${3:-1}" '
    (i = index($0, label)) {
      rest = substr($0, i + length(label)); k = 0
      while (match(rest, /[0-9]+(\.[0-9]+)?/)) {
        if (++k == n) { print substr(rest, RSTART, RLENGTH); exit }
        rest = substr(rest, RSTART + RLENGTH)
      }
      exit
    }' "$figures/$1" 2> /dev/null
}

# One row: what, the figure, its unit, the target as "<= n" or ">= n".
row() {
  local what=$1 value=$2 unit=$3 target=$4 verdict
  if [ -z "$value" ]; then
    verdict="not measured"; value="-"
  elif [ -z "$target" ]; then
    verdict=""
  else
    local op=${target%% *} bound=${target#* }
    if awk -v v="$value" -v b="$bound" -v op="$op" 'BEGIN { exit !((op == "<=") ? v <= b : v >= b) }'; then
      verdict="ok"
    else
      verdict="SHORT"
    fi
  fi
  printf "%-48s %10s %-6s %-10s %s\n" "$what" "$value" "$unit" "${target:--}" "$verdict"
}

echo
echo "Kelvo on $(nproc) cores, $(uname -m), X server Xvfb 1024x768"
printf "%-48s %10s %-6s %-10s %s\n" "figure" "measured" "unit" "target" "verdict"
printf '%.0s-' {1..88}; echo
row "samples per second during a run"            "$(figure sampling.txt 'samples per second:')"     "/s"  ">= 1000"
row "gap between samples, median"                "$(figure sampling.txt 'gap between samples, median:')" "ms" ""
row "gap between samples, 99th percentile"       "$(figure sampling.txt 'gap between samples, p99:')" "ms" "<= 3"
row "gap between samples, worst"                 "$(figure sampling.txt 'gap between samples, worst:')" "ms" ""
row "samples per second (test window bench)"     "$(figure testwindow.txt 'samples per second:')"   "/s"  ">= 1000"
row "repaints per second during a run"           "$(figure testwindow.txt 'repaints per second:')"  "/s"  ""
row "CPU per second of run (test window bench)"  "$(figure testwindow.txt 'CPU per second of run:')" "%"   "<= 25"
row "CPU per second of run (real program)"       "$(figure session.txt 'CPU per second of run:')"   "%"   "<= 25"
row "launch to menu on screen, first start"      "$(figure launch.txt 'first start (settings made)')" "ms" "<= 400"
row "launch to menu on screen, later start"      "$(figure launch.txt 'later start (settings read)')" "ms" "<= 400"
row "launch to menu, 50 MB settings file"        "$(figure launch.txt 'start with 50 MB settings')" "ms" "<= 1000"
row "peak memory at that start"                  "$(figure launch.txt 'peak memory, 50 MB settings')" "MB" ""
row "results window load, full record"           "$(figure graph.txt 'window load (full record)')"  "ms"  "<= 100"
row "results window on screen after last answer" "$(figure session.txt 'results window on screen:')" "ms" "<= 100"
row "graph redraw at zoom 1 (window)"            "$(figure graph.txt 'window Draw_Graph at zoom 1')" "ms" "<= 8"
row "graph painting at zoom 1"                   "$(figure graph.txt 'painting at zoom 1')"         "ms"  "<= 8"
row "peak memory through a whole test"           "$(figure session.txt 'peak memory:')"             "MB"  "<= 120"
row "run engine, cost of one sample"             "$(figure engine.txt 'Cost per tick')"             "ns"  ""
row "tone, note-on to sound at the sink, median" "$(figure tones.txt 'sink, median:')"             "ms"  "<= 15"
row "tone, note-on to sound at the sink, worst"  "$(figure tones.txt 'sink, worst:')"              "ms"  "<= 25"
row "tone, dropouts during the cues"             "$(figure tones.txt 'dropouts during the cues:')" ""    ""
echo
echo "Medians where a benchmark repeats; full outputs in $figures/."
[ "$quick" -eq 1 ] && echo "(--quick: the whole-test figures were not measured)"
exit 0
