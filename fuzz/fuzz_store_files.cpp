// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the memory file and the defaults file: every slot and every defaults key is read,
// then both files are saved and loaded back. The bytes before the first NUL are the memory file and
// those after it the defaults file (neither may hold a raw NUL); without a NUL both get all the bytes.
// Inputs may reach 1 MiB, enough for a nesting hundreds of thousands of levels deep.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.hpp"
#include "store/defaults_file.hpp"
#include "store/json_value.hpp"
#include "store/memory_store.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int SLOT_COUNT = 20;

constexpr std::array<std::string_view, 22> DEFAULT_KEYS{
    "com_port",        "set_band",           "set_mode",       "set_filter",
    "target_freq_mhz", "target_freq_step",   "target_volume",  "target_rf",
    "target_mic",      "target_comp",        "comp_on",        "target_monitor_level",
    "tx_offset_hz",    "tx_timeout_enabled", "tx_timeout_sec", "mem_slot",
    "mem_name",        "mem_band",           "mem_freq_mhz",   "mem_mode",
    "mem_filter",      "live_vfo_view"};

// A working directory of the process's own, emptied before each input and removed at exit.
class PrivateDir {
public:
    PrivateDir() {
        std::string pattern = (fs::temp_directory_path() / "selvane-fuzz-store-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "a private directory can be made");
        path_ = pattern;
    }
    ~PrivateDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;

    void clear() const {
        for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Inside the private directory for one input only, so the fuzzer's relative corpus paths keep
// meaning the caller's directory.
class InsideDir {
public:
    explicit InsideDir(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~InsideDir() { fs::current_path(previous_); }
    InsideDir(const InsideDir&) = delete;
    InsideDir& operator=(const InsideDir&) = delete;

private:
    fs::path previous_;
};

void write_file(const char* name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void check_view(const SlotView& view) {
    require(view.has_entry || !view.holds_memory, "only an entry holds a memory");
    require(view.has_entry || !view.is_object, "only an entry is an object");
    require(view.is_object || (!view.hz && !view.mode && !view.filter && !view.name),
            "only an object has members");
    require(view.hz.has_value() == view.hz_shown.has_value(), "a usable frequency is also shown");
    if (view.hz) {
        require(std::trunc(*view.hz_shown) == static_cast<double>(*view.hz),
                "the shown frequency drops its fraction to the usable one");
    }
}

void check_row(int n, const std::string& row, const SlotView& view) {
    const std::string number = std::to_string(n) + ": ";
    require(row.starts_with(number), "a row starts with its slot number");
    const bool plain = row == number + "(empty)" || row == number + "(invalid)";
    if (!view.holds_memory) {
        require(row == number + "(empty)", "a slot without a memory shows (empty)");
    } else if (!view.hz) {
        require(row == number + "(invalid)", "a memory without a usable frequency shows (invalid)");
    } else {
        require(!plain, "a memory with a usable frequency is shown");
    }
}

// Every row, each checked against the slot's view.
std::vector<std::string> checked_rows(const MemoryStore& store) {
    std::vector<std::string> rows;
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        const SlotView view = store.slot(std::to_string(n));
        check_view(view);
        rows.push_back(mem_list_row(store, n));
        check_row(n, rows.back(), view);
    }
    return rows;
}

// How deep arrays and objects nest, counted outside texts.
std::size_t nesting_depth(std::string_view bytes) {
    std::size_t depth = 0, deepest = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (in_text) {
            if (c == '\\') ++i;
            in_text = c != '"';
        } else if (c == '"') {
            in_text = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// A JSON object by the JSON library's own rules, without a byte-order mark or a NUL byte, nested
// within the bound.
bool readable_object(std::string_view bytes) {
    const auto first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{' &&
           bytes.find('\0') == std::string_view::npos && nlohmann::json::accept(bytes) &&
           nesting_depth(bytes) <= store_detail::MAX_JSON_DEPTH;
}

void check_memories(std::string_view bytes) {
    MemoryStore store = load_memories();
    const std::vector<std::string> rows = checked_rows(store);
    save_memories(store);
    require(read_file(MEM_FILE) == store.dump(), "the saved file is the store's text");
    require(std::ranges::all_of(store.dump(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }),
            "the saved file holds only ASCII bytes");
    require(!readable_object(bytes) || !fs::exists(MEM_UNREADABLE_FILE),
            "a readable object is never set aside");
    if (fs::exists(MEM_UNREADABLE_FILE)) {
        require(read_file(MEM_UNREADABLE_FILE) == bytes, "an unreadable file is set aside unchanged");
        require(store.dump() == MemoryStore().dump(), "an unreadable file gives the empty store");
    }
    const MemoryStore again = load_memories();
    require(again.dump() == store.dump(), "a saved store loads back with the same text");
    require(checked_rows(again) == rows, "a saved store loads back with the same rows");
    const std::set<fs::path> allowed{MEM_FILE, MEM_UNREADABLE_FILE, DEFAULTS_FILE};
    for (const auto& entry : fs::directory_iterator(".")) {
        require(allowed.contains(entry.path().filename()), "a save leaves no other file behind");
    }
}

// The integer a text of an optional sign and decimal digits stands for, held at the nearer end of the
// 64-bit range; none for any other text.
std::optional<std::int64_t> integer_text(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative || text.starts_with('+') ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return {};
    std::int64_t value = 0;
    const char* first = negative ? text.data() : digits.data();
    if (std::from_chars(first, text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        using Limits = std::numeric_limits<std::int64_t>;
        return negative ? Limits::min() : Limits::max();
    }
    return value;
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> words) {
    std::string lower(text);
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return std::find(words.begin(), words.end(), lower) != words.end();
}

// The readers agree with each other on one key; its text when the key holds a value.
std::optional<std::string> checked_reads(const Defaults& defaults, std::string_view key) {
    const std::string text = defaults.d_str(key, "");
    const bool no_value = defaults.d_str(key, "-") != text;
    const std::int64_t whole = defaults.d_int(key, 0);
    const bool int_fallback = defaults.d_int(key, 1) != whole;
    const bool truth = defaults.d_bool(key, false);
    const bool bool_fallback = defaults.d_bool(key, true) != truth;
    require(!no_value || int_fallback, "absent or null gives the fallback of d_str and d_int");
    require(!bool_fallback || no_value, "d_bool gives its fallback only for an absent key");
    if (no_value) return std::nullopt;
    if (const auto integer = integer_text(text)) {
        require(!int_fallback && whole == *integer, "an integer text reads as that integer");
    }
    if (is_one_of(text, {"1", "true", "yes", "on"})) require(truth, "a true word reads true");
    if (is_one_of(text, {"0", "false", "no", "off", ""})) require(!truth, "a false word reads false");
    return text;
}

void check_defaults() {
    std::vector<std::pair<std::string, DefaultValue>> texts;
    const Defaults defaults = load_defaults();
    for (const auto key : DEFAULT_KEYS) {
        if (auto text = checked_reads(defaults, key)) texts.emplace_back(key, std::move(*text));
    }
    save_defaults(texts);
    const Defaults again = load_defaults();
    for (const auto& [key, text] : texts) {
        require(again.d_str(key, "") == std::get<std::string>(text), "a saved text reads back");
    }
}

}  // namespace

// Options unless the command line gives its own: inputs up to 1 MiB, and a crash file written to the
// directory the fuzzer was started in rather than the private directory an input runs in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args(*argv, *argv + *argc);
    static std::string defaults[] = {"-artifact_prefix=" + fs::current_path().string() + "/",
                                     "-max_len=1048576"};
    for (std::string& option : defaults) {
        const std::string_view name = std::string_view(option).substr(0, option.find('=') + 1);
        const auto sets = [name](std::string_view arg) { return arg.starts_with(name); };
        if (std::none_of(args.begin(), args.end(), sets)) args.insert(args.begin() + 1, option.data());
    }
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PrivateDir dir;
    dir.clear();
    const InsideDir inside(dir.path());
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view memories = bytes.substr(0, nul);
    const std::string_view defaults = nul == std::string_view::npos ? bytes : bytes.substr(nul + 1);
    write_file(MEM_FILE, memories);
    write_file(DEFAULTS_FILE, defaults);
    check_memories(memories);
    check_defaults();
    return 0;
}
