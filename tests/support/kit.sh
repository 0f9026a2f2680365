# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests and tools, never run: a temporary working directory ($work), removed at exit
# with every process listed in $pids stopped; wait_for; fail, showing the files listed in $fail_shows;
# on_x_server.
work=$(mktemp -d)
pids=()
fail_shows=()

cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for shown in "${fail_shows[@]}"; do
        [ -f "$shown" ] && echo "--- $shown (last 40 lines):" && tail -40 "$shown"
    done
    exit 1
}

# Polls a condition every 50 ms for at most 30 s (a loaded machine starts programs slowly).
wait_for() {
    for _ in $(seq 600); do
        if "$@"; then return 0; fi
        sleep 0.05
    done
    return 1
}

# Runs a command on an X server of its own (screen size in XVFB_SCREEN). Test runs of other builds on
# the machine may start an X server at the same moment and take the display number this one found free:
# each try starts from a number of its own, and a server that failed to start is tried again elsewhere.
on_x_server() {
    local screen=${XVFB_SCREEN:-1280x1024x24} errors display rc
    errors=$(mktemp)
    for _ in 1 2 3 4 5; do
        display=$((100 + (RANDOM + $$) % 800))
        while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
        rc=0
        xvfb-run -n "$display" -s "-screen 0 $screen" "$@" 2>"$errors" || rc=$?
        cat "$errors" >&2
        grep -q "Xvfb failed to start" "$errors" || break
    done
    rm -f "$errors"
    return "$rc"
}
