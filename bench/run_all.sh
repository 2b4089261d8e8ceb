#!/usr/bin/env bash
# Every benchmark of the game, one line per figure: start-up and peak memory beside a minimal Qt window
# (offscreen and under Xvfb, and at 200 % beside a window with one label), idle CPU, a button held after a
# winner dialog, the drawing of a roll, settlement, simulator speed, compare beside run, core count.
# Usage: bench/run_all.sh [BUILD_DIR]   (default build-bench; configured with -DZANDEK_BENCHMARKS=ON and
# built when needed). STARTUP_RUNS sets the runs of each start-up probe per display (default 10);
# STARTUP_ONLY=1 gives the start-up and peak memory figures alone.
# Figures go to stdout as "name value" or "name key=value ..."; progress and notes go to stderr. The
# *_steps_ms and *_rss_mb lines give the median time at which each start-up step had finished and the
# median resident set then; minimal_with_label is the minimal window showing one line of text.
# Needs xvfb-run (and xdotool for the dialog figure) besides the build; a missing tool skips its figures.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${STARTUP_RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

note() { echo "run_all: $*" >&2; }
skip() { echo "$1 skipped: $2"; }

# ---- build ------------------------------------------------------------------------------------
command -v cmake >/dev/null || { note "cmake is missing: run scripts/deps.sh"; exit 2; }
have_package() { ! command -v dpkg-query >/dev/null || dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
if ! have_package libbenchmark-dev; then
  note "Google Benchmark is missing (libbenchmark-dev): run scripts/deps.sh --ci"
  exit 2
fi
if [[ ! -f $build/CMakeCache.txt ]]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  note "configuring $build"
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZANDEK_BENCHMARKS=ON >"$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log" >&2; note "configuring $build failed"; exit 2; }
elif ! grep -q '^ZANDEK_BENCHMARKS:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DZANDEK_BENCHMARKS=ON >"$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log" >&2; note "configuring $build failed"; exit 2; }
fi
note "building in $build"
cmake --build "$build" --target zandek zandek-sim startup_probe minimal_window roll_draw_bench settle_bench sim_bench lua_strategy_bench release_wait_probe \
  >"$work/build.log" 2>&1 || { tail -30 "$work/build.log" >&2; note "the build failed"; exit 2; }
bin=$(realpath "$build")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "# zandek benchmarks: $build ($build_type), $(date -u +%Y-%m-%dT%H:%M:%SZ), load average $(cut -d' ' -f1-3 /proc/loadavg)"
[[ $build_type == Release || $build_type == RelWithDebInfo ]] || note "$build is a $build_type build: figures are not representative"

# ---- helpers ----------------------------------------------------------------------------------
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan"; exit }
    if (NR % 2) printf "%.2f\n", v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The values of " key=" in the lines of one program in a result file.
values() { grep "^$2 " "$1" | grep -o " $3=[-0-9.]*" | cut -d= -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f\n", a / b; else print "nan" }'; }

# ---- start-up to the first painted table, peak memory ------------------------------------------
# One warm-up run of each program, then $runs rounds, the three programs taking turns. Each probe starts
# itself again with the time taken right before the exec and a new empty settings folder.
startup_loop='
  for round in $(seq 0 "$RUNS"); do
    for program in game minimal label; do
      case $program in
        game) command=("$BIN/bench/startup_probe") ;;
        minimal) command=("$BIN/bench/minimal_window") ;;
        label) command=("$BIN/bench/minimal_window" --label) ;;
      esac
      line=$(QT_QPA_PLATFORM=$QPA timeout 30 "${command[@]}" 2>/dev/null) || { echo "failed $program"; continue; }
      [ "$round" -gt 0 ] && echo "$program $line"
    done
  done
