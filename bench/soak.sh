#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: the console polls a simulated radio whose S-meter drifts, for SECONDS (default 1800), in a real
# window under Xvfb; prints resident memory at start and end and the number of snapshots merged. With
# --scope as a second argument the radio also streams its scope at the line's full rate while the line
# damages 1 % of its bytes, and every sweep the window shows is checked against the sweeps the radio sent.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target console_bench selvane-rigsim >/dev/null
"$root/tests/support/on_x_server.sh" "$root/build-bench/bench/console_bench" --soak "${1:-1800}" ${2:+"$2"}
