// The desktop face, offscreen: windows follow the screens of the core, the
// player's clicks, keys and text reach the core, and the core's changes reach
// the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>
#include <sstream>

#include "data/opening_frames.h"
#include "desktop.h"
#include "file_picture_importer.h"
#include "desktop_settings.h"
#include "fixture.h"
#include "game.h"
#include "look.h"
#include "render_screens.h"
#include "screen_window.h"
#include "state/monster_file.h"
#include "support/qt_application.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::application;
using testing::fire;

// A screen with two option groups (one in a frame), a text box and a timer,
// the kinds of control the raising screens do not all have yet.
class Sample : public Screen {
public:
    // The body runs after all members are built, so &Speed is valid here although Speed is
    // declared after the two options that point to it.
    explicit Sample(Game& g) : Screen(g, "Sample", "見本", 320, 200) {
        Fast.container = &Speed;
        Slow.container = &Speed;
        // The handler asks the host to close the screen by its registered name; the window goes
        // away when the desktop next follows the core.
        Close.onClick = [this] { game.host.close(name()); };
        // The window manager's close box presses this button, so closing the window and clicking
        // Close take the same path through the core.
        cancelButton = &Close;
        // The counter goes up before it is written, so the first tick turns the caption from "0"
        // into "1".
        Tick.onTick = [this] { Count.caption = std::to_string(++ticks); };
        // Enabled from the start, so the window's timer already runs when the window is first
        // built.
        Tick.enabled = true;
    }
    // An option's position counts from its container: Fast at 10,20 inside Speed at 12,8 lands at
    // 22,28 of the window.
    OptionButton Fast{*this, "Fast", {10, 20, 100, 20}, "速い"};
    OptionButton Slow{*this, "Slow", {10, 44, 100, 20}, "遅い"};
    Frame Speed{*this, "Speed", {12, 8, 140, 80}, "速さ"};
    // Day and Night have no container, so they form a second group that sits directly on the
    // screen.
    OptionButton Day{*this, "Day", {170, 20, 100, 20}, "昼"};
    OptionButton Night{*this, "Night", {170, 44, 100, 20}, "夜"};
    Label Count{*this, "Count", {10, 100, 100, 20}, "0"};
    Button Close{*this, "Close", {200, 150, 100, 30}, "閉じる & 戻る"};
    Timer Tick{*this, "Tick", 250};
    int ticks = 0;
};

// A whole game on a temporary player folder, with a desktop on top. A test that changes the core
// itself does so inside host.dispatch and then calls desktop.refresh() to bring the widgets up to
// date; after a click or key on a widget the windows have already followed, so no refresh is
// needed.
class DesktopFace : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, which this list depends on: clock
    // before random, folder and backend before sound, and all of them before game, which keeps
    // working with them.
    DesktopFace() : random(clock), sound(folder, backend), game(folder, random, sound) {
        // The host builds screens by name, so Sample needs a factory before showSample can ask for
        // it.
        game.host.registerScreen("Sample", [](Game& g) { return std::make_unique<Sample>(g); });
        game.start();
        // The first refresh builds the title's window, so each test starts with Title on the
        // desktop.
        desktop.refresh();
    }
    // Gives null when the screen has no window and also when the control's widget is not a W, so a
    // test that asserts a non-null result checks the widget's type as well.
    template <typename W>
    W* widget(const std::string& screen, const std::string& control) {
        ScreenWindow* window = desktop.windowOf(screen);
        return window ? qobject_cast<W*>(window->widgetOf(control)) : nullptr;
    }
    void showSample() {
        game.host.dispatch([&] { game.host.show("Sample"); });
        desktop.refresh();
    }

    // Before the desktop, which styles the application.
    QApplication& app = testing::application();
    // Declared before settings and folder, whose paths lie inside it, so that it exists before
    // them and is removed after them.
    testing::TempDir player;
    DesktopSettings settings{player.path() / DesktopSettings::kFileName};
    GameFolder folder{player.path(), testing::dataDir()};
    Clock clock;
    Random random;
    RecordingSoundBackend backend;
    Sound sound;
    Game game;
    // Both percentages are 100, so one unit of a screen is one pixel and Ctrl+0 returns to 100
    // whatever display the tests run on. Declared last, the desktop is destroyed first, while the
    // game and the settings it points to still exist.
    Desktop desktop{game, {100, 100, &settings}};
};

