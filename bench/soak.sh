#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: the console polls a simulated radio whose S-meter drifts, for SECONDS (default 1800), in a real
# window under Xvfb; prints resident memory at start and end and the number of snapshots merged.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target console_bench selvane-rigsim >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-bench/bench/console_bench" --soak "${1:-1800}"
