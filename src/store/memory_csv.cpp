// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/memory_csv.hpp"

#include <set>

#include "bandplan/scales.hpp"
#include "bandplan/text_input.hpp"
#include "civ/modes.hpp"
#include "store/data_file.hpp"
#include "store/file_replace.hpp"

namespace {
constexpr std::size_t FIELDS = 6;

std::string quoted(std::string_view field) {
    if (field.find_first_of(",\"") == std::string_view::npos && trim_white_space(field) == field)
        return std::string(field);
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// One line's fields; nothing for an unclosed quote.
std::optional<std::vector<std::string>> split_fields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool in_quotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                in_quotes = false;
            }
        } else if (c == '"') {
            in_quotes = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (in_quotes) return std::nullopt;
    return fields;
}

std::optional<int> channel_from_label(std::string_view label) {
    for (int channel = FIRST_CHANNEL; channel <= CHANNEL_P2; ++channel)
        if (channel_label(channel) == label) return channel;
    return std::nullopt;
}

std::optional<std::uint8_t> code_for(const NameToCode& table, std::string_view name) {
    const auto found = table.find(ascii_upper(trim_white_space(name)));
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> positive_hz(std::string_view mhz) {
    const auto hz = mhz_text_to_hz(mhz);
    if (!hz || *hz <= 0 || *hz >= 10'000'000'000) return std::nullopt;
    return hz;
}

// A row's channel, or why it is none.
std::optional<MemoryChannel> parse_row(const std::vector<std::string>& f, std::string& why) {
    const auto channel = channel_from_label(trim_white_space(f[0]));
    if (!channel) return why = "no channel " + f[0], std::nullopt;
    if (std::all_of(f.begin() + 1, f.end(), [](const std::string& v) { return trim_white_space(v).empty(); }))
        return MemoryChannel{*channel, std::nullopt};
    MemoryContent content;
    content.name = std::string(f[1]);
    content.name.erase(content.name.find_last_not_of(' ') + 1);
    if (!valid_memory_name(content.name)) return why = "the name is not 10 plain characters", std::nullopt;
    const auto hz = positive_hz(f[2]);
    if (!hz) return why = "no frequency", std::nullopt;
    const auto mode = code_for(MODE_NAME_TO_CODE, f[3]);
    if (!mode) return why = "no mode " + f[3], std::nullopt;
    const auto filter = code_for(FILTER_NAME_TO_CODE, f[4]);
    if (!filter) return why = "no filter " + f[4], std::nullopt;
    content.rx = {*hz, *mode, *filter};
    content.tx = content.rx;
    if (!trim_white_space(f[5]).empty()) {
        const auto split_hz = positive_hz(f[5]);
        if (!split_hz) return why = "no split frequency", std::nullopt;
        content.split = true;
        content.tx.hz = *split_hz;
    }
    return MemoryChannel{*channel, content};
}
}  // namespace

std::string memory_csv_text(const std::vector<MemoryChannel>& channels) {
    std::string text = std::string(MEMORY_CSV_HEADER) + "\r\n";
    for (const MemoryChannel& channel : channels) {
        text += channel_label(channel.channel);
        if (const auto& c = channel.content) {
            text += "," + quoted(c->name) + "," + fmt_mhz(c->rx.hz) + "," + mode_name_for_code(c->rx.mode) +
                    "," + filter_name_for_code(c->rx.filter).value_or("FIL1") + "," +
                    (c->split ? fmt_mhz(c->tx.hz) : std::string());
        } else {
            text += ",,,,,";
        }
        text += "\r\n";
    }
    return text;
}

MemoryCsv parse_memory_csv(std::string_view text) {
    MemoryCsv result;
    std::set<int> seen;
    int row = 0;
    const auto fail = [&](std::string why) {
        result.channels.clear();
        result.bad_row = row;
        result.why = std::move(why);
        return result;
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++row;
        if (row == 1) {
            if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a spreadsheet's byte-order mark
            if (line != MEMORY_CSV_HEADER) return fail("not the header " + std::string(MEMORY_CSV_HEADER));
            continue;
        }
        if (trim_white_space(line).empty()) continue;
        const auto fields = split_fields(line);
        if (!fields || fields->size() != FIELDS) return fail("not six fields");
        std::string why;
        const auto channel = parse_row(*fields, why);
        if (!channel) return fail(why);
        if (!seen.insert(channel->channel).second)
            return fail("channel " + channel_label(channel->channel) + " twice");
        result.channels.push_back(*channel);
    }
    if (row == 0) {
        row = 1;
        return fail("empty");
    }
    return result;
}

std::optional<std::string> read_memory_csv_file(const std::string& file) {
    auto read = store_detail::read_regular_file(file);
    if (!read.bytes || read.bytes->size() > MAX_MEMORY_CSV_BYTES) return std::nullopt;
    return std::move(read.bytes);
}

void write_memory_csv_file(const std::string& file, const std::vector<MemoryChannel>& channels) {
    store_detail::replace_file(file, memory_csv_text(channels));
}
