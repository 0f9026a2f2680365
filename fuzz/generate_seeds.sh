#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seeds too large to keep in the repository into DIR for the fuzz target TARGET:
# for fuzz_store_files, a memory file and a defaults file nested about 500,000 levels deep, 1 MB in all;
# for fuzz_scope, sixty sweeps in a row in every scope mode, the axis moving every ten.
# Usage: fuzz/generate_seeds.sh TARGET DIR
set -euo pipefail
target=$1
dir=$2

brackets() { head -c "$1" /dev/zero | tr '\0' "$2"; }

# Five BCD bytes, least significant pair first, in hex.
bcd5() {
    local d
    d=$(printf '%010d' "$1")
    echo "${d:8:2}${d:6:2}${d:4:2}${d:2:2}${d:0:2}"
}

# One sweep's eleven waveform frames in hex: mode, centre (or lower edge), half-span (or upper edge).
sweep_hex() {
    local mode=$1 first=$2 second=$3 division i points
    printf 'FEFEE0942700000111%s%s%s00FD' "$mode" "$(bcd5 "$first")" "$(bcd5 "$second")"
    for division in 2 3 4 5 6 7 8 9 10 11; do
        points=50
        [ "$division" = 11 ] && points=25
        printf 'FEFEE094270000%02d11' "$division"
        for ((i = 0; i < points; i++)); do printf '%02X' $(((i * 7 + division * 13 + first / 1000) % 161)); done
        printf 'FD'
    done
}

# Hex to bytes, read by the target in chunks of 128 (a leading 7F each).
as_chunks() {
    local hex
    hex=$(cat)
    while [ $((${#hex} % 256)) -ne 0 ]; do hex+=00; done
    for ((i = 0; i < ${#hex}; i += 256)); do printf '%b' "$(echo "7F${hex:i:256}" | sed 's/\(..\)/\\x\1/g')"; done
}

if [ "$target" = fuzz_store_files ]; then
    {
        printf '{"slots": {"1": {"hz": 7074000, "name": '
        brackets 250000 '['
        brackets 250000 ']'
        printf '}}}\0{"com_port": "COM4", "mem_name": '
        brackets 250000 '['
        brackets 250000 ']'
        printf '}'
    } >"$dir/generated_nested_deep"
fi

if [ "$target" = fuzz_scope ]; then
    for n in $(seq 0 59); do
        mode=0$((n / 10 % 4))
        if [ $((n / 10 % 2)) = 0 ]; then sweep_hex "$mode" $((14074000 + n / 10 * 1000)) 25000; else sweep_hex "$mode" 14000000 14350000; fi
    done | as_chunks >"$dir/generated_sixty_sweeps"
fi
