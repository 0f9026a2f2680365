#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seeds too large to keep in the repository into DIR for the fuzz target TARGET:
# for fuzz_store_files, a memory file and a defaults file nested about 500,000 levels deep, 1 MB in all.
# Usage: fuzz/generate_seeds.sh TARGET DIR
set -euo pipefail
target=$1
dir=$2

brackets() { head -c "$1" /dev/zero | tr '\0' "$2"; }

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
