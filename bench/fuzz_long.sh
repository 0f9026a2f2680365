#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Long fuzzing run: builds the fuzz configuration when needed, runs every fuzz target for SECONDS
# (default 600) in turn and prints its executions, speed, coverage, corpus and peak memory.
# The corpus grows in fuzz-corpus/<target>/ across runs; a crash is saved as fuzz-corpus/<target>-crash-*.
# FUZZ_BUILD names the build directory (default build-fuzz, the one scripts/test uses).
# Usage: bench/fuzz_long.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-600}
build=${FUZZ_BUILD:-build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DSELVANE_FUZZ=ON -DSELVANE_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" >/dev/null

# The value of a "stat::NAME: value" line of the final statistics in a log.
stat() { sed -n "s/^stat::$1: *//p" "$2"; }
# The value after "NAME: " in a status line such as "#N DONE cov: C ft: F corp: U/S lim: L exec/s: E".
field() { sed -nE "s/.* $1: ([^ ]+).*/\1/p" <<<"$2"; }

failed=0
for target in "$build"/fuzz/fuzz_*; do
    name=$(basename "$target")
    corpus="$root/fuzz-corpus/$name"
    log="$root/fuzz-corpus/$name.log"
    mkdir -p "$corpus"
    fuzz/generate_seeds.sh "$name" "$corpus"
    echo "== $name: $seconds s"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$root/fuzz-corpus/$name-" \
        "$corpus" "fuzz/seeds/$name" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$name FAILED: full log in $log"
        failed=1
        continue
    fi
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
    corp=$(field corp "$done_line")
    printf '%s: %s executions, %s exec/s, cov %s, ft %s, corpus %s units (%s), peak RSS %s MB\n' \
        "$name" "$(stat number_of_executed_units "$log")" "$(stat average_exec_per_sec "$log")" \
        "$(field cov "$done_line")" "$(field ft "$done_line")" "${corp%%/*}" "${corp#*/}" \
        "$(stat peak_rss_mb "$log")"
done
exit "$failed"