TEST_F(DesktopFace, TitleIsAFixedWindowWhoseCloseBoxEndsTheGame) {
    ScreenWindow* title = desktop.windowOf("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->windowTitle(), "Kestrava");
    EXPECT_EQ(title->size(), QSize(480, 360));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(title->minimumSize(), title->maximumSize());
    // CustomizeWindowHint switches off the title bar's default buttons, leaving just those whose
    // hints are set as well, here the close box.
    const Qt::WindowFlags flags = title->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);

    // The window manager's close is "終了する": no window is left behind.
    EXPECT_FALSE(title->close()) << "the window does not close by itself";
    // The refused close still reached the core as a press of the cancel button; the core ended the
    // game and the desktop then dropped the window. The window is looked up by name again because
    // the title pointer may no longer be valid.
    EXPECT_TRUE(game.host.ended());
    EXPECT_EQ(desktop.windowOf("Title"), nullptr);
}

TEST_F(DesktopFace, AWindowIsBuiltOnceItsScreenIsShownOrItsTimerRuns) {
    ASSERT_NE(game.host.find("PictureForm"), nullptr) << "the title loaded the picture store";
    EXPECT_EQ(desktop.windowOf("PictureForm"), nullptr) << "never shown, it has no window";
    // load builds the screen without showing it. The timers are children of the window, so a
    // hidden screen whose timer runs needs a window too, whereas PictureForm above does without
    // one.
    game.host.dispatch([&] { game.host.load("Openings"); });
    desktop.refresh();
    ScreenWindow* opening = desktop.windowOf("Openings");
    ASSERT_NE(opening, nullptr) << "hidden, but its frame timer runs";
    EXPECT_FALSE(opening->isVisible());
}

// The style sheet's pictures for drop-down lists and check boxes are drawn
// when a window that has one is built, not for the title.
TEST_F(DesktopFace, TheDropDownArrowIsDrawnForTheFirstWindowThatShowsOne) {
    // Captures the path between the brackets of the url(...) that names arrow-down. [^)]* stops at
    // the first closing bracket, so the match cannot run on into the next url of the sheet.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*arrow-down[^)]*)\\)"));
    const QRegularExpressionMatch found = url.match(app.styleSheet());
    ASSERT_TRUE(found.hasMatch());
    const QString arrow = found.captured(1);
    ASSERT_TRUE(arrow.endsWith(".png")) << arrow.toStdString();
    // Drawn by an earlier window of this test program: drawn anew.
    for (const QString& file : {arrow, QString(arrow).replace(".png", "@2x.png"), QString(arrow).replace(".png", "@3x.png")})
        QFile::remove(file);
    // Applies the look again with the files gone: the sheet names the pictures, but nothing may be
    // drawn until a window needs them.
    look::apply(app, Scale(100));
    EXPECT_FALSE(QFile::exists(arrow)) << "the title shows no drop-down list";
    game.host.dispatch([&] { game.handOver("Title", "NewMonsters"); });
    desktop.refresh();
    ASSERT_NE(widget<QComboBox>("NewMonsters", "ComboKind"), nullptr);
    EXPECT_TRUE(QFile::exists(arrow));
    // The plain picture is 9 by 5 and the @2x one exactly twice that, 18 by 10; Qt picks the @2x
    // file by itself on displays with a pixel ratio of 2.
    EXPECT_EQ(QImage(arrow).size(), QSize(9, 5));
    EXPECT_EQ(QImage(QString(arrow).replace(".png", "@2x.png")).size(), QSize(18, 10));
}

