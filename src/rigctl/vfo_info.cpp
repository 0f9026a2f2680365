// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <cstdio>

#include "rigctl/calibration.hpp"
#include "rigctl/commands.hpp"

namespace {
constexpr auto RIG_NAME = "IC-7300";
constexpr auto APP_NAME = "Selvane";
constexpr auto RIG_INFO_VERSION =
    "20210506 1.0.0";  // the layout's version, as the protocol's client knows it

struct VfoState {
    std::int64_t hz;
    std::string mode;
    std::int64_t width;
};

// VFO A or B (0, 1) from the console's selected and unselected VFOs.
VfoState vfo_state(const RadioView& v, int vfo) {
    const bool in_use = vfo == v.active_vfo.value_or(0);
    const auto& hz = in_use ? v.sel_hz : v.unsel_hz;
    const std::string mode = (in_use ? v.sel_mode : v.unsel_mode).value_or("USB");
    const std::string filter = (in_use ? v.sel_filter : v.unsel_filter).value_or("FIL1");
    const bool data = (in_use ? v.sel_data : v.unsel_data).value_or(false);
    return {hz.value_or(0), protocol_mode(mode, data), passband_hz(mode, filter)};
}

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320): the layout's own check of its text.
std::uint32_t crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : text) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}
}  // namespace

// Any token but VFOB (or Sub) reads the VFO named, else the one in use, as the reference daemon does.
Answer get_vfo_info(Args a, Station& s) {
    const RadioView v = s.view();
    const VfoToken token = vfo_token(a[0]);
    const int vfo = token == VfoToken::a ? 0 : token == VfoToken::b ? 1 : v.active_vfo.value_or(0);
    const VfoState state = vfo_state(v, vfo);
    return read({{"Freq", std::to_string(state.hz)},
                 {"Mode", state.mode},
                 {"Width", std::to_string(state.width)},
                 {"Split", v.split.value_or(false) ? "1" : "0"},
                 {"SatMode", "0"}});
}

Answer get_rig_info(Args, Station& s) {
    const RadioView v = s.view();
    const bool split = v.split.value_or(false);
    const int rx = v.active_vfo.value_or(0);
    const int tx = split ? 1 - rx : rx;
    std::string text;
    for (const int vfo : {0, 1}) {
        const VfoState state = vfo_state(v, vfo);
        text += std::string("VFO=") + (vfo == 0 ? "VFOA" : "VFOB") + " Freq=" + std::to_string(state.hz) +
                " Mode=" + state.mode + " Width=" + std::to_string(state.width) +
                " RX=" + (vfo == rx ? "1" : "0") + " TX=" + (vfo == tx ? "1" : "0") + "\n";
    }
    text += std::string("Split=") + (split ? "1" : "0") + " SatMode=0\nRig=" + RIG_NAME +
            "\nApp=" + APP_NAME + "\nVersion=" + RIG_INFO_VERSION + "\n";
    std::array<char, 16> crc{};
    std::snprintf(crc.data(), crc.size(), "0x%08x", crc32(text));
    return read({{"", text + "CRC=" + crc.data() + "\n"}});
}
