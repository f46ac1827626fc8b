/*
 * Makes an icon out of PNG files of fixed sizes, decoding each one only when it is needed.
 * gameIcon() merely checks which files exist and hands their paths to an engine owned by the icon.
 * Qt then asks the engine for pixmaps, and paint() goes through pixmap() too, so both share the
 * decoded images.
 */
#include "game_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <string>

namespace kestrava {

namespace {

class GameIconEngine : public QIconEngine {
public:
    explicit GameIconEngine(std::map<int, QString> files) : files_(std::move(files)) {}

    // The copy gets the paths only and decodes its images anew.
    QIconEngine* clone() const override { return new GameIconEngine(files_); }
    QString key() const override { return QStringLiteral("KestravaIcon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& [side, file] : files_) sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Drawn to fit the size asked, never larger.
        const int side = std::min(size.width(), size.height());
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty() || files_.empty()) return QPixmap();
        const int side = actual.width();
        // The file of that size, or the smallest larger one, or the largest.
        auto file = files_.lower_bound(side);
        // With all seven sizes present, 40 takes the 48 file, while 300 is past the end and falls
        // back to 256. The map is not empty here, so std::prev is valid.
        if (file == files_.end()) file = std::prev(files_.end());
        auto& image = decoded_[file->first];
        // A file that fails to decode stays null and is tried again on the next call.
        if (image.isNull()) image = QImage(file->second, "PNG");
        if (image.isNull()) return QPixmap();
        QImage shown = image.width() == side ? image : image.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(shown);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The rectangle is in logical units: 32 at a ratio of 2 asks for 64 real pixels, which
        // keeps the icon sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

private:
    std::map<int, QString> files_;  // side in pixels → PNG file
    std::map<int, QImage> decoded_;
};

}  // namespace

QIcon gameIcon(const std::filesystem::path& dataDir, const char* appId) {
    std::map<int, QString> files;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(side) + "x" + std::to_string(side);
        const auto file = dataDir.parent_path() / "icons/hicolor" / name / "apps" / (std::string(appId) + ".png");
        // With an error code, a path that cannot be checked counts as missing instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) files.emplace(side, QString::fromStdString(file.string()));
    }
    if (files.empty()) return QIcon();
    return QIcon(new GameIconEngine(std::move(files)));
}

}  // namespace kestrava
