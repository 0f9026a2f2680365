// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "rigctl/station.hpp"

class RigMonitorApp;

// One sharing client's view of the console: reads from the mirror with recent sets laid over it; sets
// through the same builders, event rows and transmit control as the window's own controls.
class ConsoleStation final : public Station {
public:
    ConsoleStation(RigMonitorApp& app, const void* client) : app_(app), client_(client) {}

    RadioView view() override;
    int set_frequency(std::int64_t hz) override;
    int set_mode(const std::string& mode, const std::string& filter, bool data) override;
    int set_split_mode(const std::string& mode, const std::string& filter, bool data) override;
    int select_vfo(int code) override;
    int set_split(bool on) override;
    int set_split_frequency(std::int64_t hz) override;
    int set_ptt(bool on) override;
    int set_level(Level level, int value) override;
    int set_func(Func func, bool on) override;
    int set_rit_offset(int hz) override;
    int start_tune() override;
    int send_morse(std::string_view text) override;
    int stop_morse() override;
    int wait_morse() override;
    bool answer_waits() override;
    int set_clock(const ClockSetting& clock) override;
    void asked(Level level) override;
    void asked(Func func) override;
    void asked_clock() override;
    int lock_mode() override;
    void set_lock_mode(int lock) override;
    bool powered() override;
    int set_power(bool on) override;
    int copy_vfo() override;
    int exchange_vfos() override;

private:
    int held(const RadioView& wanted);
    // Until the radio reports, the VFOs read as exchanged.
    static RadioView exchanged(const RadioView& before);

    RigMonitorApp& app_;
    const void* client_;
    std::optional<double> wait_morse_until_;
};
