/*
 * Serves a shop or the castle, whichever FacilityName says. opening() labels the buttons from the
 * shop table, a press copies the button's caption into PickedChoice, and Buying() turns that text
 * into a sale, a talk or the trial battle. The caption is thus both what the player reads and the
 * key that is looked up, so a table caption must match the goods or the castle's action texts
 * exactly.
 */
#include "outings/going_shop.h"

#include "battle/combatant.h"
#include "data/goods.h"
#include "data/king_talk.h"
#include "data/opponent.h"
#include "data/shops.h"
#include "game.h"
#include "items/item_slots.h"

namespace kestrava {
namespace {

const char* const kShortOfMoney = "店主「お金が足りないぞ！」";
const char* const kNoRoom = "店主「荷物がいっぱいのようだな」";

// The king's champion. The trial is fought at the rank it is offered at.
constexpr long long kChampionRank = 10;
const OpponentRow kChampion = {"試練を与える者", 9999, "風属性", 999, 250, 1, 80, 1,
                               {"試練の毒霧", "試練の毒霧", "試練の毒霧", "試練の毒霧", "", "", "最後の試練"}, "gif/Mon78.gif"};

}  // namespace

GoingShop::GoingShop(Game& g) : Screen(g, "GoingShop", "", 568, 304) {
    Picture1.border = true;
    Picture1.stretch = true;
    Label1.bold = true;
    Label3.bold = true;
    Label3.align = Align::Right;
    Command1.onClick = [this] { press(Command1); };
    Command2.onClick = [this] { press(Command2); };
    Command3.onClick = [this] { press(Command3); };
    Command4.onClick = [this] { leave(); };
    cancelButton = &Command4;
}

void GoingShop::opening() {
    GameState& s = state;
    caption = s.FacilityName.str();
    Label3.caption = toText(s.Money);
    const bool castle = s.FacilityName == kCastle;
    s.ScenePicture = game.picture(castle ? "gif/picture/Castle.gif" : "gif/picture/Shop.gif");
    Picture1.picture = s.ScenePicture;
    const Shop* shop = findShop(s.FacilityName.str());
    if (!shop) return;
    Label1.caption = std::string(shop->greeting);
    Button* buttons[] = {&Command1, &Command2, &Command3};
    for (size_t i = 0; i < 3; ++i) buttons[i]->caption = std::string(shop->buttons[i]);
    // The shop table has just labelled the button, so the caption has to be cleared after the
    // loop, not before it.
    if (castle && !trialOffered()) Command3.caption.clear();
}

// The rank must be exactly 10: at rank 11 the king no longer offers the trial.
bool GoingShop::trialOffered() const { return state.Rank == 10 && state.KTStage > 1; }

void GoingShop::press(const Button& button) {
    state.PickedChoice = button.caption;
    Buying();
}

void GoingShop::Buying() {
    GameState& s = state;
    const std::string choice = s.PickedChoice.text();
    // Goods are looked up first, then the castle's actions. A text that matches neither does
    // nothing.
    if (const Goods* goods = findGoods(choice)) {
        s.GotItem = std::string(goods->item);
        s.GotPrice = static_cast<double>(goods->price);
        Getting();
    } else if (choice == kKingsTalk) {
        Kingspeak();
    } else if (choice == kPriestsWords) {
        Priestspeak();
    } else if (choice == kKingsTrial && trialOffered()) {
        KingGame();
    }
}

// A purchase that goes through keeps whatever the shopkeeper said last.
void GoingShop::Getting() {
    GameState& s = state;
    // Money equal to the price is enough. Both refusals come before the payment, so a refused sale
    // costs nothing.
    if (s.Money < s.GotPrice) {
        Label1.caption = kShortOfMoney;
        return;
    }
    // Nothing is sold that could not be carried home.
    if (!hasFreeItemSlot(s)) {
        Label1.caption = kNoRoom;
        return;
    }
    s.Money -= static_cast<long long>(s.GotPrice);
    Label3.caption = toText(s.Money);
    receiveItem(s, s.GotItem.str());
}

// The talk is a small state machine: KingTalkStep picks the line to say, and that line names the
// step for the next press. The errand is chosen afresh on each press from what has been beaten so
// far.
void GoingShop::Kingspeak() {
    GameState& s = state;
    const KingErrand* errand = nullptr;
    // The second errand needs CapriceBeaten to be exactly 1 and a rank above 8; between the two
    // errands the king is idle.
    if (s.CapriceBeaten == 0) errand = &kFirstErrand;
    else if (s.CapriceBeaten == 1 && s.Rank > 8 && s.DragonBeaten == 0) errand = &kSecondErrand;
    const long long step = s.KingTalkStep;
    if (!errand || step < 0 || step > 7) {
        Label1.caption = std::string(kKingIdle);
        s.KingTalkStep = 1;
        return;
    }
    const KingLine& line = (*errand)[static_cast<size_t>(step)];
    Label1.caption = std::string(line.line);
    s.KingTalkStep = line.nextStep;
    // These flags make the matching places appear on the outing map when it next opens. Other
    // values open no place.
    if (line.placeFlag == 7) s.PlaceFlag7.set(true);
    if (line.placeFlag == 14) s.PlaceFlag14.set(true);
}

void GoingShop::Priestspeak() {
    const GameState& s = state;
    // The first omen that fits wins: at rank 11 with both CapriceBeaten and DragonBeaten at 0, the
    // priest still speaks of the first. With Caprice beaten and the rank at 8, none fits and he
    // says nothing of note.
    if (s.CapriceBeaten == 0) Label1.caption = "神官「シオン山に邪悪な気を感じます…」";
    else if (s.DragonBeaten == 0 && s.Rank > 8) Label1.caption = "神官「竜の谷に邪悪な気を感じます…」";
    else if (s.SatanCarolBeaten == 0 && s.Rank > 10) Label1.caption = "神官「シオン山の頂上付近に強力な邪気を感じます…」";
    else Label1.caption = "神官「……」";
}

// The town stays disabled under the battle; the finish brings the castle back.
void GoingShop::KingGame() {
    GameState& s = state;
    s.BattleMusic = 4;
    s.BattleKind = 6;
    // The champion's rank matches the rank trialOffered() asks for; the two must be changed
    // together.
    fillSideB(s, kChampion, kChampionRank);
    setUpCombatants(game, true);
    game.handOver(name(), "Fighting");
}

void GoingShop::leave() {
    // Undoes the disabling done when the town opened this screen; without it the town would stay
    // unusable.
    game.host.enable("GoingTown");
    game.host.close(name());
}

}  // namespace kestrava
