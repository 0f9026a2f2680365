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
# The transmitter's meters fall to zero at the poll after TX OFF.
same_when_polled 'l RFPOWER_METER_WATTS'
for line in 'l PREAMP' 'l ATT' 'l AGC' 'l NR' 'l NB' 'l RF' 'l COMP' 'u NB' 'u NR' 'u ANF' \
    'u MN' 'u TUNER' 'u RIT' 'u XIT' 'u COMP' j z '\get_vfo_info VFOA' '\get_vfo_info VFOB' '\get_vfo_info currVFO' \
    '\get_rig_info'; do
    same "$line"
done
for step in 'L PREAMP 2' 'l PREAMP' 'L PREAMP 0' 'l PREAMP' 'L ATT 20' 'l ATT' 'L AGC 3' 'l AGC' 'L AGC 2' 'l AGC' \
    'L AGC 5' 'l AGC' 'L NR 0.5' 'l NR' 'L NB 0.3' 'l NB' 'L RF 0.7' 'l RF' 'L COMP 0.4' 'l COMP' 'U NB 1' 'u NB' \
    'U NR 1' 'u NR' 'U ANF 1' 'u ANF' 'U MN 1' 'u MN' 'U RIT 1' 'u RIT' 'U XIT 1' 'u XIT' 'U NB 0' 'u NB' \
    'U TUNER 1' 'u TUNER' 'J -120' j z 'Z 300' j z 'J 0' j 'L PREAMP 3' 'L ATT 10' 'L AGC 0' 'L AGC 1' 'U NB x' \
    'u FOO' 'G FOO' 'G UP' 'L RFPOWER_METER_WATTS 1' 'S 1 VFOB' '\get_rig_info' '\get_vfo_info VFOB' 'S 0 VFOA'; do
    # The reference daemon now and then reads the offset of before its set: read it until it shows.
    case $step in
        j | z) same_when_polled "$step" ;;
        *) same "$step" ;;
    esac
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
# The keyer: its settings in their units, read back; text and its stop, and refusals outside CW or with
# break-in off. The text's echo in the extended form differs by a blank (the reference daemon keeps the
# one after b), so b is compared in the plain form.
for step in 'M CW 500' 'U SBKIN 1' 'L KEYSPD 20' 'l KEYSPD' 'L KEYSPD 33' 'l KEYSPD' 'L KEYSPD 60' 'l KEYSPD' \
    'L KEYSPD 2' 'l KEYSPD' 'L CWPITCH 600' 'l CWPITCH' 'L CWPITCH 450' 'l CWPITCH' 'L BKINDL 5' 'l BKINDL' \
    'u SBKIN' 'u FBKIN' 'U FBKIN 1' 'u FBKIN' 'u SBKIN' 'U FBKIN 0' 'u FBKIN' 'u SBKIN' 'U SBKIN 1' 'L KEYSPD 20'; do
    same "$step"
done
same_plain 'b CQ TEST' 1
same '\stop_morse'
same '\wait_morse'
same 'M USB 2400'
same_plain 'b TEST' 1
same 'M CW 500'
same 'U SBKIN 0'
same_plain 'b TEST' 1
same 'U SBKIN 1'
same 'M USB 2400'

# Data modes: the mode with data mode on, read back in every answer that names a mode.
for step in 'M PKTUSB 0' m '\get_vfo_info VFOA' 'M PKTLSB 3000' m 'M PKTFM -1' m 'M PKTAM 0' m 'M USB 0' m \
    'M PKTUSB 2400' '\get_rig_info'; do
    same "$step"
done
# The split transmitter: its frequency and mode at once (the reference daemon's X in split sets the VFO in
# use on this radio, so X is compared on its answer and read back through k).
for step in 'S 1 VFOB' 'K 7076000 PKTUSB 0' k x i 'K 7077000 LSB 0' k \
    'X USB 0' 'S 0 VFOA'; do
    same "$step"
done
# The VFO operations of the window's Copy A=B and Swap A<->B.
for step in 'F 14074000' 'G CPY' i 'F 14075000' 'G XCHG' f i 'G XCHG' f i; do
    same_when_polled "$step"
done
# What clients ask of the server: pass bands (the reference daemon writes its last one without a line
# end, before its RPRT line), the mode lock, power in milliwatts.
for mode in CW PKTUSB; do
    a=$(ask_plain 3 "\\get_mode_bandwidths $mode" 4)
    b=$(ask_plain 4 "\\get_mode_bandwidths $mode" 4 | sed 's/HzRPRT 0$/Hz/')
    [ "$a" = "$b" ] || fail "get_mode_bandwidths $mode: the console answered"$'\n'"$a"$'\n'"the reference daemon"$'\n'"$b"
