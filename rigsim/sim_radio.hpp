// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "civ/frame.hpp"
#include "civ/radio_memory.hpp"
#include "rigsim/sim_scope.hpp"

struct SimVfo {
    std::int64_t hz;
    std::uint8_t mode;    // CI-V mode code
    std::uint8_t filter;  // CI-V filter code, 1..3
    bool data = false;    // data mode (D1): transmit audio from USB
};

// The channels and band stacks a fresh simulated radio holds, so a console has something to read.
std::map<int, MemoryContent> sim_filled_channels();
std::map<std::uint8_t, std::array<MemorySetting, 3>> sim_band_stacks();

struct SimRadioState {
    SimVfo vfo_a{14'074'000, 0x01, 1};  // USB FIL1
    SimVfo vfo_b{7'074'000, 0x00, 1};   // LSB FIL1
    int active = 0;                     // 0 = VFO A in use, 1 = VFO B
    bool split = false, xfc = false, tx = false, comp_on = false, powered = true;
    int af_gain = 128, rf_power = 255, mic_gain = 128, comp_level = 0, monitor_level = 0;  // raw 0..255
    int nb_level = 0;                                                                      // noise blanker
    int smeter = 60;                                                                       // raw 0..255
    // The receiver and the antenna tuner.
    int preamp = 0;  // 0 off, 1 P.AMP1, 2 P.AMP2
    int att_db = 0;
    int agc = 2;  // 1 fast, 2 mid, 3 slow
    bool nb = false, nr = false, auto_notch = false, manual_notch = false, rit = false, delta_tx = false;
    int nr_level = 128, rf_gain = 255;  // raw 0..255
    int rit_offset_hz = 0;              // one offset for RIT and ΔTX
    // The transmitter's VOX and monitor, the dial lock.
    bool vox = false, monitor = false, dial_lock = false, tone = false, tone_squelch = false;
    int squelch = 0, vox_gain = 128, anti_vox = 64;  // raw 0..255
    int vox_delay = 2;                               // tenths of a second
    // The radio's clock, in the radio's digits: BCD bytes as the clock commands carry them.
    Bytes clock_date{0x20, 0x27, 0x01, 0x03}, clock_time{0x02, 0x45}, clock_utc_offset{0x00, 0x00, 0x00};
    int tuner = 0;  // 0 off, 1 on, 2 tuning
    // The keyer: key speed and pitch raw 0..255 (6..48 WPM, 300..900 Hz), break-in 0 off 1 semi 2 full.
    int key_speed = 85, cw_pitch = 128, break_in = 1, break_in_delay = 77;
    // Memory channels 1..99, P1 and P2 by number; a channel not here is blank. Recalling one puts it on
    // the VFO in use.
    std::map<int, MemoryContent> channels = sim_filled_channels();
    // Three band-stacking registers per band code (01..11), newest first.
    std::map<std::uint8_t, std::array<MemorySetting, 3>> band_stacks = sim_band_stacks();
};

// A stand-in for the transceiver at CI-V address 0x94: it keeps the radio's state, answers reads in the
// radio's reply layouts, applies commands with FB and refuses anything else with FA. Not thread-safe.
class SimRadio {
public:
    struct Options {
        bool drift = true;  // S-meter wanders like band noise; meters jitter while transmitting
        std::uint32_t seed = 7300;
        bool transceive = true;  // changes made on the radio itself are broadcast at once, unasked
        bool echo = false;       // USB echo back: every frame received is sent back before the answer
        // How long a tune transmits before the tuner reports it has tuned.
        std::chrono::milliseconds tune_time{2500};
        // Commands of another model or an older firmware: every frame starting with one of these
        // payloads is refused with FA, reads and sets alike.
        std::vector<Bytes> lacks{};
    };

    explicit SimRadio(Options options);
    SimRadio();

    // Bytes the controller wrote, in any chunking; returns every answer frame, in order.
    Bytes receive(std::span<const std::uint8_t> bytes);

    // The operator turns the radio's dial: the VFO in use moves by step_hz. Returns what the radio
    // sends unasked: with transceive on, its frequency broadcast.
    Bytes turn_dial(std::int64_t step_hz);
    // The operator steps the VFO in use to the next mode. Returns the mode broadcast, with transceive on.
    Bytes step_mode();
    // The A/B key: the other VFO comes into use. Returns its frequency and mode broadcasts.
    Bytes press_ab();
    // A band key, named by the band's lowest whole MHz (1, 3, 7, ... 50): the VFO in use jumps to that
    // band's stacked frequency and mode. Nothing for a key the radio does not have.
    std::optional<Bytes> press_band_key(int band_mhz);
    // Recalls a memory channel onto the VFO in use. Nothing for an empty channel.
    std::optional<Bytes> recall_memory(int channel);
    // What the radio's screen shows of a channel: "CHANNEL 5 7100000 LSB FIL2 40M NET", "CHANNEL 6 BLANK".
    // Nothing for a channel the radio does not have.
    std::optional<std::string> show_channel(int channel) const;
    // The TUNE key: the tuner comes on and tunes, transmitting, for Options::tune_time. Nothing while
    // the radio transmits already.
    std::optional<Bytes> press_tune();

    SimRadioState& state() { return state_; }
    SimScope& scope() { return scope_; }
    // The VFO in use.
    const SimVfo& selected() const { return state_.active == 1 ? state_.vfo_b : state_.vfo_a; }
    const SimRadioState& state() const { return state_; }

    // Called with every complete frame received, before it is applied.
    void set_frame_log(std::function<void(const Bytes& frame)> log) { log_ = std::move(log); }
    // The keyer's display: "CW SEND <text>" as text comes in, "CW STOP" when it is stopped, "CW SENT" once
    // the last character has gone.
    void set_keyer_display(std::function<void(const std::string& line)> show) { show_ = std::move(show); }
    // What the keyer has still to send; empty when it is silent.
    const std::string& cw_sending() const { return cw_text_; }

private:
    Bytes answer(const Bytes& payload);  // the answer's payload
    Bytes answer_vfo(const Bytes& payload);
    Bytes answer_level(const Bytes& payload);
    Bytes answer_meter(std::uint8_t sub);
    Bytes broadcast(Bytes payload) const;
    Bytes broadcast_vfo_in_use() const;
    Bytes answer_function(const Bytes& payload);
    Bytes answer_attenuator(const Bytes& payload);
    Bytes answer_rit(const Bytes& payload);
    Bytes answer_tx_switch(const Bytes& payload);
    Bytes answer_memory(const Bytes& payload);
    Bytes answer_extended(const Bytes& payload);
    Bytes answer_setting(const Bytes& payload);
    bool start_tune();
    void end_tune();  // the tuner has tuned, or a transmit command cut it short
    void finish_tune_when_due();
    Bytes answer_cw(const Bytes& payload);
    void end_cw(const char* shown);
    void finish_cw_when_due();
    SimVfo& selected() { return const_cast<SimVfo&>(std::as_const(*this).selected()); }
    SimVfo& unselected() { return state_.active == 1 ? state_.vfo_a : state_.vfo_b; }
    int next_smeter();
    int jitter(int spread);

    Options options_;
    SimRadioState state_;
    SimScope scope_;
    Bytes rolling_;
    std::optional<std::chrono::steady_clock::time_point> tune_ends_;
    std::string cw_text_;
    std::chrono::steady_clock::time_point cw_ends_;
    std::mt19937 rng_;
    std::function<void(const Bytes&)> log_;
    std::function<void(const std::string&)> show_;
};
