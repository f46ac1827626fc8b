// The desktop face, offscreen: windows follow the screens of the core, the
// player's clicks, keys and text reach the core, and the core's changes reach
// the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "data/opening_frames.h"
#include "desktop.h"
#include "file_picture_importer.h"
#include "game.h"
#include "look.h"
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
    explicit Sample(Game& g) : Screen(g, "Sample", "見本", 320, 200) {
        Fast.container = &Speed;
        Slow.container = &Speed;
        Close.onClick = [this] { game.host.close(name()); };
        cancelButton = &Close;
        Tick.onTick = [this] { Count.caption = std::to_string(++ticks); };
        Tick.enabled = true;
    }
    OptionButton Fast{*this, "Fast", {10, 20, 100, 20}, "速い"};
    OptionButton Slow{*this, "Slow", {10, 44, 100, 20}, "遅い"};
    Frame Speed{*this, "Speed", {12, 8, 140, 80}, "速さ"};
    OptionButton Day{*this, "Day", {170, 20, 100, 20}, "昼"};
    OptionButton Night{*this, "Night", {170, 44, 100, 20}, "夜"};
    Label Count{*this, "Count", {10, 100, 100, 20}, "0"};
    Button Close{*this, "Close", {200, 150, 100, 30}, "閉じる & 戻る"};
    Timer Tick{*this, "Tick", 250};
    int ticks = 0;
};

class DesktopFace : public ::testing::Test {
protected:
    DesktopFace() : random(clock), sound(folder, backend), game(folder, random, sound) {
        application();
        game.host.registerScreen("Sample", [](Game& g) { return std::make_unique<Sample>(g); });
        game.start();
        desktop.refresh();
    }
    template <typename W>
    W* widget(const std::string& screen, const std::string& control) {
        ScreenWindow* window = desktop.windowOf(screen);
        return window ? qobject_cast<W*>(window->widgetOf(control)) : nullptr;
    }
    void showSample() {
        game.host.dispatch([&] { game.host.show("Sample"); });
        desktop.refresh();
    }

    testing::TempDir player;
    GameFolder folder{player.path(), testing::dataDir()};
    Clock clock;
    Random random;
    RecordingSoundBackend backend;
    Sound sound;
    Game game;
    Desktop desktop{game};
};

TEST_F(DesktopFace, TitleIsAFixedWindowWithoutBoxesThatOnlyTheGameCanClose) {
    ScreenWindow* title = desktop.windowOf("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->windowTitle(), "Kestrava");
    EXPECT_EQ(title->size(), QSize(480, 360));
    EXPECT_EQ(title->minimumSize(), title->maximumSize());
    const Qt::WindowFlags flags = title->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);

    // Title has no Escape button, so the window manager's close is refused.
    EXPECT_FALSE(title->close());
    EXPECT_EQ(desktop.windowOf("Title"), title);
    EXPECT_TRUE(title->isVisible());

    widget<QPushButton>("Title", "Command3")->click();
    EXPECT_TRUE(game.host.ended());
    EXPECT_EQ(desktop.windowOf("Title"), nullptr);
}

TEST_F(DesktopFace, TheOpeningIsBorderlessAndItsTimerRunsTheFrames) {
    widget<QPushButton>("Title", "Command1")->click();
    EXPECT_EQ(desktop.windowOf("Title"), nullptr) << "a hand-over drops the window of the screen that closed";
    ScreenWindow* opening = desktop.windowOf("Openings");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isVisible());
    EXPECT_TRUE(opening->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(opening->windowFlags() & Qt::Tool, Qt::Tool) << "kept out of the task bar";

    const auto timers = opening->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_EQ(timers[0]->interval(), 3000);

    fire(timers[0]);
    fire(timers[0]);
    EXPECT_EQ(widget<QLabel>("Openings", "Label1")->text(), "数百年前。");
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
    EXPECT_EQ(kind->currentIndex(), -1) << "nothing is chosen when the screen opens";

    QTest::keyClicks(name, "Pochi");
    auto* screen = game.host.find("NewMonsters");
    EXPECT_EQ(static_cast<TextBox*>(screen->find("TextName"))->text, "Pochi");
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
    QPoint entry(int row) { return saves->visualItemRect(saves->item(row)).center(); }
    QListWidget* saves = nullptr;
};