done
for step in '2 0.5 14074000 USB' '4 50000 14074000 USB' '2 1.5 14074000 USB' \
    '4 200000 14074000 USB' '\set_lock_mode 1' '\get_lock_mode' 'M LSB 0' '\set_lock_mode 0' '\get_lock_mode' \
    '\set_lock_mode x'; do
    same "$step"
done
# The pass bands of every mode (the reference daemon's list of names has a stray byte).
bandwidths() { ask "$1" '\get_modes' | grep -P '^\t'; }
[ "$(bandwidths 3)" = "$(bandwidths 4)" ] || fail "get_modes: the pass bands differ"$'\n'"$(bandwidths 3)"
# The capabilities, field by field once each has checked the VFO, as the protocol's client does; the
# console's own differences: it lists the functions, levels, parameters and VFO operations it serves,
# no CTCSS tones and no daemon version, cannot be configured, and answers `v` from the VFO it selected.
dump() {
    local fd=$1 answer
    ask_plain "$fd" '\chk_vfo' 1 >/dev/null
    echo '\dump_state' >&"$fd"
    while read -r -t 10 answer <&"$fd"; do
        echo "$answer"
        [ "$answer" = done ] && return 0
    done
}
dump 3 >ours.dump
masks() { sed -E -e '60,61s/.*/(the functions it serves)/' -e '62,63s/.*/(the levels it serves)/' "$@"; }
dump 4 | masks -e '64,65s/.*/0x0/' -e 's/^vfo_ops=.*/vfo_ops=0x803/' -e 's/^has_(set|get)_conf=1/has_\1_conf=0/' -e 's/^has_get_vfo=0/has_get_vfo=1/' \
    -e '/^(rigctld_version|ctcss_list)=/d' >theirs.dump
masks ours.dump | diff - theirs.dump >dump.diff || fail "dump_state differs:"$'\n'"$(cat dump.diff)"

# Levels and switches the window has no control for, and the clock: reads of what the console does not poll
# answer once the radio has been read (the console reads them while programs ask), sets as the reference's.
for step in 'l MONITOR_GAIN' 'L MONITOR_GAIN 0.5' 'l MONITOR_GAIN' 'u COMP' 'U COMP 1' 'u COMP' 'U COMP 0' 'u COMP' \
    'l SQL' 'L SQL 0.5' 'l SQL' 'l VOXGAIN' 'L VOXGAIN 0.3' 'l VOXGAIN' 'l ANTIVOX' 'L ANTIVOX 0.7' 'l ANTIVOX' \
    'l VOXDELAY' 'L VOXDELAY 5' 'l VOXDELAY' 'L VOXDELAY 25' 'L RAWSTR 5' 'u VOX' 'U VOX 1' 'u VOX' 'U VOX 0' \
    'u VOX' 'u MON' 'U MON 1' 'u MON' 'U MON 0' 'u LOCK' 'U LOCK 1' 'u LOCK' 'U LOCK 0' 'u LOCK' 'u TONE' 'U TONE 1' 'u TONE' \
    'U TONE 0' 'u TSQL' 'U TSQL 1' 'u TSQL' 'U TSQL 0' '\get_clock' \
    '\set_clock 2027-01-03T04:05:06+0130' '\get_clock' '\set_clock 2027-01-03T04:05-05' '\get_clock' \
    '\set_clock now'; do
    case $step in
        [a-z]* | '\get'*) same_when_polled "$step" ;;
        *) same "$step" ;;
    esac
done
same_when_polled 'l RAWSTR'

# A digital program in Data/Pkt mode: data mode with the mode, then frequency, keying and letting go, on the
# wire in that order.
wire_mark=$(wc -l <ours.log)
for step in 'M PKTUSB 0' 'F 14074000' 'T 1' 'T 0'; do same "$step"; done
same_when_polled t
# Every frame but the polls: reads of one command and sub-command, nothing more.
wire() { tail -n +"$((wire_mark + 1))" ours.log | cut -d' ' -f2- | grep -v -E '^FE FE 94 E0 ([0-9A-F]{2}|(25|26|1C|15|14|16|21|1A) [0-9A-F]{2}) FD$'; }
expected_wire=$'FE FE 94 E0 06 01 02 FD\nFE FE 94 E0 1A 06 01 02 FD\nFE FE 94 E0 05 00 40 07 14 00 FD\nFE FE 94 E0 1C 00 01 FD\nFE FE 94 E0 1C 00 00 FD'
[ "$(wire)" = "$expected_wire" ] || fail "Data/Pkt keying: the radio received"$'\n'"$(wire)"

# Last, as the reference daemon afterwards takes the radio for keyed: a tune, read while it runs.
same 'G TUNE'
same 'u TUNER'
same_plain 'f q f' 2
echo "PASS"
