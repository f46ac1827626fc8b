#include "visitors/come_person.h"

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/visitor_battles.h"
#include "data/visits.h"
#include "game.h"
#include "items/item_slots.h"
#include "raising/bring_up.h"
#include "skills/skill_file.h"
#include "skills/skill_rules.h"

namespace kestrava {

namespace {

// Carol waits on the road home from デン・ブルグ: she is no visitor at the
// door, so a visitor dismissed at home earlier that day does not send her away.
constexpr long long kCarolOnTheRoad = 22;
// The KT character met on leaving the arena: whatever happens, the player
// goes back to the town, which the arena left disabled.
constexpr long long kKTAtTheArena = 37;

bool cannotBeIgnored(long long visitorId) { return visitorId >= 23 && visitorId <= 26; }

}  // namespace

ComePerson::ComePerson(Game& g) : Screen(g, "ComePerson", "　", 576, 204) {
    Picture1.border = true;
    Label1.border = true;
    Label1.backColor = 0xFFFFF0;
    Command3.visible = false;
    Command1.onClick = [this] { talk(); };
    Command2.onClick = [this] { ignore(); };
    Command3.onClick = [this] { endTalk(); };
}

void ComePerson::opening() {
    GameState& s = state;
    if (const Visit* visit = visitOf(s.VisitorId)) Picture1.picture = game.builtinPicture(visit->face);
    if (s.VisitorId == kFatherOfferVisit && s.DayCount != s.LastVisitDay) {
        Label1.caption = std::string(kFatherOfferLine);
        return;
    }
    if (visitorAlreadyGone()) {
        Label1.caption = std::string(kVisitorGoneLine);
        showEndButton();
        s.VisitorGone = 1;
    }
}

bool ComePerson::visitorAlreadyGone() const {
    const GameState& s = state;
    return s.DayCount == s.LastVisitDay && !s.AwayFromHome.isTrue() && s.VisitorId != kCarolOnTheRoad;
}

void ComePerson::showEndButton() {
    Command1.visible = false;
    Command2.visible = false;
    Command3.visible = true;
    // Once the talk is over, closing the window ends it; before, the player
    // chooses between talking and ignoring.
    cancelButton = &Command3;
}

void ComePerson::talk() {
    GameState& s = state;
    s.VisitorGone = 0;
    const Visit* visit = visitOf(s.VisitorId);
    if (!visit) return;
    Label1.caption = std::string(visitLine(s.VisitorId));
    applyEffect(visit->effect);
    showEndButton();
}

void ComePerson::applyEffect(const VisitEffect& e) {
    GameState& s = state;
    if (e.placeFlag) (s.*e.placeFlag).set(true);
    switch (e.story) {
    case StoryLine::None: break;
    case StoryLine::Carol: s.CarolStage = e.stage; break;
    case StoryLine::Elm: s.ElmStage = static_cast<long long>(e.stage); break;
    case StoryLine::Fact: s.FactStage = static_cast<long long>(e.stage); break;
    case StoryLine::KT: s.KTStage = static_cast<long long>(e.stage); break;
    }
    if (e.money == MoneyGift::Set) s.Money = e.amount;
    if (e.money == MoneyGift::PerRank) s.Money += e.amount * s.Rank;
    if (e.itemSlot) giveItem(e);
    if (e.skillSlot) s.*e.skillSlot = std::string(e.skill);
    if (e.skyPalaceTold) s.SkyPalaceTold = 1;
    if (e.demonWorldOpen) s.DemonWorldOpen = 1;
    if (e.retreatOver) {
        s.SkillRetreat = 0;
        s.SkillRetreatDays = 0;
    }
}

// A gift goes into the slot it is meant for. Should that slot hold an item
// already, the gift takes the first empty slot instead, and only when all six
// are full does it replace the item in its own slot: a visitor's present
// never throws away an item the player could have kept.
void ComePerson::giveItem(const VisitEffect& e) {
    GameState& s = state;
    std::string_view gift = e.item;
    if (!e.draws.empty()) {
        game.random.reseedFromClock();
        for (const GiftDraw& draw : e.draws) {
            if (Int(4 * game.random.next() + 1) == draw.number) {
                gift = draw.item;
                break;
            }
        }
    }
    Text& slot = s.*e.itemSlot;
    if (slot.blank() || !receiveItem(s, gift)) slot = std::string(gift);
}

void ComePerson::ignore() {
    GameState& s = state;
    if (cannotBeIgnored(s.VisitorId)) return;
    if (s.VisitorId == kKTAtTheArena) {
        // Back to the town as at the end of the scene: the visitor has been
        // seen today and does not greet the monster again on the next exit.
        backToTown();
        s.LastVisitDay = s.DayCount;
        return;
    }
    goHome(true);
}

void ComePerson::endTalk() {
    GameState& s = state;
    const Visit* visit = visitOf(s.VisitorId);
    if (s.VisitorId == kKTAtTheArena && (s.VisitorGone == 1 || visitorAlreadyGone())) {
        backToTown();
        s.LastVisitDay = s.DayCount;
        return;
    }
    if (!visit || s.VisitorGone == 1 || visitorAlreadyGone()) {
        goHome(false);
        return;
    }
    followScene(*visit);
}

void ComePerson::followScene(const Visit& visit) {
    GameState& s = state;
    switch (visit.then) {
    case VisitEnd::Home: goHome(false); return;
    case VisitEnd::LearnSkillThenHome:
        Getting2();
        goHome(false);
        return;
    case VisitEnd::Battle: fightVisitorBattle(visit.battle); break;
    case VisitEnd::Dungeon: leaveTo("GoingDangeon"); break;
    case VisitEnd::TournamentDay: leaveTo("EventsA"); break;
    case VisitEnd::Town: backToTown(); break;
    case VisitEnd::Ending: leaveTo("Endings"); break;
    case VisitEnd::SkillMaking: leaveTo("Making"); break;
    }
    s.LastVisitDay = s.DayCount;
}

// Where the scene leads; a screen the game does not have sends the player
// home rather than leaving them here.
void ComePerson::leaveTo(std::string_view screen) {
    if (!game.host.knows(screen)) {
        goHome(false);
        return;
    }
    game.handOver(name(), screen);
}

void ComePerson::backToTown() {
    if (!game.host.find("GoingTown")) {
        goHome(false);
        return;
    }
    game.host.enable("GoingTown");
    game.host.close(name());
}

void ComePerson::goHome(bool noticeStays) {
    GameState& s = state;
    s.PlaceCode = 0;
    // Recording the visit before the main screen lays out today's notice
    // clears it. Ignoring records it only afterwards: the notice stays and
    // brings the player back here to find the visitor gone.
    if (!noticeStays) s.LastVisitDay = s.DayCount;
    if (auto* bringUp = dynamic_cast<BringUp*>(game.host.load("BringUp"))) bringUp->Timer1.enabled = s.AutoDay.isTrue();
    if (noticeStays) s.LastVisitDay = s.DayCount;
    game.handOver(name(), "BringUp");
}

void ComePerson::Getting2() {
    GameState& s = state;
    const std::string skill = s.LearnedSkill.str();
    // A skill file that cannot be read teaches nothing, as a full slot does.
    if (!game.skillFiles.read(s, skill)) return;
    s.GotItem = skill;
    (void)receiveSkill(s, skill, s.SkillKind.str());
}

void ComePerson::fightVisitorBattle(std::string_view procedure) {
    GameState& s = state;
    const VisitorBattle* battle = visitorBattle(procedure);
    if (!battle) return;
    s.BattleMusic = battle->music;
    s.BattleKind = battle->kind;
    const long long rank = battle->rank == 0 ? static_cast<long long>(s.Rank) : battle->rank;
    fillSideABase(s, battleScale(s));
    fillSideB(s, opponentAtRank(*battle, rank), rank);
    if (!battle->largePicture.empty()) {
        if (auto* fighting = dynamic_cast<Fighting*>(game.host.load("Fighting"))) {
            fighting->showOpponentLarge(game.builtinPicture(battle->largePicture));
            if (battle->reversed) fighting->reversedLook(game.builtinPicture("PictureForm"));
        }
    }
    Chousei();
    Command3.visible = false;
    game.handOver(name(), "Fighting");
}

void ComePerson::Chousei() { setUpCombatants(game, false); }

}  // namespace kestrava
