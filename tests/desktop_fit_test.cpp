// Text that always fits: every screen, opened with a monster of the longest
// name a save can hold and long item and skill names, shows no label, button
// or option whose text runs out of its box, measured with the metrics of the
// widget's own font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <sstream>
#include <tuple>

#include "fixture.h"
#include "game.h"
#include "look.h"
#include "render_screens.h"
#include "screen_window.h"
#include "state/monster_name.h"
#include "text_fit.h"
#include "support/qt_application.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

// Fixture for the fitText, wrapLines and fontForHeight tests. Its members are built in the order
// they are declared: font needs the running application, metrics is made from font, and line is
// measured with metrics, so moving one up would build it from something that is not there yet.
class FitText : public ::testing::Test {
protected:
    // Fonts need the application: first.
    QApplication& app = testing::application();
    const QFont font = look::gameFont(9);
    const QFontMetrics metrics{font};
    // Height of one laid-out line, measured in a box far larger than the text so that nothing
    // wraps. The tests give box heights as multiples of it, so the expected line counts do not
    // hang on the pixel height of the font.
    const int line = metrics.boundingRect(QRect(0, 0, 1000, 1000), 0, "x").height();
};

TEST_F(FitText, TextThatFitsIsShownAsItIs) {
    EXPECT_EQ(fitText("ポチ", font, {172, 20}), "ポチ");
    EXPECT_EQ(fitText("グレースが家にきています。", font, {428, 22}), "グレースが家にきています。");
    EXPECT_EQ(fitText("一行目\n二行目", font, {200, 2 * line}), "一行目\n二行目");
}

// Where only one line has room, fitText cuts with an ellipsis and never breaks the text.
TEST_F(FitText, ABoxOfOneLineCutsTheTextOnItsLine) {
    const QString name = QString(40, QChar(0x30DD));  // ポ × 40
    const QString shown = fitText(name, font, {172, 20});
    EXPECT_TRUE(shown.endsWith("…")) << shown.toStdString();
    EXPECT_FALSE(shown.contains('\n'));
    EXPECT_LE(metrics.horizontalAdvance(shown), 172);
    // Keeps the cut from being wasteful: less than two kana widths of the 172 pixels may stay
    // empty. Without this bound a lone ellipsis would pass the other checks.
    EXPECT_GT(metrics.horizontalAdvance(shown), 172 - 2 * metrics.horizontalAdvance(QChar(0x30DD))) << "as much as fits";
    EXPECT_EQ(fitText("一行目\n二行目", font, {300, 20}), "一行目 二行目") << "its lines run on";
}

TEST_F(FitText, ABoxOfSeveralLinesWrapsAndCutsItsLastLine) {
    const QString message = QString(60, QChar(0x3042));  // あ × 60: five lines at 12 a line
    // Measured from twelve kana instead of given in pixels, so that 60 characters make exactly 60
    // / 12 = 5 lines in whatever font is found.
    const int width = metrics.horizontalAdvance(QString(12, QChar(0x3042)));
    // Two and a half lines of height must count as two, since a half line would be drawn clipped.
    // The last line kept then has to give up some kana for the ellipsis.
    const QStringList lines = fitText(message, font, {width, 2 * line + line / 2}).split('\n');
    ASSERT_EQ(lines.size(), 2) << "whole lines only";
    EXPECT_EQ(lines[0], QString(12, QChar(0x3042)));
    EXPECT_TRUE(lines[1].endsWith("…"));
    EXPECT_LE(metrics.horizontalAdvance(lines[1]), width);

    // The exact boundary: five lines in a box of five lines are not cut, so no ellipsis may
    // appear.
    EXPECT_EQ(fitText(message, font, {width, 5 * line}).split('\n').size(), 5) << "room for all";
    EXPECT_FALSE(fitText(message, font, {width, 5 * line}).contains("…"));
}

