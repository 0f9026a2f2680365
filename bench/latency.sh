#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Push-to-talk, "Set Freq" and radio-to-screen latency, start-up and poll period of the console against the
# simulated radio, in a real window under Xvfb; PRESSES (default 50) of each. With --scope as a second
# argument the radio streams its scope at the line's full rate and the window shows it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target console_bench selvane-rigsim >/dev/null
"$root/tests/support/on_x_server.sh" "$root/build-bench/bench/console_bench" --presses "${1:-50}" ${2:+"$2"}
