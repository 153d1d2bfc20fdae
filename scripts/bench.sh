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
targets=(kelvo kelvo_engine_bench kelvo_testwindow_bench kelvo_graph_bench kelvo_history_bench
         kelvo_sampling_bench kelvo_launch_bench kelvo_session_bench kelvo_tone_latency_bench
         kelvo_big_history_bench)
jobs=$(( $(nproc) < 2 ? 1 : 2 ))
cmake --build build/bench -j"$jobs" --target "${targets[@]}" > build/bench/build.log 2>&1 \
  || { tail -30 build/bench/build.log; exit 1; }

bin=build/bench
figures=$bin/figures
mkdir -p "$figures"
export QT_QPA_PLATFORM=xcb
on_x() { timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

# The benchmarks that failed and the figures that are missing; any makes the
# script end in failure once the table is printed.
failures=()
# The benchmarks that had nothing to measure on this machine (the tones without
# a sound server): they print no figure, end without error and say why.
declare -A unmeasured=()

# Runs one benchmark with its output in $figures/<name>.txt and its error
# output in $figures/<name>.err. A crash or a non-zero exit is a failure.
measure() {  # name, command...
  local name=$1 status=0
  shift
  "$@" > "$figures/$name.txt" 2> "$figures/$name.err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAILED: the $name benchmark ended with status $status; see $figures/$name.err"
    failures+=("the $name benchmark (status $status)")
  elif [ ! -s "$figures/$name.txt" ]; then
    unmeasured[$name]=$(head -n 1 "$figures/$name.err")
    echo "Not measured here: the $name benchmark says \"${unmeasured[$name]}\""
  fi
}

echo "Measuring (the test window's sampling takes about 90 s for a test and two practice runs, the tones 45 s, the history 30 s)..."
measure engine $bin/tools/bench/kelvo_engine_bench
measure tones $bin/tools/bench/kelvo_tone_latency_bench
measure launch on_x $bin/tools/bench/program_bench/kelvo_launch_bench $bin/src/kelvo 5
measure sampling on_x $bin/tools/bench/program_bench/kelvo_sampling_bench 20
measure sampling_level6 on_x $bin/tools/bench/program_bench/kelvo_sampling_bench 20 level6
measure sampling_adaptive on_x $bin/tools/bench/program_bench/kelvo_sampling_bench 20 adaptive
measure testwindow on_x $bin/tools/bench/kelvo_testwindow_bench 10
measure graph on_x $bin/tools/bench/kelvo_graph_bench
measure history on_x $bin/tools/bench/kelvo_history_bench 1000
# 20000 made-up runs take 2 GB beside the build, for a few minutes.
echo "Measuring a history of 20000 runs (about 2 GB in $bin, removed afterwards; about seven minutes)..."
measure big_history on_x $bin/tools/bench/program_bench/kelvo_big_history_bench $bin/src/kelvo "$bin" 20000
if [ "$quick" -eq 0 ]; then
  echo "Measuring the real program through a whole Epreuve 2 (about 3 min 20 s)..."
  measure session on_x $bin/tools/bench/program_bench/kelvo_session_bench $bin/src/kelvo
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
    }' "$figures/$1" 2> /dev/null || true
}

