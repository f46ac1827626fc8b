/*
 * Drives the screen host through text commands and checks the replies, the state it reports and
 * what the screens' handlers record. Two small screens hand over to each other by name; the
 * fixture registers a factory for each and opens the first, so each test starts with First visible
 * and Second not loaded. Commands go through the test game, while some tests also take a pointer
 * to the live First to switch flags that they set directly. Such a pointer is good only until a
 * hand-over or close unloads the screen.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// Two small screens that hand over to each other, the way game screens do.
class First : public Screen {
public:
    explicit First(Game& g) : Screen(g, "First", "first", 200, 100) {
        Next.onClick = [this] { game.handOver(name(), "Second"); };
        // Choosing here makes every new First start with Choice2 at "1", which the hand-over test
        // reads to tell a fresh screen.
        Choice2.choose();
        Later.onClick = [this] { game.handOver(name(), "NotBuiltYet"); };
        // The handler stops its own timer on the third tick. The test asks for five ticks at once
        // to see that the last two are not delivered.
        Ticker.onTick = [this] {
            if (++ticks == 3) Ticker.enabled = false;
        };
        Picks.onActivate = [this] { activated.push_back(Picks.text()); };
        // Escape on this screen therefore acts like a click on Next and leads to Second.
        cancelButton = &Next;
    }
    void opening() override { ++openings; }

    // The order of declaration matters: the controls command is expected to list the controls in
    // this order, and its test picks lines by index, such as 3 for Choice1 and 10 for Ticker.
    Button Next{*this, "Next", {0, 0, 50, 20}, "next"};
    Button Later{*this, "Later", {0, 0, 50, 20}, "later"};
    Frame Group{*this, "Group", {0, 30, 100, 60}, "group"};
    OptionButton Choice1{*this, "Choice1", {0, 0, 50, 20}, "one"};
    OptionButton Choice2{*this, "Choice2", {0, 20, 50, 20}, "two"};
    // Other gets no container, unlike the two choices, so it stands in a group of its own.
    OptionButton Other{*this, "Other", {0, 0, 50, 20}, "other"};
    CheckBox Tick{*this, "Tick", {0, 0, 50, 20}, "tick"};
    TextBox Text{*this, "Text", {0, 0, 50, 20}};
    ComboBox List{*this, "List", {0, 0, 50, 20}};
    ListBox Picks{*this, "Picks", {0, 0, 50, 40}};
    Timer Ticker{*this, "Ticker", 100};
    int ticks = 0;
    std::vector<std::string> activated;
    // Static because a hand-over destroys the screen: a count kept in the object would start again
    // with each new First.
    static inline int openings = 0;
};

class Second : public Screen {
public:
    explicit Second(Game& g) : Screen(g, "Second", "second", 200, 100) {
        Back.onClick = [this] { game.handOver(name(), "First"); };
    }
    Button Back{*this, "Back", {0, 0, 50, 20}, "back"};
};

class WindowLayer : public ::testing::Test {
protected:
    WindowLayer() {
        t.game.host.registerScreen("First", [](Game& g) {
            auto s = std::make_unique<First>(g);
            // The pointers lead to a member of the same heap object, so they stay valid when the
            // unique_ptr is moved out and for as long as the screen lives.
            s->Choice1.container = &s->Group;
            s->Choice2.container = &s->Group;
            s->List.items = {"a", "b"};
            s->Picks.items = {"x", "y"};
            return s;
        });
        t.game.host.registerScreen("Second", [](Game& g) { return std::make_unique<Second>(g); });
        t.run("show First");
        // With Title closed, the screens command lists only PictureForm beside the screens under
        // test.
        t.run("close Title");
    }
    TestGame t;
};

TEST_F(WindowLayer, HandOverShowsTheNextScreenAndUnloadsTheFirst) {
    // The fixture has already opened First once, and earlier tests add to the same static count,
    // so it is set to zero before counting.
    First::openings = 0;
    t.run("close First");
    t.run("show First");
    EXPECT_EQ(First::openings, 1);
    t.run("click First.Next");
    // First is missing from the list altogether, not listed as hidden: the hand-over unloaded it.
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "Second visible enabled"}));
    t.run("click Second.Back");
    EXPECT_EQ(First::openings, 2) << "a screen shown again after closing opens afresh";
    EXPECT_EQ(t.get("get First.Choice2.value"), "1");
}

TEST_F(WindowLayer, AHandOverToAScreenNotBuiltYetChangesNothing) {
    // No factory is registered under NotBuiltYet. First must stay loaded and visible, or the
    // player would be left without a screen.
    t.run("click First.Later");
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "First visible enabled"}));
}

TEST_F(WindowLayer, OptionButtonsFormOneGroupPerContainer) {
    t.run("click First.Choice1");
    // Choice1 has just taken the choice from Choice2. Choosing Other must leave it alone, so two
    // options end up at "1" together.
    t.run("click First.Other");
    EXPECT_EQ(t.get("get First.Choice1.value"), "1");
    EXPECT_EQ(t.get("get First.Choice2.value"), "0");
    EXPECT_EQ(t.get("get First.Other.value"), "1");
}

TEST_F(WindowLayer, ControlsTakeClicksTextAndChoices) {
    t.run("click First.Tick");
    EXPECT_EQ(t.get("get First.Tick.value"), "1");
    // The quotes keep the leading and trailing spaces as part of the text.
    t.run("type First.Text \"  two words \"");
    EXPECT_EQ(t.get("get First.Text"), "  two words ");
    t.run("choose First.List b");
    // The value of a list is the zero-based index of its choice: b is the second item, so 1.
    EXPECT_EQ(t.get("get First.List.value"), "1");
    EXPECT_EQ(t.get("get First.List"), "b");
    EXPECT_EQ(t.get("get First.List.items"), "a\tb");
    EXPECT_EQ(t.status("choose First.List c"), "error: List has no item c");
}

// A double-click or Enter on a list acts on its chosen item.
TEST_F(WindowLayer, ActivatingAListActsOnItsChosenItem) {
    auto* first = t.game.host.find<First>("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.status("activate First.Picks"), "error: Picks has no item chosen");
    t.run("choose First.Picks y");
    t.run("activate First.Picks");
    // The second activation shows that the first one neither clears the choice nor is swallowed as
    // a repeat.
    t.run("activate First.Picks");
    EXPECT_EQ(first->activated, (std::vector<std::string>{"y", "y"}));
    t.run("choose First.List a");
    t.run("activate First.List");  // a list without a use for it takes it quietly
    EXPECT_EQ(t.status("activate First.Next"), "error: Next is not a list");
    // An item is still chosen here, so the refusal comes from the disabled list alone.
    first->Picks.enabled = false;
    EXPECT_EQ(t.status("activate First.Picks"), "error: Picks is disabled");
    EXPECT_EQ(first->activated.size(), 2u);
}

TEST_F(WindowLayer, EventsReachOnlyWhatAPlayerCouldReach) {
    auto* first = t.game.host.find<First>("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.status("click First.Nothing"), "error: First has no control Nothing");
    first->Next.enabled = false;
    EXPECT_EQ(t.status("click First.Next"), "error: Next is disabled");
    first->Next.enabled = true;
    // Only the frame is hidden; Choice1's own flag is untouched, so the error must come from its
    // container.
    first->Group.visible = false;
    EXPECT_EQ(t.status("click First.Choice1"), "error: Choice1 is hidden") << "a control inside a hidden frame is hidden";
    t.game.host.disable("First");
    EXPECT_EQ(t.status("click First.Next"), "error: First is disabled");
    // The screen is enabled again before it is hidden, so that the next error can only be about
    // hiding.
    t.game.host.enable("First");
    t.game.host.hide("First");
    EXPECT_EQ(t.status("click First.Next"), "error: First is hidden");
    // Second is registered but was never shown, and a click does not load it.
    EXPECT_EQ(t.status("click Second.Back"), "error: Second is not loaded");
}

TEST_F(WindowLayer, TimersTickOnlyWhileRunning) {
    EXPECT_EQ(t.get("tick First.Ticker 5"), "ticked 0") << "a timer is off until started";
    // The ticks refused above never reached the handler, so its count still starts at 0.
    t.game.host.find<First>("First")->Ticker.enabled = true;
    EXPECT_EQ(t.get("tick First.Ticker 5"), "ticked 3") << "the third tick stops it";
    EXPECT_EQ(t.get("get First.Ticker.interval"), "100");
}

TEST_F(WindowLayer, TheControlsCommandListsWhatAPlayerMeets) {
    using Lines = std::vector<std::string>;
    auto* first = t.game.host.find<First>("First");
    ASSERT_NE(first, nullptr);
    first->Group.enabled = false;
    first->Other.visible = false;
    first->Text.readOnly = true;
    first->Ticker.enabled = true;
    first->Later.onClick = nullptr;  // a button takes clicks all the same
    first->Group.onClick = [] {};    // anything else only with a handler
    EXPECT_EQ(t.run("controls First"), (Lines{
                                            "Next button visible enabled click",
                                            "Later button visible enabled click",
                                            "Group frame visible disabled click",
                                            "Choice1 option visible disabled click",
                                            "Choice2 option visible disabled click",
                                            "Other option hidden enabled click",
                                            "Tick check visible enabled click",
                                            "Text text visible enabled readonly",
                                            "List combo visible enabled\ta\tb",
                                            "Picks list visible enabled\tx\ty",
                                            "Ticker timer hidden enabled",
                                        }))
        << "options in a disabled frame are disabled; a running timer is enabled";
    // Group is still disabled from above, so Choice1 now takes both states from it: hidden and
    // disabled.
    first->Group.visible = false;
    first->Text.readOnly = false;
    first->Ticker.enabled = false;
    auto lines = t.run("controls First");
    // An assertion that ends the test, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], "Choice1 option hidden disabled click");
    EXPECT_EQ(lines[7], "Text text visible enabled") << "a text box without a handler takes no clicks";
    EXPECT_EQ(lines[10], "Ticker timer hidden disabled");
    EXPECT_EQ(t.status("controls Second"), "error: Second is not loaded");
}

TEST_F(WindowLayer, EscapeAndTheWindowManagerPressTheCancelButton) {
    t.run("key First Escape");
    // Second being loaded proves that Escape ran the click handler of Next.
    EXPECT_NE(t.game.host.find("Second"), nullptr);
    EXPECT_FALSE(t.game.host.windowClose("Second")) << "a screen without a cancel button cannot be closed from outside";
    EXPECT_NE(t.game.host.find("Second"), nullptr);
}

}  // namespace
}  // namespace kestrava
