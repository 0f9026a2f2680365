#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The protocol's own client, rigctl -m 2, against the real console (headless) sharing the simulated radio:
# the client accepts the console's capabilities, reads answer from the mirror without a frame on the wire,
# each set puts the window's frame on the wire, a client that drops while keyed unkeys the radio, and
# sixteen polling clients add nothing to the wire.
# Usage: share_rigctl_test.sh PATH/TO/selvane PATH/TO/selvane-rigsim. Exits 77 (skipped) without rigctl.
readonly RIGCTL=/usr/bin/rigctl
PROGRAM=$RIGCTL source "$(dirname "$0")/share_common.sh"

fail_shows=("$work/console.out" "$work/frames.log")

rig() { timeout 20 "$RIGCTL" -m 2 -r "127.0.0.1:$port" "$@"; }
frames() { cut -d' ' -f2- frames.log; }
frame_count() { wc -l <frames.log; }
logged_since() { tail -n +"$(($1 + 1))" frames.log | cut -d' ' -f2-; }

# Frames that only read: every poll the console makes, and nothing else.
readonly POLL='^FE FE 94 E0 (25 0[01]|26 0[01]|03|04|1C 0[012]|15 (02|11|12|13)|14 (0A|01|0B|0E|12|15|06|02|0C|09|0F)|16 (44|02|12|22|40|41|48|47)|44|0F|11|21 0[012]|1A 06) FD$'

start_radio COM3 frames.log
start_console
# Up once the console answers with what it polled from the radio.
polled() { [ "$(rig f 2>/dev/null)" = 14074000 ]; }
wait_for polled || fail "the console does not answer on 127.0.0.1:$port with the radio's frequency"

# Reads, and the client's connect (which reads its capabilities), put nothing but polls on the wire.
before=$(frame_count)
got=$(rig f m v s t l STRENGTH '\dump_state' 2>rig.err) || fail "reads failed: $(cat rig.err)"
expected=$'14074000\nUSB\n3000\nVFOA\n0\nVFOA\n0\n-24'
[ "$(head -8 <<<"$got")" = "$expected" ] || fail "reads answered: $got"
if logged_since "$before" | grep -Evq "$POLL"; then fail "a read put a frame on the wire"; fi

# The client reads from the capabilities exactly what the console serves.
rig 1 >caps.txt 2>rig.err || fail "dump_caps failed: $(cat rig.err)"
for line in 'Max RIT: -9.999kHz/+9.999kHz' 'Preamp: 1dB 2dB' 'Attenuator: 20dB' \
    'Get functions: NB COMP VOX TONE TSQL SBKIN FBKIN ANF NR MON MN LOCK RIT TUNER XIT ' \
    'Set functions: NB COMP VOX TONE TSQL SBKIN FBKIN ANF NR MON MN LOCK RIT TUNER XIT ' 'VFO Ops: CPY XCHG TUNE ' \
    'Set level: PREAMP(0..0/0) ATT(0..0/0) VOXDELAY(0..0/0) AF(0..0/0) RF(0..0/0) SQL(0..0/0) NR(0..0/0) CWPITCH(0..0/0) RFPOWER(0..0/0) MICGAIN(0..0/0) KEYSPD(0..0/0) COMP(0..0/0) AGC(0..0/0) BKINDL(0..0/0) VOXGAIN(0..0/0) ANTIVOX(0..0/0) MONITOR_GAIN(0..0/0) NB(0..0/0) '; do
    grep -qxF "$line" caps.txt || fail "the client does not read '$line' from the capabilities: $(grep -F "${line%%:*}" caps.txt)"
done

# Each set puts the window's own frame on the wire.
check_set() {
    local frame=$1
    shift
    local mark
    mark=$(frame_count)
    rig "$@" 2>rig.err || fail "rigctl $* failed: $(cat rig.err)"
    sent() { logged_since "$mark" | grep -qx "$frame"; }
    wait_for sent || fail "rigctl $* did not put $frame on the wire"
}
check_set 'FE FE 94 E0 05 00 40 07 07 00 FD' F 7074000
check_set 'FE FE 94 E0 06 00 01 FD' M LSB 3000
check_set 'FE FE 94 E0 07 01 FD' V VFOB
check_set 'FE FE 94 E0 07 00 FD' V VFOA
check_set 'FE FE 94 E0 0F 01 FD' S 1 VFOB
check_set 'FE FE 94 E0 0F 00 FD' S 0 VFOA
check_set 'FE FE 94 E0 16 22 01 FD' U NB 1
check_set 'FE FE 94 E0 21 00 50 00 01 FD' J -50
check_set 'FE FE 94 E0 16 12 03 FD' L AGC 3
# A client keeps the transmitter only while it is connected: key, read back and let go in one session.
mark=$(frame_count)
got=$(rig T 1 t T 0 2>rig.err) || fail "T 1 t T 0 failed: $(cat rig.err)"
[ "$got" = 1 ] || fail "t answered '$got' while keyed"
keyed_then_not() { logged_since "$mark" | grep -x 'FE FE 94 E0 1C 00 0[01] FD' | tr '\n' ' ' | grep -q '01 FD.*00 FD'; }
wait_for keyed_then_not || fail "T 1, T 0 did not key and unkey the radio"
got=$(rig f m) || fail "reads after sets failed"
[ "$got" = $'7074000\nLSB\n3000' ] || fail "reads after sets answered: $got"
grep -q $',SET_FREQ,7074000\r$' rig_log.csv || fail "no SET_FREQ row in the event log"

