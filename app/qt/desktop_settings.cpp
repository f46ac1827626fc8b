/*
 * Keeps the chosen zoom in an INI file, opening it afresh in each call and checking on reading
 * that the value is a zoom step.
 */
#include "desktop_settings.h"

#include <QSettings>
#include <QString>

#include "zoom.h"

namespace kestrava {

namespace {

const char* const kZoomKey = "view/zoom";

QString pathOf(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace

std::optional<int> DesktopSettings::zoom() const {
    const QSettings settings(pathOf(file_), QSettings::IniFormat);
    bool number = false;
    // Read as text first: a missing key gives an empty string, which fails toInt just as "abc"
    // does.
    const int percent = settings.value(kZoomKey).toString().toInt(&number);
    if (!number || !isZoomStep(percent)) return std::nullopt;
    return percent;
}

bool DesktopSettings::setZoom(std::optional<int> percent) const {
    QSettings settings(pathOf(file_), QSettings::IniFormat);
    if (percent) settings.setValue(kZoomKey, *percent);
    else settings.remove(kZoomKey);
    // Written out now, so that status() can tell a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace kestrava
