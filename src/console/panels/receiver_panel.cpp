// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "civ/bcd.hpp"
#include "civ/receiver.hpp"
#include "console/panels/receiver_controls.hpp"
#include "console/radio_view.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/whole_number.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

namespace {
// The radio's auto notch works in the voice modes only; it refuses the switch in CW and RTTY.
constexpr std::string_view VOICE_MODES[] = {"LSB", "USB", "AM", "FM"};
const SwitchControl& TUNER = SWITCHES[static_cast<int>(ReceiverSwitch::tuner)];
constexpr int MAX_PERCENT = 100;

bool voice_mode(const RigState& s) {
    return !s.vfo_sel_mode || std::ranges::find(VOICE_MODES, *s.vfo_sel_mode) != std::end(VOICE_MODES);
}

std::optional<bool> switch_state(const RadioView& v, const SwitchControl& control) {
    if (!control.field) return v.tuner ? std::optional<bool>(*v.tuner != 0) : std::nullopt;
    return v.*control.field;
}

const char* on_off(bool on) { return on ? ON_TEXT : OFF_TEXT; }

QString described(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string offset_text(std::optional<int> hz) {
    if (!hz) return std::string(UNKNOWN_TEXT);
    return (*hz > 0 ? "+" : "") + std::to_string(*hz);
}

}  // namespace

void RigMonitorApp::build_receiver_panel() {
    // Laid out like the Levels panel: caption, entry, buttons, read-back; the lists and switches in rows.
    auto* grid = new QGridLayout(receiver_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    const auto whole_row = [&](int row, QHBoxLayout* layout, int above, int below) {
        layout->setContentsMargins(12, above, 12, below);
        layout->addStretch(1);
        grid->addLayout(layout, row, 0, 1, 4);
    };

    auto* choices = new QHBoxLayout;
    for (const ChoiceControl& choice : CHOICES) {
        auto* combo = make_combo({choice.names.begin(), choice.names.end()}, 7, receiver_panel);
        const auto which = static_cast<ReceiverChoice>(receiver_choices.size());
        connect(combo, &QComboBox::activated, this, [this, which](int index) {
            const int value = of(which).values.at(static_cast<std::size_t>(index));
            run_handler([&] { set_receiver_choice(which, value); });
        });
        auto* caption = make_caption(choice.caption, combo, receiver_panel);
        if (!receiver_choices.empty()) choices->addSpacing(18);
        choices->addWidget(caption);
        choices->addSpacing(6);
        choices->addWidget(combo);
        receiver_choices.push_back(combo);
        receiver_reads.push_back({choice.read, {caption, combo}});
    }
    whole_row(0, choices, 12, 6);

    btn_tune = make_button(TUNE_TEXT, receiver_panel);
    on_click(btn_tune, &RigMonitorApp::on_tune);
    for (const SwitchControl& control : SWITCHES) {
        auto* box = new QCheckBox(control.text, receiver_panel);
        focus_by_tab_only(box);
        const auto which = static_cast<ReceiverSwitch>(receiver_switches.size());
        connect(box, &QCheckBox::clicked, this,
                [this, which](bool on) { run_handler([&] { set_receiver_switch(which, on); }); });
        receiver_switches.push_back(box);
        receiver_reads.push_back({control.read, {box}});
        if (&control == &TUNER) receiver_reads.back().second.push_back(btn_tune);  // no tune without a tuner
    }
    const auto switches = [&](std::initializer_list<ReceiverSwitch> which, QWidget* after = nullptr) {
        auto* row = new QHBoxLayout;
        row->setSpacing(18);
        for (const ReceiverSwitch each : which) row->addWidget(receiver_switches[static_cast<int>(each)]);
        if (after) row->addWidget(after);
        return row;
    };
    whole_row(1,
              switches({ReceiverSwitch::nb, ReceiverSwitch::nr, ReceiverSwitch::auto_notch,
                        ReceiverSwitch::manual_notch}),
              6, 6);
    receiver_level_row(2, ReceiverLevel::nb);
    receiver_level_row(3, ReceiverLevel::nr);
    receiver_level_row(4, ReceiverLevel::rf_gain);
    whole_row(5, switches({ReceiverSwitch::rit, ReceiverSwitch::delta_tx}), 6, 6);

    auto* offset = new QLineEdit(receiver_panel);
    fix_width_chars(offset, 8);
    var_rit_offset_hz.bind(offset);
    connect(offset, &QLineEdit::returnPressed, this,
            [this] { send_on_return(&RigMonitorApp::on_set_rit_offset); });
    auto* caption = make_caption(RIT_OFFSET_CAPTION, offset, receiver_panel);
    auto* set = make_button(SET_TEXT, receiver_panel);
    on_click(set, &RigMonitorApp::on_set_rit_offset);
    auto* clear = make_button(CLEAR_TEXT, receiver_panel);
    connect(clear, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            if (set_rit_offset(0)) var_rit_offset_hz = "0";
        });
    });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 6, 12, 6);
    buttons->setSpacing(8);
    buttons->addWidget(set, 1);
    buttons->addWidget(clear, 1);
    grid->addLayout(padded(caption, {12, 6, 12, 6}), 6, 0);
    grid->addLayout(padded(offset, {12, 6, 12, 6}), 6, 1);
    grid->addLayout(buttons, 6, 2);
    grid->addLayout(live_readback(var_live_rit_offset, RIT_OFFSET_CAPTION, receiver_panel, 6), 6, 3);
    receiver_reads.push_back({RIT_OFFSET_READ, {caption, offset, set, clear}});

    whole_row(7, switches({ReceiverSwitch::tuner}, btn_tune), 6, 12);
    update_receiver_panel();
}

