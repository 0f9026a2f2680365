// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "console/scope/scope_grip.hpp"
#include "console/scope/spectrum_view.hpp"
#include "console/scope/waterfall_view.hpp"
#include "scope/scope_hand_over.hpp"

// The reference level, in decibels, sent when it is stepped or typed and Return pressed (or the field
// left), not at every key; Return then hands the keyboard back to the window.
class RefLevelBox final : public QDoubleSpinBox {
public:
    explicit RefLevelBox(QWidget* parent);
    std::function<void()> on_return;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The scope panel's widgets and what they show.
struct ScopeDisplay {
    QWidget* views = nullptr;  // the spectrum over the waterfall, as tall as the operator drags it
    SpectrumView* spectrum = nullptr;
    WaterfallView* waterfall = nullptr;
    ScopeGrip* grip = nullptr;
    QComboBox* mode = nullptr;
    QComboBox* span = nullptr;
    RefLevelBox* ref_level = nullptr;
    QComboBox* speed = nullptr;
    QLabel* pointer = nullptr;  // the frequency under the pointer
    QLabel* status = nullptr;   // the damaged sweeps dropped

    std::optional<ScopeHandOver::Delivery> shown;  // the newest sweep on screen
    bool output_on = false;                        // the console has turned the radio's waveform output on
    double last_sweep_at = 0;                      // console clock
    double described_at = -std::numeric_limits<double>::infinity();
    std::uint64_t reports_shown = 0;  // the settings read-backs shown so far
    std::uint64_t dropped_shown = 0;
    int drag_from_height = 0;
};