TEST_F(DesktopLoadList, ADoubleClickLoadsTheSave) {
    ASSERT_NE(saves, nullptr);
    ASSERT_EQ(saves->count(), 2);
    const int pochi = saves->item(0)->text().startsWith("ポチ") ? 0 : 1;
    EXPECT_EQ(saves->item(pochi)->text(), "ポチ　ランク3　222日目");
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, entry(pochi));
    EXPECT_EQ(widget<QLineEdit>("MonsterLoad", "MonsterName")->text(), "ポチ") << "a click chooses and fills the name";
    EXPECT_NE(desktop.windowOf("MonsterLoad"), nullptr) << "and loads nothing";
    QTest::mouseDClick(saves->viewport(), Qt::LeftButton, {}, entry(pochi));
    EXPECT_EQ(desktop.windowOf("MonsterLoad"), nullptr);
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_EQ(game.state.MonsterName, "ポチ");
}

TEST_F(DesktopLoadList, EnterOnTheChosenSaveLoadsIt) {
    ASSERT_NE(saves, nullptr);
    const int tama = saves->item(0)->text().startsWith("タマ") ? 0 : 1;
    QTest::mouseClick(saves->viewport(), Qt::LeftButton, {}, entry(tama));
    QTest::keyClick(saves, Qt::Key_Return);
    ASSERT_NE(desktop.windowOf("BringUp"), nullptr);
    EXPECT_EQ(game.state.MonsterName, "タマ");
}

TEST_F(DesktopFace, OptionGroupsFollowTheirContainersAndTheModel) {
    showSample();
    auto* frame = widget<QGroupBox>("Sample", "Speed");
    auto* fast = widget<QRadioButton>("Sample", "Fast");
    auto* slow = widget<QRadioButton>("Sample", "Slow");
    auto* day = widget<QRadioButton>("Sample", "Day");
    ASSERT_TRUE(frame && fast && slow && day);
    EXPECT_EQ(fast->parentWidget(), frame) << "declared before its frame, still placed inside it";
    EXPECT_EQ(fast->geometry(), QRect(10, 20, 100, 20)) << "relative to the frame";
    EXPECT_EQ(day->parentWidget(), desktop.windowOf("Sample"));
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
    EXPECT_EQ(widget<QPushButton>("Sample", "Close")->text(), "閉じる && 戻る") << "an ampersand is no shortcut mark";
    auto* sample = game.host.find<Sample>("Sample");
    QTimer* timer = window->findChildren<QTimer*>().value(0);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);

    fire(timer);
    EXPECT_EQ(widget<QLabel>("Sample", "Count")->text(), "1");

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
    EXPECT_EQ(game.host.find("Sample"), nullptr);
    EXPECT_EQ(desktop.windowOf("Sample"), nullptr);
}

// A button with a file dialog asks the player for a file first: a cancelled
// dialog sends nothing; a chosen file's path is typed into the button's text
// box and then the button is clicked.
TEST_F(DesktopFace, AFileButtonTypesTheChosenPathThenClicks) {
    FilePictureImporter importer;
    game.importer = &importer;
    game.state.MonsterName = "ポチ";
    game.state.Kind = "竜族";
    testing::TempDir mine;
    const auto chosen = mine.path() / "竜の絵.gif";
    std::filesystem::copy_file(testing::dataDir() / "gif/ready/Dragon1.gif", chosen);
    game.host.dispatch([&] { game.host.show("PictureEntry"); });
    desktop.refresh();

    const FilePicker playersDialog = filePicker();
    QString title, filter, answer;
    filePicker() = [&](QWidget*, const QString& t, const QString& f) {
        title = t;
        filter = f;
        return answer;
    };
    widget<QPushButton>("PictureEntry", "ImportButton")->click();
    EXPECT_EQ(title, "画像を選ぶ…");
    EXPECT_TRUE(filter.contains("*.png") && filter.contains("*.jpg") && filter.contains("*.bmp")) << filter.toStdString();
    ASSERT_NE(desktop.windowOf("PictureEntry"), nullptr);
    EXPECT_EQ(widget<QLineEdit>("PictureEntry", "ImportPath")->text(), "");
    EXPECT_FALSE(game.state.HasPicture.isTrue());

    answer = QString::fromStdString(chosen.string());
    widget<QPushButton>("PictureEntry", "ImportButton")->click();
    filePicker() = playersDialog;
    EXPECT_EQ(desktop.windowOf("PictureEntry"), nullptr);
    EXPECT_TRUE(game.state.HasPicture.isTrue());
    EXPECT_EQ(game.state.MonsterPicture.source, "ポチ.gif");
}

}  // namespace
}  // namespace kestrava
