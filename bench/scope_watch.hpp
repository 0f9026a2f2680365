// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <chrono>
#include <set>
#include <vector>

#include "console/rig_monitor_app.hpp"
#include "console/scope/scope_display.hpp"

// What a benchmark watches of the console's scope: how long from the worker's read of a sweep's last
// division to both views painted with it, and every sweep the window showed.
class ScopeWatch : public QObject {
public:
    explicit ScopeWatch(RigMonitorApp& app) : app_(app) {
        app.scope_display->spectrum->installEventFilter(this);
        app.scope_display->waterfall->installEventFilter(this);
    }

    // Notes a sweep shown since the last look; call it after every turn of the event loop.
    void look() {
        const auto& shown = app_.scope_display->shown;
        if (!shown || shown->number == last_number_) return;
        if (last_number_ != 0 && shown->number > last_number_ + 1)
            skipped += shown->number - last_number_ - 1;
        last_number_ = shown->number;
        shown_fingerprints.push_back(sweep_fingerprint(shown->sweep));
    }

    std::vector<double> draw_ms;  // one a sweep both views painted
    std::vector<std::uint64_t> shown_fingerprints;
    std::uint64_t skipped =
        0;  // sweeps the worker handed over that a newer one replaced before the window took it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !app_.scope_display->shown) return false;
        watched->event(event);  // the paint itself, then the clock
        const auto& shown = *app_.scope_display->shown;
        if (shown.number <= measured_) return true;  // painted again for a marker or the veil
        painted_.insert(watched);
        if (painted_.size() == 2) {
            draw_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shown.read_at)
                    .count());
            measured_ = shown.number;
            painted_.clear();
        }
        return true;
    }

private:
    RigMonitorApp& app_;
    std::uint64_t last_number_ = 0;
    std::uint64_t measured_ = 0;
    std::set<QObject*> painted_;  // views that have painted the sweep not yet measured
};
