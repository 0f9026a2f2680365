// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum scope: its toggle, its panel across both columns, the sweeps, the settings, click-to-tune
// and what a screen reader hears of it.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "bandplan/rounding.hpp"
#include "bandplan/scales.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/scope/scope_display.hpp"
#include "console/scope/scope_style.hpp"
#include "console/scope/scope_texts.hpp"
#include "console/widgets.hpp"
#include "rigctl/calibration.hpp"
#include "scope/signals.hpp"

namespace {
constexpr int CONTROL_CHARS = 9;

std::vector<std::string_view> names(std::span<const char* const> list) { return {list.begin(), list.end()}; }

std::vector<std::string_view> span_names() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto half : SCOPE_HALF_SPANS_HZ) out.push_back(span_text(half));
        return out;
    }();
    return {texts.begin(), texts.end()};
}

// Where a filter lets signals through, beside the carrier for the sidebands, around it otherwise.
std::pair<std::int64_t, std::int64_t> pass_band(std::int64_t hz, const std::string& mode,
                                                const std::string& filter) {
    const std::int64_t width = passband_hz(mode, filter);
    if (mode == "USB") return {hz, hz + width};
    if (mode == "LSB") return {hz - width, hz};
    return {hz - width / 2, hz + width / 2};
}
}  // namespace

void RigMonitorApp::build_scope_toggle() {
    // At the top of the window, where the scope opens: in sight at any size without scrolling.
    auto* bar = new QWidget(content.outer);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    auto* toggle = new QCheckBox(SCOPE_TOGGLE_TEXT, bar);
    toggle->setAccessibleName(SCOPE_TOGGLE_TEXT);
    focus_by_tab_only(toggle);
    var_scope_on.bind(toggle);
    connect(toggle, &QCheckBox::toggled, this, [this] { on_scope_toggled(); });
    row->addWidget(toggle);
    row->addStretch(1);
    content.across->addWidget(bar);
}

void RigMonitorApp::build_scope_panel() {
    scope_display = std::make_unique<ScopeDisplay>();
    ScopeDisplay& d = *scope_display;
    scope_panel = new QGroupBox(TITLE_SCOPE, content.outer);
    scope_panel->setAccessibleName(TITLE_SCOPE);
    auto* rows = new QVBoxLayout(scope_panel);
    rows->setContentsMargins(8, 4, 8, 0);
    rows->setSpacing(4);

    auto* controls = new QHBoxLayout;
    const auto control = [&](const char* caption, QWidget* widget) {
        controls->addWidget(make_caption(caption, widget, scope_panel));
        controls->addWidget(widget);
        controls->addSpacing(12);
    };
    d.mode = make_combo(names(SCOPE_MODE_NAMES), CONTROL_CHARS, scope_panel);
    control(SCOPE_MODE_CAPTION, d.mode);
    d.span = make_combo(span_names(), CONTROL_CHARS, scope_panel);
    control(SCOPE_SPAN_CAPTION, d.span);
    d.ref_level = new RefLevelBox(scope_panel);
    control(SCOPE_REF_CAPTION, d.ref_level);
    d.speed = make_combo(names(SCOPE_SPEED_NAMES), CONTROL_CHARS, scope_panel);
    control(SCOPE_SPEED_CAPTION, d.speed);
    // The waterfall's own look: the console's choice, nothing goes to the radio.
    auto* contrast = make_combo(names(WATERFALL_CONTRAST_NAMES), CONTROL_CHARS, scope_panel);
    var_scope_contrast.bind(contrast);
    control(SCOPE_CONTRAST_CAPTION, contrast);
    auto* colours = make_combo(names(COLOUR_MAP_NAMES), CONTROL_CHARS, scope_panel);
    var_scope_colours.bind(colours);
    control(SCOPE_COLOURS_CAPTION, colours);
    controls->addStretch(1);
    rows->addLayout(controls);
    connect(d.mode, &QComboBox::activated, this, [this](int code) {
        send_scope_setting(scope_mode_frame(static_cast<ScopeMode>(code)), SCOPE_MODE);
    });
    connect(d.span, &QComboBox::activated, this, [this](int index) {
        send_scope_setting(scope_span_frame(SCOPE_HALF_SPANS_HZ[index]), SCOPE_SPAN);
    });
    connect(d.ref_level, &QDoubleSpinBox::valueChanged, this, [this](double db) {
        send_scope_setting(scope_ref_level_frame(static_cast<int>(std::lround(db / REF_LEVEL_STEP_DB))),
                           SCOPE_REF_LEVEL);
    });
    d.ref_level->on_return = [this] { root->setFocus(Qt::OtherFocusReason); };
    connect(d.speed, &QComboBox::activated, this, [this](int code) {
        send_scope_setting(scope_speed_frame(static_cast<ScopeSpeed>(code)), SCOPE_SPEED);
    });

    d.views = new QWidget(scope_panel);
    auto* stack = new QVBoxLayout(d.views);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    d.spectrum = new SpectrumView(d.views);
    d.waterfall = new WaterfallView(d.views);
    const int spectrum_share = static_cast<int>(std::lround(SPECTRUM_SHARE * 100));
    stack->addWidget(d.spectrum, spectrum_share);
    stack->addWidget(d.waterfall, 100 - spectrum_share);
    for (ScopeView* view : {static_cast<ScopeView*>(d.spectrum), static_cast<ScopeView*>(d.waterfall)}) {
        view->on_click = [this](double fraction) { run_handler([&] { on_scope_click(fraction); }); };
        view->on_hover = [this](std::optional<double> fraction) { on_scope_hover(fraction); };
        view->on_wheel = [this](int notches) { run_handler([&] { on_scope_wheel(notches); }); };
    }
    rows->addWidget(d.views);
    // The scope's own status line: the frequency under the pointer, and the damaged sweeps.
    auto* status_row = new QHBoxLayout;
    d.pointer = new QLabel(scope_panel);
    d.pointer->setFont(mono_font(9, true));
    status_row->addWidget(d.pointer);
    status_row->addStretch(1);
    d.status = new QLabel(scope_panel);
    status_row->addWidget(d.status);
    rows->addLayout(status_row);
    d.grip = new ScopeGrip(scope_panel);
    d.grip->on_drag_start = [this] { scope_display->drag_from_height = var_scope_height; };
    d.grip->on_drag = [this](int moved) {
        var_scope_height =
            std::clamp(scope_display->drag_from_height + moved, MIN_SCOPE_HEIGHT, MAX_SCOPE_HEIGHT);
        fit_scope_height();
    };
    rows->addWidget(d.grip);

    content.across->addWidget(scope_panel);
    scope_panel->hide();
    fit_scope_height();
    // The worker calls this on its own thread: it only posts the sweep's arrival to the console's.
    link.scope().set_wake([this] {
        QMetaObject::invokeMethod(
            this, [this] { on_scope_sweep(); }, Qt::QueuedConnection);
    });
}

