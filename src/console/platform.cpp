// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/platform.hpp"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>

#include "console/style.hpp"

#ifdef _WIN32
#include <shobjidl.h>
#endif

void set_app_identity() {
#ifdef _WIN32
    SetCurrentProcessExplicitAppUserModelID(APP_USER_MODEL_ID);
#endif
}

std::string resource_path(const std::string& filename) { return ":/resources/" + filename; }

void set_window_icon(QWidget& window, const std::string& filename) {
    QImageReader reader(QString::fromStdString(resource_path(filename)));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::printf("%s%s\n", ICON_ERROR_PREFIX, reader.errorString().toStdString().c_str());
        std::fflush(stdout);
        return;
    }
    window.setWindowIcon(QIcon(QPixmap::fromImage(image)));
}
