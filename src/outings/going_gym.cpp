#include "outings/going_gym.h"

#include <array>

#include "data/gym_catalogue.h"
#include "game.h"
#include "skills/skill_file.h"
#include "skills/skill_rules.h"

namespace kestrava {
namespace {

constexpr const char* kGymPicture = "gif/picture/Gym.gif";
constexpr const char* kNotTaught = "師範「悪いが、うちでは取り扱っていないんだ」";
constexpr const char* kCannotUse = "師範「君のポルメルはその技を使えないぞ！」";
constexpr const char* kRankTooLow = "師範「その技を使うにはランクが足りないぞ！」";
constexpr const char* kTooPoor = "師範「お金が足りないぞ！」";
// Our own lines: a skill whose file cannot be read is not sold, and nobody
// pays for a skill that has no empty slot to go into.
constexpr const char* kNoScroll = "師範「すまん、その技の書が見当たらないんだ」";
constexpr const char* kNoRoom = "師範「その種類の技はもう覚えきれないぞ！技を忘れてから来るんだな」";

}  // namespace

GoingGym::GoingGym(Game& g) : Screen(g, "GoingGym", "", 572, 312) {
    Picture1.border = true;
    Picture1.stretch = true;
    Label3.align = Align::Right;
    Command1.onClick = [this] { press(Command1, kCloseCategory); };
    Command2.onClick = [this] { press(Command2, kRangedCategory); };
    Command3.onClick = [this] { press(Command3, kGuardCategory); };
    Command4.onClick = [this] { press(Command4, kEvasionCategory); };
    Command5.onClick = [this] { press(Command5, kSpecialCategory); };
    Command6.onClick = [this] { leave(); };
    cancelButton = &Command6;
}

void GoingGym::opening() {
    caption = state.FacilityName.str();
    Label3.caption = toText(state.Money);
    state.ScenePicture = game.picture(kGymPicture);
    Picture1.picture = state.ScenePicture;
}

// A button that still shows its category opens the category; once the
// category's skills are on the buttons, a press buys (an empty one buys
// nothing).
void GoingGym::press(Button& button, std::string_view category) {
    if (button.caption == category) {
        showCategory(category);
        return;
    }
    state.PickedChoice = AnyValue(button.caption);
    buy();
}

void GoingGym::showCategory(std::string_view category) {
    const GameState& s = state;
    if (category == kCloseCategory) {
        state.ScenePicture = game.picture(kGymPicture);
        Picture1.picture = state.ScenePicture;
    }
    const std::string& gym = s.FacilityName.str();
    if (const GymOffer* lesson = freeLessonFor(gym, category, s.Month, s.Rank, s.Kind.str())) {
        Label1.caption = std::string(lesson->free.line);
        showOffers({lesson});
        return;
    }
    const auto list = gymList(gym, category);
    // Guard and evasion skills are taught nowhere, and イズミ道場 has no
    // special moves: the buttons stay as they are.
    if (list.empty()) {
        Label1.caption = kNotTaught;
        return;
    }
    showOffers(list);
}

void GoingGym::showOffers(const std::vector<const GymOffer*>& offers) {
    const std::array<Button*, 5> buttons = {&Command1, &Command2, &Command3, &Command4, &Command5};
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->caption = i < offers.size() ? std::string(offers[i]->caption) : "";
}

void GoingGym::buy() {
    GameState& s = state;
    const GymOffer* offer = findGymOffer(s.PickedChoice.text());
    if (!offer) return;
    s.GotItem = std::string(offer->skill);
    s.GotPrice = offer->price;
    s.GymSlotKind = offer->slotKind;
    s.GymRankNeeded = offer->rankNeeded;

    if (!game.skillFiles.readHead(s, s.GotItem.str())) {
        Label1.caption = kNoScroll;
        return;
    }
    if (!mayLearnNature(s.Kind.str(), s.SkillNature.str())) {
        Label1.caption = kCannotUse;
        return;
    }
    if (s.Rank < s.GymRankNeeded) {
        Label1.caption = kRankTooLow;
        return;
    }
    if (s.Money < s.GotPrice) {
        Label1.caption = kTooPoor;
        return;
    }
    const std::string_view kind = skillKindOfSlotKind(s.GymSlotKind);
    if (!hasRoomForSkill(s, kind)) {
        Label1.caption = kNoRoom;
        return;
    }
    s.Money -= Int(s.GotPrice);
    Label3.caption = toText(s.Money);
    receiveSkill(s, s.GotItem.str(), kind);
}

void GoingGym::leave() {
    game.host.enable("GoingTown");
    game.host.close(name());
}

}  // namespace kestrava
