#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program's T 0 and the space bar's release to TX OFF at the radio while another program floods the
# console with sets, the flood's pace on the wire and the console's resident memory; PRESSES (default 50)
# of each, in a real window under Xvfb against the simulated radio, Release build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target flood_bench selvane-rigsim >/dev/null
"$root/tests/support/on_x_server.sh" "$root/build-bench/bench/flood_bench" --presses "${1:-50}"
