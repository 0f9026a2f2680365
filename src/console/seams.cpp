// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/seams.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <chrono>

namespace {
QString qt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

void QtDialogs::error(const std::string& title, const std::string& text) {
    QMessageBox::critical(parent_, qt(title), qt(text));
}

void QtDialogs::info(const std::string& title, const std::string& text) {
    QMessageBox::information(parent_, qt(title), qt(text));
}

void QtDialogs::warning(const std::string& title, const std::string& text) {
    QMessageBox::warning(parent_, qt(title), qt(text));
}

bool QtDialogs::confirm(const std::string& title, const std::string& text) {
    return QMessageBox::question(parent_, qt(title), qt(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::choose_file(const std::string& title, bool save) {
    const QString filter = QStringLiteral("CSV (*.csv)");
    const QString file = save ? QFileDialog::getSaveFileName(parent_, qt(title), {}, filter)
                              : QFileDialog::getOpenFileName(parent_, qt(title), {}, filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

double system_wall_clock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
