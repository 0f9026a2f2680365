// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/rig_monitor_app.hpp"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <iostream>

#include "civ/receiver.hpp"
#include "console/radio_view.hpp"
#include "console/scope/scope_display.hpp"
#include "console/share_server.hpp"
#include "console/share_station.hpp"
#include "console/window_fit.hpp"
#include "link/merge_snapshot.hpp"

namespace {
// A titled frame; a panel whose title is a header row gets an untitled frame and builds the row itself.
QGroupBox* panel(QWidget* column, const char* title, bool header_row = false) {
    auto* frame = new QGroupBox(header_row ? QString() : QString::fromUtf8(title), column);
    frame->setAccessibleName(QString::fromUtf8(title));
    column->layout()->addWidget(frame);
    return frame;
}

std::string local_time_text(double epoch_seconds) {
    const auto when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(epoch_seconds)));
    return when.toString(UPDATE_TIME_FORMAT).toStdString();
}
}  // namespace

void report_handler_failure(const std::exception& error) noexcept {
    std::cerr << "selvane: " << error.what() << '\n';
}

RigMonitorApp::RigMonitorApp(QMainWindow* root_window, Seams given)
    : QObject(root_window), root(root_window), seams(std::move(given)), link(seams.open_port) {
    if (!seams.dialogs) seams.dialogs = std::make_shared<QtDialogs>(root);
    root->setWindowTitle(WINDOW_TITLE);
    root->resize(initial_window_size(root->screen()->availableSize()));
    root->setMinimumSize(WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT);
    defaults = load_defaults();
    apply_saved_values();  // loads the memory store between its keys

    content = build_scroll_content(root);
    root->setCentralWidget(content.main_container);
    build_panels();
    build_status_bar();
    wheel_ = new WheelScroller(content.main_canvas);
    wheel_->install();
    bind_push_to_talk();

    restart_worker(var_com_port.get());
    if (var_share_on.get()) on_share_toggled();
    if (var_scope_on.get()) on_scope_toggled();
    QTimer::singleShot(TICK_MS, this, &RigMonitorApp::pump_queue);
}

RigMonitorApp::~RigMonitorApp() {
    link.scope().set_wake({});  // a worker left running must not post to a console that has gone
    delete share_server;
    wheel_->remove();
    qApp->removeEventFilter(this);
}

void RigMonitorApp::build_panels() {
    // Built in this order; each column shows its panels top to bottom.
    live_panel = panel(content.left_column, TITLE_LIVE, true);
    build_live_panel();
    build_com_port_picker();
    vfo_control_panel = panel(content.left_column, TITLE_VFO_CONTROL);
    build_vfo_control_panel();
    target_panel = panel(content.right_column, TITLE_TARGET, true);
    build_target_panel();
    levels_panel = panel(content.right_column, TITLE_LEVELS);
    build_levels_panel();
    tx_meters_panel = panel(content.right_column, TITLE_TX_METERS);
    build_tx_meters_panel();
    quick_panel = panel(content.right_column, TITLE_QUICK);
    build_quick_panel();
    tx_timeout_panel = panel(content.right_column, TITLE_TX_TIMEOUT);
    build_tx_timeout_panel();
    memories_panel = panel(content.left_column, TITLE_MEMORIES);
    build_memories_panel();
    split_panel = panel(content.left_column, TITLE_SPLIT);
    build_split_panel();
    share_panel = panel(content.left_column, TITLE_SHARE);
    build_share_panel();
    build_scope_toggle();
    build_scope_panel();
    receiver_panel = panel(content.right_column, TITLE_RECEIVER);
    build_receiver_panel();
    cw_keyer_panel = panel(content.left_column, TITLE_CW_KEYER);
    build_cw_keyer_panel();
    for (QWidget* column : {content.left_column, content.right_column}) {
        static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
    }
}

void RigMonitorApp::build_status_bar() {
    auto* status = new QLabel(root->statusBar());
    auto* update = new QLabel(root->statusBar());
    status->setObjectName("status_text");
    update->setObjectName("last_update_text");
    var_status.bind(status);
    var_update.bind(update);
    auto* sharing = new QLabel(root->statusBar());
    sharing->setObjectName("share_text");
    var_share_status.bind(sharing);
    root->statusBar()->addWidget(status, 1);
    root->statusBar()->addPermanentWidget(sharing);
    root->statusBar()->addPermanentWidget(update);
}

void RigMonitorApp::restart_worker(const std::string& port,
                                   std::optional<CommandQueue::Ticket> written_first) {
    // The radio left behind stops streaming into a port nobody reads, after any TX OFF; the new one starts.
    const bool scope_streams = scope_display && scope_display->output_on;
    if (scope_streams) written_first = end_scope_output();
    link.restart_worker(port, written_first);
    var_status = connecting_text(port);
    if (scope_streams) queue_scope_on();
}

