// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "console/panels/com_port_picker.hpp"
#include "rigsim/in_process_radio.hpp"
#include "support/console_fixture.hpp"

namespace {
using Strings = std::vector<std::string>;

void touch(const QDir& dir, const char* name) {
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}
}  // namespace

class ComPortTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;
    std::shared_ptr<InProcessRadio> radio;

    QString colour_of(QLabel* label) { return label->styleSheet().contains("#0b4f2b") ? "green" : "red"; }

private slots:
    void init() {
        console.reset();
        radio = InProcessRadio::create({.drift = false});
        // COM3 and, in lower case, com4 stand in the working directory as present ports; COM12 never counts.
        console = std::make_unique<ConsoleFixture>(radio->opener(), [](const QDir& dir) {
            touch(dir, "COM3");
            touch(dir, "com4");
            touch(dir, "COM12");
        });
        app = console->app;
        console->window->show();
    }
    void cleanup() { console.reset(); }

    void presentPortsAreGreenAndTheDropdownShowsAllEight() {
        const auto ports = get_available_com_ports();
        QVERIFY(std::ranges::count(ports, "COM4") == 1 && std::ranges::count(ports, "COM12") == 1);
        QCOMPARE(app->com_port_value->text(), QString("COM3"));
        QCOMPARE(colour_of(app->com_port_value), QString("green"));
        QTest::mouseClick(app->com_port_button, Qt::LeftButton);
        QVERIFY(app->com_port_listbox);
        Strings rows, colours;
        for (int i = 0; i < app->com_port_listbox->count(); ++i) {
            const auto* item = app->com_port_listbox->item(i);
            rows.push_back(item->text().toStdString());
            colours.push_back(item->foreground().color().name() == "#0b4f2b" ? "green" : "red");
        }
        QCOMPARE(rows, (Strings{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
        QCOMPARE(colours, (Strings{"red", "red", "green", "green", "red", "red", "red", "red"}));
        QCOMPARE(app->com_port_listbox->currentItem()->text(), QString("COM3"));
    }

    void dropdownHangsBelowThePickerAtLeastNinetyWide() {
        for (const int width : {70, 120}) {
            app->com_port_frame->setFixedWidth(width);
            QTRY_COMPARE(app->com_port_frame->width(), width);
            app->open_com_port_dropdown();
            const QPoint corner = app->com_port_frame->mapToGlobal(QPoint(0, 0));
            QCOMPARE(app->com_port_dropdown->geometry(),
                     QRect(corner.x(), corner.y() + app->com_port_frame->height(), std::max(90, width), 176));
            app->close_com_port_dropdown();
        }
    }

    void choosingAPortRestartsTheLinkAndLogs() {
        QTRY_VERIFY(std::ranges::count(radio->events(), "open COM3") == 1);
        QTest::mouseClick(app->com_port_value, Qt::LeftButton);  // the label opens it too
        app->com_port_listbox->setCurrentRow(3);
        QVERIFY(!app->com_port_dropdown);
        QCOMPARE(app->com_port_value->text(), QString("COM4"));
        QCOMPARE(app->var_status.get(), std::string("Connecting to COM4…"));
        QCOMPARE(console->log_rows(), Strings{"COM_PORT,COM4"});
        QTRY_VERIFY(std::ranges::count(radio->events(), "open COM4") == 1);

        app->open_com_port_dropdown();  // the port in use again: a restart all the same
        QTest::mouseClick(app->com_port_listbox->viewport(), Qt::LeftButton, {},
                          app->com_port_listbox->visualItemRect(app->com_port_listbox->item(3)).center());
        QCOMPARE(console->log_rows(), (Strings{"COM_PORT,COM4", "COM_PORT,COM4"}));
    }

    void escapeClosesWithoutAnyChoice() {
        app->open_com_port_dropdown();
        QTest::keyClick(app->com_port_listbox, Qt::Key_Escape);
        QVERIFY(!app->com_port_dropdown);
        QCOMPARE(app->var_com_port.get(), std::string("COM3"));
        QVERIFY(console->log_rows().empty());
    }
};

QTEST_MAIN(ComPortTest)
#include "com_port_test.moc"
