/*
 * Runs a walk through a dungeon, with all progress kept in the shared game state so that it
 * survives a battle, a scene or the item box. Each step moves DungeonStep by one and then lets
 * Walked decide what happens there, from fixed events to a random battle. Searching has its own
 * list of story conditions before it rolls for a find or a fight. Battles fill the fighters' state
 * first, then set up the combatants, and hand over to the battle screen last. AwayFromHome tells
 * opening whether to resume a walk or start one.
 */
#include "dungeons/going_dangeon.h"

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/dungeons.h"
#include "game.h"
#include "items/item_slots.h"
#include "raising/day_away.h"

namespace kestrava {
namespace {

// A place flag opens the place whose code is one more than its number.
TrueFalse* placeFlagFor(GameState& s, long long placeCode) {
    // Position matters: code 2 reads index 0, PlaceFlag1, and code 15 reads index 13, PlaceFlag14.
    // Other codes have no flag and give nullptr.
    TrueFalse* flags[] = {&s.PlaceFlag1, &s.PlaceFlag2, &s.PlaceFlag3, &s.PlaceFlag4, &s.PlaceFlag5, &s.PlaceFlag6, &s.PlaceFlag7,
                          &s.PlaceFlag8, &s.PlaceFlag9, &s.PlaceFlag10, &s.PlaceFlag11, &s.PlaceFlag12, &s.PlaceFlag13, &s.PlaceFlag14};
    return placeCode >= 2 && placeCode <= 15 ? flags[placeCode - 2] : nullptr;
}

}  // namespace

GoingDangeon::GoingDangeon(Game& g) : Screen(g, "GoingDangeon", "", 512, 304) {
    backColor = 0x000000;
    Picture1.backColor = 0x000000;
    Picture1.stretch = true;
    for (Label* label : {&Label1, &Label2, &Label3}) {
        label->foreColor = 0xFFFFFF;
        label->bold = true;
    }
    Label3.align = Align::Right;
    Command1.onClick = [this] { step(+1); };
    Command2.onClick = [this] { step(-1); };
    Command3.onClick = [this] { search(); };
    Command4.onClick = [this] { game.handOver(name(), "ItemBox"); };
}

void GoingDangeon::opening() {
    GameState& s = state;
    // Coming back from another screen keeps step, length and picture; only a fresh arrival resets
    // them.
    if (s.AwayFromHome.isTrue()) {
        caption = s.DungeonName.str();
    } else if (const Dungeon* d = dungeonOf(s.PlaceCode)) {
        caption = std::string(d->caption);
        s.DungeonStep = 0;
        s.DungeonLength = d->length;
        s.AwayFromHome = TrueFalse::of(true);
        s.ScenePicture = d->picture.empty() ? Picture{} : game.picture(d->picture);
        Label1.caption = caption + "に到着しました。";
    }
    showDistance();
    // Stored on both paths, since a resumed walk takes its caption from here.
    s.DungeonName = caption;
    Picture1.picture = s.ScenePicture;
}

// A step is 100 m and the label counts kilometres: step 7 shows 0.7.
void GoingDangeon::showDistance() { Label3.caption = formatNumber(static_cast<double>(state.DungeonStep) / 10); }

void GoingDangeon::step(int direction) {
    GameState& s = state;
    game.random.reseedFromClock();
    // Rolled per step, not per search, so a spot holds a find or not until the player moves. Only
    // a roll of 3, one in three, does.
    s.SpotRoll = Int(3 * game.random.next() + 1);
    s.DungeonStep += direction;
    Label1.caption = direction > 0 ? "１００ｍほど先へ進みました。" : "１００ｍほど引き返しました。";
    showDistance();
    Walked();
}

// The order decides which event wins, and each one returns so that a single handover happens per
// step. Bosses come before the far end, so they cannot be passed while unbeaten. Boss tests use
// "beyond" and hold on every later step; the scenes at step 50 need that exact step.
void GoingDangeon::Walked() {
    GameState& s = state;
    const long long place = s.PlaceCode, at = s.DungeonStep;
    const bool pastTheEnd = at > s.DungeonLength;
    // Step 0 is still inside; turning back from it gives -1 and ends the day.
    if (at < 0) return comeHome();
    if (place == 8 && s.CapriceBeaten == 0 && at > 40) return bossBattle(kCaprice);
    if (place == 11 && s.GolemBeaten == 0 && at > 70) return bossBattle(kGolem);
    if (place == 11 && s.FactStage == 0 && at == 50) return visitorScene(19);
    if (place == 13 && s.FactStage == 1 && at == 50) return visitorScene(20);
    if (place == 13 && s.DablisBeaten == 0 && at > 70) return bossBattle(kDablis);
    if (place == 15 && s.DragonBeaten == 0 && at > 40) return bossBattle(kDragon);
    if (pastTheEnd) {
        if (place == 4) return arriveInTown(s.CarolStage > 1 ? 12 : 5);
        if (const Dungeon* d = dungeonOf(place); d && d->townPastTheEnd) return arriveInTown(d->townPastTheEnd);
        if (place == 8) {
            // Code 9 belongs to PlaceFlag8, so the valley is also opened as a place of its own.
            s.PlaceFlag8 = TrueFalse::of(true);
            return enterPlace(9, "ファミリア渓谷", 0, 65, "gif/picture/Familia.gif");
        }
        if (place == 11 || place == 15 || place == 16) return comeHome();
        if (place == 17) return s.SatanCarolBeaten == 0 ? visitorScene(26) : comeHome();
    }
    game.random.reseedFromClock();
    // One step in seven meets a monster. A place past its end without a rule above also gets here.
    if (Int(7 * game.random.next() + 1) == 1) Encounting();
}

// Changes the dungeon without leaving the screen. Since opening does not run, this has to set
// everything opening would, including the stored name.
void GoingDangeon::enterPlace(long long code, const std::string& placeCaption, long long startStep, long long length,
                              const std::string& picture) {
    GameState& s = state;
    s.AwayFromHome = TrueFalse::of(true);
    s.PlaceCode = code;
    caption = placeCaption;
    Label1.caption = placeCaption + "に到着しました。";
    s.DungeonStep = startStep;
    s.DungeonLength = length;
    showDistance();
    s.ScenePicture = game.picture(picture);
    Picture1.picture = s.ScenePicture;
    s.DungeonName = caption;
}

void GoingDangeon::arriveInTown(long long townCode) {
    GameState& s = state;
    s.AwayFromHome = TrueFalse::of(false);
    s.PlaceCode = townCode;
    if (TrueFalse* flag = placeFlagFor(s, townCode)) flag->set(true);
    game.handOver(name(), "GoingTown");
}

void GoingDangeon::comeHome() {
    GameState& s = state;
    s.AwayFromHome = TrueFalse::of(false);
    if (closeDayAway(game, name())) game.handOver(name(), "BringUp");
}

void GoingDangeon::visitorScene(long long visitorId) {
    // Without that screen the scene is skipped and VisitorId stays as it was.
    if (!game.host.knows("ComePerson")) return;
    state.VisitorId = visitorId;
    game.handOver(name(), "ComePerson");
}

void GoingDangeon::search() {
    GameState& s = state;
    const long long place = s.PlaceCode, at = s.DungeonStep;
    if (place == 13 && s.KTStage == 3 && s.FactStage > 9) {
        // Moved on before the battle, so searching again cannot start it twice.
        s.KTStage = 4;
        return VSKT2();
    }
    // The walk here starts at 50000, so a search leads on only from 41 steps away in either
    // direction, at 49959 or 50041.
    if (place == 16 && (at < 49960 || at > 50040)) return enterPlace(17, "魔王城", 0, 30, "gif/picture/Satan.gif");
    if (place == 8 && s.DemonWorldOpen == 1) return enterPlace(16, "魔界", 50000, 99999, "gif/picture/Hell.gif");
    if (place == 8 && s.DragonBeaten == 1 && s.SatanCarolBeaten == 0 && s.CarolStage > 2 && s.Rank == 12 && s.ElmStage == 3)
        return visitorScene(23);
    if (place == 8 && s.ElmStage == 4 && at == 49) return visitorScene(24);
    if (place == 15 && s.FactStage == 10 && at == 5) return visitorScene(36);
    if (place == 15 && s.FactStage >= 10 && at >= 10 && at <= 15) return visitorScene(36);

    s.SearchRoll = Int(5 * game.random.next() + 1);
    const Dungeon* d = dungeonOf(place);
    // Rolls 1 and 2 pick one of the two finds and 3 starts a fight; 4 and 5 do nothing.
    if ((s.SearchRoll == 1 || s.SearchRoll == 2) && s.SpotRoll == 3) {
        const std::string_view find = d ? d->finds[static_cast<size_t>(s.SearchRoll - 1)] : std::string_view{};
        if (!find.empty()) {
            s.GotItem = std::string(find);
            // Uses the spot up: no further find until a new step rolls again.
            s.SpotRoll = 1;
            Getting();
        }
    } else if (s.SearchRoll == 3 && place != 17) {
        Encounting();
    }
}

void GoingDangeon::Getting() {
    // A find that finds no empty slot is lost; the message shows all the same.
    receiveItem(state, state.GotItem.str());
    Label1.caption = state.GotItem + "を手に入れた！";
}

void GoingDangeon::Encounting() {
    GameState& s = state;
    const Dungeon* d = dungeonOf(s.PlaceCode);
    if (!d) return;
    s.BattleMusic = 1;
    fillSideABase(s, battleScale(s));
    s.BattleKind = 2;
    s.EnemyPick = Int(3 * game.random.next() + 1);
    const auto table = dungeonOpponents(d->encounterRank);
    // EnemyPick runs from 1 to 3 and indexes the table, so any other size starts no battle.
    if (table.size() != 3) return;
    fillSideB(s, table[static_cast<size_t>(s.EnemyPick - 1)], d->encounterRank);
    setUpCombatants(game, true);
    game.handOver(name(), "Fighting");
}

void GoingDangeon::bossBattle(const Boss& boss) {
    GameState& s = state;
    s.BattleMusic = 2;
    s.BattleKind = 2;
    fillSideB(s, boss.row, boss.rank);
    setUpCombatants(game, true);
    game.handOver(name(), "Fighting");
}

void GoingDangeon::VSKT2() {
    GameState& s = state;
    s.BattleMusic = 2;
    s.BattleKind = 9;
    fillSideB(s, kKaiser.row, kKaiser.rank);
    // Done before the handover so the picture is set when the battle opens. If the cast fails, the
    // battle goes on without it.
    if (auto* fighting = dynamic_cast<Fighting*>(game.host.load("Fighting"))) fighting->showOpponentLarge(game.builtinPicture("Picture2"));
    setUpCombatants(game, true);
    game.handOver(name(), "Fighting");
}

}  // namespace kestrava
