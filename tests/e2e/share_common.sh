# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the sharing end-to-end scripts: skips (77) without the Hamlib program they need, gives a
# temporary working directory, starts simulated radios and the console headless, stops them at exit.
# Source it with: PROGRAM (the Hamlib program), then the script's arguments PATH/TO/selvane PATH/TO/selvane-rigsim.
set -euo pipefail

if [ ! -x "$PROGRAM" ]; then
    echo "SKIP: $PROGRAM is not installed"
    exit 77
fi

console_bin=$(realpath "$1")
sim_bin=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../support/kit.sh"
# Below the range the kernel hands out to outgoing connections, so no client of any program holds it.
port=$((20000 + $$ % 12000))

# A quiet simulated radio linked as $1 in the working directory, logging the frames it receives to $2.
start_radio() {
    "$sim_bin" "$1" --log "$2" --quiet >"$1.out" 2>&1 &
    pids+=($!)
    wait_for test -L "$1" || fail "no link $1"
}

# The console on COM3, sharing on $port.
start_console() {
    printf '{"share_port": %d}\n' "$port" >rig_defaults.json
    QT_QPA_PLATFORM=offscreen "$console_bin" >console.out 2>&1 &
    pids+=($!)
}

cd "$work"
