#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real CI-V client, rigctl, reads and sets the frequency of selvane-rigsim over its pseudo-terminal.
# Usage: rigctl_test.sh PATH/TO/selvane-rigsim. Exits 77 (skipped) when rigctl is not installed.
set -euo pipefail

readonly RIGCTL=/usr/bin/rigctl
readonly SKIP=77
if [ ! -x "$RIGCTL" ]; then
    echo "SKIP: $RIGCTL is not installed"
    exit $SKIP
fi

sim_bin=$(realpath "$1")
source "$(dirname "$0")/../support/kit.sh"
fail_shows=("$work/sim.out" "$work/frames.log")
port=COMRIG$$  # lock files are per port name, and tests may run in parallel

rig() { timeout 20 "$RIGCTL" -m 3073 -r "./$port" -s 115200 "$@"; }

cd "$work"
"$sim_bin" "$port" --log frames.log --quiet >sim.out 2>&1 &
sim_pid=$!
pids+=("$sim_pid")
wait_for test -L "$port" || fail "no link $port"
wait_for grep -q "/$port -> /dev/" sim.out || fail "the simulator did not say where it linked"

got=$(rig f) || fail "rigctl f failed"
[ "$got" = 14074000 ] || fail "rigctl f printed '$got', expected 14074000"

rig F 7074000 || fail "rigctl F 7074000 failed"
got=$(rig f) || fail "rigctl f failed after F"
[ "$got" = 7074000 ] || fail "rigctl f printed '$got' after F 7074000"

# Every log line: epoch seconds with six decimals, then one whole frame in hex.
[ -s frames.log ] || fail "nothing logged"
if grep -Evq '^[0-9]+\.[0-9]{6} FE FE( [0-9A-F]{2})+ FD$' frames.log; then fail "malformed log line"; fi

kill -TERM "$sim_pid"
stopped() { ! kill -0 "$sim_pid" 2>/dev/null; }
wait_for stopped || fail "the simulator ignored SIGTERM"
status=0
wait "$sim_pid" || status=$?
[ "$status" -eq 0 ] || fail "the simulator exited with $status"
if [ -e "$port" ] || [ -L "$port" ]; then fail "link $port left behind"; fi
echo "PASS"
