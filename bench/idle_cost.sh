#!/usr/bin/env bash
# Idle cost: CPU time of the whole console process over SECONDS (default 60) connected to a quiet
# simulated radio, as a percentage of one core, and its peak resident memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target selvane selvane-rigsim >/dev/null
work=$(mktemp -d)
cd "$work"
"$root/build-bench/rigsim/selvane-rigsim" COM3 --quiet >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -L COM3 ] && break; sleep 0.1; done
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1" & console=$!
    sleep 5  # connected and settled
    ticks() { awk "{print \$14 + \$15}" "/proc/$console/stat"; }
    before=$(ticks); sleep "$2"; after=$(ticks)
    hz=$(getconf CLK_TCK)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$2" \
        "BEGIN { printf \"idle CPU over %d s: %.2f%% of one core\n\", s, 100 * t / hz / s }"
    grep VmHWM "/proc/$console/status" | awk "{ printf \"peak resident memory: %.1f MiB\n\", \$2 / 1024 }"
    kill "$console"' _ "$root/build-bench/src/app/selvane" "$seconds"