TEST_F(FitText, LatinWithoutSpacesBreaksAnywhereAndWordsBreakBetween) {
    const int width = 100;
    // Sixty W offer no space to break at, so the run itself has to be broken, and the line that is
    // cut must stay within the width as well.
    for (const QString& line : fitText(QString(60, 'W'), font, {width, 4 * line}).split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    // The width takes two words and the space after them but not a third word, so five words fall
    // into 2 + 2 + 1. The space at a break is dropped from the line's end.
    const QStringList words = wrapLines("ab ab ab ab ab", font, metrics.horizontalAdvance("ab ab "));
    EXPECT_EQ(words, QStringList({"ab ab", "ab ab", "ab"}));
    // An empty line between two newlines stays an entry of its own; dropping it would pull the
    // paragraphs together.
    EXPECT_EQ(wrapLines("one\n\ntwo", font, 200), QStringList({"one", "", "two"}));
}

TEST_F(FitText, AFontTallerThanItsBoxShrinksUntilALineFits) {
    const QFont title = look::gameFont(36, true);
    const QFont fitted = fontForHeight(title, 64);
    EXPECT_LT(fitted.pixelSize(), title.pixelSize());
    EXPECT_LE(QFontMetrics(fitted).boundingRect(QRect(0, 0, 1000, 1000), 0, "Kestrava").height(), 64);
    // One pixel more must overflow the 64, which proves the result is the largest size and not
    // just one that happens to fit.
    QFont larger = fitted;
    larger.setPixelSize(fitted.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).boundingRect(QRect(0, 0, 1000, 1000), 0, "x").height(), 64) << "the largest size that fits";
    EXPECT_EQ(fontForHeight(title, 1).pixelSize(), 1) << "no smaller than one pixel";
    EXPECT_TRUE(fitted.bold());
    EXPECT_EQ(fontForHeight(font, 20), font);
    // Whole lines are counted downwards, but the count stops at one: a box a pixel too low for a
    // line still gets a line.
    EXPECT_EQ(linesThatFit(metrics, line - 1), 1) << "one line at least";
    EXPECT_EQ(linesThatFit(metrics, 3 * line), 3);
}

