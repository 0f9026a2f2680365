#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle cost: CPU time over SECONDS (default 60) of the whole console process connected to a quiet
# simulated radio, and of a bare Qt window with a 100 ms timer, side by side on one display in the same
# run: each as a percentage of one core, their ratio, and the console's peak resident memory.
# BASELINE_SELVANE names another console build to run alongside (a before/after comparison). With --scope
# as a second argument the radio streams its scope at the line's full rate and the console shows it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target selvane selvane-rigsim bare_window >/dev/null
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export SECONDS_TO_MEASURE=${1:-60} BUILD="$root/build-bench" WORK="$work" BASELINE="${BASELINE_SELVANE:-}"
export SCOPE=${2:-}
[ -z "$SCOPE" ] || [ "$SCOPE" = --scope ] || { echo "usage: $0 [SECONDS] [--scope]" >&2; exit 2; }
XVFB_SCREEN=1920x1080x24 "$root/tests/support/on_x_server.sh" bash -c '
    set -euo pipefail
    # A console in a directory of its own, with its own simulated radio on ./COM3.
    start_console() {
        mkdir -p "$WORK/$2" && cd "$WORK/$2"
        [ -n "$SCOPE" ] && echo "{\"scope_on\": true}" >rig_defaults.json
        "$BUILD/rigsim/selvane-rigsim" COM3 --quiet $SCOPE >/dev/null & 
        for _ in $(seq 50); do [ -L COM3 ] && break; sleep 0.1; done
        "$1" & pids[$2]=$!
    }
    declare -A pids
    "$BUILD/bench/bare_window" & pids[bare]=$!
    start_console "$BUILD/src/app/selvane" console
    [ -n "$BASELINE" ] && start_console "$BASELINE" baseline
    sleep 5  # connected and settled
    ticks() { awk "{print \$14 + \$15}" "/proc/$1/stat"; }
    declare -A before
    for name in "${!pids[@]}"; do before[$name]=$(ticks "${pids[$name]}"); done
    sleep "$SECONDS_TO_MEASURE"
    declare -A percent
    for name in "${!pids[@]}"; do
        percent[$name]=$(awk -v t=$(( $(ticks "${pids[$name]}") - before[$name] )) -v hz="$(getconf CLK_TCK)" \
            -v s="$SECONDS_TO_MEASURE" "BEGIN { printf \"%.2f\", 100 * t / hz / s }")
    done
    ratio() { awk -v c="$1" -v b="${percent[bare]}" "BEGIN { printf \"%.2f\", c / b }"; }
    echo "${SCOPE:+scope streaming, }CPU over $SECONDS_TO_MEASURE s, % of one core: bare Qt window ${percent[bare]}," \
         "console ${percent[console]} (x$(ratio "${percent[console]}"))"
    [ -n "$BASELINE" ] && echo "baseline console $BASELINE: ${percent[baseline]} (x$(ratio "${percent[baseline]}"))"
    awk "/VmHWM/ { printf \"console peak resident memory: %.1f MiB\n\", \$2 / 1024 }" "/proc/${pids[console]}/status"
    kill "${pids[@]}" $(jobs -p) 2>/dev/null || true'
