// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "bandplan/text_input.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"

namespace {
// The seconds as typed: a number or infinity; anything else, not-a-number too, counts as the default.
double timeout_seconds(const std::string& text) {
    return read_float(text).value_or(TransmitKeeper::DEFAULT_TIMEOUT_SEC);
}
}  // namespace

void RigMonitorApp::bind_push_to_talk() {
    space_release_ = new QTimer(this);
    space_release_->setSingleShot(true);
    space_release_->setInterval(SPACE_RELEASE_SETTLE_MS);
    connect(space_release_, &QTimer::timeout, this, [this] { on_space_up(); });
    // The whole main window is the key: presses reach it whichever widget has the focus.
    qApp->installEventFilter(this);
    // No control holds the focus at start, so the first key goes to the window and no button's own.
    root->setFocus();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && old->window() == root) on_focus_out();
    });
}

void RigMonitorApp::build_tx_timeout_panel() {
    auto* grid = new QGridLayout(tx_timeout_panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* enable = new QCheckBox(TX_TIMEOUT_ENABLE, tx_timeout_panel);
    focus_by_tab_only(enable);
    var_tx_timeout_enabled.bind(enable);
    enable->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(padded(enable, {12, 12, 12, 6}), 0, 0);

    auto* seconds = new QLineEdit(tx_timeout_panel);
    fix_width_chars(seconds, 8);
    var_tx_timeout_sec.bind(seconds);
    // Nothing to send: Return hands the keyboard back, as in every other field.
    connect(seconds, &QLineEdit::returnPressed, this, [this] { send_on_return([] {}); });
    grid->addLayout(padded(make_caption(TX_TIMEOUT_CAPTION, seconds, tx_timeout_panel), {12, 0, 12, 12}), 1,
                    0);
    grid->addLayout(padded(seconds, {12, 0, 12, 12}), 1, 1);
    grid->setColumnStretch(2, 1);
}

bool RigMonitorApp::key(Holder who, const void* program) {
    const bool was_keyed = keeper.keyed();
    if (!keeper.hold(who, program)) return false;
    if (!was_keyed) queue_set_tx(true);
    return true;
}

void RigMonitorApp::unkey(Holder who, const void* program) {
    const bool was_keyed = keeper.keyed();
    keeper.release(who, program);
    if (was_keyed && !keeper.keyed()) queue_set_tx(false);
}

void RigMonitorApp::on_space_down() {
    if (!keeper.holds(Holder::SpaceBar)) key(Holder::SpaceBar);
}

// The key is let go: it may key again at its next press.
void RigMonitorApp::on_space_up() { unkey(Holder::SpaceBar); }

void RigMonitorApp::on_focus_out() {
    if (keeper.holds(Holder::SpaceBar)) unkey(Holder::SpaceBar);
}

bool RigMonitorApp::hold_tx(const void* program, bool on) {
    if (on) return key(Holder::Program, program);
    keeper.release(Holder::Program, program);
    // Unkeys a radio that nobody here keys: keyed at its own microphone, or left keyed by another program.
    if (!keeper.keyed()) queue_set_tx(false);
    return true;
}

std::optional<CommandQueue::Ticket> RigMonitorApp::stop_every_keying(StopReason why) {
    const Stop stop = keeper.stop_all(why);
    // The keyer first: TX OFF alone would leave the radio keying the rest of its buffer.
    std::optional<CommandQueue::Ticket> last = stop.cw_first ? std::optional(stop_cw()) : std::nullopt;
    if (!stop.tx_off) return last;
    queue_set_tx(false);
    return link.cmd_q().last_ticket();
}

void RigMonitorApp::program_gone(const void* program) {
    if (cw_keyer.sender == program && keeper.holds(Holder::Cw)) stop_cw();  // its text stops with it
    unkey(Holder::Program, program);
}

void RigMonitorApp::check_transmit_limits() {
    keeper.set_timeout(var_tx_timeout_enabled.get() ? std::optional(timeout_seconds(var_tx_timeout_sec.get()))
                                                    : std::nullopt);
    const auto why = keeper.due();
    if (!why) return;
    stop_every_keying(*why);
    if (why == StopReason::Timeout) {
        seams.dialogs->warning(TX_TIMEOUT_TITLE, TX_TIMEOUT_MESSAGE);
    } else {
        seams.dialogs->warning(TUNE_LIMIT_TITLE, TUNE_LIMIT_MESSAGE);
    }
    keeper.box_closed();
}

bool RigMonitorApp::on_key(QObject* target, QKeyEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Space never operates a control, so Return does it for a control reached with Tab.
        if (button && event->type() == QEvent::KeyPress && !event->isAutoRepeat()) button->click();
        return button != nullptr;
    }
    if (event->key() != Qt::Key_Space) return false;
    // Typing CW is what the operator does in this one field: the bar types a blank and keys nothing.
    if (target == cw_keyer.entry) return false;
    // The bar keys the transmitter only: it does not also press a button, toggle the check box, open
    // a list or pick a memory. Entries and spin boxes keep its ordinary effect.
    const bool stop_here = button || qobject_cast<QComboBox*>(target) || target == mem_list;
    if (event->type() == QEvent::KeyRelease) {
        // On X11 auto-repeat comes as release+press pairs that Qt does not always flag: a release waits
        // a moment for the press of its pair.
        if (!event->isAutoRepeat()) space_release_->start();
        return stop_here;
    }
    space_release_->stop();
    // A still-held key whose hold a focus loss ended keys again at its next press, auto-repeat included.
    on_space_down();
    return stop_here;
}

bool RigMonitorApp::on_space_elsewhere(const QWidget* target, const QKeyEvent* event) {
    // Its release still ends a keying, after the same wait for an auto-repeat pair's press.
    if (event->type() == QEvent::KeyPress) {
        space_release_->stop();
    } else if (!event->isAutoRepeat()) {
        space_release_->start();
    }
    // A box can open under a held bar (the TX timeout's does): the bar must not press its buttons.
    return qobject_cast<const QMessageBox*>(target->window()) != nullptr;
}

void RigMonitorApp::give_focus_to_window_unless_typing(QWidget* clicked) {
    // Only a text field and the memory list keep a click's focus; anything else leaves the keyboard to
    // the window, so the bar types no blanks into a field the operator has left.
    const bool typing =
        qobject_cast<QLineEdit*>(clicked) || clicked == mem_list || clicked->parent() == mem_list;
    if (!typing) root->setFocus(Qt::MouseFocusReason);
}
