#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The console's NET rigctl answers against the reference daemon's: the same command script to
# rigctld -m 3073 on one simulated radio and to the console on another, both radios in the same state,
# must give the same answers, field by field. Left out: the pass band and width (the reference daemon
# reads them with a filter-width command the simulated radio does not know) and get_vfo (the reference
# daemon cannot read the VFO of this radio and answers an error); get_split_mode is compared in split
# only (without split the reference daemon answers the mode of the VFO in use, the console always that
# of the other VFO, as get_split_freq does in both). In get_rig_info the application's name differs
# ("App=Selvane"), and with it the check sum: the console's is checked against the text it sums. Meters
# are compared within 0.001, though with the radios' noise off they read the same.
# Usage: share_differential_test.sh PATH/TO/selvane PATH/TO/selvane-rigsim. Exits 77 without rigctld.
readonly RIGCTLD=/usr/bin/rigctld
PROGRAM=$RIGCTLD source "$(dirname "$0")/share_common.sh"
ours=$port
theirs=$((port + 1))

start_radio COM3 ours.log
start_radio COM4 theirs.log
start_console
"$RIGCTLD" -m 3073 -r ./COM4 -s 115200 -T 127.0.0.1 -t "$theirs" >rigctld.out 2>&1 &
pids+=($!)

# One extended-form request on a connection; prints its answer up to and including the RPRT line.
ask() {
    local fd=$1 line=$2 answer
    echo "+$line" >&"$fd"
    while read -r -t 10 answer <&"$fd"; do
        echo "$answer"
        [[ $answer == RPRT* ]] && return 0
    done
    echo "<no answer>"
}
open_both() { exec 3<>"/dev/tcp/127.0.0.1/$ours" && exec 4<>"/dev/tcp/127.0.0.1/$theirs"; } 2>/dev/null
wait_for open_both || fail "a server does not listen"
polled() { [ "$(ask 3 f)" = $'get_freq:\nFrequency: 14074000\nRPRT 0' ]; }
wait_for polled || fail "the console does not answer with the radio's frequency"

# Meters to three decimals; pass bands left out.
fields() {
    sed -E -e '/Passband:|Width:|^App=|^CRC=/d' -e 's/ Width=[0-9]+//' -e 's/^([0-9]+\.[0-9]{3})[0-9]*$/\1/' \
        -e 's/: ([0-9]+\.[0-9]{3})[0-9]*$/: \1/'
}
same() {
    local line=$1 a b
    a=$(ask 3 "$line" | fields)
    b=$(ask 4 "$line" | fields)
    [ "$a" = "$b" ] || fail "'$line': the console answered"$'\n'"$a"$'\n'"the reference daemon"$'\n'"$b"
}
# A set whose effect the console reports at its next poll: read until it shows, then compare.
settled() { [ "$(ask 3 "$1" | fields)" = "$(ask 4 "$1" | fields)" ]; }
same_when_polled() {
    wait_for settled "$1" || true
    same "$1"
}

for line in f m s t i '\get_powerstat' 'l STRENGTH' 'l SWR' 'l ALC' 'l RFPOWER_METER' 'l AF' 'l RFPOWER' \
    'l MICGAIN'; do
    same "$line"
done
for step in 'F 7074000' f 'F 7074055.000000' f 'M LSB 2400' m 'M CW -1' m 'S 1 VFOB' s 'I 7075000' i x \
    'S 0 VFOA' s 'L AF 0.5' 'l AF' 'L RFPOWER 0.3' 'l RFPOWER' 'L MICGAIN 0.7' 'l MICGAIN' 'V VFOB' f m \
    'V VFOA' f 'T 1' t; do
    same "$step"
done
tx_meters() { for meter in 'l RFPOWER_METER' 'l RFPOWER_METER_WATTS' 'l SWR' 'l ALC'; do same_when_polled "$meter"; done; }
tx_meters
same 'T 0'
same t
tx_meters  # the console's mirror holds the keyed readings until its next meter poll

# The receiver and the tuner: reads, sets read back, refusals, the VFOs in one answer.
for line in 'l PREAMP' 'l ATT' 'l AGC' 'l NR' 'l NB' 'l RF' 'l COMP' 'l RFPOWER_METER_WATTS' 'u NB' 'u NR' 'u ANF' \
    'u MN' 'u TUNER' 'u RIT' 'u XIT' 'u COMP' j z '\get_vfo_info VFOA' '\get_vfo_info VFOB' '\get_vfo_info currVFO' \
    '\get_rig_info'; do
    same "$line"
done
for step in 'L PREAMP 2' 'l PREAMP' 'L PREAMP 0' 'l PREAMP' 'L ATT 20' 'l ATT' 'L AGC 3' 'l AGC' 'L AGC 2' 'l AGC' \
    'L AGC 5' 'l AGC' 'L NR 0.5' 'l NR' 'L NB 0.3' 'l NB' 'L RF 0.7' 'l RF' 'L COMP 0.4' 'l COMP' 'U NB 1' 'u NB' \
    'U NR 1' 'u NR' 'U ANF 1' 'u ANF' 'U MN 1' 'u MN' 'U RIT 1' 'u RIT' 'U XIT 1' 'u XIT' 'U NB 0' 'u NB' \
    'U TUNER 1' 'u TUNER' 'J -120' j z 'Z 300' j z 'J 0' j 'L PREAMP 3' 'L ATT 10' 'L AGC 0' 'L AGC 1' 'U NB x' \
    'u FOO' 'G FOO' 'G UP' 'L RFPOWER_METER_WATTS 1' 'S 1 VFOB' '\get_rig_info' '\get_vfo_info VFOB' 'S 0 VFOA'; do
    same "$step"
done
# The console's check sum is the layout's: CRC-32 of the text before it.
ask 3 '\get_rig_info' | python3 -c '
import sys, zlib
lines = sys.stdin.read().split("\n")[1:]
text = "".join(line + "\n" for line in lines[:6])
sys.exit(0 if lines[6] == "CRC=0x%08x" % zlib.crc32(text.encode()) else 1)' || fail "get_rig_info: the check sum does not match its text"
# A plain request line, which may hold several commands: its first $3 answer lines.
ask_plain() {
    local fd=$1 line=$2 count=$3 answer
    echo "$line" >&"$fd"
    for _ in $(seq "$count"); do
        read -r -t 10 answer <&"$fd" || answer="<no answer>"
        echo "$answer"
    done
}
# The same plain answers, but for the lines given by number (pass bands).
same_plain() {
    local line=$1 count=$2 skip=${3:-} a b
    a=$(ask_plain 3 "$line" "$count" | sed "${skip:+${skip}d}")
    b=$(ask_plain 4 "$line" "$count" | sed "${skip:+${skip}d}")
    [ "$a" = "$b" ] || fail "'$line': the console answered"$'\n'"$a"$'\n'"the reference daemon"$'\n'"$b"
}
same_plain 'F 7074000 f' 2
same_plain '\get_lock_mode' 2
same_plain '\get_powerstat' 1
same_plain 'ft' 2
same_plain 't f' 2
same_plain 'F 7074100 f t' 3
same_plain 'fm' 3 '$'  # but the pass band
same_plain 'f m' 3 '$'
for line in '\get_lock_mode' '\get_powerstat'; do same "$line"; done
# A logger's poll: frequency, mode and VFO (which the reference daemon cannot read on this radio).
same_plain 'fmv' 4 '3,$'
# Last, as the reference daemon afterwards takes the radio for keyed: a tune, read while it runs.
same 'G TUNE'
same 'u TUNER'
same_plain 'f q f' 2
echo "PASS"
