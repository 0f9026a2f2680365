// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <sstream>

#include "link/rig_state.hpp"

namespace detail {
template <typename T>
void print_field(std::ostream& os, const char* name, const std::optional<T>& value) {
    if (value) os << name << '=' << *value << ' ';
}
}  // namespace detail

// Known fields only, so a failed comparison shows what differs.
inline void PrintTo(const RigState& s, std::ostream* os) {
    using detail::print_field;
    print_field(*os, "vfo_sel_hz", s.vfo_sel_hz);
    print_field(*os, "vfo_unsel_hz", s.vfo_unsel_hz);
    print_field(*os, "vfo_sel_mode", s.vfo_sel_mode);
    print_field(*os, "vfo_sel_filt", s.vfo_sel_filt);
    print_field(*os, "vfo_unsel_mode", s.vfo_unsel_mode);
    print_field(*os, "vfo_unsel_filt", s.vfo_unsel_filt);
    print_field(*os, "vfo_sel_data", s.vfo_sel_data);
    print_field(*os, "squelch", s.squelch_0_255);
    print_field(*os, "vox_delay", s.vox_delay_tenths);
    print_field(*os, "vox_on", s.vox_on);
    print_field(*os, "monitor_on", s.monitor_on);
    print_field(*os, "dial_lock_on", s.dial_lock_on);
    print_field(*os, "tone_on", s.tone_on);
    print_field(*os, "tone_squelch_on", s.tone_squelch_on);
    print_field(*os, "clock_date", s.clock_date);
    print_field(*os, "clock_time", s.clock_time);
    print_field(*os, "clock_utc_offset", s.clock_utc_offset);
    print_field(*os, "vfo_unsel_data", s.vfo_unsel_data);
    print_field(*os, "active_vfo_code", s.active_vfo_code);
    print_field(*os, "tx", s.tx);
    print_field(*os, "smeter", s.smeter_0_255);
    print_field(*os, "split_on", s.split_on);
    print_field(*os, "xfc_on", s.xfc_on);
    print_field(*os, "rf_power", s.rf_power_0_255);
    print_field(*os, "af_gain", s.af_gain_0_255);
    print_field(*os, "mic_gain", s.mic_gain_0_255);
    print_field(*os, "comp_level", s.comp_level_0_255);
    print_field(*os, "comp_on", s.comp_on);
    print_field(*os, "monitor_level", s.monitor_level_0_255);
    print_field(*os, "po", s.po_meter_0_255);
    print_field(*os, "swr", s.swr_meter_0_255);
    print_field(*os, "alc", s.alc_meter_0_255);
    print_field(*os, "preamp", s.preamp);
    print_field(*os, "att_db", s.att_db);
    print_field(*os, "agc", s.agc);
    print_field(*os, "nb_on", s.nb_on);
    print_field(*os, "nb_level", s.nb_level_0_255);
    print_field(*os, "nr_on", s.nr_on);
    print_field(*os, "nr_level", s.nr_level_0_255);
    print_field(*os, "auto_notch_on", s.auto_notch_on);
    print_field(*os, "manual_notch_on", s.manual_notch_on);
    print_field(*os, "rf_gain", s.rf_gain_0_255);
    print_field(*os, "rit_on", s.rit_on);
    print_field(*os, "delta_tx_on", s.delta_tx_on);
    print_field(*os, "rit_offset_hz", s.rit_offset_hz);
    print_field(*os, "tuner", s.tuner);
    print_field(*os, "key_speed_0_255", s.key_speed_0_255);
    print_field(*os, "cw_pitch_0_255", s.cw_pitch_0_255);
    print_field(*os, "break_in", s.break_in);
    print_field(*os, "break_in_delay_0_255", s.break_in_delay_0_255);
    if (s.refused_polls) *os << "refused_polls=" << s.refused_polls->size() << ' ';
    *os << "status=" << s.status;
}
