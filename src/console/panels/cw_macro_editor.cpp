// SPDX-License-Identifier: GPL-3.0-or-later
// The CW macros' editor: a window of its own beside the console, so the keyer stays in reach.
#include <QGridLayout>
#include <QHBoxLayout>

#include "console/panels/cw_keyer_panel.hpp"
#include "console/rig_monitor_app.hpp"
#include "console/widgets.hpp"
#include "store/event_log.hpp"
#include "store/store_error.hpp"

void RigMonitorApp::open_cw_macro_editor() {
    if (cw_keyer.editor) {
        cw_keyer.editor->raise();
        cw_keyer.editor->activateWindow();
        return;
    }
    auto* editor = new QWidget(root, Qt::Window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowTitle(CW_MACROS_TITLE);
    cw_keyer.editor = editor;
    connect(editor, &QObject::destroyed, this, [this] { cw_keyer.editor = nullptr; });

    auto* grid = new QGridLayout(editor);
    grid->setColumnStretch(1, 1);
    const auto field = [&](int row, const QString& caption, const std::string& text, const char* name) {
        auto* entry = new QLineEdit(QString::fromStdString(text), editor);
        entry->setObjectName(name);
        entry->setMaxLength(static_cast<int>(CW_MACRO_MAX_CHARS));
        set_width_chars(entry, 40);
        grid->addWidget(make_caption(caption, entry, editor), row, 0);
        grid->addWidget(entry, row, 1);
        return entry;
    };
    QLineEdit* my_call = field(0, MY_CALL_CAPTION, cw_keyer.macros.my_call, "my_call");
    std::array<QLineEdit*, CW_MACRO_COUNT> texts{};
    for (std::size_t i = 0; i < CW_MACRO_COUNT; ++i) {
        const std::string key = "F" + std::to_string(i + 1);
        texts[i] = field(static_cast<int>(i) + 1, QString::fromStdString(key), cw_keyer.macros.texts[i],
                         ("macro_" + key).c_str());
    }
    auto* save = make_button(SAVE_TEXT, editor);
    auto* cancel = make_button(CANCEL_TEXT, editor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, static_cast<int>(CW_MACRO_COUNT) + 1, 0, 1, 2);
    connect(cancel, &QPushButton::clicked, editor, &QWidget::close);
    connect(save, &QPushButton::clicked, this, [this, editor, my_call, texts] {
        run_handler([&] {
            CwMacros changed{my_call->text().toStdString(), {}};
            for (std::size_t i = 0; i < CW_MACRO_COUNT; ++i)
                changed.texts[i] = texts[i]->text().toStdString();
            if (!save_cw_macros_as(changed)) return;
            editor->close();
        });
    });
    editor->show();
}

bool RigMonitorApp::save_cw_macros_as(const CwMacros& changed) {
    try {
        save_cw_macros(changed);
    } catch (const StoreWriteError& error) {
        seams.dialogs->error(CW_MACROS_TITLE, error.what());
        return false;
    }
    cw_keyer.macros = changed;
    show_cw_macros();
    log_event("CW_MACROS", changed.my_call);
    return true;
}