'
startup_figures() {  # display results-file
  local name=$1 file=$2
  local failures
  failures=$(grep -c '^failed' "$file")
  ((failures > 0)) && note "$name: $failures probe runs failed"
  local game minimal label
  game=$(values "$file" game first_paint_ms | median)
  minimal=$(values "$file" minimal first_paint_ms | median)
  label=$(values "$file" label first_paint_ms | median)
  echo "startup_${name}_ms game=$game minimal=$minimal ratio=$(ratio "$game" "$minimal") minimal_with_label=$label runs=$runs"
  local phases="" rss="" phase
  for phase in main qapp platform settings bitmaps window menu picture repaint; do
    phases+=" $phase=$(values "$file" game "$phase" | median)"
    rss+=" $phase=$(values "$file" game "${phase}_kb" | awk '{ print $1 / 1024 }' | median)"
  done
  echo "startup_${name}_game_steps_ms${phases} painted=$game"
  phases=""
  for phase in main qapp window; do phases+=" $phase=$(values "$file" minimal "$phase" | median)"; done
  echo "startup_${name}_minimal_steps_ms${phases} painted=$minimal"
  game=$(values "$file" game peak_kb | awk '{ print $1 / 1024 }' | median)
  minimal=$(values "$file" minimal peak_kb | awk '{ print $1 / 1024 }' | median)
  label=$(values "$file" label peak_kb | awk '{ print $1 / 1024 }' | median)
  local suffix=""
  [[ $name == offscreen ]] || suffix="_$name"
  echo "peak_memory${suffix}_mb game=$game minimal=$minimal ratio=$(ratio "$game" "$minimal") minimal_with_label=$label"
  echo "startup_${name}_game_rss_mb${rss} painted=$game"
}

note "start-up, offscreen ($runs runs each)"
RUNS=$runs BIN=$bin QPA=offscreen bash -c "$startup_loop" >"$work/offscreen.txt"
startup_figures offscreen "$work/offscreen.txt"

if command -v xvfb-run >/dev/null; then
  note "start-up, under Xvfb ($runs runs each)"
  RUNS=$runs BIN=$bin QPA=xcb xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$startup_loop" >"$work/xvfb.txt"
  startup_figures xvfb "$work/xvfb.txt"
else
  skip startup_xvfb_ms "xvfb-run is missing (scripts/deps.sh --ci installs xvfb)"
  skip peak_memory_xvfb_mb "xvfb-run is missing"
fi

# At 200 % (QT_SCALE_FACTOR=2, the game following the screen's scale) against a window with one label at
# the same scale: the first paint stays within 1.5 times the label window's. Last taken (15 runs, load 6.9):
# 17.61 ms against 11.26 ms, 1.56x; the figure includes a first start's settings file, written (and synced)
# in the turn after the paint and before the probe's report, about 1.1 ms.
note "start-up at 200 %, offscreen ($runs runs each)"
RUNS=$runs BIN=$bin QPA=offscreen QT_SCALE_FACTOR=2 bash -c "$startup_loop" >"$work/offscreen200.txt"
game200=$(values "$work/offscreen200.txt" game first_paint_ms | median)
label200=$(values "$work/offscreen200.txt" label first_paint_ms | median)
echo "startup_offscreen_200_ms game=$game200 minimal_with_label=$label200 ratio=$(ratio "$game200" "$label200") runs=$runs"

[[ ${STARTUP_ONLY:-0} == 1 ]] && exit 0

# ---- idle CPU -----------------------------------------------------------------------------------
if command -v xvfb-run >/dev/null; then
  note "idle CPU over 10 s"
  bench/idle_cpu.sh "$bin/zandek" || skip idle_cpu_percent "bench/idle_cpu.sh failed"
  note "idle CPU over 10 s with the Configuration dialog open"
  bench/idle_cpu_dialog.sh "$bin/zandek" 2>"$work/dialog.err"
  case $? in
    0) ;;
    2) skip idle_cpu_percent_dialog_open "$(sed 's/^idle_cpu_dialog: //' "$work/dialog.err")" ;;
    *) skip idle_cpu_percent_dialog_open "$(cat "$work/dialog.err")" ;;
  esac
  note "idle CPU over 10 s with the History window open"
  bench/idle_cpu_dialog.sh "$bin/zandek" history 2>"$work/history.err"
  case $? in
    0) ;;
    2) skip idle_cpu_percent_history_open "$(sed 's/^idle_cpu_dialog: //' "$work/history.err")" ;;
    *) skip idle_cpu_percent_history_open "$(cat "$work/history.err")" ;;
  esac
