#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sharing figures (README "Performance"): the console's NET rigctl server beside rigctld -m 3073, each on
# a simulated radio, in a Release build; the console runs headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target share_bench selvane selvane-rigsim >/dev/null
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/share_bench"