void RigMonitorApp::fit_scope_height() {
    // The height the operator chose, and whatever a taller window has beyond the usual: the panels keep
    // theirs and scroll below.
    const int extra = std::max(0, content.main_canvas->viewport()->height() - SCOPE_GROWS_ABOVE_VIEWPORT_PX);
    scope_display->views->setFixedHeight(var_scope_height + extra);
}

void RigMonitorApp::on_scope_toggled() {
    const bool on = var_scope_on.get();
    scope_panel->setVisible(on);
    link.scope().want(on);
    if (on) {
        content.main_scroll->setValue(0);  // the scope opens at the top, in view
        queue_scope_on();
        scope_display->last_sweep_at = seams.clock();  // no sweeps yet is not yet no sweeps
    } else {
        end_scope_output();
    }
}

std::optional<CommandQueue::Ticket> RigMonitorApp::end_scope_output() {
    if (!std::exchange(scope_display->output_on, false)) return std::nullopt;
    return link.cmd_q().put(scope_output_frame(false));
}

void RigMonitorApp::queue_scope_on() {
    queue(scope_display_frame(true));
    queue(scope_output_frame(true));
    for (Bytes& read : scope_setting_reads()) queue(std::move(read));
    scope_display->output_on = true;
}

void RigMonitorApp::send_scope_setting(Bytes frame, std::uint8_t setting) {
    queue(std::move(frame));
    queue(scope_read_frame(setting));  // the radio's answer shows what it took
}

void RigMonitorApp::on_scope_sweep() {
    auto delivery = link.scope().take_sweep();
    if (!delivery || !var_scope_on.get()) return;
    ScopeDisplay& d = *scope_display;
    d.spectrum->show_sweep(delivery->sweep);
    d.waterfall->set_colours(waterfall_colours(delivery->sweep));
    d.waterfall->add_sweep(delivery->sweep);
    d.shown = std::move(delivery);
    d.last_sweep_at = seams.clock();
    d.spectrum->set_stale(false);
    d.waterfall->set_stale(false);
    describe_scope();
}

ColourTable RigMonitorApp::waterfall_colours(const Sweep& sweep) const {
    const auto index = [](std::span<const char* const> list, const std::string& name) {
        const auto found = std::ranges::find(list, name);
        return found == list.end() ? 0 : static_cast<int>(found - list.begin());
    };
    const int range_db = WATERFALL_RANGES_DB[index(WATERFALL_CONTRAST_NAMES, var_scope_contrast.get())];
    const double floor_db = range_db > 0 ? 0.0 : strongest_signals(sweep, 0).noise_floor_db;
    const auto [low, high] = waterfall_levels(range_db, floor_db);
    return spread_colours(static_cast<ColourMap>(index(COLOUR_MAP_NAMES, var_scope_colours.get())), low,
                          high);
}

std::optional<std::int64_t> RigMonitorApp::scope_hz_at(double fraction) const {
    if (!scope_display->shown) return std::nullopt;
    const SweepAxis& axis = scope_display->shown->sweep.axis;
    const double hz =
        static_cast<double>(axis.low_hz) + fraction * static_cast<double>(axis.high_hz - axis.low_hz);
    const std::int64_t step = _target_freq_step_hz();
    return static_cast<std::int64_t>(round_half_even(hz / static_cast<double>(step))) * step;
}

