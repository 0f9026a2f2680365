// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/scope/scope_texts.hpp"

#include <cmath>
#include <cstdio>

#include "bandplan/scales.hpp"
#include "console/scope/scope_style.hpp"

namespace {
constexpr int HZ_DECIMALS = 6;   // of a frequency in MHz
constexpr int MIN_DECIMALS = 3;  // kilohertz at least
constexpr double FINE_POINTS_HZ = 100;

// MHz with this many decimals.
std::string mhz_text(double hz, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, hz / 1e6);
    return text;
}

// The round step (1, 2 or 5 times a power of ten) at or above `hz`.
std::int64_t round_step(double hz) {
    std::int64_t step = 1;
    while (true) {
        for (const int factor : {1, 2, 5}) {
            if (static_cast<double>(step * factor) >= hz) return step * factor;
        }
        step *= 10;
    }
}

int decimals_for(double step_hz) {
    return std::max(MIN_DECIMALS, HZ_DECIMALS - static_cast<int>(std::floor(std::log10(step_hz))));
}
}  // namespace

std::string span_text(std::int64_t half_span_hz) {
    const std::int64_t tenths = half_span_hz / 100;
    std::string text = "±";
    text += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += std::to_string(tenths % 10);
    }
    return text + " kHz";
}

std::vector<QString> db_scale_labels(double reference_db) {
    std::vector<QString> labels;
    const double scale_db = AMPLITUDE_TOP * DB_PER_AMPLITUDE_STEP;
    for (int below = 0; below <= scale_db; below += DB_PER_SCALE_LINE) {
        const double db = reference_db - below;
        const QString sign = db > 0 ? "+" : db < 0 ? QString::fromUtf8("−") : QString();
        labels.push_back(sign + QString::number(std::abs(db), 'g', 4) + " dB");
    }
    return labels;
}

QString pointer_text(std::int64_t hz, std::int64_t step_hz) {
    return QString::fromStdString(
        mhz_text(static_cast<double>(hz), decimals_for(static_cast<double>(step_hz))) + " MHz");
}

std::vector<std::pair<std::int64_t, QString>> frequency_ticks(const SweepAxis& axis, double max_labels) {
    const std::int64_t step = round_step(static_cast<double>(axis.high_hz - axis.low_hz) / max_labels);
    const int decimals = decimals_for(static_cast<double>(step));
    std::vector<std::pair<std::int64_t, QString>> ticks;
    for (std::int64_t hz = (axis.low_hz + step - 1) / step * step; hz <= axis.high_hz; hz += step)
        ticks.emplace_back(hz, QString::fromStdString(mhz_text(static_cast<double>(hz), decimals)));
    return ticks;
}

std::string spoken_sweep(const Sweep& sweep, const BandView& band) {
    const SweepAxis& axis = sweep.axis;
    std::string text = is_centred(axis.mode)
                           ? scope_spoken_centre(fmt_mhz(axis.centre_hz()), span_text(axis.half_span_hz()))
                           : scope_spoken_edges(fmt_mhz(axis.low_hz), fmt_mhz(axis.high_hz));
    if (sweep.out_of_range) text += SCOPE_SPOKEN_OUT_OF_RANGE;
    if (band.strongest.empty()) return text + SCOPE_SPOKEN_NO_SIGNALS;
    // As fine as the points lie apart: to 100 Hz, or to 10 Hz on the narrow spans.
    const double point_hz = static_cast<double>(axis.high_hz - axis.low_hz) / (SWEEP_POINTS - 1);
    const int decimals = point_hz >= FINE_POINTS_HZ ? 4 : 5;
    text += SCOPE_SPOKEN_SIGNALS;
    for (std::size_t i = 0; i < band.strongest.size(); ++i) {
        const Signal& signal = band.strongest[i];
        text +=
            (i == 0 ? "" : ", ") + scope_spoken_signal(mhz_text(static_cast<double>(signal.hz), decimals),
                                                       static_cast<int>(std::lround(signal.db_over_noise)));
    }
    return text + ".";
}
