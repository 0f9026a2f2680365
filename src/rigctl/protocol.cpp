// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/protocol.hpp"

#include <algorithm>
#include <cctype>

#include "rigctl/calibration.hpp"
#include "rigctl/commands.hpp"
#include "rigctl/numbers.hpp"

namespace {
constexpr std::int64_t LOWEST_HZ = 30'000;  // the radio's receive range
constexpr std::int64_t HIGHEST_HZ = 74'800'000;

Answer ok() { return {}; }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string vfo_name(int code) { return code == 1 ? "VFOB" : "VFOA"; }

std::optional<std::int64_t> frequency_arg(std::string_view text) {
    const auto hz = read_hz(text);
    if (!hz || *hz < LOWEST_HZ || *hz > HIGHEST_HZ) return std::nullopt;
    return hz;
}

std::pair<std::string, std::string> mode_of(const std::optional<std::string>& mode,
                                            const std::optional<std::string>& filter,
                                            const std::optional<bool>& data) {
    const std::string shown = mode.value_or("USB");
    return {protocol_mode(shown, data.value_or(false)),
            std::to_string(passband_hz(shown, filter.value_or("FIL1")))};
}

// The console's mode, data mode and filter for a mode token and a pass band; -1 keeps `current_filter`.
struct ModeChoice {
    int code;
    ConsoleMode mode;
    std::string filter;
};
ModeChoice mode_choice(Args args, const std::optional<std::string>& current_filter) {
    const auto mode = console_mode(args[0]);
    const auto passband = read_hz(args[1]);
    if (!passband || *passband < -1) return {RIG_EINVAL, {}, {}};
    if (!mode) return {unavailable_mode(args[0]) ? RIG_ENAVAIL : RIG_EINVAL, {}, {}};
    const std::string filter =
        *passband == -1 ? current_filter.value_or("FIL1") : filter_for_passband(mode->mode, *passband);
    return {RIG_OK, *mode, filter};
}

Answer get_freq(Args, Station& s) {
    return read({{"Frequency", std::to_string(s.view().sel_hz.value_or(0))}});
}

Answer set_freq(Args a, Station& s) {
    const auto hz = frequency_arg(a[0]);
    return hz ? error(s.set_frequency(*hz)) : error(RIG_EINVAL);
}

Answer get_mode(Args, Station& s) {
    const RadioView v = s.view();
    const auto [mode, passband] = mode_of(v.sel_mode, v.sel_filter, v.sel_data);
    return read({{"Mode", mode}, {"Passband", passband}});
}

Answer set_mode(Args a, Station& s) {
    const ModeChoice choice = mode_choice(a, s.view().sel_filter);
    if (choice.code != RIG_OK) return error(choice.code);
    if (s.lock_mode() != 0) return ok();
    return error(s.set_mode(choice.mode.mode, choice.filter, choice.mode.data));
}

Answer get_vfo(Args, Station& s) { return read({{"VFO", vfo_name(s.view().active_vfo.value_or(0))}}); }

Answer set_vfo(Args a, Station& s) {
    switch (vfo_token(a[0])) {
        case VfoToken::a:
            return error(s.select_vfo(0));
        case VfoToken::b:
            return error(s.select_vfo(1));
        case VfoToken::current:
            return ok();
        case VfoToken::unavailable:
            return error(RIG_ENAVAIL);
        case VfoToken::invalid:
            break;
    }
    return error(RIG_EINVAL);
}

Answer get_split_vfo(Args, Station& s) {
    const RadioView v = s.view();
    const bool split = v.split.value_or(false);
    const int active = v.active_vfo.value_or(0);
    // In split the transmitter uses the other VFO.
    return read({{"Split", split ? "1" : "0"}, {"TX VFO", vfo_name(split ? 1 - active : active)}});
}

Answer set_split_vfo(Args a, Station& s) {
    if (a[0] != "0" && a[0] != "1") return error(RIG_EINVAL);
    const VfoToken tx = vfo_token(a[1]);
    if (tx == VfoToken::invalid) return error(RIG_EINVAL);
    if (tx == VfoToken::unavailable) return error(RIG_ENAVAIL);
    return error(s.set_split(a[0] == "1"));
}

Answer get_split_freq(Args, Station& s) {
    return read({{"TX Frequency", std::to_string(s.view().unsel_hz.value_or(0))}});
}

Answer set_split_freq(Args a, Station& s) {
    const auto hz = frequency_arg(a[0]);
    return hz ? error(s.set_split_frequency(*hz)) : error(RIG_EINVAL);
}

Answer get_split_mode(Args, Station& s) {
    const RadioView v = s.view();
    const auto [mode, passband] = mode_of(v.unsel_mode, v.unsel_filter, v.unsel_data);
    return read({{"TX Mode", mode}, {"TX Passband", passband}});
}

Answer set_split_mode(Args a, Station& s) {
    const ModeChoice choice = mode_choice(a, s.view().unsel_filter);
    if (choice.code != RIG_OK) return error(choice.code);
    return error(s.set_split_mode(choice.mode.mode, choice.filter, choice.mode.data));
}

// The transmitter's frequency and mode in split, as I and X set and i and x read them.
Answer get_split_freq_mode(Args a, Station& s) {
    Answer answer = get_split_freq(a, s);
    const Answer mode = get_split_mode(a, s);
    answer.values.insert(answer.values.end(), mode.values.begin(), mode.values.end());
    return answer;
}

Answer set_split_freq_mode(Args a, Station& s) {
    const auto hz = frequency_arg(a[0]);
    const ModeChoice choice = mode_choice(a.subspan(1), s.view().unsel_filter);
    if (!hz) return error(RIG_EINVAL);
    if (choice.code != RIG_OK) return error(choice.code);
    const int code = s.set_split_frequency(*hz);
    if (code != RIG_OK) return error(code);
    return error(s.set_split_mode(choice.mode.mode, choice.filter, choice.mode.data));
}

Answer get_ptt(Args, Station& s) { return read({{"PTT", s.view().tx.value_or(false) ? "1" : "0"}}); }

// 1 keys, 2 keys from the microphone input and 3 from the data input: the console keys all three alike.
Answer set_ptt(Args a, Station& s) {
    if (a[0].size() != 1 || a[0][0] < '0' || a[0][0] > '3') return error(RIG_EINVAL);
    return error(s.set_ptt(a[0] != "0"));
}

struct LevelName {
    std::string_view name;
    Level level;
    bool settable;
};
constexpr LevelName LEVELS[] = {
    {"AF", Level::af, true},
    {"RFPOWER", Level::rf_power, true},
    {"MICGAIN", Level::mic_gain, true},
    {"STRENGTH", Level::strength, false},
    {"SWR", Level::swr, false},
    {"ALC", Level::alc, false},
    {"RFPOWER_METER", Level::rfpower_meter, false},
    {"PREAMP", Level::preamp, true},
    {"ATT", Level::att, true},
    {"AGC", Level::agc, true},
    {"NR", Level::nr, true},
    {"NB", Level::nb, true},
    {"RF", Level::rf_gain, true},
    {"COMP", Level::comp, true},
    {"RFPOWER_METER_WATTS", Level::rfpower_meter_watts, false},
    {"KEYSPD", Level::key_speed, true},
    {"CWPITCH", Level::cw_pitch, true},
    {"BKINDL", Level::break_in_delay, true},
    {"MONITOR_GAIN", Level::monitor_gain, true},
    {"RAWSTR", Level::raw_strength, false},
    {"SQL", Level::squelch, true},
    {"VOXGAIN", Level::vox_gain, true},
    {"ANTIVOX", Level::anti_vox, true},
    {"VOXDELAY", Level::vox_delay, true},
};

const LevelName* level_named(std::string_view name) {
    const auto at = std::ranges::find(LEVELS, name, &LevelName::name);
    return at == std::end(LEVELS) ? nullptr : at;
}

std::optional<int> raw_reading(const RadioView& v, Level level) {
    switch (level) {
        case Level::af:
            return v.af_gain;
        case Level::rf_power:
            return v.rf_power;
        case Level::mic_gain:
            return v.mic_gain;
        case Level::strength:
            return v.smeter;
        case Level::swr:
            return v.swr_meter;
        case Level::alc:
            return v.alc_meter;
        case Level::preamp:
            return v.preamp;
        case Level::att:
            return v.att_db;
        case Level::agc:
            return v.agc;
        case Level::nr:
            return v.nr_level;
        case Level::nb:
            return v.nb_level;
        case Level::rf_gain:
            return v.rf_gain;
        case Level::comp:
            return v.comp_level;
        case Level::key_speed:
            return v.key_speed;
        case Level::cw_pitch:
            return v.cw_pitch;
        case Level::break_in_delay:
            return v.break_in_delay;
        case Level::monitor_gain:
            return v.monitor_level;
        case Level::raw_strength:
            return v.smeter;
        case Level::squelch:
            return v.squelch;
        case Level::vox_gain:
            return v.vox_gain;
        case Level::anti_vox:
            return v.anti_vox;
        case Level::vox_delay:
            return v.vox_delay;
        case Level::rfpower_meter:
        case Level::rfpower_meter_watts:
            break;
    }
    return v.po_meter;
}

Answer get_level(Args a, Station& s) {
    const LevelName* named = level_named(a[0]);
    if (!named) return error(RIG_EINVAL);
    s.asked(named->level);
    const double value = level_value(named->level, raw_reading(s.view(), named->level).value_or(0));
    return read({{"", whole_level(named->level) ? std::to_string(static_cast<int>(value)) : fixed6(value)}});
}

Answer set_level(Args a, Station& s) {
    const LevelName* named = level_named(a[0]);
    if (!named) return error(RIG_EINVAL);
    if (!named->settable) return error(RIG_ENAVAIL);
    const auto value = read_number(a[1]);
    if (!value) return error(RIG_EINVAL);
    const LevelSetting setting = level_setting(named->level, *value);
    return setting.code == RIG_OK ? error(s.set_level(named->level, setting.value)) : error(setting.code);
}

// The text is the rest of the line; nothing but blanks, or a lone FF byte as older clients send it, stops.
Answer send_morse(Args a, Station& s) {
    std::string_view text = a[0];
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty() || text == "\xFF") return error(s.stop_morse());
    return error(s.send_morse(text));
}
Answer stop_morse(Args, Station& s) { return error(s.stop_morse()); }
Answer wait_morse(Args, Station& s) { return error(s.wait_morse()); }

