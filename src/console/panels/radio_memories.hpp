// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <set>

#include "civ/radio_memory.hpp"
#include "link/memory_hand_over.hpp"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QTimer;
class RigMonitorApp;

// The radio's own 99 channels and P1/P2 in a window of their own: read on demand, tuned to through the
// console's set paths (never the radio's memory mode), written from the VFO in use, cleared, and moved to
// and from a CSV file. Every write is read back, and a row shows what the radio last answered.
class RadioMemoriesWindow : public QDialog {
public:
    explicit RadioMemoriesWindow(RigMonitorApp& app);

    void on_read();
    void on_tune();
    void on_write();
    void on_clear();
    void on_import();
    void on_export();
    // An answer of the radio to a channel frame.
    void on_answer(const MemoryHandOver::Answer& answer);

    // What the window knows of a channel: nothing until it is read.
    const std::optional<MemoryChannel>& known(int channel) const { return known_[channel]; }
    void select_channel(int channel);

    QLineEdit* name_entry = nullptr;
    QTableWidget* table = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;

private:
    std::optional<int> selected_channel() const;
    void show_row(int channel);
    // Writes the channel and reads it back. False when the link has no room for both.
    bool send(const MemoryChannel& channel);
    void ask(Bytes payload);
    // A read whose answer the line lost: asked again once the link has written every request.
    void ask_missing_again();
    void show_progress();

    RigMonitorApp& app_;
    std::array<std::optional<MemoryChannel>, CHANNEL_P2 + 1> known_{};
    std::set<int> reading_;    // channels whose answer a Read still waits for
    QTimer* quiet_ = nullptr;  // no answer for a while during a Read
    int retries_ = 0;
};