TEST_F(DesktopFace, AVisitorsWindowGetsItsCloseBoxOnceTheTalkCanEnd) {
    // The monster and the visitor are set before the hand-over, in the same dispatch, so the
    // screen finds them when it opens.
    game.host.dispatch([&] {
        putSampleMonster(game.state);
        game.state.VisitorId = 1;
        game.handOver("Title", "ComePerson");
    });
    desktop.refresh();
    ScreenWindow* visit = desktop.windowOf("ComePerson");
    ASSERT_NE(visit, nullptr);
    EXPECT_FALSE(visit->windowFlags() & Qt::WindowCloseButtonHint) << "talk or ignore: the player chooses";
    // close() returns false both when the close is refused and when the core closes the screen
    // itself. What tells them apart is whether windowOf still finds the window, so that is checked
    // after both calls.
    EXPECT_FALSE(visit->close());
    EXPECT_EQ(desktop.windowOf("ComePerson"), visit) << "refused";

    widget<QPushButton>("ComePerson", "Command1")->click();
    ASSERT_EQ(desktop.windowOf("ComePerson"), visit);
    // Qt hides a window whenever its flags are changed, so adding the close box means showing it
    // again; the visibility check catches a desktop that forgets to.
    EXPECT_TRUE(visit->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(visit->isVisible()) << "shown again with its new frame";
    EXPECT_FALSE(visit->close());
    EXPECT_EQ(desktop.windowOf("ComePerson"), nullptr) << "closed as by 話を終える";
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_TRUE(desktop.windowOf("BringUp")->isVisible());
}

TEST_F(DesktopFace, TabMovesBetweenButtonsAndEnterPressesTheFocusedOne) {
    ScreenWindow* title = desktop.windowOf("Title");
    ASSERT_NE(title, nullptr);
    // A widget reports hasFocus() only inside the active window, and offscreen no window manager
    // activates one.
    QApplication::setActiveWindow(title);
    auto* first = widget<QPushButton>("Title", "Command1");
    auto* second = widget<QPushButton>("Title", "Command2");
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());

    // The focus ring is the game's amber; other buttons keep their brown edge.
    const QImage focused = second->grab().toImage();
    const QImage plain = first->grab().toImage();
    // The middle of the top row of pixels lies on the button's edge, away from its corners and its
    // text, so it shows the edge's colour alone.
    EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor("#c0822f"));
    EXPECT_EQ(QColor(plain.pixel(plain.width() / 2, 0)), QColor("#a9824f"));

    // A held key presses nothing: its repeats are meant for no button.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // The last argument of the event above marks it as an auto-repeat. It is sent by hand because
    // QTest::keyClick produces fresh presses, like the one that follows and does press the button.
    QApplication::sendEvent(second, &held);
    EXPECT_NE(desktop.windowOf("Title"), nullptr);

    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(desktop.windowOf("Title"), nullptr);
    ASSERT_NE(desktop.windowOf("MonsterLoad"), nullptr) << "育成の続きから";
}

