// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/panels/cw_keyer_panel.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "bandplan/text_input.hpp"
#include "civ/bcd.hpp"
#include "civ/keyer.hpp"
#include "console/radio_view.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/share_server.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"
#include "cw/cw_text.hpp"
#include "store/event_log.hpp"

namespace {
const Bytes KEY_SPEED_READ{CMD_LEVEL, LEVEL_KEY_SPEED};
const Bytes CW_PITCH_READ{CMD_LEVEL, LEVEL_CW_PITCH};
const Bytes BREAK_IN_DELAY_READ{CMD_LEVEL, LEVEL_BREAK_IN_DELAY};
const Bytes BREAK_IN_READ{CMD_FUNCTION, FUNC_BREAK_IN};
constexpr int DEFAULT_WPM = 20;
// More than a logger's longest exchange: a program that floods sends is refused beyond it.
constexpr std::size_t MAX_WAITING_CHARS = 4096;

std::string trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

bool cw_mode(const std::optional<std::string>& mode) { return mode == "CW" || mode == "CW-R"; }

std::string joined(const std::vector<std::string>& characters) {
    std::string text;
    for (const auto& character : characters) text += (text.empty() ? "" : " ") + character;
    return text;
}

std::string macro_button_text(std::size_t index, const std::string& text) {
    std::string shown = "F" + std::to_string(index + 1);
    if (text.empty()) return shown;
    const bool cut = text.size() > static_cast<std::size_t>(MACRO_BUTTON_CHARS);
    return shown + " " + text.substr(0, MACRO_BUTTON_CHARS) + (cut ? "…" : "");
}
}  // namespace

void RigMonitorApp::build_cw_keyer_panel() {
    cw_keyer.macros = load_cw_macros();
    cw_keyer.timer = new QTimer(this);
    cw_keyer.timer->setSingleShot(true);
    connect(cw_keyer.timer, &QTimer::timeout, this, [this] { run_handler([this] { pump_cw(); }); });

    auto* grid = new QGridLayout(cw_keyer_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(1, 1);
    const QMargins margins(12, 6, 12, 6);

    cw_keyer.entry = new QLineEdit(cw_keyer_panel);
    cw_keyer.var_cw_text.bind(cw_keyer.entry);
    // The operator types on: the field keeps the keyboard after Return.
    connect(cw_keyer.entry, &QLineEdit::returnPressed, this,
            [this] { run_handler([this] { on_cw_send(); }); });
    auto* send = make_button(SEND_TEXT, cw_keyer_panel);
    on_click(send, &RigMonitorApp::on_cw_send);
    auto* stop = make_button(CW_STOP_TEXT, cw_keyer_panel);
    on_click(stop, &RigMonitorApp::on_cw_stop);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 12, 6);
    buttons->setSpacing(8);
    buttons->addWidget(send);
    buttons->addWidget(stop);
    grid->addLayout(padded(make_caption(CW_TEXT_CAPTION, cw_keyer.entry, cw_keyer_panel), {12, 12, 12, 6}), 0,
                    0);
    grid->addLayout(padded(cw_keyer.entry, {0, 12, 12, 6}, Fill::stretch), 0, 1);
    grid->addLayout(buttons, 0, 2);

    const auto setting_row = [&](int row, const char* caption, TextVar& value, int lowest, int highest,
                                 void (RigMonitorApp::*action)(), TextVar& live) {
        auto* spin = new FreeSpinBox(lowest, highest, 5, cw_keyer_panel);
        value.bind(spin->editor());
        spin->on_return = [this, action] { send_on_return(action); };
        auto* set = make_button(SET_TEXT, cw_keyer_panel);
        on_click(set, action);
        auto* cells = new QHBoxLayout;
        cells->setContentsMargins(0, 6, 12, 6);
        cells->setSpacing(8);
        cells->addWidget(spin);
        cells->addWidget(set);
        cells->addLayout(live_readback(live, caption, cw_keyer_panel, 0));
        cells->addStretch(1);
        grid->addLayout(padded(make_caption(caption, spin, cw_keyer_panel), margins), row, 0);
        grid->addLayout(cells, row, 1, 1, 2);
    };
    setting_row(1, CW_SPEED_CAPTION, cw_keyer.var_cw_wpm, CW_WPM_MIN, CW_WPM_MAX,
                &RigMonitorApp::on_set_cw_speed, cw_keyer.var_live_cw_wpm);
    setting_row(2, CW_PITCH_CAPTION, cw_keyer.var_cw_pitch_hz, CW_PITCH_MIN_HZ, CW_PITCH_MAX_HZ,
                &RigMonitorApp::on_set_cw_pitch, cw_keyer.var_live_cw_pitch);

    cw_keyer.break_in =
        make_combo({std::begin(BREAK_IN_CHOICES), std::end(BREAK_IN_CHOICES)}, 5, cw_keyer_panel);
    cw_keyer.break_in->setCurrentIndex(-1);
    connect(cw_keyer.break_in, &QComboBox::activated, this,
            [this](int index) { run_handler([this, index] { set_break_in(index); }); });
    cw_keyer.break_in_warning = new QLabel(BREAK_IN_OFF_WARNING, cw_keyer_panel);
    cw_keyer.break_in_warning->setStyleSheet(QString("color: %1; font-weight: bold;").arg(WARNING_FG));
    cw_keyer.break_in_warning->setVisible(false);
    auto* state = new QLabel(cw_keyer_panel);
    state->setObjectName("cw_state");
    cw_keyer.var_cw_state.bind(state);
    auto* break_in_cells = new QHBoxLayout;
    break_in_cells->setContentsMargins(0, 6, 12, 6);
    break_in_cells->setSpacing(12);
    break_in_cells->addWidget(cw_keyer.break_in);
    break_in_cells->addWidget(cw_keyer.break_in_warning);
    break_in_cells->addStretch(1);
    break_in_cells->addWidget(state);
    grid->addLayout(padded(make_caption(BREAK_IN_CAPTION, cw_keyer.break_in, cw_keyer_panel), margins), 3, 0);
    grid->addLayout(break_in_cells, 3, 1, 1, 2);

    auto* macros = new QGridLayout;
    macros->setContentsMargins(12, 6, 12, 6);
    macros->setSpacing(6);
    for (std::size_t i = 0; i < CW_MACRO_COUNT; ++i) {
        auto* button = make_button(QString(), cw_keyer_panel);
        connect(button, &QPushButton::clicked, this,
                [this, i] { run_handler([this, i] { on_cw_macro(i); }); });
        macros->addWidget(button, static_cast<int>(i / 4), static_cast<int>(i % 4));
        cw_keyer.macro_buttons[i] = button;
    }
    auto* edit = make_button(CW_EDIT_MACROS_TEXT, cw_keyer_panel);
    on_click(edit, &RigMonitorApp::open_cw_macro_editor);
    macros->addWidget(edit, 2, 0, 1, 2);
    grid->addLayout(macros, 4, 0, 1, 3);
    show_cw_macros();
    update_cw_keyer();
}

