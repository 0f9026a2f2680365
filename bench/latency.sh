#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Push-to-talk, "Set Freq" and radio-to-screen latency, start-up and poll period of the console against the
# simulated radio, in a real window under Xvfb; PRESSES (default 50) of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target console_bench selvane-rigsim >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-bench/bench/console_bench" --presses "${1:-50}"