TEST_F(DesktopFace, CtrlPlusGrowsEveryWindowAroundItsCentreAndTheNextStartKeepsIt) {
    ScreenWindow* title = desktop.windowOf("Title");
    ASSERT_NE(title, nullptr);
    // QRectF keeps half pixels: for a width of 480 its centre is 240 from the left edge, where
    // QRect's whole-number centre gives 239.
    const QPointF centre = QRectF(title->frameGeometry()).center();
    QTest::keyClick(title, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(desktop.zoomPercent(), 150);
    // One step up from 100 is 150 percent: 480 by 360 becomes 720 by 540.
    EXPECT_EQ(title->size(), QSize(720, 540));
    EXPECT_EQ(QRectF(title->frameGeometry()).center(), centre) << "still centred";
    auto* start = widget<QPushButton>("Title", "Command1");
    // In the screen's own units this is 150, 208, 180, 34; each number is multiplied by 1.5, the
    // position as well as the size.
    EXPECT_EQ(start->geometry(), QRect(225, 312, 270, 51));
    EXPECT_EQ(start->font().pixelSize(), 18) << "text drawn at its new size";
    EXPECT_EQ(settings.zoom(), 150) << "remembered";

    // A window opened now opens grown; keys typed in a text box reach the window.
    game.host.dispatch([&] { game.handOver("Title", "NewMonsters"); });
    desktop.refresh();
    ScreenWindow* entry = desktop.windowOf("NewMonsters");
    ASSERT_NE(entry, nullptr);
    // 320 by 204 at 150 percent. The next key press takes it to 200 percent, 640 by 408, and
    // Ctrl+minus back to 150.
    EXPECT_EQ(entry->size(), QSize(480, 306));
    QTest::keyClick(widget<QLineEdit>("NewMonsters", "TextName"), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(entry->size(), QSize(640, 408));
    EXPECT_EQ(static_cast<TextBox*>(game.host.find("NewMonsters")->find("TextName"))->text, "") << "no text typed";
    QTest::keyClick(entry, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(desktop.zoomPercent(), 150);
    EXPECT_EQ(settings.zoom(), 150);

    // The next start opens at the remembered zoom.
    const DesktopZoom next = startZoom(std::nullopt, settings, QSize(800, 600));
    // The first argument, a zoom given for this start, is empty, so the remembered 150 decides and
    // not the size of the display.
    EXPECT_EQ(next.start, 150);
    // A second desktop on the same running game: it builds its own window for the open screen,
    // while the first keeps its own.
    Desktop again(game, next);
    again.refresh();
    ASSERT_NE(again.windowOf("NewMonsters"), nullptr);
    EXPECT_EQ(again.windowOf("NewMonsters")->size(), QSize(480, 306));

    // Ctrl+0 goes back to the screen's own choice and forgets the player's.
    QTest::keyClick(entry, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(desktop.zoomPercent(), 100);
    EXPECT_EQ(entry->size(), QSize(320, 204));
    // The setting is removed, not set to 100, so a later start finds no player's choice and
    // decides for itself.
    EXPECT_EQ(settings.zoom(), std::nullopt);
}

TEST_F(DesktopFace, TheOpeningIsBorderlessAndItsTimerRunsTheFrames) {
    widget<QPushButton>("Title", "Command1")->click();
    EXPECT_EQ(desktop.windowOf("Title"), nullptr) << "a hand-over drops the window of the screen that closed";
    ScreenWindow* opening = desktop.windowOf("Openings");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isVisible());
    EXPECT_TRUE(opening->windowFlags() & Qt::FramelessWindowHint);
    // Qt::Tool is made of several bits, one of which ordinary windows carry too, so the masked
    // value has to equal the whole flag; a plain test for non-zero would pass for any window.
    EXPECT_EQ(opening->windowFlags() & Qt::Tool, Qt::Tool) << "kept out of the task bar";

    // The repeats of the Enter held on the title skip nothing.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // Were a repeat taken as a fresh Enter, a player who held the key a moment too long on the
    // title would lose the opening.
    QApplication::sendEvent(opening, &held);
    EXPECT_EQ(desktop.windowOf("Openings"), opening);

    const auto timers = opening->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_EQ(timers[0]->interval(), 3000);

    fire(timers[0]);
    fire(timers[0]);
    EXPECT_EQ(widget<QLabel>("Openings", "Label1")->text(), "数百年前。");
    // Two ticks are done, and counting from 2 up to and including the number of frames adds that
    // number less one: one tick more than there are frames in all. The count has to be exact, as
    // the timer belongs to the opening's window and must not be fired once that window is dropped.
    for (size_t i = 2; i <= kOpeningFrames.size(); ++i) fire(timers[0]);
    EXPECT_EQ(desktop.windowOf("Openings"), nullptr);
    ASSERT_NE(desktop.windowOf("NewMonsters"), nullptr);
    EXPECT_TRUE(desktop.windowOf("NewMonsters")->isVisible());
}

TEST_F(DesktopFace, TypedTextAndChoicesReachTheCoreAndEscapeCancels) {
    game.host.dispatch([&] { game.handOver("Title", "NewMonsters"); });
    desktop.refresh();
    auto* name = widget<QLineEdit>("NewMonsters", "TextName");
    auto* kind = widget<QComboBox>("NewMonsters", "ComboKind");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->count(), 21);
    // -1 is Qt's index for no choice. Qt would by itself select the first entry added to an empty
    // list, so the desktop has to undo that.
    EXPECT_EQ(kind->currentIndex(), -1) << "nothing is chosen when the screen opens";

    QTest::keyClicks(name, "Pochi");
    auto* screen = game.host.find("NewMonsters");
    EXPECT_EQ(static_cast<TextBox*>(screen->find("TextName"))->text, "Pochi");
    // Setting the index from code does not emit activated, which Qt keeps for the player's
    // choices, so the signal is emitted directly. The index counts from 0: 19 is the twentieth of
    // the 21 kinds.
    emit kind->activated(19);
    EXPECT_EQ(static_cast<ListControl*>(screen->find("ComboKind"))->text(), "竜族");

    // Escape in the text box travels up to the window.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(desktop.windowOf("NewMonsters"), nullptr);
    ASSERT_NE(desktop.windowOf("Title"), nullptr);
    EXPECT_TRUE(desktop.windowOf("Title")->isVisible());
}

// The load screen's list: a click chooses a save, a double-click or Enter
// loads it.
class DesktopLoadList : public DesktopFace {
protected:
    // The base class has already started the game and shown the title. The saves are written
    // before the click that opens MonsterLoad, so its list includes them. googletest's ASSERT
    // macros cannot be used in a constructor, so each test checks saves for null itself.
    DesktopLoadList() {
        for (const auto& [name, day] : {std::pair{"ポチ", 222}, std::pair{"タマ", 40}}) {
            GameState s;
            s.MonsterName = name;
            s.Kind = "竜族";
            s.Rank = 3;
            s.DayCount = day;
            EXPECT_TRUE(saveMonster(s, folder));
        }
        widget<QPushButton>("Title", "Command2")->click();
        saves = widget<QListWidget>("MonsterLoad", "Saves");
    }
    // The point is in the viewport's coordinates, so mouse events at it go to saves->viewport(),
    // not to the list.
    QPoint entry(int row) { return saves->visualItemRect(saves->item(row)).center(); }
    QListWidget* saves = nullptr;
};

TEST_F(DesktopLoadList, ADoubleClickLoadsTheSave) {
    ASSERT_NE(saves, nullptr);
    ASSERT_EQ(saves->count(), 2);
    // The order of the two saves is not assumed; the row is found by the name its text starts
    // with.
    const int pochi = saves->item(0)->text().startsWith("ポチ") ? 0 : 1;
    EXPECT_EQ(saves->item(pochi)->text(), "ポチ　ランク3　222日目");
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, entry(pochi));
    EXPECT_EQ(widget<QLineEdit>("MonsterLoad", "MonsterName")->text(), "ポチ") << "a click chooses and fills the name";
    EXPECT_NE(desktop.windowOf("MonsterLoad"), nullptr) << "and loads nothing";
    QTest::mouseDClick(saves->viewport(), Qt::LeftButton, {}, entry(pochi));
    // The list went with its window, so from here on saves must not be used.
    EXPECT_EQ(desktop.windowOf("MonsterLoad"), nullptr);
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_EQ(game.state.MonsterName, "ポチ");
}

TEST_F(DesktopLoadList, EnterOnTheChosenSaveLoadsIt) {
    ASSERT_NE(saves, nullptr);
    const int tama = saves->item(0)->text().startsWith("タマ") ? 0 : 1;
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, entry(tama));
    // Keys go to the list itself, which takes the focus, unlike the mouse events sent to its
    // viewport.
    QTest::keyClick(saves, Qt::Key_Return);
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_EQ(game.state.MonsterName, "タマ");
}