else
  skip idle_cpu_percent "xvfb-run is missing (scripts/deps.sh --ci installs xvfb)"
  skip idle_cpu_percent_dialog_open "xvfb-run is missing"
fi

# ---- a button held after Return closed a winner dialog (offscreen) --------------------------------
note "CPU while a button stays held 5 s after a winner dialog, and the former yielding loop"
"$bin/bench/release_wait_probe" --yield 2>"$work/release.err" ||
  skip release_wait_cpu_percent "release_wait_probe failed: $(tail -3 "$work/release.err" | tr '\n' ' ')"

# ---- the drawing of a roll on the Qt platform (offscreen) ---------------------------------------
# Google Benchmark's console lines: name, real time, unit, CPU time, unit, iterations, counters.
bench_value() {  # file name -> real time in microseconds
  awk -v n="$2" '$1 == n {
    t = $2; u = $3
    if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1000000
    printf "%.1f\n", t }' "$1"
}
bench_counter() {  # file name counter
  awk -v n="$2" -v c="$3" '$1 == n { for (i = 1; i <= NF; ++i) if (index($i, c "=") == 1) { split($i, kv, "="); printf "%.3f\n", kv[2] } }' "$1"
}
note "roll drawing on the Qt platform (offscreen)"
if QT_QPA_PLATFORM=offscreen "$bin/bench/roll_draw_bench" --benchmark_color=false --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true >"$work/roll_draw.txt" 2>"$work/roll_draw.err"; then
  f=$work/roll_draw.txt
  frames100=$(bench_value "$f" BM_RollFifteenFrames/zoom:100_median)
  frames300=$(bench_value "$f" BM_RollFifteenFrames/zoom:300_median)
  # The fifteen frames at 300 % take no more than twice their time at 100 %. Last taken (load 6.4): 57-61 us
  # at 100 %, 97-98 us at 300 %, 1.6-1.7x (a die put over the last frame's copies only the rows that differ).
  echo "roll_frames_zoom_us at100=$frames100 at300=$frames300 ratio=$(ratio "$frames300" "$frames100")"
  echo "roll_draw_us frames=$frames100" \
    "roll_empty_table=$(bench_value "$f" BM_RollDice/empty_median)" \
    "roll_pass_line_odds=$(bench_value "$f" BM_RollDice/pass_line_odds_median)" \
    "roll_busy_table=$(bench_value "$f" BM_RollDice/busy_median)"
  echo "settle_draw_us empty_table=$(bench_value "$f" BM_SettleRoll/empty_median)" \
    "pass_line_odds=$(bench_value "$f" BM_SettleRoll/pass_line_odds_median)" \
    "busy_table=$(bench_value "$f" BM_SettleRoll/busy_median)"
  echo "roll_winner_dialogs_per_roll pass_line_odds=$(bench_counter "$f" BM_RollDice/pass_line_odds_median winnerDialogs)" \
    "busy_table=$(bench_counter "$f" BM_RollDice/busy_median winnerDialogs)"
else
  skip roll_draw_us "roll_draw_bench failed: $(tail -3 "$work/roll_draw.err" | tr '\n' ' ')"
fi
# The same frames on an X server (Xvfb), where each paint also goes to the server.
if command -v xvfb-run >/dev/null &&
  xvfb-run -a -s "-screen 0 2560x1600x24" env QT_QPA_PLATFORM=xcb "$bin/bench/roll_draw_bench" --benchmark_color=false \
    --benchmark_filter=Fifteen --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$work/roll_xvfb.txt" 2>/dev/null; then
  x100=$(bench_value "$work/roll_xvfb.txt" BM_RollFifteenFrames/zoom:100_median)
  x300=$(bench_value "$work/roll_xvfb.txt" BM_RollFifteenFrames/zoom:300_median)
  echo "roll_frames_zoom_xvfb_us at100=$x100 at300=$x300 ratio=$(ratio "$x300" "$x100")"
else
  skip roll_frames_zoom_xvfb_us "xvfb-run is missing or roll_draw_bench failed under it"
fi

