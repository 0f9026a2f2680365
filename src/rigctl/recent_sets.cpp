// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/recent_sets.hpp"

#include <tuple>

namespace {
constexpr auto FIELDS = std::tuple{&RadioView::sel_hz,
                                   &RadioView::unsel_hz,
                                   &RadioView::sel_mode,
                                   &RadioView::sel_filter,
                                   &RadioView::unsel_mode,
                                   &RadioView::unsel_filter,
                                   &RadioView::sel_data,
                                   &RadioView::unsel_data,
                                   &RadioView::active_vfo,
                                   &RadioView::tx,
                                   &RadioView::split,
                                   &RadioView::smeter,
                                   &RadioView::rf_power,
                                   &RadioView::af_gain,
                                   &RadioView::mic_gain,
                                   &RadioView::po_meter,
                                   &RadioView::swr_meter,
                                   &RadioView::alc_meter,
                                   &RadioView::preamp,
                                   &RadioView::att_db,
                                   &RadioView::agc,
                                   &RadioView::nb_level,
                                   &RadioView::nr_level,
                                   &RadioView::rf_gain,
                                   &RadioView::comp_level,
                                   &RadioView::rit_offset_hz,
                                   &RadioView::tuner,
                                   &RadioView::nb,
                                   &RadioView::nr,
                                   &RadioView::auto_notch,
                                   &RadioView::manual_notch,
                                   &RadioView::rit,
                                   &RadioView::delta_tx,
                                   &RadioView::comp_on,
                                   &RadioView::monitor_level,
                                   &RadioView::squelch,
                                   &RadioView::vox_gain,
                                   &RadioView::anti_vox,
                                   &RadioView::vox_delay,
                                   &RadioView::vox,
                                   &RadioView::monitor,
                                   &RadioView::dial_lock,
                                   &RadioView::tone,
                                   &RadioView::tone_squelch,
                                   &RadioView::key_speed,
                                   &RadioView::cw_pitch,
                                   &RadioView::break_in,
                                   &RadioView::break_in_delay};
static_assert(std::tuple_size_v<decltype(FIELDS)> == RecentSets::FIELD_COUNT);

template <typename Visit>
void each_field(Visit&& visit) {
    std::apply(
        [&](auto... field) {
            std::size_t index = 0;
            (visit(field, index++), ...);
        },
        FIELDS);
}
}  // namespace

void RecentSets::hold(const RadioView& wanted, double now, std::uint64_t written) {
    each_field([&](auto field, std::size_t index) {
        if (!(wanted.*field)) return;
        held_.*field = wanted.*field;
        since_[index] = now;
        written_[index] = written;
    });
}

void RecentSets::seen(const RadioView& snapshot, std::uint64_t answered_through) {
    each_field([&](auto field, std::size_t index) {
        if (held_.*field && answered_through >= written_[index] && snapshot.*field == held_.*field)
            (held_.*field).reset();
    });
}

RadioView RecentSets::over(RadioView mirror, double now) {
    each_field([&](auto field, std::size_t index) {
        auto& held = held_.*field;
        if (!held) return;
        if (now - since_[index] >= HOLD_SEC || now < since_[index]) {
            held.reset();
        } else {
            mirror.*field = held;
        }
    });
    return mirror;
}
