// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>

#include "bandplan/band_plan.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "console/names.hpp"
#include "console/panels/radio_memories.hpp"
#include "console/radio_memory_texts.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"
#include "store/memory_line.hpp"
#include "store/store_error.hpp"

namespace {
constexpr int MEM_LIST_ROWS = 10;
}  // namespace

void RigMonitorApp::build_memories_panel() {
    auto* grid = new QGridLayout(memories_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(3, 1);

    auto* slot = make_combo(slot_names(), 6, memories_panel);
    var_mem_slot.bind(slot);
    auto* name = new QLineEdit(memories_panel);
    set_width_chars(name, 32);
    var_mem_name.bind(name);
    auto* band = make_combo(band_names(), 10, memories_panel);
    var_mem_band.bind(band);
    auto* freq = new QLineEdit(memories_panel);
    set_width_chars(freq, 14);
    var_mem_freq_mhz.bind(freq);
    auto* mode = make_combo(mode_names(), 10, memories_panel);
    var_mem_mode.bind(mode);
    auto* filter = make_combo(filter_names(), 10, memories_panel);
    var_mem_filter.bind(filter);

    const std::tuple<const char*, QWidget*, const char*, QWidget*, int, int> rows[] = {
        {MEM_SLOT_CAPTION, slot, MEM_NAME_CAPTION, name, 12, 6},
        {BAND_CAPTION_TEXT, band, MEM_FREQ_CAPTION, freq, 6, 6},
        {MODE_CAPTION, mode, FILTER_CAPTION, filter, 6, 6},
    };
    for (int row = 0; row < 3; ++row) {
        const auto& [caption1, widget1, caption2, widget2, above, below] = rows[row];
        const QMargins margins(12, above, 12, below);
        grid->addLayout(padded(make_caption(caption1, widget1, memories_panel), margins), row, 0);
        grid->addLayout(padded(widget1, margins), row, 1);
        grid->addLayout(padded(make_caption(caption2, widget2, memories_panel), margins), row, 2);
        grid->addLayout(padded(widget2, margins, widget2 == filter ? Fill::left : Fill::stretch), row, 3);
    }

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(12, 8, 12, 6);
    buttons->setHorizontalSpacing(8);
    const std::pair<const char*, void (RigMonitorApp::*)()> actions[] = {
        {MEM_SAVE_TEXT, &RigMonitorApp::on_mem_save},
        {MEM_RECALL_TEXT, &RigMonitorApp::on_mem_recall},
        {MEM_DELETE_TEXT, &RigMonitorApp::on_mem_delete},
    };
    for (int column = 0; column < 4; ++column) {
        buttons->setColumnStretch(column, 1);
        auto* button = make_button(column == 3 ? RADIO_MEMORIES_TEXT : actions[column].first, memories_panel);
        on_click(button, column == 3 ? &RigMonitorApp::on_radio_memories : actions[column].second);
        buttons->addWidget(button, 0, column);
    }
    grid->addLayout(buttons, 3, 0, 1, 4);

    mem_list = new QListWidget(memories_panel);
    mem_list->setAccessibleName(MEM_LIST_NAME);
    mem_list->setSelectionMode(QAbstractItemView::SingleSelection);
    mem_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mem_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(mem_list, &QListWidget::itemSelectionChanged, this,
            [this] { run_handler([this] { on_mem_list_select(); }); });
    grid->addLayout(padded(mem_list, {12, 0, 12, 12}, Fill::stretch), 4, 0, 1, 4);
    _rebuild_mem_list();
    mem_list->setFixedHeight(mem_list->sizeHintForRow(0) * MEM_LIST_ROWS + 2 * mem_list->frameWidth());
}

void RigMonitorApp::_rebuild_mem_list() {
    const QSignalBlocker quiet(mem_list);  // refilling is not a selection by the operator
    mem_list->clear();
    for (int n = 1; n <= MEM_SLOT_COUNT; ++n) mem_list->addItem(QString::fromStdString(mem_list_row(mem, n)));
}

void RigMonitorApp::on_mem_list_select() {
    const auto selected = mem_list->selectedItems();
    if (selected.isEmpty()) return;
    const std::string slot = std::to_string(mem_list->row(selected.front()) + 1);
    var_mem_slot = slot;
    const SlotView view = mem.slot(slot);
    if (!view.holds_memory) {
        var_mem_name = "";
        return;
    }
    if (!view.is_object) return;
    if (view.hz) {
        var_mem_freq_mhz = fmt_mhz(*view.hz);
        if (const auto band = band_from_hz(*view.hz)) var_mem_band = *band;
    }
    var_mem_name = std::string(trim_white_space(view.name.value_or("")));
    const std::string mode = ascii_upper(view.mode.value_or("USB"));
    if (MODE_NAME_TO_CODE.contains(mode)) var_mem_mode = mode;
    const std::string filter = ascii_upper(view.filter.value_or("FIL1"));
    if (FILTER_NAME_TO_CODE.contains(filter)) var_mem_filter = filter;
}

// The store becomes the changed one only once the file holds it, so that store, list and file agree.
bool RigMonitorApp::write_memories(const char* title, MemoryStore changed) {
    try {
        save_memories(changed);
    } catch (const StoreWriteError& error) {
        seams.dialogs->error(title, error.what());
        return false;
    }
    mem = std::move(changed);
    return true;
}

void RigMonitorApp::on_mem_save() {
    const std::string slot(trim_white_space(var_mem_slot.get()));
    MemoryRecord record;
    const MemoryLineParse line = parse_memory_line(var_mem_name.get());
    if (line.status == LineStatus::failed) return;
    if (line.status == LineStatus::parsed) {
        record = {line.line.hz, line.line.mode, line.line.filter, line.line.name};
    } else {
        const auto hz = mhz_text_to_hz(var_mem_freq_mhz.get());
        if (!hz) return seams.dialogs->error(SAVE_MEMORY_TITLE, INVALID_MEMORY_FREQUENCY);
        record = {*hz, upper_trimmed(var_mem_mode.get()), upper_trimmed(var_mem_filter.get()),
                  std::string(trim_white_space(var_mem_name.get()))};
    }
    MemoryStore changed = mem;
    changed.put(slot, record);
    if (!write_memories(SAVE_MEMORY_TITLE, std::move(changed))) return;
    _rebuild_mem_list();
    log_event("MEM_SAVE", slot + " " + std::to_string(record.hz) + " " + record.mode + " " + record.filter +
                              " " + record.name);
}

void RigMonitorApp::on_mem_recall() {
    const std::string slot(trim_white_space(var_mem_slot.get()));
    const SlotView view = mem.slot(slot);
    if (!view.holds_memory) return seams.dialogs->error(RECALL_MEMORY_TITLE, EMPTY_MEMORY_SLOT);
    if (!view.hz) return seams.dialogs->error(RECALL_MEMORY_TITLE, INVALID_MEMORY_FREQUENCY_DATA);
    const std::int64_t hz = *view.hz;
    std::string mode = ascii_upper(view.mode.value_or("USB"));
    if (!MODE_NAME_TO_CODE.contains(mode)) mode = smart_mode_for_freq(hz);
    std::string filter = ascii_upper(view.filter.value_or("FIL1"));
    if (!FILTER_NAME_TO_CODE.contains(filter)) filter = "FIL1";
    hold_target(hz, mode, filter);
    queue_set_frequency_hz(hz);
    queue_set_mode(mode, filter);
    log_event("MEM_RECALL", slot + " " + std::to_string(hz) + " " + mode + " " + filter);
}

void RigMonitorApp::on_mem_delete() {
    const std::string slot(trim_white_space(var_mem_slot.get()));
    MemoryStore changed = mem;
    if (!changed.erase(slot)) return;
    if (!write_memories(DELETE_MEMORY_TITLE, std::move(changed))) return;
    _rebuild_mem_list();
    log_event("MEM_DELETE", slot);
}

void RigMonitorApp::on_radio_memories() {
    // A window of its own: the table of 101 channels does not lengthen the main window.
    if (!radio_memories) radio_memories = new RadioMemoriesWindow(*this);
    radio_memories->show();
    radio_memories->raise();
    radio_memories->activateWindow();
}