bool RigMonitorApp::on_keyer_key(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!event->isAutoRepeat()) run_handler([this] { on_cw_stop(); });
        return true;
    }
    const int index = event->key() - Qt::Key_F1;
    if (index < 0 || index >= static_cast<int>(CW_MACRO_COUNT)) return false;
    if (!event->isAutoRepeat()) run_handler([this, index] { on_cw_macro(static_cast<std::size_t>(index)); });
    return true;
}

RadioView RigMonitorApp::keyer_view() { return share_recent.over(radio_view(cur), seams.clock()); }

std::optional<CwRefusal> RigMonitorApp::cw_refusal(const std::string& text) {
    if (!cw_unsendable(text).empty()) return CwRefusal::unsendable;
    if (!keeper.may_hold(Holder::Cw) || cw_keyer.pacer.waiting_chars() + text.size() > MAX_WAITING_CHARS)
        return CwRefusal::stopping;
    const RadioView v = keyer_view();
    if (!cw_mode(v.sel_mode)) return CwRefusal::not_cw_mode;
    if (v.break_in == BREAK_IN_OFF) return CwRefusal::break_in_off;
    return std::nullopt;
}

void RigMonitorApp::send_cw(const std::string& text, const void* sender) {
    // A text after another still on its way is a new word.
    const std::string words = cw_keyer.pacer.sending() ? " " + text : text;
    cw_keyer.pacer.set_wpm(cw_0_255_to_wpm(keyer_view().key_speed.value_or(cw_wpm_to_0_255(DEFAULT_WPM))));
    cw_keyer.pacer.add(words);
    // The TX timeout counts from the start of each send; the radio's break-in keys, so no TX ON.
    keeper.release(Holder::Cw);
    keeper.hold(Holder::Cw);
    cw_keyer.sender = sender;
    pump_cw();
    log_event("CW_SEND", text);
}

bool RigMonitorApp::send_cw_from_window(const std::string& text) {
    if (text.empty()) return false;
    const auto refusal = cw_refusal(text);
    if (!refusal) {
        send_cw(text, nullptr);
        return true;
    }
    switch (*refusal) {
        case CwRefusal::unsendable:
            seams.dialogs->error(CW_KEYER_TITLE, cw_unsendable_text(joined(cw_unsendable(text))));
            break;
        case CwRefusal::not_cw_mode:
            seams.dialogs->error(CW_KEYER_TITLE, CW_NOT_CW_MODE);
            break;
        case CwRefusal::break_in_off:
            seams.dialogs->error(CW_KEYER_TITLE, CW_BREAK_IN_OFF);
            break;
        case CwRefusal::stopping:
            break;  // a stop's box is open: nothing keys meanwhile
    }
    return false;
}

