#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it, without installing it: built by scripts/package, checked by
# lintian, listed, unpacked into a temporary folder, its desktop entry, metainfo and changelog
# validated, and its console run under Xvfb against its own simulated radio until the radio has
# answered the console's frequency polls.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
unset QT_QPA_PLATFORM  # a real X display, as on a desktop

readonly FREQUENCY_POLL="FE FE 94 E0 25 00 FD"  # the selected VFO's frequency, first of every fast cycle
source "$root/tests/support/kit.sh"
fail_shows=("$work/run/rigsim.out" "$work/run/selvane.out")

deb=$("$root/scripts/package")
echo "package: $deb"

# Debian's checker with its default profile and levels: any error or warning fails the test. Overridden
# tags are listed with their reasons (with them shown, lintian's --fail-on would count them too).
report=$(lintian --no-cfg --ignore-lintian-env --show-overrides "$deb" 2>&1) || fail "lintian: $report"
echo "$report"
! grep -E '^[EW]: ' <<<"$report" || fail "lintian reported errors or warnings"

contents=$(dpkg-deb --contents "$deb")
echo "$contents" | awk '{print $6}'
for path in usr/bin/selvane usr/bin/selvane-rigsim usr/share/applications/selvane.desktop \
    usr/share/metainfo/com.tarnfold.selvane.metainfo.xml usr/lib/udev/rules.d/60-selvane-ic7300.rules \
    usr/share/icons/hicolor/scalable/apps/selvane.svg usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/selvane.png \
    usr/share/man/man1/selvane.1.gz usr/share/man/man1/selvane-rigsim.1.gz \
    usr/share/doc/selvane/copyright usr/share/doc/selvane/changelog.Debian.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "$path is not in the package"
done
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q "libqt6serialport6" <<<"$depends" || fail "the package's dependencies were not found"

dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/selvane.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/com.tarnfold.selvane.metainfo.xml" || fail "metainfo"

# The changelog's newest entry is this package's version, by its maintainer.
changelog() { zcat "$work/root/usr/share/doc/selvane/changelog.Debian.gz" | dpkg-parsechangelog -l - -S "$1"; }
for field in Version Maintainer; do
    [ "$(changelog $field)" = "$(dpkg-deb --field "$deb" $field)" ] ||
        fail "the changelog's $field \"$(changelog $field)\" is not the package's \"$(dpkg-deb --field "$deb" $field)\""
done
# Each lintian override has its reason on the line above it.
overrides="$work/root/usr/share/lintian/overrides/selvane"
if [ -f "$overrides" ]; then
    unexplained=$(awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next } !reason { print } { reason = 0 }' "$overrides")
    [ -z "$unexplained" ] || fail "lintian overrides without a reason above them: $unexplained"
fi

mkdir "$work/run"
cd "$work/run"
"$work/root/usr/bin/selvane-rigsim" COM3 --quiet --log frames.log >rigsim.out 2>&1 &
pids+=($!)
wait_for test -L COM3 || fail "the simulated radio did not link COM3"

# Two frequency polls: the console read the radio's first answers and went on polling.
on_x_server bash -c '
    "$1" >selvane.out 2>&1 & console=$!
    for _ in $(seq 300); do
        [ "$(grep -c " $2\$" frames.log)" -ge 2 ] && break
        kill -0 "$console" 2>/dev/null || exit 1
        sleep 0.1
    done
    kill "$console"; wait "$console" 2>/dev/null || true' _ "$work/root/usr/bin/selvane" "$FREQUENCY_POLL" ||
    fail "the unpacked console ended on its own"
polls=$(grep -c " $FREQUENCY_POLL\$" frames.log || true)
[ "$polls" -ge 2 ] || fail "the simulated radio saw $polls frequency polls from the unpacked console"
echo "package test: the unpacked console polled the unpacked simulated radio ($polls frequency polls)"