void RigMonitorApp::on_scope_click(double fraction) {
    // Keyed, a click must not pull the transmitter off frequency.
    const auto hz = scope_hz_at(fraction);
    if (!hz || keeper.transmitting()) return;
    var_target_freq_mhz = fmt_mhz(*hz);
    on_set_frequency();
}

void RigMonitorApp::on_scope_hover(std::optional<double> fraction) {
    const auto hz = fraction ? scope_hz_at(*fraction) : std::nullopt;
    const QString text = hz ? pointer_text(*hz, _target_freq_step_hz()) : QString();
    scope_display->pointer->setText(text);
    scope_display->spectrum->setToolTip(text);
    scope_display->waterfall->setToolTip(text);
}

void RigMonitorApp::on_scope_wheel(int notches) {
    if (keeper.transmitting()) return;  // as with a click: the transmitter stays where it is
    for (int i = 0; i < std::abs(notches); ++i) on_adjust_target_frequency(notches > 0 ? 1 : -1);
}

void RigMonitorApp::on_scope_refused(const Bytes& payload) {
    if (payload.size() >= 2 && (payload[1] == SCOPE_DISPLAY || payload[1] == SCOPE_OUTPUT)) {
        if (!var_scope_on.get()) return;
        scope_display->output_on = false;  // the radio sends nothing to turn off
        var_scope_on = false;
        var_status = SCOPE_REFUSED;
    } else {
        var_status = SCOPE_SETTING_REFUSED;
    }
}

void RigMonitorApp::update_scope() {
    for (const Bytes& frame : link.scope().take_refused()) on_scope_refused(frame);
    if (!var_scope_on.get()) return;
    ScopeDisplay& d = *scope_display;
    show_scope_settings();
    ScopeMarkers markers{cur.vfo_sel_hz, std::nullopt, std::nullopt};
    if (cur.vfo_sel_hz && cur.vfo_sel_mode && cur.vfo_sel_filt)
        markers.pass_band = pass_band(*cur.vfo_sel_hz, *cur.vfo_sel_mode, *cur.vfo_sel_filt);
    if (cur.split_on.value_or(false)) markers.other_hz = cur.vfo_unsel_hz;
    const bool stale = seams.clock() - d.last_sweep_at >= SCOPE_STALE_SECONDS;
    for (ScopeView* view : {static_cast<ScopeView*>(d.spectrum), static_cast<ScopeView*>(d.waterfall)}) {
        view->set_markers(markers);
        view->set_stale(stale);
    }
    if (const auto dropped = link.scope().dropped();
        dropped != d.dropped_shown || d.status->text().isEmpty()) {
        d.status->setText(QString::fromStdString(scope_dropped_text(dropped)));
        d.dropped_shown = dropped;
    }
    describe_scope();
}

void RigMonitorApp::show_scope_settings() {
    ScopeDisplay& d = *scope_display;
    const auto [settings, reports] = link.scope().settings();
    if (reports == d.reports_shown) return;
    d.reports_shown = reports;
    if (settings.mode) {
        d.mode->setCurrentIndex(static_cast<int>(*settings.mode));
        d.span->setEnabled(is_centred(*settings.mode));  // the fixed modes keep the radio's own edges
    }
    if (settings.half_span_hz) {
        const auto* found = std::ranges::find(SCOPE_HALF_SPANS_HZ, *settings.half_span_hz);
        d.span->setCurrentIndex(static_cast<int>(found - std::begin(SCOPE_HALF_SPANS_HZ)));
    }
    if (settings.ref_level_half_db)
        d.spectrum->set_reference_level(*settings.ref_level_half_db * REF_LEVEL_STEP_DB);
    if (settings.ref_level_half_db && !d.ref_level->hasFocus()) {
        const QSignalBlocker quiet(d.ref_level);  // showing is not sending
        d.ref_level->setValue(*settings.ref_level_half_db * REF_LEVEL_STEP_DB);
    }
    if (settings.speed) d.speed->setCurrentIndex(static_cast<int>(*settings.speed));
}

void RigMonitorApp::describe_scope() {
    ScopeDisplay& d = *scope_display;
    const double now = seams.clock();
    if (now - d.described_at < SCOPE_DESCRIPTION_SECONDS) return;
    std::string text = SCOPE_SPOKEN_WAITING;
    if (now - d.last_sweep_at >= SCOPE_STALE_SECONDS) {
        text = SCOPE_SPOKEN_STALE;
    } else if (d.shown) {
        text = spoken_sweep(d.shown->sweep, strongest_signals(d.shown->sweep, SPOKEN_SIGNALS));
    }
    const QString description = QString::fromStdString(text);
    if (description == scope_panel->accessibleDescription()) return;  // only a change waits its second
    scope_panel->setAccessibleDescription(description);
    d.described_at = now;
}
