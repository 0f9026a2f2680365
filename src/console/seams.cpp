// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/seams.hpp"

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

double system_wall_clock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