# ---- settlement of a full table and the fifteen frames, headless --------------------------------
note "settlement on the headless platform"
if "$bin/bench/settle_bench" --benchmark_color=false >"$work/settle.txt" 2>"$work/settle.err"; then
  f=$work/settle.txt
  # Weighted by the 36 ways the dice fall: the expected settlement time of one roll on a full table.
  awk '
    BEGIN { split("1 2 3 4 5 6 5 4 3 2 1", w, " ") }
    $1 ~ /^BM_SettleRollFullTable\/[0-9]+$/ {
      split($1, p, "/"); total = p[2] + 0; t = $2
      if ($3 == "ns") t /= 1000000; else if ($3 == "us") t /= 1000; else if ($3 == "s") t *= 1000
      sum += t * w[total - 1]; if (t > max) { max = t; at = total }
      if (min == "" || t < min) { min = t; lowest = total } }
    END { if (sum > 0) printf "settle_roll_full_table_ms expected=%.3f min=%.3f (total %d) max=%.3f (total %d)\n", sum / 36, min, lowest, max, at }
  ' "$f"
  echo "roll_draw_headless_us frames=$(bench_value "$f" BM_RollFifteenFrames) roll_empty_table=$(bench_value "$f" BM_RollDiceEmptyTable)"
else
  skip settle_roll_full_table_ms "settle_bench failed: $(tail -3 "$work/settle.err" | tr '\n' ' ')"
fi

# ---- zandek-sim speed ---------------------------------------------------------------------------
# The ratios compare two loops measured in one run: both run pinned to one core (the last this process
# may use), since the cores of a virtual machine need not be equally fast.
one_core=()
if command -v taskset >/dev/null; then
  last_cpu=$(taskset -pc $$ 2>/dev/null | sed 's/.*: *//' | tr ',' '\n' | tail -1 | sed 's/.*-//')
  [[ $last_cpu =~ ^[0-9]+$ ]] && one_core=(taskset -c "$last_cpu")
