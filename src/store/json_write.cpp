// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "store/json_value.hpp"

namespace store_detail {
namespace {

#ifdef _WIN32
constexpr std::string_view LINE_END = "\r\n";
#else
constexpr std::string_view LINE_END = "\n";
#endif

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point that starts at text[i], moving i past it. An invalid sequence gives the replacement
// character and moves i by one byte; texts read from a file are valid already.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    constexpr std::array<char32_t, 5> LOWEST{0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    char32_t code = lead & (0x7F >> length);
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        valid = (byte(i + k) & 0xC0) == 0x80;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    valid = valid && code >= LOWEST[length] && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
    i += valid ? length : 1;
    return valid ? code : REPLACEMENT_CHARACTER;
}

void append_u_escape(std::string& out, char32_t unit) {
    constexpr std::string_view HEX = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HEX[unit >> shift & 0xF];
}

void append_utf8(std::string& out, char32_t code) {
    constexpr std::array<char32_t, 5> LEAD{0, 0, 0xC0, 0xE0, 0xF0};
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    out += static_cast<char>(LEAD[length] | code >> (6 * (length - 1)));
    for (int k = length - 2; k >= 0; --k) out += static_cast<char>(0x80 | (code >> (6 * k) & 0x3F));
}

// As UTF-8, or escaped: beyond U+FFFF as its surrogate pair.
void append_code_point(std::string& out, char32_t code, bool escaped) {
    if (!escaped) {
        append_utf8(out, code);
    } else if (code > 0xFFFF) {
        append_u_escape(out, 0xD800 + ((code - 0x10000) >> 10));
        append_u_escape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        append_u_escape(out, code);
    }
}

// A JSON string: quote, backslash and the five control characters with short escapes use them, other
// control characters \u escapes; in ASCII mode every character above U+007E too, beyond U+FFFF as
// its surrogate pair.
void append_string(std::string& out, std::string_view text, bool ascii) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = next_code_point(text, i);
        switch (code) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        append_code_point(out, code, code < 0x20 || (ascii && code > 0x7E));
    }
    out += '"';
}

// A text kept as its JSON source: as it is, but in ASCII mode with every character above U+007E
// escaped, as append_string would have written it.
void append_source(std::string& out, std::string_view source, bool ascii) {
    if (!ascii) {
        out += source;
        return;
    }
    for (std::size_t i = 0; i < source.size();) {
        const char32_t code = next_code_point(source, i);
        append_code_point(out, code, code > 0x7E);
    }
}

// Writes a value laid out (each member or item on a line of its own, ASCII only) or compact.
class Writer {
public:
    explicit Writer(bool laid_out) : laid_out_(laid_out) {}

    void value(const JsonValue& value, int level) {
        if (value.as<std::nullptr_t>()) out += "null";
        if (const auto* flag = value.as<bool>()) out += *flag ? "true" : "false";
        if (const auto* number = value.as<JsonNumber>()) out += number->digits;
        if (const auto* text = value.as<std::string>()) append_string(out, *text, laid_out_);
        if (const auto* unholdable = value.as<JsonUnholdable>())
            append_source(out, unholdable->source, laid_out_);
        if (const auto* array = value.as<JsonArray>()) {
            container('[', ']', *array, level, [&](const JsonValue& item) { this->value(item, level + 1); });
        }
        if (const auto* object = value.as<JsonObject>()) {
            container('{', '}', *object, level, [&](const JsonMember& m) {
                if (m.key_unholdable) {
                    append_source(out, m.key, laid_out_);
                } else {
                    append_string(out, m.key, laid_out_);
                }
                out += laid_out_ ? ": " : ":";
                this->value(m.value, level + 1);
            });
        }
    }

    std::string out;

private:
    template <class Items, class WriteItem>
    void container(char open, char close, const Items& items, int level, WriteItem write_item) {
        out += open;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ',';
            new_line(level + 1);
            write_item(items[i]);
        }
        if (!items.empty()) new_line(level);
        out += close;
    }

    void new_line(int level) {
        if (!laid_out_) return;
        out += LINE_END;
        out.append(2 * static_cast<std::size_t>(level), ' ');
    }

    bool laid_out_;
};

std::string written(const JsonValue& value, bool laid_out) {
    Writer writer(laid_out);
    writer.value(value, 0);
    return std::move(writer.out);
}

}  // namespace

std::string json_layout(const JsonValue& value) { return written(value, true); }

std::string compact_json(const JsonValue& value) { return written(value, false); }

}  // namespace store_detail
