#!/usr/bin/env bash
# The Debian package as a user gets it, without installing it: built by scripts/package, listed, unpacked
# into a temporary folder, its desktop entry and metainfo validated, and its console run under Xvfb
# against its own simulated radio until the radio has answered the console's frequency polls.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
unset QT_QPA_PLATFORM  # a real X display, as on a desktop

readonly FREQUENCY_POLL="FE FE 94 E0 25 00 FD"  # the selected VFO's frequency, first of every fast cycle
work=$(mktemp -d)
sim=""

cleanup() {
    if [ -n "$sim" ] && kill -0 "$sim" 2>/dev/null; then kill "$sim"; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for out in "$work"/run/*.out; do [ -f "$out" ] && echo "--- $out:" && cat "$out"; done
    exit 1
}

deb=$("$root/scripts/package")
echo "package: $deb"
contents=$(dpkg-deb --contents "$deb")
echo "$contents" | awk '{print $6}'
for path in usr/bin/selvane usr/bin/selvane-rigsim usr/share/applications/selvane.desktop \
    usr/share/metainfo/com.tarnfold.selvane.metainfo.xml usr/lib/udev/rules.d/60-selvane-ic7300.rules \
    usr/share/icons/hicolor/scalable/apps/selvane.svg usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/selvane.png; do
    grep -q " \./$path\$" <<<"$contents" || fail "$path is not in the package"
done
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q "libqt6serialport6" <<<"$depends" || fail "the package's dependencies were not found"

dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/selvane.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/com.tarnfold.selvane.metainfo.xml" || fail "metainfo"

mkdir "$work/run"
cd "$work/run"
"$work/root/usr/bin/selvane-rigsim" COM3 --quiet --log frames.log >rigsim.out 2>&1 &
sim=$!
for _ in $(seq 50); do [ -L COM3 ] && break; sleep 0.1; done
[ -L COM3 ] || fail "the simulated radio did not link COM3"

# Two frequency polls: the console read the radio's first answers and went on polling.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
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