// Numbers with a fraction, through the desktop's own load and save, under
// whatever locale the desktop took from the environment as it started (the
// suite runs once more under one that writes a decimal comma).
TEST_F(DesktopLoadList, FractionsLoadAndSaveWhole) {
    GameState s;
    s.MonsterName = "ミケ";
    s.Kind = "猫族";
    s.Rank = 2;
    // 12.5, 10.25 and 3.75 are exact in binary, so the checks below can compare for equality. A
    // reader that stopped at the decimal point would give 12, 10 and 3.
    s.Stamina = 12.5;
    s.CurHP = 10.25;
    s.TrainSpeed = 3.75;
    s.Growth = 10;
    ASSERT_TRUE(saveMonster(s, folder));
    // The file is named after the monster. Its content is kept to compare with what the desktop
    // writes at the end.
    const std::string saved = testing::readFile(player.path() / "ミケ.kst");
    // Back to the title and to the list again, which now holds it.
    widget<QPushButton>("MonsterLoad", "Command2")->click();
    widget<QPushButton>("Title", "Command2")->click();
    // The list of the constructor went with its window, so the pointer is fetched anew from the
    // window just opened.
    saves = widget<QListWidget>("MonsterLoad", "Saves");
    ASSERT_NE(saves, nullptr);
    int mike = -1;
    for (int row = 0; row < saves->count(); ++row)
        if (saves->item(row)->text().startsWith("ミケ")) mike = row;
    ASSERT_GE(mike, 0);
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, entry(mike));
    QTest::mouseDClick(saves->viewport(), Qt::LeftButton, {}, entry(mike));
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_EQ(static_cast<double>(game.state.Stamina), 12.5);
    EXPECT_EQ(static_cast<double>(game.state.CurHP), 10.25);
    EXPECT_EQ(static_cast<double>(game.state.TrainSpeed), 3.75);
    widget<QPushButton>("BringUp", "Save")->click();
    // Comparing the whole file covers the written form of each number, such as a comma for the
    // point, and fields not checked one by one above.
    EXPECT_EQ(testing::readFile(player.path() / "ミケ.kst"), saved);
}

