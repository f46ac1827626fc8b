// What the desktop game loads as it starts: the windows' icon (the sizes the
// build drew, each file read when its size is first drawn, other sizes drawn
// from the nearest larger file) and its own font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <filesystem>

#include "game_icon.h"
#include "look.h"
#include "support/qt_application.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

constexpr const char* kId = "io.example.Test";

// <root>/share/kestrava is the data folder; its icons are <root>/share/icons.
struct IconFolder {
    testing::TempDir root;
    fs::path data() const { return root.path() / "share/kestrava"; }
    void draw(int side, QColor colour) const {
        const fs::path dir = root.path() / "share/icons/hicolor" / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
        fs::create_directories(dir);
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((dir / (std::string(kId) + ".png")).string()), "PNG"));
    }
};

QRgb middle(const QPixmap& pixmap) { return pixmap.toImage().pixel(pixmap.width() / 2, pixmap.height() / 2); }

TEST(GameIcon, NoFilesNoIcon) {
    testing::application();
    IconFolder folder;
    fs::create_directories(folder.data());
    EXPECT_TRUE(gameIcon(folder.data(), kId).isNull());
}

TEST(GameIcon, EachSizeFromItsFileOrTheNearestLargerOne) {
    testing::application();
    IconFolder folder;
    folder.draw(16, Qt::red);
    folder.draw(64, Qt::blue);
    const QIcon icon = gameIcon(folder.data(), kId);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(64, 64)}));
    const struct {
        int side;
        QRgb colour;
    } cases[] = {{16, qRgb(255, 0, 0)}, {12, qRgb(255, 0, 0)}, {32, qRgb(0, 0, 255)}, {64, qRgb(0, 0, 255)}, {128, qRgb(0, 0, 255)}};
    for (const auto& c : cases) {
        const QPixmap pixmap = icon.pixmap(QSize(c.side, c.side));
        EXPECT_EQ(pixmap.size(), QSize(c.side, c.side)) << c.side;
        EXPECT_EQ(middle(pixmap), c.colour) << c.side;
    }
}

// Making the icon reads no picture: a file drawn anew before its size is
// first shown is the one shown.
TEST(GameIcon, AFileIsReadWhenItsSizeIsFirstDrawn) {
    testing::application();
    IconFolder folder;
    folder.draw(32, Qt::red);
    const QIcon icon = gameIcon(folder.data(), kId);
    folder.draw(32, Qt::green);
    EXPECT_EQ(middle(icon.pixmap(QSize(32, 32))), qRgb(0, 255, 0));
}

// Bold text drawn with the game's Latin letters looks exactly as drawn with
// the whole bold font: Latin, Japanese and the two mixed.
TEST(GameFonts, BoldTextLooksAsTheWholeBoldFontDrawsIt) {
    testing::application();
    ASSERT_TRUE(look::addGameFonts(testing::dataDir()));
    for (const int points : {9, 12, 36}) {
        const QFont ours = look::gameFont(points, true);
        ASSERT_EQ(ours.families().value(0), "Kestrava Latin");
        EXPECT_EQ(QFontInfo(ours).family(), "Kestrava Latin");
        QFont whole(QStringLiteral("Noto Sans CJK JP"));
        whole.setStyleHint(QFont::SansSerif);
        whole.setPixelSize(ours.pixelSize());
        whole.setBold(true);
        EXPECT_EQ(QFontInfo(whole).family(), "Noto Sans CJK JP");
        for (const QString& text : {QStringLiteral("Kestrava"), QStringLiteral("Rank 10: 3300 HP (ÄÖÜ é)"),
                                   QStringLiteral("ポチの勝利！"), QStringLiteral("Pochiの必殺技 32文ロケット砲！")}) {
            auto draw = [&](const QFont& font) {
                QImage image(font.pixelSize() * (text.size() + 2), font.pixelSize() * 2, QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
                return image;
            };
            EXPECT_EQ(draw(ours), draw(whole)) << points << " pt: " << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace kestrava