Answer get_powerstat(Args, Station& s) { return read({{"Power Status", s.powered() ? "1" : "0"}}); }

// 1 switches the radio on; 0 and 2 (stand-by, which the radio does not have) off, as the reference daemon
// does for this radio.
Answer set_powerstat(Args a, Station& s) {
    if (a[0] != "0" && a[0] != "1" && a[0] != "2") return error(RIG_EINVAL);
    return error(s.set_power(a[0] == "1"));
}
Answer chk_vfo(Args, Station&) { return read({{"ChkVFO", "0"}}); }
Answer dump_state(Args, Station&) { return read({{"", dump_state_text()}}); }
Answer quit(Args, Station&) { return ok(); }

constexpr RigctlCommand COMMANDS[] = {
    {'f', "get_freq", 0, get_freq},
    {'F', "set_freq", 1, set_freq},
    {'m', "get_mode", 0, get_mode},
    {'M', "set_mode", 2, set_mode},
    {'v', "get_vfo", 0, get_vfo},
    {'V', "set_vfo", 1, set_vfo},
    {'s', "get_split_vfo", 0, get_split_vfo},
    {'S', "set_split_vfo", 2, set_split_vfo},
    {'i', "get_split_freq", 0, get_split_freq},
    {'I', "set_split_freq", 1, set_split_freq},
    {'x', "get_split_mode", 0, get_split_mode},
    {'X', "set_split_mode", 2, set_split_mode},
    {'k', "get_split_freq_mode", 0, get_split_freq_mode},
    {'K', "set_split_freq_mode", 3, set_split_freq_mode},
    {'t', "get_ptt", 0, get_ptt},
    {'T', "set_ptt", 1, set_ptt},
    {'l', "get_level", 1, get_level},
    {'L', "set_level", 2, set_level},
    {'u', "get_func", 1, get_func},
    {'U', "set_func", 2, set_func},
    {'j', "get_rit", 0, get_rit},
    {'J', "set_rit", 1, set_rit},
    {'z', "get_xit", 0, get_xit},
    {'Z', "set_xit", 1, set_rit},
    {'G', "vfo_op", 1, vfo_op},
    {'b', "send_morse", REST_OF_LINE, send_morse},
    {0, "stop_morse", 0, stop_morse},
    {0, "wait_morse", 0, wait_morse},
    {'q', "quit", 0, quit},
    {0, "get_powerstat", 0, get_powerstat},
    {0, "set_powerstat", 1, set_powerstat},
    {0, "get_lock_mode", 0, get_lock_mode},
    {0, "set_lock_mode", 1, set_lock_mode},
    {0, "get_modes", 0, get_modes},
    {0, "get_clock", 0, get_clock},
    {0, "set_clock", 1, set_clock},
    {0, "get_vfo_list", 0, get_vfo_list},
    {0, "get_mode_bandwidths", 1, get_mode_bandwidths},
    {'2', "power2mW", 3, power2mw},
    {'4', "mW2power", 3, mw2power},
    {0, "chk_vfo", 0, chk_vfo},
    {0, "dump_state", 0, dump_state},
    {0, "get_vfo_info", 1, get_vfo_info},
    {0, "get_rig_info", 0, get_rig_info},
};