TEST_F(DesktopFace, OptionGroupsFollowTheirContainersAndTheModel) {
    showSample();
    auto* frame = widget<QGroupBox>("Sample", "Speed");
    auto* fast = widget<QRadioButton>("Sample", "Fast");
    auto* slow = widget<QRadioButton>("Sample", "Slow");
    auto* day = widget<QRadioButton>("Sample", "Day");
    // A null here means a missing window or a widget of another type; the checks below use all
    // four pointers.
    ASSERT_TRUE(frame && fast && slow && day);
    EXPECT_EQ(fast->parentWidget(), frame) << "declared before its frame, still placed inside it";
    EXPECT_EQ(fast->geometry(), QRect(10, 20, 100, 20)) << "relative to the frame";
    EXPECT_EQ(day->parentWidget(), desktop.windowOf("Sample"));
    // Qt's radio buttons exclude each other within a group, so choosing Day can leave Fast alone
    // just because the groups differ.
    EXPECT_NE(fast->group(), day->group());
    EXPECT_FALSE(fast->isChecked() || slow->isChecked() || day->isChecked()) << "no option chosen yet";

    auto* sample = game.host.find<Sample>("Sample");
    fast->click();
    day->click();
    EXPECT_TRUE(sample->Fast.chosen());
    EXPECT_TRUE(sample->Day.chosen()) << "the other group keeps its own choice";
    slow->click();
    EXPECT_FALSE(sample->Fast.chosen());
    EXPECT_TRUE(slow->isChecked());
    EXPECT_FALSE(fast->isChecked());
    EXPECT_TRUE(day->isChecked());

    // A change made by the core shows after the next event.
    game.host.dispatch([&] { sample->Fast.choose(); });
    desktop.refresh();
    EXPECT_TRUE(fast->isChecked());
    EXPECT_FALSE(slow->isChecked());
}