void RigMonitorApp::pump_cw() {
    for (const auto& frame : cw_keyer.pacer.take_due()) queue(cw_text_frame(frame));
    if (const auto next = cw_keyer.pacer.next_change()) {
        const double wait_ms = std::max(0.0, (*next - seams.clock()) * 1000.0);
        cw_keyer.timer->start(static_cast<int>(std::ceil(std::min(wait_ms, 60'000.0))));
    } else if (keeper.holds(Holder::Cw)) {
        cw_sent();
    }
    update_cw_keyer();
}

void RigMonitorApp::cw_sent() {
    keeper.release(Holder::Cw);
    cw_keyer.sender = nullptr;
    cw_keyer.timer->stop();
    if (share_server) share_server->wake();  // a program waits for the text to have gone
}

CommandQueue::Ticket RigMonitorApp::stop_cw() {
    cw_keyer.pacer.stop();
    queue(cw_stop_frame());
    const auto ticket = link.cmd_q().last_ticket();
    cw_sent();
    log_event("CW_STOP", "");
    update_cw_keyer();
    return ticket;
}

void RigMonitorApp::on_cw_send() {
    if (send_cw_from_window(trimmed(cw_keyer.var_cw_text.get()))) cw_keyer.var_cw_text = "";
}

void RigMonitorApp::on_cw_stop() { stop_cw(); }

void RigMonitorApp::on_cw_macro(std::size_t index) {
    const std::string& text = cw_keyer.macros.texts.at(index);
    send_cw_from_window(trimmed(cw_expand_macro(text, trimmed(cw_keyer.macros.my_call))));
}

bool RigMonitorApp::send_keyer_level(const Bytes& read, int raw, const RadioView& held, const char* event,
                                     const std::string& details) {
    const bool sent = send_receiver(read, encode_level_0_255_to_bcd2(raw), held, event, details);
    update_cw_keyer();
    return sent;
}

bool RigMonitorApp::set_cw_speed(int raw) {
    RadioView held;
    held.key_speed = raw;
    return send_keyer_level(KEY_SPEED_READ, raw, held, "CW_SPEED", std::to_string(cw_0_255_to_wpm(raw)));
}

bool RigMonitorApp::set_cw_pitch(int raw) {
    RadioView held;
    held.cw_pitch = raw;
    return send_keyer_level(CW_PITCH_READ, raw, held, "CW_PITCH", std::to_string(cw_0_255_to_pitch_hz(raw)));
}

bool RigMonitorApp::set_break_in_delay(int raw) {
    RadioView held;
    held.break_in_delay = raw;
    return send_keyer_level(BREAK_IN_DELAY_READ, raw, held, "BREAK_IN_DELAY", std::to_string(raw));
}

bool RigMonitorApp::set_break_in(int code) {
    if (code < BREAK_IN_OFF || code > BREAK_IN_FULL) return false;
    RadioView held;
    held.break_in = code;
    const std::uint8_t data[] = {static_cast<std::uint8_t>(code)};
    const bool sent = send_receiver(BREAK_IN_READ, data, held, "BREAK_IN", BREAK_IN_CHOICES[code]);
    update_cw_keyer();
    return sent;
}

void RigMonitorApp::on_set_cw_speed() {
    const auto wpm = read_whole_number(cw_keyer.var_cw_wpm.get());
    if (!wpm || *wpm < CW_WPM_MIN || *wpm > CW_WPM_MAX)
        return seams.dialogs->error(CW_KEYER_TITLE, INVALID_CW_SPEED);
    set_cw_speed(cw_wpm_to_0_255(static_cast<int>(*wpm)));
}

void RigMonitorApp::on_set_cw_pitch() {
    const auto hz = read_whole_number(cw_keyer.var_cw_pitch_hz.get());
    if (!hz || *hz < CW_PITCH_MIN_HZ || *hz > CW_PITCH_MAX_HZ)
        return seams.dialogs->error(CW_KEYER_TITLE, INVALID_CW_PITCH);
    set_cw_pitch(cw_pitch_hz_to_0_255(static_cast<int>(*hz)));
}

void RigMonitorApp::show_cw_macros() {
    for (std::size_t i = 0; i < CW_MACRO_COUNT; ++i) {
        const std::string& text = cw_keyer.macros.texts[i];
        QPushButton* button = cw_keyer.macro_buttons[i];
        button->setText(QString::fromStdString(macro_button_text(i, text)));
        button->setToolTip(QString::fromStdString(text));
        button->setAccessibleName(QString::fromStdString("F" + std::to_string(i + 1) + " " + text));
    }
}

void RigMonitorApp::update_cw_keyer() {
    const RadioView v = keyer_view();
    const auto shown = [](const std::optional<int>& raw, int (*unit)(int)) {
        return raw ? std::to_string(unit(*raw)) : std::string(UNKNOWN_TEXT);
    };
    cw_keyer.var_live_cw_wpm = shown(v.key_speed, cw_0_255_to_wpm);
    cw_keyer.var_live_cw_pitch = shown(v.cw_pitch, cw_0_255_to_pitch_hz);
    if (v.key_speed) cw_keyer.pacer.set_wpm(cw_0_255_to_wpm(*v.key_speed));
    const bool known = v.break_in && *v.break_in >= BREAK_IN_OFF && *v.break_in <= BREAK_IN_FULL;
    cw_keyer.break_in->setCurrentIndex(known ? *v.break_in : -1);
    cw_keyer.break_in_warning->setVisible(v.break_in == BREAK_IN_OFF);
    cw_keyer.var_cw_state = keeper.holds(Holder::Cw) ? CW_SENDING_TEXT : "";
}
