// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/merge_snapshot.hpp"

#include <algorithm>

namespace {
template <auto... Fields>
void copy_known(RigState& to, const RigState& from) {
    ((from.*Fields ? void(to.*Fields = from.*Fields) : void()), ...);
}
}  // namespace

void merge_snapshot(RigState& mirror, const RigState& snapshot) {
    copy_known<
        &RigState::vfo_sel_hz, &RigState::vfo_unsel_hz, &RigState::vfo_sel_mode, &RigState::vfo_sel_filt,
        &RigState::vfo_unsel_mode, &RigState::vfo_unsel_filt, &RigState::vfo_sel_data,
        &RigState::vfo_unsel_data, &RigState::active_vfo_code, &RigState::smeter_0_255, &RigState::split_on,
        &RigState::xfc_on, &RigState::rf_power_0_255, &RigState::af_gain_0_255, &RigState::mic_gain_0_255,
        &RigState::comp_level_0_255, &RigState::comp_on, &RigState::monitor_level_0_255,
        &RigState::po_meter_0_255, &RigState::swr_meter_0_255, &RigState::alc_meter_0_255, &RigState::preamp,
        &RigState::att_db, &RigState::agc, &RigState::nb_on, &RigState::nb_level_0_255, &RigState::nr_on,
        &RigState::nr_level_0_255, &RigState::auto_notch_on, &RigState::manual_notch_on,
        &RigState::rf_gain_0_255, &RigState::rit_on, &RigState::delta_tx_on, &RigState::rit_offset_hz,
        &RigState::tuner, &RigState::squelch_0_255, &RigState::vox_gain_0_255, &RigState::anti_vox_0_255,
        &RigState::vox_delay_tenths, &RigState::vox_on, &RigState::monitor_on, &RigState::dial_lock_on,
        &RigState::tone_on, &RigState::tone_squelch_on, &RigState::clock_date, &RigState::clock_time,
        &RigState::clock_utc_offset, &RigState::key_speed_0_255, &RigState::cw_pitch_0_255,
        &RigState::break_in, &RigState::break_in_delay_0_255, &RigState::refused_polls>(mirror, snapshot);
    mirror.tx = snapshot.tx;
    mirror.answered_through = std::max(mirror.answered_through, snapshot.answered_through);
    mirror.last_update_epoch = snapshot.last_update_epoch;
    mirror.status = snapshot.status;
}