void RigMonitorApp::receiver_level_row(int row, ReceiverLevel which) {
    const LevelControl& level = of(which);
    auto* grid = static_cast<QGridLayout*>(receiver_panel->layout());
    auto* spin = new FreeSpinBox(0, MAX_PERCENT, 8, receiver_panel);
    (this->*level.target).bind(spin->editor());
    spin->on_return = [this, which] { send_on_return([this, which] { on_send_receiver_level(which); }); };
    auto* caption = make_caption(level.caption, spin, receiver_panel);
    auto* send = make_button(SEND_TEXT, receiver_panel);
    connect(send, &QPushButton::clicked, this,
            [this, which] { run_handler([this, which] { on_send_receiver_level(which); }); });
    const QMargins margins(12, 6, 12, 6);
    grid->addLayout(padded(caption, margins), row, 0);
    grid->addLayout(padded(spin, margins), row, 1);
    grid->addLayout(padded(send, margins, Fill::stretch), row, 2);
    grid->addLayout(live_readback(this->*level.live, level.caption, receiver_panel, 6), row, 3);
    receiver_reads.push_back({level.read, {caption, spin, send}});
}

bool RigMonitorApp::radio_lacks(std::span<const std::uint8_t> read) const {
    return cur.refused_polls && cur.refused_polls->contains(Bytes(read.begin(), read.end()));
}

bool RigMonitorApp::send_receiver(std::span<const std::uint8_t> read, std::span<const std::uint8_t> data,
                                  const RadioView& held, const char* event, const std::string& details) {
    if (radio_lacks(read)) return false;
    queue_receiver_set(read, data);
    share_recent.hold(held, seams.clock(), link.cmd_q().last_ticket());  // the read behind the set
    log_event(event, details);
    update_receiver_panel();
    return true;
}

bool RigMonitorApp::set_receiver_choice(ReceiverChoice which, int value) {
    const ChoiceControl& choice = of(which);
    const auto at = std::ranges::find(choice.values, value);
    if (at == choice.values.end()) return false;
    RadioView held;
    held.*choice.field = value;
    const std::uint8_t data[] = {bcd_byte(value)};
    return send_receiver(choice.read, data, held, choice.event, choice.names[at - choice.values.begin()]);
}