// The extended form starts with a punctuation mark other than those the protocol keeps for itself.
std::optional<char> extended_separator(char first) {
    if (!std::ispunct(static_cast<unsigned char>(first)) || first == '\\' || first == '?' || first == '_' ||
        first == '#') {
        return std::nullopt;
    }
    return first == '+' ? '\n' : first;
}

std::string plain(const RigctlCommand& command, const Answer& answer, bool is_read) {
    if (answer.code != RIG_OK || !is_read) return report(answer.code);
    std::string text;
    for (const auto& [label, value] : answer.values) text += value + "\n";
    // The lock query reports its code in this form too, as the reference daemon answers it.
    if (command.long_name == "get_lock_mode") text += report(RIG_OK);
    return text;
}

std::string extended(const RigctlCommand& command, Args args, const Answer& answer, char separator) {
    // The connect check answers with its value alone, in either form.
    if (command.long_name == "chk_vfo" && answer.code == RIG_OK) {
        return answer.values[0].first + ": " + answer.values[0].second + "\n";
    }
    std::string text(command.long_name);
    text += ':';
    for (const auto arg : args) text.append(" ").append(arg);
    text += separator;
    if (answer.code == RIG_OK) {
        for (const auto& [label, value] : answer.values) {
            text += label.empty() ? value : label + ": " + value;
            text += separator;
        }
    }
    return text + report(answer.code);
}

