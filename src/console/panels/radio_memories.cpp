// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/panels/radio_memories.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "bandplan/scales.hpp"
#include "civ/modes.hpp"
#include "console/radio_memory_texts.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"
#include "store/memory_csv.hpp"
#include "store/store_error.hpp"

namespace {
constexpr int CHANNEL_COUNT = CHANNEL_P2;  // 1..99, P1, P2
constexpr int TABLE_WIDTH_CHARS = 70;
constexpr int QUIET_MS = 1500;  // far longer than a pass: every asked read has been answered by then
constexpr int MAX_RETRIES = 3;

int row_of(int channel) { return channel - FIRST_CHANNEL; }
int channel_of(int row) { return row + FIRST_CHANNEL; }

std::string mode_text(const MemorySetting& s) { return mode_name_for_code(s.mode); }
std::string filter_text(const MemorySetting& s) { return filter_name_for_code(s.filter).value_or("FIL1"); }
}  // namespace

RadioMemoriesWindow::RadioMemoriesWindow(RigMonitorApp& app) : QDialog(app.root), app_(app) {
    setWindowTitle(RADIO_MEMORIES_TEXT);
    auto* layout = new QVBoxLayout(this);

    table = new QTableWidget(CHANNEL_COUNT, static_cast<int>(RM_COLUMNS.size()), this);
    table->setAccessibleName(RM_TABLE_NAME);
    for (std::size_t column = 0; column < RM_COLUMNS.size(); ++column)
        table->setHorizontalHeaderItem(static_cast<int>(column), new QTableWidgetItem(RM_COLUMNS[column]));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    set_width_chars(table, TABLE_WIDTH_CHARS);
    for (int channel = FIRST_CHANNEL; channel <= CHANNEL_P2; ++channel) show_row(channel);
    connect(table, &QTableWidget::cellDoubleClicked, this,
            [this] { app_.run_handler([this] { on_tune(); }); });
    layout->addWidget(table, 1);

    progress = new QProgressBar(this);
    progress->setAccessibleName(RM_PROGRESS_NAME);
    progress->setRange(0, CHANNEL_COUNT);
    progress->setValue(0);
    progress->setFormat(QString::fromStdString(rm_read_text(0, CHANNEL_COUNT)));
    layout->addWidget(progress);

    auto* name_row = new QHBoxLayout;
    name_entry = new QLineEdit(this);
    name_entry->setMaxLength(static_cast<int>(MEMORY_NAME_CHARS));
    name_row->addWidget(make_caption(RM_NAME_CAPTION, name_entry, this));
    name_row->addWidget(name_entry, 1);
    layout->addLayout(name_row);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (RadioMemoriesWindow::*)()> actions[] = {
        {RM_READ_TEXT, &RadioMemoriesWindow::on_read},     {RM_TUNE_TEXT, &RadioMemoriesWindow::on_tune},
        {RM_WRITE_TEXT, &RadioMemoriesWindow::on_write},   {RM_CLEAR_TEXT, &RadioMemoriesWindow::on_clear},
        {RM_IMPORT_TEXT, &RadioMemoriesWindow::on_import}, {RM_EXPORT_TEXT, &RadioMemoriesWindow::on_export},
    };
    for (const auto& [text, action] : actions) {
        auto* button = make_button(text, this);
        connect(button, &QPushButton::clicked, this,
                [this, action] { app_.run_handler([&] { (this->*action)(); }); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    status = new QLabel(this);
    layout->addWidget(status);
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    quiet_->setInterval(QUIET_MS);
    connect(quiet_, &QTimer::timeout, this, [this] { app_.run_handler([this] { ask_missing_again(); }); });
}

void RadioMemoriesWindow::on_read() {
    app_.link.memory().drop_reads();
    reading_.clear();
    status->clear();
    for (int channel = FIRST_CHANNEL; channel <= CHANNEL_P2; ++channel) {
        reading_.insert(channel);
        ask(memory_read_payload(channel));
    }
    retries_ = 0;
    show_progress();
    quiet_->start();
}

void RadioMemoriesWindow::ask_missing_again() {
    if (reading_.empty()) return;
    if (app_.link.memory().waiting() > 0) return quiet_->start();  // still writing what was asked
    if (retries_++ == MAX_RETRIES)
        return status->setText(QString::fromStdString(rm_unanswered_text(reading_.size())));
    for (const int channel : reading_) ask(memory_read_payload(channel));
    quiet_->start();
}

void RadioMemoriesWindow::show_progress() {
    const int read = CHANNEL_COUNT - static_cast<int>(reading_.size());
    progress->setValue(read);
    progress->setFormat(QString::fromStdString(rm_read_text(read, CHANNEL_COUNT)));
}

void RadioMemoriesWindow::on_tune() {
    const auto channel = selected_channel();
    if (!channel) return app_.seams.dialogs->error(RM_TUNE_TITLE, RM_NO_CHANNEL);
    const auto& known = known_[*channel];
    if (!known || !known->content) return app_.seams.dialogs->error(RM_TUNE_TITLE, RM_BLANK_CHANNEL);
    const MemorySetting& rx = known->content->rx;
    app_.tune_to(rx.hz, mode_text(rx), filter_text(rx), rx.data_mode);
}

void RadioMemoriesWindow::on_write() {
    const auto channel = selected_channel();
    if (!channel) return app_.seams.dialogs->error(RM_WRITE_TITLE, RM_NO_CHANNEL);
    std::string name = name_entry->text().toStdString();
    name.erase(name.find_last_not_of(' ') + 1);
    if (!valid_memory_name(name)) return app_.seams.dialogs->error(RM_WRITE_TITLE, RM_BAD_NAME);
    const auto vfo = app_.vfo_in_use();
    if (!vfo) return app_.seams.dialogs->error(RM_WRITE_TITLE, RM_NO_VFO);
    const auto& known = known_[*channel];
    const std::string label = channel_label(*channel);
    if ((!known || known->content) && !app_.seams.dialogs->confirm(RM_WRITE_TITLE, rm_replace_text(label)))
        return;
    if (!send({*channel, MemoryContent{0, false, *vfo, *vfo, name}}))
        return app_.seams.dialogs->error(RM_WRITE_TITLE, RM_BUSY);
    log_event("RADIO_MEM_WRITE", label + " " + std::to_string(vfo->hz) + " " + mode_text(*vfo) + " " +
                                     filter_text(*vfo) + " " + name);
}

void RadioMemoriesWindow::on_clear() {
    const auto channel = selected_channel();
    if (!channel) return app_.seams.dialogs->error(RM_CLEAR_TITLE, RM_NO_CHANNEL);
    const auto& known = known_[*channel];
    if (known && !known->content) return;  // blank already
    const std::string label = channel_label(*channel);
    if (!app_.seams.dialogs->confirm(RM_CLEAR_TITLE, rm_clear_text(label))) return;
    if (!send({*channel, std::nullopt})) return app_.seams.dialogs->error(RM_CLEAR_TITLE, RM_BUSY);
    log_event("RADIO_MEM_CLEAR", label);
}

void RadioMemoriesWindow::on_import() {
    const auto file = app_.seams.dialogs->choose_file(RM_IMPORT_TITLE, false);
    if (!file) return;
    const auto text = read_memory_csv_file(*file);
    if (!text) return app_.seams.dialogs->error(RM_IMPORT_TITLE, RM_UNREADABLE);
    const MemoryCsv csv = parse_memory_csv(*text);
    if (csv.bad_row != 0)
        return app_.seams.dialogs->error(RM_IMPORT_TITLE, rm_bad_row_text(csv.bad_row, csv.why));
    std::vector<MemoryChannel> changes;
    for (const MemoryChannel& channel : csv.channels)
        if (known_[channel.channel] != channel) changes.push_back(channel);
    if (changes.empty()) return app_.seams.dialogs->info(RM_IMPORT_TITLE, RM_NOTHING_TO_CHANGE);
    if (app_.link.memory().waiting() + 2 * changes.size() > MemoryHandOver::MAX_WAITING)
        return app_.seams.dialogs->error(RM_IMPORT_TITLE, RM_BUSY);
    if (!app_.seams.dialogs->confirm(RM_IMPORT_TITLE, rm_import_text(changes.size()))) return;
    for (const MemoryChannel& channel : changes) send(channel);
    log_event("RADIO_MEM_IMPORT",
              std::to_string(changes.size()) + " " + std::filesystem::path(*file).filename().string());
}

void RadioMemoriesWindow::on_export() {
    std::vector<MemoryChannel> channels;
    for (const auto& known : known_)
        if (known) channels.push_back(*known);
    if (channels.empty()) return app_.seams.dialogs->error(RM_EXPORT_TITLE, RM_NOTHING_READ);
    const auto file = app_.seams.dialogs->choose_file(RM_EXPORT_TITLE, true);
    if (!file) return;
    try {
        write_memory_csv_file(*file, channels);
    } catch (const StoreWriteError& error) {
        app_.seams.dialogs->error(RM_EXPORT_TITLE, error.what());
    }
}

void RadioMemoriesWindow::on_answer(const MemoryHandOver::Answer& answer) {
    const auto channel = memory_payload_channel(answer.asked);
    if (!channel) return;
    if (answer.refused) {
        status->setText(QString::fromStdString(rm_refused_text(channel_label(*channel))));
        if (reading_.erase(*channel) == 0) return;
    } else if (answer.data) {
        const auto parsed = parse_memory_answer(*answer.data);
        if (!parsed || parsed->channel != *channel) return;  // damaged: the row keeps what it showed
        known_[*channel] = parsed;
        show_row(*channel);
        if (reading_.erase(*channel) == 0) return;
    } else {
        return;  // a write done: its read-back follows
    }
    show_progress();
    if (!reading_.empty()) quiet_->start();
}

void RadioMemoriesWindow::select_channel(int channel) { table->selectRow(row_of(channel)); }

std::optional<int> RadioMemoriesWindow::selected_channel() const {
    const auto rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return channel_of(rows.front().row());
}

void RadioMemoriesWindow::show_row(int channel) {
    const auto& known = known_[channel];
    std::array<std::string, RM_COLUMNS.size()> cells{channel_label(channel)};
    if (known && known->content) {
        const MemoryContent& c = *known->content;
        cells = {channel_label(channel), c.name,
                 fmt_mhz(c.rx.hz),       mode_text(c.rx),
                 filter_text(c.rx),      c.split ? fmt_mhz(c.tx.hz) : std::string()};
    } else if (known) {
        cells[1] = RM_BLANK;
    }
    for (std::size_t column = 0; column < cells.size(); ++column)
        table->setItem(row_of(channel), static_cast<int>(column),
                       new QTableWidgetItem(QString::fromStdString(cells[column])));
}

bool RadioMemoriesWindow::send(const MemoryChannel& channel) {
    if (app_.link.memory().waiting() + 2 > MemoryHandOver::MAX_WAITING) return false;
    ask(memory_write_payload(channel));
    ask(memory_read_payload(channel.channel));
    return true;
}

void RadioMemoriesWindow::ask(Bytes payload) { app_.link.memory().ask(std::move(payload)); }