TEST_F(DesktopFace, TimersCaptionsAndClosingFollowTheModel) {
    showSample();
    ScreenWindow* window = desktop.windowOf("Sample");
    ASSERT_NE(window, nullptr);
    // Qt reads a single ampersand in a button's text as the mark of a shortcut and shows a doubled
    // one as a plain &, so the caption is doubled on its way to the widget.
    EXPECT_EQ(widget<QPushButton>("Sample", "Close")->text(), "閉じる && 戻る") << "an ampersand is no shortcut mark";
    auto* sample = game.host.find<Sample>("Sample");
    // value(0) gives null for an empty list, so a missing timer fails the next line instead of
    // crashing.
    QTimer* timer = window->findChildren<QTimer*>().value(0);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);

    fire(timer);
    EXPECT_EQ(widget<QLabel>("Sample", "Count")->text(), "1");

    // Both changes are made in one dispatch and seen after one refresh; the same QTimer object
    // takes the new interval.
    game.host.dispatch([&] {
        sample->Tick.interval = 100;
        game.host.disable("Sample");
    });
    desktop.refresh();
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(window->isEnabled());
    game.host.dispatch([&] {
        sample->Tick.enabled = false;
        game.host.enable("Sample");
    });
    desktop.refresh();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(window->isEnabled());

    // The window manager's close presses the Escape button, which closes it.
    EXPECT_FALSE(window->close());
    // The screen has to be gone from the core too, not just its window from the desktop.
    EXPECT_EQ(game.host.find("Sample"), nullptr);
    EXPECT_EQ(desktop.windowOf("Sample"), nullptr);
}

// A button with a file dialog asks the player for a file first: a cancelled
// dialog sends nothing; a chosen file's path is typed into the button's text
// box and then the button is clicked.
TEST_F(DesktopFace, AFileButtonTypesTheChosenPathThenClicks) {
    FilePictureImporter importer;
    game.importer = &importer;
    // The name matters later: the imported picture is stored as ポチ.gif, after the monster, not
    // under the chosen file's own name.
    game.state.MonsterName = "ポチ";
    game.state.Kind = "竜族";
    testing::TempDir mine;
    const auto chosen = mine.path() / "竜の絵.gif";
    std::filesystem::copy_file(testing::dataDir() / "gif/ready/Dragon1.gif", chosen);
    game.host.dispatch([&] { game.host.show("PictureEntry"); });
    desktop.refresh();

    // filePicker() hands out a reference to one function shared by the whole program, so the
    // player's dialog is kept here and put back after the last click. The replacement captures
    // local variables and must not outlive this test.
    const FilePicker playersDialog = filePicker();
    QString title, filter, answer;
    filePicker() = [&](QWidget*, const QString& t, const QString& f) {
        title = t;
        filter = f;
        return answer;
    };
    // answer is still empty, which stands for a cancelled dialog: the dialog was asked, but the
    // path box, the screen and the state stay as they were.
    widget<QPushButton>("PictureEntry", "ImportButton")->click();
    EXPECT_EQ(title, "画像を選ぶ…");
    EXPECT_TRUE(filter.contains("*.png") && filter.contains("*.jpg") && filter.contains("*.bmp")) << filter.toStdString();
    ASSERT_NE(desktop.windowOf("PictureEntry"), nullptr);
    EXPECT_EQ(widget<QLineEdit>("PictureEntry", "ImportPath")->text(), "");
    EXPECT_FALSE(game.state.HasPicture.isTrue());

    // The replacement reads answer by reference, so setting it here is enough for the second click
    // to choose a file.
    answer = QString::fromStdString(chosen.string());
    widget<QPushButton>("PictureEntry", "ImportButton")->click();
    filePicker() = playersDialog;
    EXPECT_EQ(desktop.windowOf("PictureEntry"), nullptr);
    EXPECT_TRUE(game.state.HasPicture.isTrue());
    EXPECT_EQ(game.state.MonsterPicture.source, "ポチ.gif");
}