const RigctlCommand* find_command(std::span<const RigctlCommand> commands, std::string_view name) {
    if (name == "Q") name = "q";  // its other name
    for (const auto& command : commands) {
        if (name.size() > 1 && name[0] == '\\' && name.substr(1) == command.long_name) return &command;
        if (name.size() == 1 && command.short_name != 0 && name[0] == command.short_name) return &command;
    }
    return nullptr;
}

bool quits(const RigctlCommand& command) { return command.short_name == 'q'; }
}  // namespace

std::span<const RigctlCommand> rigctl_commands() { return COMMANDS; }

std::string report(int code) { return "RPRT " + std::to_string(code) + "\n"; }

VfoToken vfo_token(std::string_view token) {
    if (token == "VFOA" || token == "Main") return VfoToken::a;
    if (token == "VFOB" || token == "Sub") return VfoToken::b;
    if (token == "currVFO" || token == "VFO" || token == "TX" || token == "RX") return VfoToken::current;
    constexpr std::string_view OTHERS[] = {"VFOC", "MEM", "MainA", "MainB", "MainC", "SubA", "SubB", "SubC"};
    return std::ranges::find(OTHERS, token) != std::end(OTHERS) ? VfoToken::unavailable : VfoToken::invalid;
}

RequestLine::RequestLine(std::string line, std::span<const RigctlCommand> commands)
    : line_(std::move(line)), commands_(commands) {
    skip_blanks();
}

void RequestLine::skip_blanks() {
    while (at_ < line_.size() && blank(line_[at_])) ++at_;
}

// The next word: up to a blank or the line's end.
std::string_view RequestLine::word() {
    const std::size_t start = at_;
    while (at_ < line_.size() && !blank(line_[at_])) ++at_;
    const std::string_view found = std::string_view(line_).substr(start, at_ - start);
    skip_blanks();
    return found;
}

// A short command is one character, so several can follow each other without a blank (fmv); a long one,
// after a backslash, runs to the next blank. Each takes exactly its own arguments, the words after it, or
// the rest of the line.
Reply RequestLine::run_next(Station& station) {
    std::optional<char> separator = extended_separator(line_[at_]);
    if (separator) ++at_;
    if (done()) return {report(RIG_ENIMPL)};
    std::string_view name;
    if (line_[at_] == '\\') {
        name = word();
    } else {
        name = std::string_view(line_).substr(at_++, 1);
        skip_blanks();
    }
    const RigctlCommand* command = find_command(commands_, name);
    if (!command) {
        at_ = line_.size();  // how many of the words after it are its arguments is not known
        return {report(RIG_ENIMPL)};
    }
    std::vector<std::string_view> args;
    if (command->args == REST_OF_LINE) {
        args.push_back(std::string_view(line_).substr(at_));
        at_ = line_.size();
    } else {
        while (args.size() < command->args && !done()) args.push_back(word());
    }
    // Text, even none, is the command's to judge: an empty text may mean something (a stop).
    const bool complete = command->args == REST_OF_LINE || args.size() == command->args;
    const Answer answer = complete ? command->run(args, station) : error(RIG_EINVAL);
    if (quits(*command)) {
        at_ = line_.size();  // the rest of the line goes unread
        return {report(answer.code), true};
    }
    const bool is_read = !answer.values.empty() || command->long_name.starts_with("get_");
    return {separator ? extended(*command, args, answer, *separator) : plain(*command, answer, is_read)};
}

Reply respond(std::string_view line, Station& station) {
    RequestLine request(std::string{line});
    Reply whole;
    while (!request.done() && !whole.close) {
        const Reply reply = request.run_next(station);
        whole.text += reply.text;
        whole.close = reply.close;
    }
    return whole;
}
