// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's own memories from the console's side: the band keys beside the quick buttons, the answers
// of the radio's memory frames, and the VFO in use as a channel's setting.
#include <QGridLayout>

#include "civ/modes.hpp"
#include "console/names.hpp"
#include "console/panels/radio_memories.hpp"
#include "console/radio_memory_texts.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"

void RigMonitorApp::build_band_keys(QGridLayout* grid, int row) {
    auto* keys = new QHBoxLayout;
    keys->setContentsMargins(8, 0, 8, 10);
    keys->setSpacing(4);
    for (const std::string_view name : band_names()) {
        const std::string band(name);
        auto* button = make_button(QString::fromStdString(band), quick_panel);
        // Ten keys share the quick buttons' width; they must not widen the column.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        connect(button, &QPushButton::clicked, this,
                [this, band] { run_handler([this, band] { on_band_key(band); }); });
        keys->addWidget(button, 1);
    }
    grid->addLayout(keys, row, 0, 1, grid->columnCount());
}

std::optional<MemorySetting> RigMonitorApp::vfo_in_use() const {
    if (!cur.vfo_sel_hz || !cur.vfo_sel_mode || !cur.vfo_sel_filt) return std::nullopt;
    const auto mode = MODE_NAME_TO_CODE.find(*cur.vfo_sel_mode);
    const auto filter = FILTER_NAME_TO_CODE.find(*cur.vfo_sel_filt);
    if (mode == MODE_NAME_TO_CODE.end() || filter == FILTER_NAME_TO_CODE.end() || *cur.vfo_sel_hz <= 0)
        return std::nullopt;
    return MemorySetting{*cur.vfo_sel_hz, mode->second, filter->second, cur.vfo_sel_data.value_or(false)};
}

// Like the radio's own band key: the band left keeps where the operator was in its newest register, then
// the chosen band's newest register is read, and its answer tunes the radio.
void RigMonitorApp::on_band_key(const std::string& band) {
    const auto code = band_stack_code(band);
    if (!code) return;
    const auto vfo = vfo_in_use();
    const auto leaving = vfo ? band_stack_code_for_hz(vfo->hz) : std::nullopt;
    if (leaving && *leaving != *code)
        link.memory().ask(band_stack_write_payload({*leaving, NEWEST_REGISTER, *vfo}));
    link.memory().ask(band_stack_read_payload(*code, NEWEST_REGISTER));
    _band_key_pending = band;
}

void RigMonitorApp::on_band_stack_answer(const MemoryHandOver::Answer& answer) {
    const auto asked = band_stack_payload_register(answer.asked);
    if (!_band_key_pending || !asked || asked->band != band_stack_code(*_band_key_pending) ||
        answer.asked.size() != band_stack_read_payload(0, 0).size())
        return;  // a band stack write done, or an answer for a key pressed before the last one
    const std::string band = *std::exchange(_band_key_pending, std::nullopt);
    const auto reg = answer.data ? parse_band_stack_answer(*answer.data) : std::nullopt;
    if (!reg) return seams.dialogs->error(BAND_KEY_TITLE, band_key_refused_text(band));
    const std::string mode = mode_name_for_code(reg->setting.mode);
    const std::string filter = filter_name_for_code(reg->setting.filter).value_or("FIL1");
    tune_to(reg->setting.hz, mode, filter, reg->setting.data_mode);
    log_event("BAND_KEY", band + " " + std::to_string(reg->setting.hz) + " " + mode + " " + filter);
}

void RigMonitorApp::take_memory_answers() {
    for (const auto& answer : link.memory().take_answers()) {
        if (answer.asked.size() > 1 && answer.asked[1] == BAND_STACK)
            on_band_stack_answer(answer);
        else if (radio_memories)
            radio_memories->on_answer(answer);
    }
}
