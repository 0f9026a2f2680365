// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>

#include "bandplan/scales.hpp"
#include "console/vars.hpp"
#include "cw/cw_pacer.hpp"
#include "store/cw_macros_file.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// Why a text is not sent: the window shows a box, a program gets an answer code.
enum class CwRefusal { unsendable, not_cw_mode, break_in_off, stopping };

// The CW Keyer panel's state: the text on its way, who sent it, the macros and the panel's widgets.
struct CwKeyer {
    explicit CwKeyer(CwPacer::Clock clock) : pacer(std::move(clock)) {}

    TextVar var_cw_text{""};
    TextVar var_cw_wpm{"20"};
    TextVar var_cw_pitch_hz{"600"};
    TextVar var_live_cw_wpm{std::string(UNKNOWN_TEXT)};
    TextVar var_live_cw_pitch{std::string(UNKNOWN_TEXT)};
    TextVar var_cw_state{""};
    QLineEdit* entry = nullptr;
    QComboBox* break_in = nullptr;
    QLabel* break_in_warning = nullptr;
    std::array<QPushButton*, CW_MACRO_COUNT> macro_buttons{};
    QWidget* editor = nullptr;  // the macro editor's window, while open
    QTimer* timer = nullptr;    // wakes the pacer when its next frame is due
    CwMacros macros;
    CwPacer pacer;
    // The program whose text is on its way; none for the window. The keeper holds the keying.
    const void* sender = nullptr;
};
