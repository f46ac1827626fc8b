#include "items/item_box.h"

#include "battle/combatant.h"
#include "data/training_dummies.h"
#include "game.h"
#include "items/item_effects.h"
#include "items/item_slots.h"

namespace kestrava {

ItemBox::ItemBox(Game& g) : Screen(g, "ItemBox", "アイテム袋", 512, 190) {
    const std::array<Button*, 6> discards = {&Command1D, &Command2D, &Command3D, &Command4D, &Command5D, &Command6D};
    const auto slots = slotButtons();
    for (int n = 1; n <= 6; ++n) {
        slots[static_cast<size_t>(n - 1)]->onClick = [this, n] { use(n); };
        discards[static_cast<size_t>(n - 1)]->onClick = [this, n] { discard(n); };
    }
    Command7.onClick = [this] { leave(); };
    cancelButton = &Command7;
}

std::array<Button*, 6> ItemBox::slotButtons() { return {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6}; }

void ItemBox::opening() { refreshCaptions(); }

void ItemBox::discard(int slotNo) {
    const size_t i = static_cast<size_t>(slotNo - 1);
    slotButtons()[i]->caption.clear();
    *itemSlots(state)[i] = "";
}

void ItemBox::use(int slotNo) {
    state.ItemPick = slotButtons()[static_cast<size_t>(slotNo - 1)]->caption;
    state.ItemSlotNo = slotNo;
    UseItems();
}

void ItemBox::UseItems() {
    GameState& s = state;
    if (s.ItemSlotNo < 1 || s.ItemSlotNo > 6) return;
    Text& slot = *itemSlots(s)[static_cast<size_t>(s.ItemSlotNo - 1)];
    const std::string item = s.ItemPick.str();
    if (!item.empty()) {
        if (findTrainingDummy(item)) {
            sparWith(s.ItemSlotNo);
            return;
        }
        if (item == kKotodama) {
            s.KotodamaWord = kotodamaWord(s);
            slot = s.KotodamaWord;
        } else {
            // Used up whether or not it had an effect.
            applyItemEffect(s, item);
            slot = "";
        }
    }
    refreshCaptions();
    if (s.CurHP > s.Stamina) s.CurHP = s.Stamina;
}

// A training dummy is used up and fought at once. Nothing of the battle
// carries back: the finish returns here whatever the outcome.
void ItemBox::sparWith(long long slotNo) {
    GameState& s = state;
    const TrainingDummy* dummy = findTrainingDummy(s.ItemPick.str());
    *itemSlots(s)[static_cast<size_t>(slotNo - 1)] = "";
    fillSideB(s, dummy->row, dummy->rank);
    s.BattleMusic = 1;
    s.BattleKind = 5;
    setUpCombatants(game, true);
    refreshCaptions();
    game.handOver(name(), "Fighting");
}

void ItemBox::refreshCaptions() {
    const auto slots = itemSlots(state);
    const auto buttons = slotButtons();
    for (size_t i = 0; i < 6; ++i) buttons[i]->caption = slots[i]->str();
}

// Back into the dungeon when the box was opened there, else home. Without a
// dungeon screen to go back to, the box never strands the player.
void ItemBox::leave() {
    const bool inDungeon = state.AwayFromHome.isTrue() && game.host.knows("GoingDangeon");
    game.handOver(name(), inDungeon ? "GoingDangeon" : "BringUp");
}

}  // namespace kestrava