# One row: what, the benchmark's name, the label of the figure in its output,
# the unit, the target as "<= n" or ">= n" (or nothing), and optionally which
# number on the line (default the first). A figure that is not there is a
# failure, except those of the whole test under --quick and those of a
# benchmark that had nothing to measure here.
row() {
  local what=$1 name=$2 label=$3 unit=$4 target=$5 value verdict
  value=$(figure "$name.txt" "$label" "${6:-1}")
  if [ -z "$value" ] && [ "$quick" -eq 1 ] && [ "$name" = session ]; then
    verdict="skipped (--quick)"; value="-"
  elif [ -z "$value" ] && [ -n "${unmeasured[$name]+set}" ]; then
    verdict="not measured here"; value="-"
  elif [ -z "$value" ]; then
    verdict="MISSING"; value="-"
    failures+=("the figure \"$label\" of the $name benchmark")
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
row "samples per second during a run"            sampling 'samples per second:'              "/s" ">= 1000"
row "gap between samples, median"                sampling 'gap between samples, median:'     "ms" ""
row "gap between samples, 99th percentile"       sampling 'gap between samples, p99:'        "ms" "<= 2"
row "gap between samples, worst"                 sampling 'gap between samples, worst:'      "ms" "<= 5"
row "worst gap of a bare sleep loop (the machine)" sampling 'bare 0.9-ms sleep, worst gap:'    "ms" ""
row "practice level 6: samples per second"       sampling_level6 'samples per second:'       "/s" ">= 1000"
row "  gap between samples, median"              sampling_level6 'gap between samples, median:' "ms" ""
row "  gap between samples, 99th percentile"     sampling_level6 'gap between samples, p99:' "ms" "<= 2"
row "  gap between samples, worst"               sampling_level6 'gap between samples, worst:' "ms" "<= 5"
row "  worst gap of a bare sleep loop"           sampling_level6 'bare 0.9-ms sleep, worst gap:' "ms" ""
row "adaptive practice: samples per second"      sampling_adaptive 'samples per second:'     "/s" ">= 1000"
row "  gap between samples, median"              sampling_adaptive 'gap between samples, median:' "ms" ""
row "  gap between samples, 99th percentile"     sampling_adaptive 'gap between samples, p99:' "ms" "<= 2"
row "  gap between samples, worst"               sampling_adaptive 'gap between samples, worst:' "ms" "<= 5"
row "  worst gap of a bare sleep loop"           sampling_adaptive 'bare 0.9-ms sleep, worst gap:' "ms" ""
row "samples per second (test window bench)"     testwindow 'samples per second:'            "/s" ">= 1000"
row "repaints per second during a run"           testwindow 'repaints per second:'           "/s" ">= 59"
row "CPU per second of run (test window bench)"  testwindow 'CPU per second of run:'         "%"  "<= 25"
row "CPU per second of run (real program)"       session 'CPU per second of run:'            "%"  "<= 8"
row "launch to menu on screen, first start"      launch 'first start (settings made)'        "ms" "<= 400"
row "launch to menu on screen, later start"      launch 'later start (settings read)'        "ms" "<= 400"
row "launch to menu, 50 MB settings file"        launch 'start with 50 MB settings'          "ms" "<= 1000"
row "peak memory at that start"                  launch 'peak memory, 50 MB settings'        "MB" ""
row "results window load, full record"           graph 'window load (full record)'           "ms" "<= 100"
row "results window on screen after last answer" session 'results window on screen:'         "ms" "<= 100"
row "results details computed, full record"      graph 'details computed (full record'       "ms" ""
row "results details panel open, full record"    graph 'details panel opened and painted'    "ms" "<= 100"
row "graph redraw at zoom 1 (window)"            graph 'window Draw_Graph at zoom 1'         "ms" "<= 8"
row "graph painting at zoom 1"                   graph 'painting at zoom 1'                  "ms" "<= 8"
row "history: saving a run (1000 stored), median" history 'stored), median:'                  "ms" "<= 50"
row "history: saving a run (1000 stored), worst" history 'stored), worst:'                    "ms" ""
row "history: database size per run"             history 'database per run:'                 "kB" "<= 200"
row "history: opening it at start, 1000 runs"    history 'history opening with'              "ms" "" 2
row "progress window on screen, 1000 runs"       history 'progress window on screen,'        "ms" "<= 300" 2
row "20000 runs: launch to menu, file not cached"  big_history '  20000 runs'                 "ms" ""
row "  the same, empty history"                     big_history '  empty history'              "ms" ""
row "  ratio of the two"                            big_history 'ratio of the medians:'        "x"  "<= 1.2"
row "20000 runs: progress window on screen"        big_history 'progress window on screen, 20000' "ms" "<= 300"
row "20000 runs: Progression's curves switched"    big_history 'curves to catch-up and cue costs, 20000' "ms" "<= 100"
row "  and back to the indices"                     big_history 'curves back to the indices, 20000' "ms" "<= 100"
row "20000 runs: saving a run, median"             big_history 'saving a run, 20000'           "ms" "<= 50"
row "20000 runs: memory at the menu over 1000 runs" big_history 'at the menu over 1000 runs:'  "MB" "<= 20"
row "20000 runs: memory in Progression over 1000"  big_history 'progress window over 1000 runs:' "MB" "<= 20"
row "first start after the trends came, 1000 runs" big_history 'opened, 1000 runs'           "ms" ""
row "  the same, 20000 runs"                        big_history 'opened, 20000 runs'          "ms" ""
row "  its peak memory, 1000 runs"                  big_history 'peak memory, 1000 runs'       "MB" ""
row "  its peak memory, 20000 runs"                 big_history 'peak memory, 20000 runs'      "MB" ""
row "  then trends filled at the menu: a batch"     big_history 'a batch, median of the fills' "ms" "<= 20"
row "  the worst batch"                             big_history 'a batch, worst of the fills' "ms" "" 2
row "  all 20000 runs given their trends"           big_history 'every run given its trend'   "s"  ""
row "peak memory through a whole test"           session 'peak memory:'                      "MB" "<= 120"
row "run engine, cost of one sample"             engine 'Cost per tick (median'              "ns" ""
row "run engine, 3 joysticks, X, Y, Z only"       engine 'three joystick commands, X, Y, Z only' "ns" ""
row "  the same, on their default axes"            engine 'three joystick commands on default axes (median' "ns" ""
row "  the same, on set axes (Rz, dead zone...)"    engine 'three joystick commands on set axes (median' "ns" ""
row "  default axes over X, Y, Z only"             engine 'on default axes over X, Y, Z only:' "x" "<= 1.10"
row "  set axes over X, Y, Z only"                 engine 'on set axes over X, Y, Z only:' "x" "<= 1.10"
row "tone, note-on to sound at the sink, median" tones 'sink, median:'                     "ms" "<= 15"
row "tone, note-on to sound at the sink, worst"  tones 'sink, worst:'                      "ms" "<= 25"
row "tone, dropouts during the cues"             tones 'dropouts during the cues:'         ""   ""
echo
echo "Medians where a benchmark repeats; full outputs in $figures/."
[ "$quick" -eq 1 ] && echo "(--quick: the whole-test figures were not measured)"
if [ ${#failures[@]} -gt 0 ]; then
  echo
  echo "bench.sh: FAILED, ${#failures[@]} problem(s):"
  printf '  - %s\n' "${failures[@]}"
  exit 1
fi
exit 0
