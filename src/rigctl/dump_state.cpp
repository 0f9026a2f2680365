// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/protocol.hpp"

// The layout the protocol's client parses at connect: protocol version, radio model, ITU region; the
// receive and transmit ranges; tuning steps; filters (the normal one of each mode first); RIT, XIT and
// IF shift limits; announces; preamps; attenuators; functions, levels and parameters it can read and
// set; then key=value lines. Masks are the protocol's bits: modes AM 0x1, CW 0x2, USB 0x4, LSB 0x8,
// RTTY 0x10, FM 0x20, CWR 0x80, RTTYR 0x100, PKTLSB 0x400, PKTUSB 0x800, PKTFM 0x1000, PKTAM 0x400000
// (the transmit ranges list the modes as the reference daemon does, without the data modes); functions
// NB 0x2, COMP 0x4, VOX 0x8, TONE 0x10, TSQL 0x20, SBKIN 0x40, FBKIN 0x80, ANF 0x100, NR 0x200, MON 0x1000,
// MN 0x2000, LOCK 0x10000, RIT 0x1000000, TUNER 0x40000000, XIT 0x80000000; levels PREAMP 0x1, ATT 0x2,
// VOXDELAY 0x4, AF 0x8, RF 0x10, SQL 0x20, NR 0x100, CWPITCH 0x800, RFPOWER 0x1000, MICGAIN 0x2000, KEYSPD
// 0x4000, COMP 0x10000, AGC 0x20000, BKINDL 0x40000, VOXGAIN 0x200000, ANTIVOX 0x400000, RAWSTR 0x4000000,
// SWR 0x10000000, ALC 0x20000000, STRENGTH 0x40000000, RFPOWER_METER 0x100000000, MONITOR_GAIN 0x2000000000,
// NB 0x4000000000, RFPOWER_METER_WATTS 0x8000000000 (the meters read only); VFO operations CPY 0x1, XCHG 0x2,
// TUNE 0x800. targetable_vfo tells the client it need not switch VFOs to read the other one; has_get_vfo=1,
// where the reference daemon (which cannot read this radio's VFO in use) says 0, so the client asks for `v`.
std::string dump_state_text() {
    return "1\n"
           "3073\n"
           "0\n"
           "30000.000000 74800000.000000 0x401dbf -1 -1 0x10000003 0x0\n"
           "0 0 0 0 0 0 0\n"
           "1810000.000000 2000000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "3500000.000000 3800000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "7000000.000000 7200000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "10100000.000000 10150000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "14000000.000000 14350000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "18068000.000000 18168000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "21000000.000000 21450000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "24890000.000000 24990000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "28000000.000000 29700000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "5351500.000000 5366500.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "50000000.000000 54000000.000000 0x1be 2000 100000 0x10000003 0x1\n"
           "70000000.000000 70500000.000000 0x1be 2000 50000 0x10000003 0x1\n"
           "1810000.000000 2000000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "3500000.000000 3800000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "7000000.000000 7200000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "10100000.000000 10150000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "14000000.000000 14350000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "18068000.000000 18168000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "21000000.000000 21450000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "24890000.000000 24990000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "28000000.000000 29700000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "5351500.000000 5366500.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "50000000.000000 54000000.000000 0x400001 1000 25000 0x10000003 0x1\n"
           "70000000.000000 70500000.000000 0x400001 1000 12500 0x10000003 0x1\n"
           "0 0 0 0 0 0 0\n"
           "0x401dbf 1\n"
           "0x401dbf 1000\n"
           "0x401dbf 5000\n"
           "0x401dbf 9000\n"
           "0x401dbf 10000\n"
           "0x401dbf 12500\n"
           "0x401dbf 20000\n"
           "0x401dbf 25000\n"
           "0 0\n"
           "0xc0c 2400\n"
           "0xc0c 1800\n"
           "0xc0c 3000\n"
           "0x192 500\n"
           "0x192 250\n"
           "0x82 1200\n"
           "0x110 2400\n"
           "0x400001 6000\n"
           "0x400001 3000\n"
           "0x400001 9000\n"
           "0x1020 10000\n"
           "0x1020 7000\n"
           "0x1020 15000\n"
           "0 0\n"
           "9999\n"
           "9999\n"
           "0\n"
           "0\n"
           "1 2 \n"
           "20 \n"
           "0xc10133fe\n"
           "0xc10133fe\n"
           "0xe17467793f\n"
           "0x600067793f\n"
           "0x0\n"
           "0x0\n"
           "vfo_ops=0x803\n"
           "ptt_type=0x1\n"
           "targetable_vfo=0x3\n"
           "has_set_vfo=1\n"
           "has_get_vfo=1\n"
           "has_set_freq=1\n"
           "has_get_freq=1\n"
           "has_set_conf=0\n"
           "has_get_conf=0\n"
           "has_power2mW=1\n"
           "has_mW2power=1\n"
           "timeout=1000\n"
           "rig_model=3073\n"
           "agc_levels=0=OFF 1=FAST 2=MEDIUM 3=SLOW\n"
           "done";
}
