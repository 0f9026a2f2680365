#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages render without a single warning from groff or man, give whatis its line, and the
# simulator's page has an entry for every option and front-panel control that its usage text names.
#   manual_pages_test.sh MAN_DIR SELVANE_RIGSIM
set -euo pipefail
man_dir=$1
rigsim=$2
source "$(dirname "$0")/../support/kit.sh"
cd "$work"
failed=0
problem() {
    echo "FAIL: $*"
    failed=1
}

for page in "$man_dir"/*.1; do
    name=$(basename "$page")
    # Every groff warning, for print and for both kinds of terminal; man as a reader and lintian run it.
    for device in ps utf8 ascii; do
        out=$(groff -ww -z -man -T"$device" "$page" 2>&1)
        [ -z "$out" ] || problem "$name: groff -T$device: $out"
    done
    for width in 80 120; do
        out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$width man --warnings=w -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$out" ] || problem "$name: man at $width columns: $out"
    done
    lexgrog "$page" >/dev/null || problem "$name: no NAME line that whatis can read"
done

# The tag of an indented paragraph: after a blank line or a heading, indented 7, then a blank and the text, or nothing.
has_entry() {
    awk -v tag="       $2" '(prev == "" || prev ~ /^[^ ]/) && index($0, tag) == 1 && substr($0, length(tag) + 1) ~ /^( |$)/ { found = 1 }
        { prev = $0 }
        END { exit !found }' <<<"$1"
}

usage=$("$rigsim" --no-such-option 2>&1 >/dev/null || true)
page_text=$(groff -man -Tascii -P-cbou "$man_dir/selvane-rigsim.1")
options=$(sed -n 's/^usage: selvane-rigsim //p' <<<"$usage" | grep -o '\[[^]]*\]' | tr -d '[]')
controls=$(sed -n 's/^controls on standard input: //p' <<<"$usage" | sed 's/ | /\n/g')
[ -n "$options" ] && [ -n "$controls" ] || problem "the simulator's usage text was not understood: $usage"
while IFS= read -r entry; do
    has_entry "$page_text" "$entry" || problem "selvane-rigsim.1 has no entry for \"$entry\""
done <<<"$options"$'\n'"$controls"

[ "$failed" -eq 0 ] && echo "manual pages: clean, and the simulator's page documents $(wc -l <<<"$options") options and $(wc -l <<<"$controls") controls"
exit "$failed"