// Every screen's window, as the sample scene opens it: the window manager's
// close box is there when the screen has a button that leaves or cancels,
// and it is that button; screens whose only ways on are choices have none.
TEST(WindowClose, EveryLeaveOrCancelButtonHasTheCloseBox) {
    // This test has no fixture to create the application, which Qt requires before any widget.
    testing::application();
    // Maps a scene to the caption its cancel button must carry. A key is the name of a screen or,
    // with a suffix, of one particular scene of it.
    const std::map<std::string, std::string> leaving = {
        {"Title", "終了する"},        {"NewMonsters", "キャンセル"}, {"MonsterLoad", "キャンセル"},
        {"EMenu1", "キャンセル"},      {"DBug", "戻る"},             {"DeadMonster", "OK"},
        {"ExtrasS", "キャンセル"},     {"ItemBox", "キャンセル"},     {"Bangai", "終了"},
        {"ComePerson-17", "話を終える"}, {"GoingArena", "出る"},      {"EntryList", "閉じる"},
        {"GoingShop", "出る"},         {"GoingGym", "出る"},          {"GoOut", "キャンセル"},
        {"SkillBox", "キャンセル"},    {"SkillList", "キャンセル"},
        {"Making", "キャンセル"},      {"Kettei", "キャンセル"},      {"EventsA", "家に帰る"},
        {"EntryOr", "エントリーしない"},  {"NewMonsters-saved", "名前を変える"},
    };
    // Leaving these is a choice with consequences (leaving a town passes the
    // day), or there is nothing to leave.
    const std::set<std::string> staying = {"BringUp", "HJuken",   "PictureEntry", "IhanForm",  "ComePerson",  "Fighting",
                                           "GoingDangeon", "GoingTown", "GrandPrix", "Openings", "Endings"};
    testing::TempDir player;
    const GameFolder folder(player.path(), testing::dataDir());
    std::ostringstream log;
    std::set<std::string> seen;
    for (const ScreenShot& shot : screenShots(folder)) {
        // A scene listed under its own file name goes by that, any other by its screen. So
        // ComePerson-17 is held to its leave button, while other scenes of ComePerson count as
        // ComePerson, which must have none.
        const std::string key = leaving.count(shot.file) || staying.count(shot.file) ? shot.file : shot.screen;
        withScreenWindow(shot, folder, Scale(), putSampleMonster,
                         [&](ScreenWindow& window) {
                             const Button* leave = window.screen().cancelButton;
                             const bool closeBox = window.windowFlags() & Qt::WindowCloseButtonHint;
                             // Scenes on neither list are passed over without a check.
                             if (!leaving.count(key) && !staying.count(key)) return true;
                             seen.insert(key);
                             if (staying.count(key)) {
                                 EXPECT_EQ(leave, nullptr) << key;
                                 EXPECT_FALSE(closeBox) << key;
                                 return true;
                             }
                             EXPECT_TRUE(closeBox) << key;
                             // A missing button compares as "(none)" and fails with the key in the
                             // message, rather than reading through a null pointer.
                             EXPECT_EQ(leave ? leave->caption : "(none)", leaving.at(key)) << key;
                             return true;
                         },
                         log);
    }
    // Only listed keys enter seen and the two lists share none, so equal counts, 22 + 11 = 33,
    // mean that each listed scene was really opened. A misspelt or dropped name would otherwise
    // pass unnoticed.
    EXPECT_EQ(seen.size(), leaving.size() + staying.size()) << log.str();
}

}  // namespace
}  // namespace kestrava