# CW through the radio's keyer. The client's b puts the text on the wire; as the client goes away right
# after, its text stops with it: 17 FF.
rig M CW 500 U SBKIN 1 L KEYSPD 6 2>rig.err || fail "CW settings failed: $(cat rig.err)"
mark=$(frame_count)
rig b CQ 2>rig.err || fail "b failed: $(cat rig.err)"
# The keyer's frames since the mark: the text given ($1, in hex), and after it the stop.
text_then_stop() { logged_since "$mark" | grep -x 'FE FE 94 E0 17 .* FD' | tr '\n' ' ' | grep -q "17 $1 FD.*17 FF FD"; }
wait_for text_then_stop '43 51' || fail "b CQ, then the client's going away, did not send CQ and stop the keyer"
grep -q $',CW_SEND,CQ\r$' rig_log.csv || fail "no CW_SEND row in the event log"
# This client does not pass \stop_morse and \wait_morse on; a logger sends them itself. The stop goes while
# the program is still there; the wait answers once the text has gone (PARIS: 43 dot units, 2.58 s at
# 20 WPM).
exec 8<>"/dev/tcp/127.0.0.1/$port"
ask8() {
    echo "$1" >&8
    read -r -t 10 answer <&8 && [ "$answer" = "RPRT 0" ] || fail "'$1' answered '$answer'"
}
mark=$(frame_count)
ask8 'b CQ CQ CQ DE AB1CD'
ask8 '\stop_morse'
wait_for text_then_stop '43 51 20 43 51 20 43 51 20 44 45 20 41 42 31 43 44' ||
    fail "stop_morse did not put 17 FF on the wire behind the text"
ask8 'L KEYSPD 20'
began=$(date +%s%N)
ask8 'b PARIS'
ask8 '\wait_morse'
waited_ms=$((($(date +%s%N) - began) / 1000000))
[ "$waited_ms" -ge 2400 ] || fail "wait_morse answered after $waited_ms ms, before the text had gone"
exec 8>&-
rig M LSB 3000 2>rig.err || fail "M LSB failed: $(cat rig.err)"

# A logger that polls with one line of three commands, once a second, reads the radio's frequency.
exec 4<>"/dev/tcp/127.0.0.1/$port"
for _ in 1 2 3; do
    echo fmv >&4
    got=""
    for _ in 1 2 3 4; do read -r -t 5 line <&4 && got+="$line "; done
    [ "$got" = "7074000 LSB 3000 VFOA " ] || fail "a logger's 'fmv' poll answered '$got'"
    sleep 1
done
exec 4>&-

# A client that drops while it holds the transmitter unkeys it.
mark=$(frame_count)
exec 3<>"/dev/tcp/127.0.0.1/$port"
echo "T 1" >&3
read -r answer <&3
[ "$answer" = "RPRT 0" ] || fail "T 1 answered '$answer'"
keyed() { logged_since "$mark" | grep -qx 'FE FE 94 E0 1C 00 01 FD'; }
wait_for keyed || fail "T 1 did not key the radio"
mark=$(frame_count)
exec 3>&-
unkeyed() { logged_since "$mark" | grep -qx 'FE FE 94 E0 1C 00 00 FD'; }
wait_for unkeyed || fail "the radio stayed keyed after its client dropped"

# Load: 16 programs each asking f, m and t ten times a second for 20 s put nothing but the console's own
# polls on the wire, and every request is answered.
readonly CLIENTS=16 ROUNDS=200
poller() {
    exec 5<>"/dev/tcp/127.0.0.1/$port"
    local answered=0 line
    for _ in $(seq $ROUNDS); do
        printf 'f\nm\nt\n' >&5
        for _ in 1 2 3 4; do read -r -t 10 line <&5 && answered=$((answered + 1)); done
        sleep 0.1
    done
    echo "$answered" >"answered.$1"
}
mark=$(frame_count)
loaders=()
for i in $(seq $CLIENTS); do
    poller "$i" &
    loaders+=($!)
done
for pid in "${loaders[@]}"; do wait "$pid" || fail "a polling client failed"; done
for i in $(seq $CLIENTS); do
    [ "$(cat "answered.$i")" = $((ROUNDS * 4)) ] || fail "client $i got $(cat "answered.$i") answer lines"
done
load=$(logged_since "$mark")
if grep -Evq "$POLL" <<<"$load"; then fail "the load put frames other than polls on the wire: $(grep -Ev "$POLL" <<<"$load" | sort | uniq -c)"; fi
# Every fast pass asks its twelve reads in order: the first and the last of them come as often.
first=$(grep -c '^FE FE 94 E0 25 00 FD$' <<<"$load")
last=$(grep -c '^FE FE 94 E0 15 13 FD$' <<<"$load")
[ $((first - last)) -ge -1 ] && [ $((first - last)) -le 1 ] || fail "$first passes began but $last ended"
echo "load: $((CLIENTS * ROUNDS * 3)) requests answered, $(wc -l <<<"$load") frames on the wire, all polls"
echo "PASS"
