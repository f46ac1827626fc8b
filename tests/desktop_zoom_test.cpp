// The game's own zoom: the steps and keys, the zoom a screen chooses, the
// pixel arithmetic, the remembered choice, and pictures grown crisp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "desktop.h"
#include "desktop_settings.h"
#include "look.h"
#include "picture_view.h"
#include "support/qt_application.h"
#include "support/test_game.h"
#include "zoom.h"

namespace kestrava {
namespace {

// zoomIn and zoomOut go to the nearest step above or below and stay put at 300 and 100. A value
// between steps, such as 120, therefore lands on a step after one press in either direction.
TEST(Zoom, StepsUpAndDownAndStopsAtTheEnds) {
    EXPECT_EQ(zoomIn(100), 150);
    EXPECT_EQ(zoomIn(250), 300);
    EXPECT_EQ(zoomIn(300), 300);
    EXPECT_EQ(zoomOut(300), 250);
    EXPECT_EQ(zoomOut(150), 100);
    EXPECT_EQ(zoomOut(100), 100);
    EXPECT_EQ(zoomIn(120), 150) << "from between two steps to the next";
    EXPECT_EQ(zoomOut(120), 100);
    EXPECT_TRUE(isZoomStep(250));
    EXPECT_FALSE(isZoomStep(120));
}

TEST(Zoom, KeysAreCtrlWithPlusMinusOrZero) {
    // Ctrl must be held. Shift and the keypad flag make no difference, while Alt or Meta besides
    // Ctrl turns the press into something else that must not zoom.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ZoomKey> zoom;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, ZoomKey::In},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, ZoomKey::In},  // + is a shifted key on most layouts
        {Qt::Key_Equal, Qt::ControlModifier, ZoomKey::In},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, ZoomKey::In},
        {Qt::Key_Minus, Qt::ControlModifier, ZoomKey::Out},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, ZoomKey::Out},
        {Qt::Key_0, Qt::ControlModifier, ZoomKey::Reset},
        {Qt::Key_Plus, Qt::NoModifier, std::nullopt},
        {Qt::Key_Minus, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_0, Qt::ControlModifier | Qt::MetaModifier, std::nullopt},
        {Qt::Key_1, Qt::ControlModifier, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(zoomKeyOf(c.key, c.modifiers), c.zoom) << c.key << " with " << c.modifiers.toInt();
}

// The largest step is taken whose window leaves some of the available area free in both
// directions, so width or height alone can rule a step out. Taking 576 x 380 as the largest
// window, which agrees with the percentages noted here, 2560 x 1400 stays at 250: 300 % would need
// 1140 of the 1400 pixels, or 81 %.
TEST(Zoom, TheScreenChoosesTheLargestStepAtWhichTheLargestWindowFitsComfortably) {
    const struct {
        QSize available;
        int zoom;
    } cases[] = {
        {{800, 600}, 100},
        {{1024, 740}, 100},   // 150 % would take 84 % of the width
        {{1280, 690}, 100},   // and 83 % of the height here
        {{1366, 738}, 150},
        {{1920, 1040}, 200},  // 250 % would take 91 % of the height
        {{1920, 1050}, 200},  // a 4K display at a scale of 2: Qt's logical pixels
        {{2560, 1400}, 250},
        {{3840, 2100}, 300},
        {{7680, 4300}, 300},  // no step beyond
        {{0, 0}, 100},        // no screen at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(automaticZoom(kLargestScreen, c.available), c.zoom) << c.available.width() << " x " << c.available.height();
}

// Scale rounds the edges of a box and takes the width from them. The left box ends at 8 × 1.5 =
// 12, where the right one begins. Rounding the width instead, 7.5 to 8, would make the left box
// reach 13 and overlap its neighbour by a pixel.
TEST(Zoom, BoxesThatTouchKeepTouching) {
    const Scale scale(150);
    const QRect left = scale.rect({3, 3, 5, 7});
    const QRect right = scale.rect({8, 3, 5, 7});
    EXPECT_EQ(left, QRect(5, 5, 7, 10)) << "edges at 4.5, 12 and 15, rounded";
    // QRect::right() is the last column inside the box, 5 + 7 - 1 = 11, hence the one added.
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(scale.size(576, 380), QSize(864, 570));
    EXPECT_EQ(Scale(100).rect({3, 3, 5, 7}), QRect(3, 3, 5, 7));
}

// The corner is the centre less half the size, then held inside the area.
TEST(Zoom, AWindowKeepsItsCentreAndStaysInsideTheArea) {
    const QRect area(0, 30, 1920, 1050);
    // 960 - 720 / 2 = 600 and 555 - 540 / 2 = 285, so nothing has to be pushed.
    EXPECT_EQ(placeCentred({720, 540}, {960, 555}, area), QPoint(600, 285));
    EXPECT_EQ(placeCentred({721, 541}, {960.5, 555.5}, area), QPoint(600, 285)) << "rounded to whole pixels";
    // Centring would give 1440, 730; the area ends at 1920 and at 30 + 1050 = 1080, so the corner
    // goes back to 1920 - 720 = 1200 and 1080 - 540 = 540.
    EXPECT_EQ(placeCentred({720, 540}, {1800, 1000}, area), QPoint(1200, 540)) << "pushed back in at the bottom right";
    // A window larger than the area cannot satisfy both ends, so the top left edge wins over the
    // bottom right.
    EXPECT_EQ(placeCentred({2000, 1200}, {960, 555}, area), QPoint(0, 30)) << "too big: the title bar stays reachable";
}

// Only lengths in px grow, each rounded to a whole pixel: at 150 % 1px becomes 1.5 and so 2px, and
// 6px becomes 9px. The gradient's bare numbers and the digits in the colours must come through
// untouched.
TEST(Zoom, StyleLengthsGrowWithTheZoom) {
    const QString style = "border: 1px solid #a9824f; padding: 2px 6px; margin: 0px; x1:0, stop:0.55 #f7e6c4;";
    EXPECT_EQ(look::scaledStyle(style, Scale(100)), style);
    EXPECT_EQ(look::scaledStyle(style, Scale(150)), "border: 2px solid #a9824f; padding: 3px 9px; margin: 0px; x1:0, stop:0.55 #f7e6c4;");
    EXPECT_EQ(look::scaledStyle(style, Scale(300)), "border: 3px solid #a9824f; padding: 6px 18px; margin: 0px; x1:0, stop:0.55 #f7e6c4;");
    // Only a whole number of px standing as a word of its own is a length.
    const struct {
        const char* style;
        const char* at200;
    } words[] = {
        {"12px", "24px"},           {"border:1px;", "border:2px;"}, {"a2px b", "a2px b"},   {"2pxs", "2pxs"},
        {"_3px", "_3px"},           {"3px_", "3px_"},               {"(4px)", "(8px)"},     {"5 px", "5 px"},
        {"1.5px", "1.10px"},        {"x 6p", "x 6p"},               {"7px8px", "7px8px"},   {"", ""},
        {"9px 10px", "18px 20px"},  {"url(a-2px.png)", "url(a-4px.png)"},
    };
    // Letters, digits and underscores next to a length make it part of a longer word, so neither
    // half of 7px8px grows. A bracket, colon or hyphen does end a word, which is why (4px) becomes
    // (8px).
    for (const auto& w : words) EXPECT_EQ(look::scaledStyle(w.style, Scale(200)), w.at200) << w.style;
}

TEST(Zoom, FontsAreDrawnAtTheirGrownPixelSize) {
    EXPECT_EQ(look::gameFont(9).pixelSize(), 12);
    EXPECT_EQ(look::gameFont(9, false, Scale(150)).pixelSize(), 18);
    // This case fixes the order of rounding. By the 9 to 12 above, 11 points are 14.67 pixels,
    // rounded to 15 and grown to 37.5, so 38; growing first would give 36.67 and so 37.
    EXPECT_EQ(look::gameFont(11, true, Scale(250)).pixelSize(), 38);
    EXPECT_TRUE(look::gameFont(11, true, Scale(250)).bold());
}

// Each test has a folder of its own and starts without a settings file. player is declared first
// because the file's path is made from it.
class ZoomFile : public ::testing::Test {
protected:
    testing::TempDir player;
    DesktopSettings settings{player.path() / DesktopSettings::kFileName};
};

TEST_F(ZoomFile, RemembersAStepAndForgetsIt) {
    EXPECT_EQ(settings.zoom(), std::nullopt) << "no file yet";
    ASSERT_TRUE(settings.setZoom(250));
    // Read through a second object on the same file, so the value must have reached the disk and
    // not just the first object.
    EXPECT_EQ(DesktopSettings(settings.file()).zoom(), 250);
    EXPECT_NE(testing::readFile(settings.file()).find("zoom=250"), std::string::npos);
    ASSERT_TRUE(settings.setZoom(std::nullopt));
    EXPECT_EQ(settings.zoom(), std::nullopt);
}

// A number between steps, a word, nothing, a negative and a number far too large all read as no
// choice, so a damaged file leaves the start with the screen's own zoom and never with an odd one.
TEST_F(ZoomFile, AValueThatIsNoStepCountsAsNone) {
    for (const char* value : {"120", "abc", "", "-100", "3000"}) {
        testing::writeFile(settings.file(), std::string("[view]\nzoom=") + value + "\n");
        EXPECT_EQ(settings.zoom(), std::nullopt) << value;
    }
}

TEST_F(ZoomFile, AFileThatCannotBeWrittenIsSaidSo) {
    const DesktopSettings nowhere(player.path() / "missing-folder" / "no" / DesktopSettings::kFileName);
    // A plain file stands where the path needs a folder, so the folders below it cannot be made.
    // Unlike taking away write permission, this fails for an administrator too.
    testing::writeFile(player.path() / "missing-folder", "a file where a folder should be");
    EXPECT_FALSE(nowhere.setZoom(200));
    EXPECT_EQ(nowhere.zoom(), std::nullopt);
}

// startZoom takes the first value there is: asked, remembered, automatic. automatic keeps
// reporting the screen's choice whichever of them wins.
TEST_F(ZoomFile, AStartTakesTheAskedThenTheRememberedThenTheScreensZoom) {
    const QSize fullHd(1920, 1040);
    DesktopZoom start = startZoom(std::nullopt, settings, fullHd);
    EXPECT_EQ(start.start, 200);
    EXPECT_EQ(start.automatic, 200);
    // The result holds the address of the caller's object, so the settings have to outlive it.
    EXPECT_EQ(start.settings, &settings);
    ASSERT_TRUE(settings.setZoom(100));
    EXPECT_EQ(startZoom(std::nullopt, settings, fullHd).start, 100);
    // 100 is still remembered at this point, so 300 also shows that the asked zoom beats the
    // stored one.
    start = startZoom(300, settings, fullHd);
    EXPECT_EQ(start.start, 300);
    EXPECT_EQ(start.automatic, 200);
}

// Two colours side by side, each a column of one pixel.
QImage twoColumns() {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(200, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 200));
    return picture;
}

// The image reads the picture's shared pixels where they are, and keeps
// them as long as it lives.
TEST(CrispPictures, AnImageOfAPictureSharesItsPixels) {
    // A weak pointer watches the pixels without keeping them alive, so expired() tells exactly
    // when the last owner has gone.
    std::weak_ptr<const PictureData> pixels;
    {
        // The values are ARGB: 0xFFC80000 is opaque red 200. The second pixel's alpha of 0x80
        // makes this the picture with transparency, against the opaque one further down.
        Picture picture = Picture::of("gif/x.gif", 2, 1, {0xFFC80000u, 0x800000C8u});
        pixels = picture.data;
        const QImage image = toImage(picture);
        ASSERT_EQ(image.size(), QSize(2, 1));
        // constBits() is needed here: on a shared image bits() would first make a copy and the
        // addresses would differ.
        EXPECT_EQ(static_cast<const void*>(image.constBits()), static_cast<const void*>(picture.pixels().data())) << "not copied";
        // Lets go of the picture, which leaves the image as the one owner of the pixels.
        picture = {};
        ASSERT_FALSE(pixels.expired()) << "held by the image";
        EXPECT_EQ(image.pixel(0, 0), 0xFFC80000u);
        EXPECT_EQ(image.pixel(1, 0), 0x800000C8u);
        // The copy shares the same pixels until setPixel makes it take memory of its own.
        QImage changed = image;
        changed.setPixel(0, 0, 0xFF000000u);
        EXPECT_EQ(pixels.lock()->pixels().front(), 0xFFC80000u) << "a change to an image never reaches the picture";
    }
    EXPECT_TRUE(pixels.expired()) << "let go with the last image";
    const QImage opaque = toImage(Picture::of("", 2, 1, {0xFFC80000u, 0xFF0000C8u}));
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32) << "drawn without blending";
    EXPECT_EQ(opaque.pixel(1, 0), 0xFF0000C8u);
    EXPECT_TRUE(toImage(Picture{}).isNull());
    // A 3 x 3 picture needs nine pixels and has two; an image over them would read past their end.
    EXPECT_TRUE(toImage(Picture::of("", 3, 3, {1, 2})).isNull()) << "too few pixels for its size";
}

