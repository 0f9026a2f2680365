// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>

#include "support/console_fixture.hpp"

namespace {
// Every input of the window: entries, spin boxes, combo boxes, the check box and the memory list.
std::vector<QWidget*> inputs(QWidget* window) {
    std::vector<QWidget*> found;
    for (auto* widget : window->findChildren<QWidget*>()) {
        const bool entry = qobject_cast<QLineEdit*>(widget) &&
                           !qobject_cast<QAbstractSpinBox*>(widget->parentWidget());  // a spin box's own
        if (entry || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QCheckBox*>(widget) || qobject_cast<QListWidget*>(widget)) {
            found.push_back(widget);
        }
    }
    return found;
}

// The name of the caption label that the input is labelled by, if any (its panel is another label).
QString caption(QWidget* input) {
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(input)->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(label->object())) return label->text(QAccessible::Name);
    }
    return {};
}

// What a screen reader announces as the input's name. Qt on Unix names a combo box by its value and
// gives its caption through the labelled-by relation, which is what a screen reader there reads.
QString announced_name(QWidget* input) {
#ifdef Q_OS_UNIX
    if (qobject_cast<QComboBox*>(input)) return caption(input);
#endif
    return QAccessible::queryAccessibleInterface(input)->text(QAccessible::Name);
}

// Characters of '0' that fit in the input's text field.
double text_chars(QWidget* input) {
    const double digit = QFontMetricsF(input->font()).horizontalAdvance(QLatin1Char('0'));
    if (auto* combo = qobject_cast<QComboBox*>(input)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = true;
        return combo->style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                   .width() /
               digit;
    }
    constexpr int TEXT_MARGIN = 2;  // a line edit keeps this much space each side of its text
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(input)) {
        return (spin->findChild<QLineEdit*>()->width() - 2 * TEXT_MARGIN) / digit;
    }
    const int frame = input->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return (input->width() - 2 * frame - 2 * TEXT_MARGIN) / digit;
}
}  // namespace

class InputsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> console;
    RigMonitorApp* app = nullptr;

private slots:
    void init() {
        console = std::make_unique<ConsoleFixture>();
        app = console->app;
        console->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(console->window.get()));
    }
    void cleanup() { console.reset(); }

    void everyInputIsAnnouncedByItsCaption() {
        std::vector<QString> names;
        for (QWidget* input : inputs(console->window.get())) {
            names.push_back(announced_name(input));
            const bool captioned = !qobject_cast<QCheckBox*>(input) && !qobject_cast<QListWidget*>(input);
            // The related label and the name other platforms announce are both the caption.
            QCOMPARE(caption(input), captioned ? input->accessibleName() : QString());
            if (captioned) QCOMPARE(names.back(), input->accessibleName());
        }
        std::ranges::sort(names);
        std::vector<QString> captions{"AGC:",
                                      "ATT:",
                                      "Auto Notch",
                                      "Band:",
                                      "Band:",
                                      "Break-in:",
                                      "CW text",
                                      "Colours:",
                                      "Enable TX Timeout",
                                      "Filter:",
                                      "Filter:",
                                      "Fine Tune",
                                      "Freq (MHz):",
                                      "Freq:",
                                      "Manual Notch",
                                      "Memory slots",
                                      "Mic Gain (%)",
                                      "Mode:",
                                      "Mode:",
                                      "NB",
                                      "NB Level (%)",
                                      "NR",
                                      "NR Level (%)",
                                      "Name:",
                                      "Pitch (Hz)",
                                      "Preamp:",
                                      "RF Gain (%)",
                                      "RF Power (%)",
                                      "RIT",
                                      "RIT Offset (Hz)",
                                      "Ref level:",
                                      "Scope",
                                      "Scope mode:",
                                      "Share with other programs",
                                      "Slot (1-20):",
                                      "Span:",
                                      "Speed (WPM)",
                                      "Speed:",
                                      "TCP port:",
                                      "TX Offset (Hz):",
                                      "Timeout seconds",
                                      "Tuner",
                                      "Volume (%)",
                                      "Waterfall:",
                                      "ΔTX"};
        QCOMPARE(names, captions);
    }

    void textFieldsAreAsWideAsTheirCharacters() {
        const std::map<QString, int> chars{
            {"Freq:", 14},       {"Volume (%)", 8},      {"RF Power (%)", 8},
            {"Mic Gain (%)", 8}, {"Timeout seconds", 8}, {"TX Offset (Hz):", 12},
            {"Fine Tune", 8},    {"Slot (1-20):", 6},    {"Band:", 10},
            {"Mode:", 10},       {"Filter:", 10},        {"Scope mode:", 9},
            {"Span:", 9},        {"Speed:", 9}};
        int measured = 0;
        for (QWidget* input : inputs(console->window.get())) {
            const auto wanted = chars.find(input->accessibleName());
            if (wanted == chars.end()) continue;  // the stretched memory fields, the check box, the list
            const double shown = text_chars(input);
            QVERIFY2(shown >= wanted->second && shown < wanted->second + 1,
                     qPrintable(QString("%1 shows %2 characters").arg(wanted->first).arg(shown)));
            ++measured;
        }
        QCOMPARE(measured, 17);
    }

    void fineTuneStepStandsFourPixelsOffTheArrows() {
        QWidget* arrows = console->button("▲")->parentWidget();
        const auto combos = app->target_panel->findChildren<QComboBox*>();
        const auto step = std::ranges::find(combos, QString("Fine Tune"), &QComboBox::accessibleName);
        QVERIFY(step != combos.end());
        QCOMPARE((*step)->x() - arrows->geometry().right(), 1 + 4);
    }
};

QTEST_MAIN(InputsTest)
#include "inputs_test.moc"
