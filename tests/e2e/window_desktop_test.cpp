// SPDX-License-Identifier: GPL-3.0-or-later
// The console's window on an X server of the size the test runs under (1366×768, 1920×1080): it fits,
// the scope's toggle is in sight and opens the scope in view, the scope grows with the window, and at the
// smallest size every panel stays reachable. The toggle is ticked from the X server (xdotool).
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include "console/rig_monitor_app.hpp"
#include "console/scope/scope_display.hpp"
#include "console/window_fit.hpp"
#include "support/captions.hpp"
#include "support/desktop_console.hpp"

class WindowDesktopTest : public DesktopConsoleTest {
    Q_OBJECT

    QCheckBox* toggle() const {
        for (auto* box : window->findChildren<QCheckBox*>())
            if (box->accessibleName() == "Scope") return box;
        return nullptr;
    }
    // The part of `widget` the canvas shows, in the viewport's coordinates.
    QRect shown_in_canvas(const QWidget* widget) const {
        QWidget* viewport = app->content.main_canvas->viewport();
        const QRect at(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return at.intersected(viewport->rect());
    }
    bool wholly_in_sight(const QWidget* widget) const {
        return widget->isVisible() && shown_in_canvas(widget).size() == widget->size();
    }

private slots:
    void initTestCase() { open_console({.sim_options = {"--scope"}}); }
    void cleanupTestCase() { close_console(); }

    void theWindowFitsTheScreenWithTheToggleInSight() {
        const QRect screen = window->screen()->availableGeometry();
        // The usual size where it fits with a title bar, else less.
        if (screen.height() >= WINDOW_HEIGHT + WINDOW_FRAME_ROOM.height())
            QCOMPARE(window->size(), QSize(WINDOW_WIDTH, WINDOW_HEIGHT));
        QVERIFY(window->height() + WINDOW_FRAME_ROOM.height() <= screen.height());
        QVERIFY(window->frameGeometry().bottom() <= screen.bottom());
        QStatusBar* status = window->statusBar();
        QVERIFY(status->isVisible());
        QVERIFY(status->mapTo(window.get(), QPoint(0, status->height())).y() <= window->height());
        QVERIFY(wholly_in_sight(toggle()));
        QVERIFY(!toggle()->isChecked());
    }

    void tickingTheToggleOpensTheScopeInView() {
        const double since = system_wall_clock();
        x_click(toggle()->mapToGlobal(toggle()->rect().center()));
        QTRY_VERIFY(toggle()->isChecked());
        QTRY_VERIFY(sim->find("FE FE 94 E0 27 11 01 FD", since).has_value());  // output on reached the radio
        QTRY_VERIFY(wholly_in_sight(app->scope_display->spectrum));
        QTRY_VERIFY_WITH_TIMEOUT(app->scope_display->shown.has_value(), 10000);
        // At the usual width the scope's rows fit as the panels do: nothing to scroll sideways to.
        if (window->width() >= WINDOW_WIDTH)
            QVERIFY(!app->content.main_canvas->horizontalScrollBar()->isVisible());
    }

    void theScopeGrowsWithTheWindow() {
        const int spectrum = app->scope_display->spectrum->height(),
                  waterfall = app->scope_display->waterfall->height();
        const int panels = app->content.left_column->height();
        window->resize(window->width(), 1100);  // taller than the usual window
        QTRY_COMPARE(window->height(), 1100);
        QTRY_VERIFY(app->scope_display->spectrum->height() > spectrum + 50);
        QVERIFY(app->scope_display->waterfall->height() > waterfall + 50);
        // Past the usual height, every further pixel goes to the scope; the panels keep theirs and
        // scroll below.
        const int views = app->scope_display->views->height();
        window->resize(window->width(), 1200);
        QTRY_COMPARE(app->scope_display->views->height(), views + 100);
        QCOMPARE(app->content.left_column->height(), panels);

        const QRect screen = window->screen()->availableGeometry();
        if (screen.height() >= 1080) {
            window->setGeometry(screen);  // as maximised
            QTRY_VERIFY(app->scope_display->spectrum->plot_height() >= 200);
            QVERIFY(app->scope_display->waterfall->height() >= 200);
        }
    }

    void atTheSmallestSizeEveryPanelStaysReachable() {
        window->resize(window->minimumSize());
        QTRY_COMPARE(window->size(), QSize(1000, 640));
        QStatusBar* status = window->statusBar();
        QTRY_VERIFY(status->mapTo(window.get(), QPoint(0, status->height())).y() <= window->height());
        QScrollBar* sideways = app->content.main_canvas->horizontalScrollBar();
        QTRY_VERIFY(sideways->isVisible() && sideways->maximum() > 0);
        QPushButton* set_all = find_by_caption<QPushButton>(window.get(), "Set All");
        QVERIFY(set_all);
        QVERIFY(!wholly_in_sight(set_all));
        app->content.main_canvas->ensureWidgetVisible(set_all);
        QTRY_VERIFY(wholly_in_sight(set_all));
        QVERIFY(sideways->value() > 0);
    }
};

QTEST_MAIN(WindowDesktopTest)
#include "window_desktop_test.moc"
