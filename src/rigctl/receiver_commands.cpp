// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "rigctl/commands.hpp"
#include "rigctl/numbers.hpp"

namespace {
constexpr int RIT_LIMIT_HZ = 9999;  // the radio's offset range, either way

// The tuner answers 2 while it tunes, as the radio reports it; semi break-in reads the radio's break-in
// setting (2 in full break-in) and full break-in whether it is full, as the reference daemon reads them.
int tuner_state(const RadioView& v) { return v.tuner.value_or(0); }
int semi_break_in_state(const RadioView& v) { return v.break_in.value_or(0); }
int full_break_in_state(const RadioView& v) { return v.break_in == 2 ? 1 : 0; }

struct FuncName {
    std::string_view name;
    Func func;
    std::optional<bool> RadioView::*read;  // a switch; empty for those read by `state`
    int (*state)(const RadioView&) = nullptr;
};
constexpr FuncName FUNCS[] = {
    {"NB", Func::nb, &RadioView::nb},
    {"NR", Func::nr, &RadioView::nr},
    {"ANF", Func::auto_notch, &RadioView::auto_notch},
    {"MN", Func::manual_notch, &RadioView::manual_notch},
    {"TUNER", Func::tuner, nullptr, tuner_state},
    {"RIT", Func::rit, &RadioView::rit},
    {"XIT", Func::delta_tx, &RadioView::delta_tx},
    {"COMP", Func::comp, &RadioView::comp_on},
    {"VOX", Func::vox, &RadioView::vox},
    {"MON", Func::monitor, &RadioView::monitor},
    {"LOCK", Func::dial_lock, &RadioView::dial_lock},
    {"TONE", Func::tone, &RadioView::tone},
    {"TSQL", Func::tone_squelch, &RadioView::tone_squelch},
    {"SBKIN", Func::semi_break_in, nullptr, semi_break_in_state},
    {"FBKIN", Func::full_break_in, nullptr, full_break_in_state},
};

const FuncName* func_named(std::string_view name) {
    const auto at = std::ranges::find(FUNCS, name, &FuncName::name);
    return at == std::end(FUNCS) ? nullptr : at;
}

int func_state(const RadioView& v, const FuncName& func) {
    if (!func.read) return func.state(v);
    return (v.*func.read).value_or(false) ? 1 : 0;
}

// A whole number as the protocol's client reads one: a decimal is cut toward zero ("1.5" is 1).
std::optional<long> whole(std::string_view text) {
    const auto value = read_number(text);
    if (!value || std::fabs(*value) >= 1e9) return std::nullopt;
    return static_cast<long>(std::trunc(*value));
}

constexpr std::string_view OTHER_VFO_OPS[] = {"FROM_VFO", "TO_VFO",    "MCL",  "UP",    "DOWN",
                                              "BAND_UP",  "BAND_DOWN", "LEFT", "RIGHT", "TOGGLE"};
}  // namespace

Answer get_func(Args a, Station& s) {
    const FuncName* named = func_named(a[0]);
    if (!named) return error(RIG_EINVAL);
    s.asked(named->func);
    return read({{"", std::to_string(func_state(s.view(), *named))}});
}

Answer set_func(Args a, Station& s) {
    const FuncName* named = func_named(a[0]);
    const auto status = whole(a[1]);
    if (!named || !status) return error(RIG_EINVAL);
    return error(s.set_func(named->func, *status != 0));
}

Answer get_rit(Args, Station& s) {
    return read({{"RIT", std::to_string(s.view().rit_offset_hz.value_or(0))}});
}

Answer get_xit(Args, Station& s) {
    return read({{"XIT", std::to_string(s.view().rit_offset_hz.value_or(0))}});
}

Answer set_rit(Args a, Station& s) {
    const auto hz = whole(a[0]);
    if (!hz || *hz < -RIT_LIMIT_HZ || *hz > RIT_LIMIT_HZ) return error(RIG_EINVAL);
    return error(s.set_rit_offset(static_cast<int>(*hz)));
}

Answer vfo_op(Args a, Station& s) {
    if (a[0] == "TUNE") return error(s.start_tune());
    if (a[0] == "CPY") return error(s.copy_vfo());
    if (a[0] == "XCHG") return error(s.exchange_vfos());
    return error(std::ranges::find(OTHER_VFO_OPS, a[0]) != std::end(OTHER_VFO_OPS) ? RIG_ENAVAIL
                                                                                   : RIG_EINVAL);
}