// At a factor of 3 the image is 6 x 3: columns 0 to 2 are red and 3 to 5 blue, with no mixed
// column between.
TEST(CrispPictures, WholeFactorsMakeEvenBlocksOfEveryPixel) {
    for (int factor : {2, 3}) {
        const QImage grown = scalePicture(twoColumns(), QSize(2 * factor, factor));
        ASSERT_EQ(grown.size(), QSize(2 * factor, factor));
        for (int y = 0; y < factor; ++y)
            for (int x = 0; x < 2 * factor; ++x)
                EXPECT_EQ(grown.pixel(x, y), x < factor ? qRgb(200, 0, 0) : qRgb(0, 0, 200)) << factor << ": " << x << "," << y;
    }
    EXPECT_EQ(scalePicture(twoColumns(), QSize(2, 1)), twoColumns());
}

TEST(CrispPictures, BetweenWholeFactorsOnlyTheSeamIsSmoothed) {
    // 2.5 times: grown to 3 times by blocks, then smoothed down.
    const QImage grown = scalePicture(twoColumns(), QSize(5, 3));
    ASSERT_EQ(grown.size(), QSize(5, 3));
    EXPECT_EQ(grown.pixel(0, 1), qRgb(200, 0, 0)) << "the outer pixels keep their colour";
    EXPECT_EQ(grown.pixel(4, 1), qRgb(0, 0, 200));
    // Narrowing 6 columns to 5 makes each cover 1.2 of them. Column 2 covers 2.4 to 3.6, across
    // the change of colour at 3, so it holds both; column 0 covers 0 to 1.2 and stays pure red.
    const QRgb seam = grown.pixel(2, 1);
    EXPECT_GT(qRed(seam), 0);
    EXPECT_GT(qBlue(seam), 0);
    EXPECT_EQ(scalePicture(twoColumns(), QSize(1, 1)).size(), QSize(1, 1)) << "shrinking";
}

// The 2 x 1 picture at a zoom of 3 fills 6 x 3 of the 10 x 6 box. The points checked lie on both
// sides of each border: x = 2 and 3 between the colours, x = 5 and 6 and y = 2 and 3 at the
// picture's edge.
TEST(CrispPictures, APictureBoxGrowsItsPictureWithTheZoom) {
    testing::application();
    PictureView view(nullptr);
    // Lets the view be shown and painted without a window coming up on the desktop.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(10, 6);
    view.setPicture(Picture::of("", 2, 1, {0xFFC80000u, 0xFF0000C8u}));
    view.setBackColour(0x000000);
    view.setZoom(3);
    view.show();
    const QImage shown = view.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(10, 6));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(200, 0, 0)) << "at its natural size times the zoom, from the top left";
    EXPECT_EQ(shown.pixel(2, 2), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(3, 0), qRgb(0, 0, 200));
    EXPECT_EQ(shown.pixel(5, 2), qRgb(0, 0, 200));
    EXPECT_EQ(shown.pixel(6, 0), qRgb(0, 0, 0)) << "the rest is the box's colour";
    EXPECT_EQ(shown.pixel(0, 3), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace kestrava