fi
note "zandek-sim rolls per second${one_core:+ (on cpu $last_cpu)}"
if "${one_core[@]}" "$bin/bench/sim_bench" --benchmark_color=false >"$work/sim.txt" 2>"$work/sim.err"; then
  # The table sim_bench prints last: the bare loop's rate, then each strategy's rate and ratio.
  awk '
    / rolls\/s +ratio/ { table = 1; next }
    !table || NF < 2 { next }
    /\(30 draws a roll\)/ { bare = bare " " (bare == "" ? "bare_loop_first=" : "bare_loop_last=") $NF; next }
    { name = $1; sub(/^Strategy\//, "", name); rates = rates " " name "=" $2; ratios = ratios " " name "=" $3 }
    END {
      if (!table) exit 1
      printf "sim_rolls_per_second%s%s\n", bare, rates
      printf "sim_ratio_to_bare_loop%s\n", ratios }
  ' "$work/sim.txt" || skip sim_rolls_per_second "no rate table in the output of sim_bench"
else
  skip sim_rolls_per_second "sim_bench failed: $(tail -3 "$work/sim.err" | tr '\n' ' ')"
fi

# ---- zandek-sim on every core ----------------------------------------------------------------
# The same strategy with --jobs N, four million rolls a job (so each job has the same work, and the second or
# so that one job plays dwarfs the few milliseconds of starting the shards), against one job;
# the target is 0.8 x N times one job's rate. Each rate is the median of JOBS_RUNS runs (default 3), the
# sizes taking turns. The bare loop's rate is printed beside it. sim_jobs_machine_ceiling is what the
# machine allows: the sum of the rates of N runs of one job each played at once (on seeds of their own), over
# one job's rate; the cores of a virtual machine need not be equally fast, and no split of a run can
# go beyond the sum of their speeds.
note "zandek-sim --jobs"
cores=$(nproc)
jobs_runs=${JOBS_RUNS:-3}
sizes=()
for n in 1 2 4 8 "$cores"; do
  [[ $n -gt $cores && $n -ne 1 ]] && continue
  [[ " ${sizes[*]} " == *" $n "* ]] || sizes+=("$n")
done
sim_rate() {  # jobs rolls [seed] -> rollsPerSecond
  "$bin/zandek-sim" run --strategy pass-odds --rolls "$2" --seed "${3:-1}" --jobs "$1" --json --quiet 2>/dev/null |
    grep -o '"rollsPerSecond":[0-9]*' | cut -d: -f2
}
jobs_failed=""
for ((round = 0; round < jobs_runs; ++round)); do
  for n in "${sizes[@]}"; do
    rate=$(sim_rate "$n" $((n * 4000000)))
    [[ -z $rate ]] && { jobs_failed="zandek-sim run --jobs $n failed"; break 2; }
    echo "$rate" >>"$work/jobs$n.txt"
  done
done
if [[ -n $jobs_failed ]]; then
  skip sim_jobs_rolls_per_second "$jobs_failed"
else
  jobs_rates="" jobs_ratios=""
  one=$(median <"$work/jobs1.txt")
  for n in "${sizes[@]}"; do
    rate=$(median <"$work/jobs$n.txt" | cut -d. -f1)
    jobs_rates="$jobs_rates jobs$n=$rate"
    jobs_ratios="$jobs_ratios jobs$n=$(awk -v r="$rate" -v o="$one" -v n="$n" 'BEGIN { printf "%.2f(target %.1f)", r / o, 0.8 * n }')"
  done
  bare_rate=$(awk '/\(30 draws a roll\)/ { print $NF; exit }' "$work/sim.txt" 2>/dev/null)
  echo "sim_jobs_rolls_per_second pass_odds$jobs_rates bare_loop=${bare_rate:-nan} runs=$jobs_runs"
  echo "sim_jobs_speedup_over_one_job$jobs_ratios"
  pids=()
  for ((i = 1; i <= cores; ++i)); do
    sim_rate 1 4000000 "$i" >"$work/alone$i.txt" &
    pids+=($!)
  done
  wait "${pids[@]}"
  ceiling=$(cat "$work"/alone*.txt | awk -v o="$one" -v n="$cores" '{ s += $1 } END { printf "%.2f(of %d)", s / o, n }')
  echo "sim_jobs_machine_ceiling jobs$cores=$ceiling"
  # One process of eight threads against eight processes of one job started together, in one run: the
  # target is 0.9 (the threads lose at most a tenth to sharing one process).
  if ((cores >= 8)); then
    pids=()
    for ((i = 1; i <= 8; ++i)); do
      sim_rate 1 4000000 "$((100 + i))" >"$work/eight$i.txt" &
      pids+=($!)
    done
    wait "${pids[@]}"
    eight=$(cat "$work"/eight*.txt | awk '{ s += $1 } END { printf "%.0f", s }')
    threads=$(sim_rate 8 32000000)
    echo "sim_jobs8_against_eight_alone jobs8=${threads:-nan} eight_alone=$eight ratio=$(awk -v t="${threads:-0}" -v e="$eight" 'BEGIN { printf "%.2f(target 0.9)", e > 0 ? t / e : 0 }')"
  else
    skip sim_jobs8_against_eight_alone "fewer than 8 cores"
  fi
fi

# ---- a strategy in Lua beside the built-in one it copies -----------------------------------------
note "zandek-sim: Lua pass-odds against the built-in pass-odds (target: at least half the speed)"
if "${one_core[@]}" "$bin/bench/lua_strategy_bench" --benchmark_color=false >"$work/lua.txt" 2>"$work/lua.err"; then
  grep '^lua_pass_odds' "$work/lua.txt" || skip lua_pass_odds "no ratio line in the output of lua_strategy_bench"
else
  skip lua_pass_odds "lua_strategy_bench failed: $(tail -3 "$work/lua.err" | tr '\n' ' ')"
fi

# ---- compare on the same dice beside run --------------------------------------------------------
note "zandek-sim compare of four strategies against run of the same four (target: at least 0.9 of run's rate)"
bench/compare_rate.sh "$bin" || skip compare_to_run_ratio "bench/compare_rate.sh failed"

# ---- autoplay in the window at Instant pace beside zandek-sim run of one table --------------------
note "autoplay: 10000 rolls of pass-odds at Instant pace in the window (offscreen) against zandek-sim run --jobs 1 (target: under twice)"
bench/autoplay_instant.sh "$bin" 10000

echo "cores $(nproc)"