bool RigMonitorApp::set_receiver_switch(ReceiverSwitch which, bool on) {
    const SwitchControl& control = of(which);
    if (which == ReceiverSwitch::auto_notch && !voice_mode(cur)) return false;
    RadioView held;
    if (control.field) {
        held.*control.field = on;
    } else {
        held.tuner = on ? 1 : 0;
    }
    const std::uint8_t data[] = {static_cast<std::uint8_t>(on ? 0x01 : 0x00)};
    return send_receiver(control.read, data, held, control.event, on_off(on));
}

bool RigMonitorApp::send_receiver_level(ReceiverLevel which, int v_0_255, std::int64_t percent) {
    const LevelControl& level = of(which);
    RadioView held;
    held.*level.field = v_0_255;
    const auto data = encode_level_0_255_to_bcd2(v_0_255);
    return send_receiver(level.read, data, held, level.event, std::to_string(percent));
}

bool RigMonitorApp::set_rit_offset(int hz) {
    RadioView held;
    held.rit_offset_hz = hz;
    const auto data = encode_rit_offset(hz);
    return send_receiver(RIT_OFFSET_READ, data, held, "RIT_OFFSET", std::to_string(hz));
}

bool RigMonitorApp::start_tune() {
    // The tuner transmits while it tunes: never on top of a keying.
    if (!keeper.may_tune()) return false;
    RadioView held;
    held.tuner = TUNER_TUNING;
    const std::uint8_t data[] = {TUNER_TUNING};
    return send_receiver(TUNER.read, data, held, "TUNE", "");
}

void RigMonitorApp::on_send_receiver_level(ReceiverLevel which) {
    const LevelControl& level = of(which);
    const auto percent = read_whole_number((this->*level.target).get());
    if (!percent || *percent < 0 || *percent > MAX_PERCENT)
        return seams.dialogs->error(level.title, INVALID_PERCENT);
    send_receiver_level(which, _pct_to_0_255(static_cast<int>(*percent)), *percent);
}

void RigMonitorApp::on_set_rit_offset() {
    const auto hz = read_signed_digits(var_rit_offset_hz.get());
    if (!hz || *hz < -RIT_OFFSET_MAX_HZ || *hz > RIT_OFFSET_MAX_HZ)
        return seams.dialogs->error(RIT_OFFSET_TITLE, INVALID_RIT_OFFSET);
    set_rit_offset(static_cast<int>(*hz));
}

void RigMonitorApp::on_tune() { start_tune(); }

void RigMonitorApp::update_receiver_panel() {
    const RadioView v = share_recent.over(radio_view(cur), seams.clock());
    for (std::size_t i = 0; i < receiver_choices.size(); ++i) {
        const ChoiceControl& choice = CHOICES[i];
        const auto at = std::ranges::find(choice.values, v.*choice.field);
        const int index = at == choice.values.end() ? -1 : static_cast<int>(at - choice.values.begin());
        receiver_choices[i]->setCurrentIndex(index);
        receiver_choices[i]->setAccessibleDescription(
            described(index < 0 ? UNKNOWN_TEXT : choice.names[index]));
    }
    for (std::size_t i = 0; i < receiver_switches.size(); ++i) {
        const auto on = switch_state(v, SWITCHES[i]);
        receiver_switches[i]->setChecked(on == true);
        receiver_switches[i]->setAccessibleDescription(described(on ? on_off(*on) : UNKNOWN_TEXT));
    }
    for (const LevelControl& level : LEVELS) this->*level.live = _0_255_to_pct_str(v.*level.field);
    var_live_rit_offset = offset_text(v.rit_offset_hz);
    btn_tune->setText(v.tuner == TUNER_TUNING ? TUNING_TEXT : TUNE_TEXT);
    for (const auto& [read, widgets] : receiver_reads) {
        const bool lacked = radio_lacks(read);
        for (QWidget* widget : widgets) {
            widget->setEnabled(!lacked);
            widget->setToolTip(lacked ? RADIO_LACKS_CONTROL : "");
        }
    }
    QCheckBox* auto_notch = receiver_switches[static_cast<int>(ReceiverSwitch::auto_notch)];
    if (auto_notch->isEnabled() && !voice_mode(cur)) {
        auto_notch->setEnabled(false);
        auto_notch->setToolTip(AUTO_NOTCH_VOICE_ONLY);
    }
}