bool RigMonitorApp::drain_state_queue() {
    bool arrived = false;
    while (auto snapshot = link.state_q().try_take()) {
        if (!snapshot->status.empty() && snapshot->status != cur.status) var_status = snapshot->status;
        // The link is gone: no keying outlives it, or the next radio would be keyed for it.
        if (snapshot->status.starts_with(STATUS_ERROR_PREFIX)) stop_every_keying(StopReason::LinkGone);
        if (snapshot->status == STATUS_OK) _last_answer_at = seams.clock();
        merge_snapshot(cur, *snapshot);
        share_recent.seen(
            radio_view(*snapshot),
            snapshot->answered_through);  // a value set and held for display: the radio shows it now
        arrived = true;
    }
    return arrived;
}

void RigMonitorApp::refresh_panels() {
    update_live_display_from_state();
    update_vfo_control_buttons();
    if (cur.last_update_epoch != 0.0) var_update = local_time_text(cur.last_update_epoch);
    update_smeter();
    update_tx_indicator();
    update_split_xfc_texts();
    update_meters_and_readback();
    update_target_follow();
    update_receiver_panel();
    update_cw_keyer();
}

void RigMonitorApp::on_click(QPushButton* button, void (RigMonitorApp::*action)()) {
    connect(button, &QPushButton::clicked, this,
            [this, action] { run_handler([this, action] { (this->*action)(); }); });
}

void RigMonitorApp::send_on_return(void (RigMonitorApp::*action)()) {
    send_on_return([this, action] { (this->*action)(); });
}

void RigMonitorApp::send_on_return(const std::function<void()>& action) {
    // The field is done with: the next space must key the radio, not type a blank into it.
    root->setFocus(Qt::OtherFocusReason);
    run_handler(action);
}

void RigMonitorApp::pump_queue() {
    // The next tick first: a box opened below must not hold the ticks, or a carrier keyed while it is
    // open would never time out; the window goes on following the radio, only the operator's input
    // waits for the box.
    QTimer::singleShot(TICK_MS, this, &RigMonitorApp::pump_queue);
    if (drain_state_queue()) {
        keeper.radio_reports(cur.tx == true, cur.tuner == TUNER_TUNING);
        refresh_panels();
    }
    update_scope();  // every tick: a scope whose sweeps stop greys out
    take_memory_answers();
    // Every tick: a radio falls silent without a snapshot saying so.
    update_power_buttons();
    show_liveness();
    // Every tick, not only those with news: a quiet radio or a dead link must not keep a carrier up.
    check_transmit_limits();
    queue_asked_reads();
    if (keeper.holds(Holder::Cw))
        pump_cw();  // the keyer's own timer is sooner; this catches a clock that jumped
    if (share_server) share_server->wake();  // a program's wait for its text may be up
}

void RigMonitorApp::on_close() {
    wheel_->remove();
    // Nothing queued goes out after the window, but nobody is left in control of a keyed transmitter:
    // unkey it before the link goes, ahead of anything still on the wire's way. Then the radio's scope
    // output goes off, or it would stream into whatever program opens the port next.
    link.cmd_q().drop_queued();
    const auto tx_off = stop_every_keying(StopReason::Close);
    const auto scope_off = end_scope_output();
    share_server->stop();
    link.stop(scope_off ? scope_off : tx_off);
    link.cmd_q().drop_queued();  // a worker left running past the wait takes nothing more
}

bool RigMonitorApp::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    const bool in_window = widget && widget->window() == root;
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && in_window) {
        if (type == QEvent::KeyPress && on_keyer_key(static_cast<QKeyEvent*>(event))) return true;
        if (watched == entry_target_freq && type == QEvent::KeyPress) on_target_freq_typed();
        return on_key(watched, static_cast<QKeyEvent*>(event));
    } else if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && widget &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        return on_space_elsewhere(widget, static_cast<QKeyEvent*>(event));
    } else if (type == QEvent::MouseButtonPress && in_window) {
        give_focus_to_window_unless_typing(widget);
        if (watched == com_port_value && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            toggle_com_port_dropdown();
    } else if ((type == QEvent::Show && widget && widget->windowType() == Qt::Popup) ||
               type == QEvent::DragEnter || (watched == root && type == QEvent::WindowDeactivate)) {
        // A menu, a list or a drag takes the keyboard without a focus change: the release goes there.
        on_focus_out();
    } else if (type == QEvent::Resize && watched == content.main_canvas->viewport()) {
        fit_scope_height();
    } else if (watched == root && type == QEvent::Close) {
        on_close();
    } else if (watched == com_port_listbox && type == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close_com_port_dropdown();
        return true;
    }
    return false;  // the window closes and the event loop ends
}
