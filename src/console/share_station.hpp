// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rigctl/station.hpp"

class RigMonitorApp;

// One sharing client's view of the console: reads from the mirror with recent sets laid over it; sets
// through the same builders, event rows and transmit control as the window's own controls.
class ConsoleStation final : public Station {
public:
    ConsoleStation(RigMonitorApp& app, const void* client) : app_(app), client_(client) {}

    RadioView view() override;
    int set_frequency(std::int64_t hz) override;
    int set_mode(const std::string& mode, const std::string& filter) override;
    int select_vfo(int code) override;
    int set_split(bool on) override;
    int set_split_frequency(std::int64_t hz) override;
    int set_ptt(bool on) override;
    int set_level(Level level, int value) override;
    int set_func(Func func, bool on) override;
    int set_rit_offset(int hz) override;
    int start_tune() override;

private:
    int held(const RadioView& wanted);

    RigMonitorApp& app_;
    const void* client_;
};
