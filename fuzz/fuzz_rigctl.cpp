// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary client bytes through the NET rigctl parser, a line at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_check.hpp"
#include "rigctl/protocol.hpp"

namespace {
// Counts the sets that reach it; reads answer from a radio with every field known.
struct CountingStation final : Station {
    int sets = 0;
    int lock = 0;
    bool split_frequency_just_set = false;
    RadioView view() override {
        RadioView v;
        v.sel_hz = 14074000;
        v.unsel_hz = 7074000;
        v.sel_mode = "USB";
        v.sel_filter = "FIL1";
        v.unsel_mode = "CW-R";
        v.unsel_filter = "FIL3";
        v.active_vfo = 1;
        v.tx = true;
        v.split = true;
        v.smeter = v.rf_power = v.af_gain = v.mic_gain = v.po_meter = v.swr_meter = v.alc_meter = 255;
        v.preamp = 2, v.att_db = 20, v.agc = 3, v.tuner = 2, v.rit_offset_hz = -9999;
        v.nb_level = v.nr_level = v.rf_gain = v.comp_level = 255;
        v.nb = v.nr = v.auto_notch = v.manual_notch = v.rit = v.delta_tx = v.comp_on = true;
        v.key_speed = v.cw_pitch = v.break_in_delay = 255, v.break_in = 2;
        return v;
    }
    int took() {
        ++sets;
        return RIG_OK;
    }
    int set_frequency(std::int64_t hz) override {
        require(hz >= 30000 && hz <= 74800000, "a frequency in the radio's range");
        return took();
    }
    int set_mode(const std::string&, const std::string&, bool) override { return took(); }
    // K sets the split frequency, then the split mode: one set of the program's.
    int set_split_mode(const std::string&, const std::string&, bool) override {
        return std::exchange(split_frequency_just_set, false) ? RIG_OK : took();
    }
    int select_vfo(int code) override {
        require(code == 0 || code == 1, "VFO A or B");
        return took();
    }
    int set_split(bool) override { return took(); }
    int set_split_frequency(std::int64_t hz) override {
        split_frequency_just_set = true;
        return set_frequency(hz);
    }
    int set_ptt(bool) override { return took(); }
    int set_level(Level level, int value) override {
        if (level == Level::preamp) require(value >= 0 && value <= 2, "a preamp");
        if (level == Level::att) require(value == 0 || value == 20, "an attenuation the radio has");
        if (level == Level::agc) require(value >= 1 && value <= 3, "an AGC speed the radio has");
        require(value >= 0 && value <= 255, "a raw level");
        return took();
    }
    int set_func(Func, bool) override { return took(); }
    int set_rit_offset(int hz) override {
        require(hz >= -9999 && hz <= 9999, "an offset the radio takes");
        return took();
    }
    int start_tune() override { return took(); }
    int set_clock(const ClockSetting& clock) override {
        require(clock.month >= 1 && clock.month <= 12 && clock.day >= 1 && clock.day <= 31 &&
                    clock.hour >= 0 && clock.hour <= 23 && clock.minute >= 0 && clock.minute <= 59,
                "a date and time the radio's clock can hold");
        return took();
    }
    void asked(Level) override {}
    void asked(Func) override {}
    void asked_clock() override {}
    int lock_mode() override { return lock; }
    void set_lock_mode(int value) override { lock = value; }
    bool powered() override { return true; }
    int set_power(bool) override { return took(); }
    int copy_vfo() override { return took(); }
    int exchange_vfos() override { return took(); }
    int send_morse(std::string_view text) override {
        require(!text.empty() && text.front() != ' ' && text.back() != ' ',
                "text without the blanks around it");
        return took();
    }
    int stop_morse() override { return took(); }
    int wait_morse() override { return took(); }
};

void check_line(std::string_view line) {
    CountingStation station;
    RequestLine request{std::string(line)};
    for (std::size_t commands = 0; !request.done(); ++commands) {
        require(commands <= line.size(), "each command takes at least one character of its line");
        const int sets_before = station.sets;
        station.split_frequency_just_set = false;
        const Reply reply = request.run_next(station);
        require(station.sets - sets_before <= 1, "one command makes at most one set");
        require(reply.text.ends_with('\n'), "an answer ends its line");
        const bool refused = reply.text.ends_with("RPRT -1\n") || reply.text.ends_with("RPRT -4\n") ||
                             reply.text.ends_with("RPRT -9\n") || reply.text.ends_with("RPRT -11\n");
        require(!(refused && station.sets > sets_before), "a refused command does nothing");
        if (reply.close) break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        check_line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