// Where QLabel lays its text out: the contents less the margin, and less the
// indent it takes by itself beside a frame.
QRect labelTextBox(const QLabel& label) {
    QRect box = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    int indent = label.indent();
    // A negative indent leaves the choice to QLabel, which takes half the width of an x, less the
    // margin, and only when there is a frame. With an x of 8 pixels and a margin of 1 that is 8 /
    // 2 - 1 = 3.
    if (indent < 0 && label.frameWidth() > 0) indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
    // A frameless label keeps its indent of -1 up to here; going on would move the edges outwards
    // and hide an overflow.
    if (indent <= 0) return box;
    const Qt::Alignment a = label.alignment();
    // The indent applies only at the edges the text is aligned to, so a left and top aligned label
    // loses room on two sides and a centred one on none.
    if (a & Qt::AlignLeft) box.setLeft(box.left() + indent);
    if (a & Qt::AlignRight) box.setRight(box.right() - indent);
    if (a & Qt::AlignTop) box.setTop(box.top() + indent);
    if (a & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
    return box;
}

// Where the style draws a button's, option's or check box's text.
QRect buttonTextBox(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The contents of an option or check box leave out the room of its indicator, so measuring
    // those as push buttons would give them too wide a box.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
    return button.style()->subElementRect(element, &option, &button);
}

// "Screen/Control: needs W x H in w x h" for every visible text that
// overflows its box in the window.
std::vector<std::string> overflows(const std::string& shot, const ScreenWindow& window) {
    std::vector<std::string> found;
    auto check = [&](const QWidget& widget, const QString& text, QRect box, int flags) {
        // isVisibleTo asks whether the widget would show if the window did, so the check also
        // works for a window that is not on the screen, and controls a screen has hidden are
        // passed over.
        if (text.isEmpty() || !widget.isVisibleTo(&window)) return;
        // With word wrap among the flags the text is broken at the box's width, so a wrapped label
        // overflows in height: 90 x 36 needed in 100 x 20 is reported.
        const QRect need = QFontMetrics(widget.font()).boundingRect(box, flags, text);
        if (need.width() <= box.width() && need.height() <= box.height()) return;
        std::ostringstream line;
        line << shot << "/" << widget.objectName().toStdString() << ": \"" << text.left(24).toStdString() << "\" needs "
             << need.width() << " x " << need.height() << " in " << box.width() << " x " << box.height();
        found.push_back(line.str());
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        check(*label, label->text(), labelTextBox(*label), static_cast<int>(label->alignment()) | wrap);
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Qt::TextShowMnemonic, added below, keeps the & of a shortcut from being measured as a
        // letter.
        const int align = qobject_cast<const QPushButton*>(button) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        check(*button, button->text(), buttonTextBox(*button), align | Qt::TextShowMnemonic);
    }
    return found;
}

// Which of the longest names (kana, Latin), at which zoom.
using NameAndZoom = std::tuple<size_t, int>;

// One run per name and zoom. The look is applied to the whole application, so the destructor puts
// the plain scale back, or later tests would measure grown fonts. The constructor's body may use
// scale because members are initialised before it runs; folder takes its path from player, which
// must stay above it.
class TextFits : public ::testing::TestWithParam<NameAndZoom> {
protected:
    TextFits() { look::apply(testing::application(), scale); }
    ~TextFits() override { look::apply(testing::application(), Scale()); }
    const Scale scale{std::get<1>(GetParam())};
    testing::TempDir player;
    GameFolder folder{player.path(), testing::dataDir()};
};

TEST_P(TextFits, OnEveryScreen) {
    const std::string name = longestNames().at(std::get<0>(GetParam()));
    // size() counts bytes, and a kana takes three in UTF-8, so the same 246 bytes make far fewer
    // letters in kana than in Latin.
    ASSERT_EQ(name.size(), 246u);
    ASSERT_EQ(monsterNameProblem(name), std::nullopt) << "a name a save may hold";

    std::vector<std::string> found;
    std::ostringstream log;
    int windows = 0;
    for (const ScreenShot& shot : screenShots(folder)) {
        const bool shown = withScreenWindow(
            shot, folder, scale, [&](GameState& s) { putLongNamedMonster(s, name); },
            [&](ScreenWindow& window) {
                ++windows;
                EXPECT_EQ(window.size(), scale.size(window.screen().width, window.screen().height)) << shot.file;
                for (std::string& overflow : overflows(shot.file, window)) found.push_back(std::move(overflow));
                return true;
            },
            log);
        EXPECT_TRUE(shown) << log.str();
    }
    // An empty list of overflows also comes from opening nothing, so the number of windows really
    // looked at is checked too.
    EXPECT_GT(windows, 40);
    std::string report;
    for (const std::string& overflow : found) report += overflow + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " texts overflow:\n" << report;
}

// expandedTo takes the larger width and the larger height separately, so the bound may join two
// screens: 400 x 300 and 300 x 500 give 400 x 500. The test asks for equality, as a constant that
// is too large would make the automatic zoom smaller than it need be.
TEST(Screens, TheLargestWindowBoundsEveryScreen) {
    testing::application();
    testing::TempDir player;
    const GameFolder folder(player.path(), testing::dataDir());
    QSize bound;
    std::ostringstream log;
    for (const ScreenShot& shot : screenShots(folder)) {
        withScreenWindow(shot, folder, Scale(), putSampleMonster,
                         [&](ScreenWindow& window) {
                             bound = bound.expandedTo(QSize(window.screen().width, window.screen().height));
                             return true;
                         },
                         log);
    }
    EXPECT_EQ(bound, kLargestScreen) << "the zoom a screen chooses is worked out for the largest window";
}

// Combine pairs both names with each zoom step. The suffix, such as Kana150, uses letters and
// digits only because GoogleTest accepts no spaces or dashes in test names.
INSTANTIATE_TEST_SUITE_P(LongestNames, TextFits, ::testing::Combine(::testing::Values(size_t{0}, size_t{1}), ::testing::ValuesIn(kZoomSteps)),
                         [](const ::testing::TestParamInfo<NameAndZoom>& param) {
                             const std::string script = std::get<0>(param.param) == 0 ? "Kana" : "Latin";
                             return script + std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace kestrava
