#!/usr/bin/env bash
# Idle benchmark: how much of one processor core PATCHKIT uses while it waits in a real
# window: at its main menu, at the Misc > Text prompt (a blinking cursor), in the colour
# picker of Options > Colours (blinking cells) and on the tone edit screen. Starts an
# Xvfb server, runs the program in a temporary directory with empty library files (so
# start-up goes straight to the menu), waits for start-up, types the keys that open the
# screen (xdotool), then reads the process's CPU time from /proc over 10 seconds; the
# tone screen is bench_tone_screen_idle, the tone screen's edit loop on the same
# platform. Goal: at most 0.5% each.
#
#   bench/idle_cpu.sh [BUILD_DIR] [-- extra program options]
#
# BUILD_DIR defaults to build/ beside this folder. When patchkit ends during start-up
# (the program cannot reach its menu), the stand-in bench_idle_window, a menu's wait loop
# on the same platform, is measured instead, and the output says so. Not a test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then build="$(cd "$1" && pwd)"; shift; fi
[ "${1:-}" = "--" ] && shift
settle="${IDLE_SETTLE_SECONDS:-8}"     # start-up shows its banner for 5 seconds
span="${IDLE_SPAN_SECONDS:-10}"

command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed (scripts/setup)" >&2; exit 1; }
work="$(mktemp -d)"
xvfb_pid=""
prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null && wait "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display}" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

: >"$work/PATCHKIT.TIM"
: >"$work/PATCHKIT.TON"

# Starts a program in the work directory; sets prog_pid.
start() {
  (cd "$work" && exec "$@" >"$work/out.log" 2>&1 </dev/null) &
  prog_pid=$!
}

cpu_ticks() {   # utime + stime of the whole process, in clock ticks
  # the command name in field 2 may hold blanks: count the fields after its ')'
  sed -e 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

extra=("$@")
what="patchkit at its main menu"
start "$build/patchkit" "$@"
sleep "$settle"
if ! kill -0 "$prog_pid" 2>/dev/null; then
  code=0
  wait "$prog_pid" || code=$?
  echo "idle_cpu: patchkit ended during start-up (exit code $code); measuring the stand-in" \
       "bench_idle_window instead"
  prog_pid=""
  what="bench_idle_window (a menu's wait loop)"
  start "$build/bench/bench_idle_window" "$@"
  sleep 2
  kill -0 "$prog_pid" 2>/dev/null || { cat "$work/out.log" >&2; echo "idle_cpu: the stand-in ended too" >&2; exit 1; }
fi

hz="$(getconf CLK_TCK)"
measure() {   # prints the CPU use of prog_pid over the span
  local t0 t1 start_ns end_ns
  t0="$(cpu_ticks "$prog_pid")"
  start_ns="$(date +%s%N)"
  sleep "$span"
  t1="$(cpu_ticks "$prog_pid")"
  end_ns="$(date +%s%N)"
  awk -v d="$((t1 - t0))" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v what="$what" 'BEGIN {
    pct = 100 * d / hz / (ns / 1e9)
    printf "idle CPU of %s: %.2f%% of one core over %.1f s (goal: at most 0.5%%)\n", what, pct, ns / 1e9
  }'
}
measure
kill "$prog_pid" 2>/dev/null && wait "$prog_pid" 2>/dev/null || true
prog_pid=""

# patchkit on the screen that the keys "$2..." open from the main menu.
measure_screen() {
  what="$1"
  shift
  command -v xdotool >/dev/null || { echo "idle_cpu: xdotool is not installed: $what not measured"; return; }
  start "$build/patchkit" "${extra[@]}"
  sleep "$settle"
  kill -0 "$prog_pid" 2>/dev/null || { echo "idle_cpu: patchkit ended: $what not measured"; prog_pid=""; return; }
  xdotool key --delay 50 "$@"
  sleep 1
  measure
  kill "$prog_pid" 2>/dev/null && wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
}
measure_screen "the Misc > Text prompt (a blinking cursor)" m t
measure_screen "the colour picker (blinking cells)" o c 1 b

what="the tone edit screen (bench_tone_screen_idle)"
start "$build/bench/bench_tone_screen_idle" "$@"
sleep 2
kill -0 "$prog_pid" 2>/dev/null || { cat "$work/out.log" >&2; echo "idle_cpu: the tone screen ended" >&2; exit 1; }
measure
