#include "player.h"

#include <algorithm>
#include <cmath>

namespace kestrava {

// The gyms' lessons as a player notes them after a look at each gym and at
// each skill's property screen: where, which kind (1 close, 2 ranged, 5
// special move, the gym's category buttons), the caption, the skill, its
// price, the rank it asks for, and how hard it hits: the sum of its blows on
// attack, times its chance to land (blows on spirit, speed or intellect,
// which this monster does not grow, count for little). A month marks a free
// lesson, which the master gives only then and in place of the category's
// list.
struct Lesson {
    const char* town;  // the outing map's button
    int kind;
    const char* caption;
    const char* skill;
    long long price;
    long long rank;
    double worth;
    int month = 0;
};

namespace {

bool endsWith(const std::string& s, std::string_view ending) {
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A number as a label shows it; 0 for anything else.
double number(const std::optional<std::string>& text) {
    if (!text) return 0;
    try {
        return std::stod(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The day count in the main screen's caption, "1年目8月10日(222日目)".
long long dayIn(const std::string& caption) {
    const size_t open = caption.rfind('(');
    if (open == std::string::npos) return 0;
    return static_cast<long long>(number(caption.substr(open + 1)));
}

bool shown(const std::vector<Sight>& seen, const std::string& screen, const std::string& control) {
    for (const Sight& s : seen)
        if (s.screen == screen && s.control == control) return s.visible && s.enabled;
    return false;
}

// How many of its last five bouts at its rank the monster must have won
// before it challenges the next rank.
constexpr long kWinsBeforeNext = 3;

// The rank from which the monster walks the mountain and the glen to Sedia:
// their beasts are the arena's rank 5, but the mountain's beast killed
// monsters of rank 8 and 9 at once. A death there waits for the next rank.
constexpr long long kMountainRank = 10;

// What a medicine that heals all costs at デン・ブルグ's pharmacy.
constexpr long long kMedicinePrice = 10000;

std::string click(const std::string& screen, const std::string& control) { return "click " + screen + "." + control; }

const Lesson kLessons[] = {
    {"IzumiCity", 1, "正拳突き(1000)", "正拳突き", 1000, 1, 3.8},
    {"IzumiCity", 1, "体当たり(2000)", "体当たり", 2000, 1, 3.9},
    {"IzumiCity", 2, "水鉄砲(2000)", "水鉄砲", 2000, 1, 3.6},
    {"IzumiCity", 2, "石つぶて(1000)", "石つぶて", 1000, 1, 3.3},
    {"IzumiCity", 1, "切り裂き", "切り裂き", 0, 6, 9.0, 12},
    {"IzumiCity", 2, "乱射水鉄砲", "乱射水鉄砲", 0, 3, 5.0, 8},
    {"CapitalCastle", 1, "アッパーカット(4000)", "アッパーカット", 4000, 2, 3.8},
    {"CapitalCastle", 2, "岩盤投げ(4000)", "岩盤投げ", 4000, 2, 3.8},
    {"CapitalCastle", 5, "乱れ正拳(8000)", "乱れ正拳", 8000, 3, 10.6},
    {"CapitalCastle", 5, "弾丸飛沫の舞(10000)", "弾丸飛沫の舞", 10000, 3, 11.0},
    {"ShipTown", 1, "突撃(4000)", "突撃", 4000, 3, 5.2},
    {"ShipTown", 1, "大腰(6000)", "大腰", 6000, 3, 5.5},
    {"ShipTown", 2, "火炎弾(4000)", "火炎弾", 4000, 3, 5.1},
    {"ShipTown", 2, "氷塊投げ(2000)", "氷塊投げ", 2000, 3, 4.7},
    {"ShipTown", 5, "キャノンラッシュ(10000)", "キャノンラッシュ", 10000, 4, 13.2},
    {"ShipTown", 5, "バイオ液", "バイオ液", 0, 5, 10.2, 1},
    {"TodMansion", 1, "ソバット(6000)", "ソバット", 6000, 4, 6.8},
    {"TodMansion", 1, "カカト落とし(8000)", "カカト落とし", 8000, 4, 6.75},
    {"TodMansion", 2, "毒液(2000)", "毒液", 2000, 4, 4.7},
    {"TodMansion", 5, "16文キック(14000)", "16文キック", 14000, 5, 16.0},
    {"TodMansion", 5, "パワーボム(12000)", "パワーボム", 12000, 5, 17.0},
    {"ZediaTown", 1, "エルボー(6000)", "エルボー", 6000, 5, 8.1},
    {"ZediaTown", 1, "背負い投げ(8000)", "背負い投げ", 8000, 5, 8.5},
    {"ZediaTown", 2, "火炎放射(8000)", "火炎放射", 8000, 5, 8.5},
    {"ZediaTown", 5, "ファング(16000)", "ファング", 16000, 6, 20.4},
    {"ZediaTown", 5, "Ｇスープレックス(16000)", "ジャーマンスープレックス", 16000, 6, 16.8},
    {"ZediaTown", 5, "旋風の太刀(14000)", "旋風の太刀", 14000, 6, 19.6},
};

// What a skill in a slot is worth: the lessons' figure, the plain attack's
// for an empty attack slot, and an average one for a skill from elsewhere (a
// visitor's gift).
double worthOf(const std::string& skill) {
    if (skill.empty()) return 3.4;
    for (const Lesson& l : kLessons)
        if (skill == l.skill) return l.worth;
    return 4.5;
}

// The month in the main screen's caption, "1年目8月10日(222日目)".
int monthIn(const std::string& caption) {
    const size_t year = caption.find("年目");
    if (year == std::string::npos) return 0;
    return static_cast<int>(number(caption.substr(year + std::string("年目").size())));
}

// The slots of a kind on the skill box: close attacks 1 and 2, ranged 3 and
// 4, the special move 7.
std::vector<int> slotsOf(int kind) {
    if (kind == 1) return {1, 2};
    if (kind == 2) return {3, 4};
    return {7};
}

}  // namespace

bool noticeCalls(const std::string& notice) {
    return notice == "今日は闘技大会の日です。" || endsWith(notice, "が家にきています。");
}

void Player::restart() {
    planned_.clear();
    noticesAnswered_.clear();  // a loaded save may live those days again
    trip_ = Trip::None;
    moneyBeforeBout_.reset();
    lesson_ = nullptr;
    buying_ = false;
    forgetSlot_ = 0;
    slotsKnown_ = false;  // a loaded save has the skills it was saved with
    lastSkillLook_ = -1000;
    story_ = savedStory_;
    storyWalk_ = healing_ = false;
    itemsKnown_ = false;  // a loaded save has the items it was saved with
}

// What a visitor's line tells of the story: the scene it belongs to, by the
// way it begins, and the stage that scene sets.
void Player::heard(const std::string& line) {
    struct Scene { const char* opening; void (*apply)(Story&); };
    static const Scene kScenes[] = {
        {"キャロル「あなたは…ひょっとして", [](Story& s) { s.carol = 1; }},
        {"キャロル「ティアの泉には", [](Story& s) { s.carol = 2; }},
        {"男「貴様か", [](Story& s) { s.elm = 1; }},
        {"エルム「まだ", [](Story& s) { s.elm = 2; }},
        {"エルム「フフ", [](Story& s) { s.elm = 3; }},
        {"男「おまえは…？", [](Story& s) { s.fact = 1; }},
        {"ファクト「おまえは…確か", [](Story& s) { s.fact = 2; }},
        {"男「…若きＭＢよ…天空", [](Story& s) { s.skyTold = true; }},
        {"キャロル「…！あなたは", [](Story& s) { s.carol = 3; }},
        {"「これは…！エルム", [](Story& s) { s.elm = 4; }},
        {"キャロル「フフフ…ここまで", [](Story& s) { s.carol = 4; }},
        {"キャロル「く…貴様", [](Story& s) { s.carol = 5; }},
        {"キャロル「…フフ、フフフハハハ", [](Story& s) { s.carol = 6; }},
        {"キャロル「く…私が", [](Story& s) { s.carol = 7; s.satanBeaten = true; }},
        {"ファクト「外の世界", [](Story& s) { s.fact = 3; }},
        {"グレース「外の世界", [](Story& s) { s.fact = 4; }},
        {"トム「外の世界", [](Story& s) { s.fact = 5; }},
        {"マイケル「外の世界", [](Story& s) { s.fact = 6; }},
        {"ヴィヴィアン「…外", [](Story& s) { s.fact = 7; }},
        {"ジャック「…おまえは強い", [](Story& s) { s.fact = 8; }},
        {"父親「…外に出る", [](Story& s) { s.fact = 9; }},
        {"ファクト「準備は", [](Story& s) { s.fact = 10; }},
    };
    for (const Scene& scene : kScenes)
        if (startsWith(line, scene.opening)) scene.apply(story_);
}

std::optional<std::string> Player::next(const std::vector<Sight>& seen, const Ask& ask) {
    if (!planned_.empty()) {
        std::string line = planned_.front();
        planned_.pop_front();
        return line;
    }
    std::set<std::string> screens;
    for (const Sight& s : seen) screens.insert(s.screen);
    auto on = [&](const char* screen) { return screens.count(screen) > 0; };

    if (on("DeadMonster")) {
        if (onMountain_) mountainLostRank_ = std::max(mountainLostRank_, rank_);
        onMountain_ = false;
        return click("DeadMonster", "Command1");
    }
    if (on("Endings")) return "tick Endings.Timer1 30";
    if (on("Openings")) return "key Openings Escape";
    if (on("Title")) return click("Title", "Command1");
    if (on("NewMonsters")) {
        for (const Sight& s : seen)
            if (s.control == "ComboKind" && !s.items.empty())
                planned_.push_back("choose NewMonsters.ComboKind \"" + s.items[kindPick_ % s.items.size()] + "\"");
        planned_.push_back(click("NewMonsters", "Command1"));
        return "type NewMonsters.TextName \"" + name_ + "\"";
    }
    if (on("HJuken")) return click("HJuken", "Command1");
    if (on("Fighting")) return onFight(seen, ask);
    if (on("ComePerson")) return onVisitor(seen, ask);
    if (on("EntryOr")) {
        // The entry is declined on a year when watching the match would
        // bring a story visitor: Carol first, then the man who tells of the
        // sky palace.
        const bool visitor = story_.carol == 0 ||
                             (!story_.skyTold && story_.fact > 0 && story_.elm > 2 && story_.carol > 1);
        return click("EntryOr", visitor ? "Command2" : "Command1");
    }
    if (on("GrandPrix")) return click("GrandPrix", "Command1");
    if (on("EventsA")) {
        if (watchedDay_ == day_) return click("EventsA", "Command2");
        watchedDay_ = day_;
        return click("EventsA", "Command1");
    }
    if (on("EMenu1")) return click("EMenu1", "Cancel");
    if (on("GoingArena")) return onArena(ask);
    if (on("GoingGym")) return onGym(ask);
    if (on("GoingShop")) return onShop(ask);
    if (on("GoingTown")) return onTown(ask);
    if (on("GoingDangeon")) return onDungeon(ask);
    if (on("GoOut")) return onOutingMap(seen);
    if (on("SkillBox")) return onSkillBox(ask);
    if (on("SkillList")) return onSkillList();
    if (on("ItemBox")) return onItemBox(ask);
    if (on("BringUp")) return onMain(ask);
    return std::nullopt;
}

// The day's menu: a rest day ("Long" rest and nothing else), or a training
// day of marathon and weight lifting "Hard" with a "Long" rest, which leaves
// fatigue where it was and costs the rank in hit points against the 5 × rank
// the day brings back. Growth stops at a total set by the rank, and the
// spirit, which every activity but rest trains, takes the biggest share of it
// on a busier menu; this one grows stamina and attack, the two that win bouts,
// and the spirit at half their pace. Heavier menus, with wall hitting, study
// or sprint, climbed less far (docs/console.md).
void Player::dailyMenu(bool rest) {
    planned_.push_back(click("BringUp", "BringMenu"));
    if (rest) planned_.push_back(click("EMenu1", "KYL"));
    else
        for (const char* level : {"MH", "JH", "KYL"}) planned_.push_back(click("EMenu1", level));
    planned_.push_back(click("EMenu1", "GO"));
}

std::optional<std::string> Player::onMain(const Ask& ask) {
    const std::string date = ask("caption BringUp").value_or("");
    day_ = dayIn(date);
    month_ = monthIn(date);
    rank_ = static_cast<long long>(number(ask("get BringUp.Label4")));
    money_ = static_cast<long long>(number(ask("get BringUp.Label7")));
    hp_ = number(ask("get BringUp.Label9"));
    const std::string condition = ask("get BringUp.MCondition").value_or("");
    const std::string notice = ask("get BringUp.Labeling").value_or("");
    double& best = bestHp_[rank_];
    best = std::max(best, hp_);
    trip_ = Trip::None;
    retreating_ = onMountain_ = storyWalk_ = sceneThisWalk_ = shopDone_ = bossHealed_ = healing_ = false;
    boutsToday_ = lossesInARow_ = 0;
    gymDone_ = arenaDone_ = castleDone_ = trialTried_ = false;
    kingTalks_ = 0;
    lesson_ = nullptr;

    if (noticeCalls(notice) && noticesAnswered_.insert({day_, notice}).second) return click("BringUp", "Labeling");
    const bool sick = condition == "風邪" || condition == "肺炎";
    if (!sick && (day_ - lastSaveDay_ >= 15 || rank_ > savedRank_ || !(story_ == savedStory_))) {
        lastSaveDay_ = day_;
        savedRank_ = rank_;
        savedStory_ = story_;
        return click("BringUp", "Save");
    }
    // Before the demons' world: a look into the item box, where whatever is
    // not a medicine is thrown away to make room for them.
    if (demonWalkWanted() && day_ != itemsLookDay_ && (!itemsKnown_ || medicines() < 4)) {
        itemsLookDay_ = day_;
        return click("BringUp", "BringHelp");
    }
    if (day_ - lastSkillLook_ >= 90) {
        lastSkillLook_ = day_;
        return click("BringUp", "BringTech");
    }
    if (sick || condition == "疲労" || condition == "危険" || hp_ < 0.5 * best) {
        dailyMenu(true);
    } else if ((rank_ >= 10 || errandWanted() || secondErrandWanted()) && day_ - lastTrialDay_ >= 20 && hp_ >= 0.8 * best) {
        trip_ = Trip::Castle;
        lastTrialDay_ = day_;
        return click("BringUp", "BringOut");
    } else if (day_ - lastArenaDay_ >= 4 && hp_ >= 0.9 * best) {
        // A better skill than the weakest of its kind, where the money
        // reaches: the weakest is forgotten first when its slots are full.
        const Lesson* lesson = bestLesson();
        if (lesson) {
            int weakest = 0;
            for (int slot : slotsOf(lesson->kind)) {
                if (slots_[slot].empty()) {
                    weakest = 0;
                    break;
                }
                if (weakest == 0 || worthOf(slots_[slot]) < worthOf(slots_[weakest])) weakest = slot;
            }
            if (weakest != 0) {
                forgetSlot_ = weakest;
                return click("BringUp", "BringTech");
            }
        }
        trip_ = Trip::Arena;
        lastArenaDay_ = day_;
        lesson_ = lesson;
        return click("BringUp", "BringOut");
    } else {
        dailyMenu(condition == "通常");
    }
    std::string line = planned_.front();
    planned_.pop_front();
    return line;
}

std::optional<std::string> Player::onOutingMap(const std::vector<Sight>& seen) {
    // The map shows what this game has opened: a loaded save may have less.
    openPlaces_.clear();
    for (const Sight& sight : seen)
        if (sight.screen == "GoOut" && sight.visible && sight.enabled) openPlaces_.insert(sight.control);
    auto open = [&](const char* place) { return shown(seen, "GoOut", place); };
    if (trip_ == Trip::Castle && open("CapitalCastle")) return click("GoOut", "CapitalCastle");
    if (trip_ == Trip::Castle) trip_ = Trip::Arena;
    if (trip_ == Trip::Arena && lesson_ && open(lesson_->town)) return click("GoOut", lesson_->town);
    // The dungeons that lead to a town whose gym teaches more: the forest to
    // the capital, the spring to the port, the cave to Tod's village. Their
    // beasts are those of the arena's ranks 1, 2 and 3, weak next to a monster
    // of rank 4 (5 for the long cave).
    if (trip_ == Trip::Arena && !lesson_ && hp_ >= 0.9 * bestHp_[rank_]) {
        // The story's walks, the furthest on first: Fact in the dragons'
        // valley; the mountain at rank 12 once the dragon is beaten and Carol
        // has shown herself (Elm's body, Carol's beast, the way down into the
        // demons' world and its castle); two trips home from デン・ブルグ;
        // the dragon; the sky palace to デン・ブルグ; Fact in カストロ城.
        const Story& s = story_;
        struct Walk { const char* place; bool wanted; };
        for (const Walk& walk : {
                 Walk{"DragonValley", s.fact >= 10},
                 Walk{"DenBurg", shoppingWanted()},
                 Walk{"ZionMontain", rank_ >= 12 && s.dragonBeaten && s.carol > 2 && s.elm >= 3 && !s.satanBeaten},
                 Walk{"DenBurg", s.carol == 2 || s.carol == 2.5},
                 Walk{"DragonValley", !s.dragonBeaten && rank_ >= 11},
                 Walk{"SkyPalace", !open("DenBurg") && rank_ >= 11},
                 Walk{"CastloCastle", s.fact == 0 && rank_ >= 10},
             })
            if (walk.wanted && open(walk.place)) {
                trip_ = Trip::Dungeon;
                storyWalk_ = true;
                return click("GoOut", walk.place);
            }
        struct Road { const char *dungeon, *town; long long rank; };
        for (const Road& road : {Road{"ForesForest", "CapitalCastle", 4}, Road{"TearLake", "ShipTown", 4},
                                 Road{"BlockCave", "TodMansion", 5}, Road{"FamiliaGlen", "ZediaTown", 5},
                                 Road{"ZionMontain", "ZediaTown", mountainRank() ? rank_ : 99}})
            if (open(road.dungeon) && !open(road.town) && rank_ >= road.rank) {
                trip_ = Trip::Dungeon;
                return click("GoOut", road.dungeon);
            }
    }
    if (trip_ == Trip::Arena) return click("GoOut", "IzumiCity");
    return click("GoOut", "ToTheHome");
}

std::optional<std::string> Player::onTown(const Ask& ask) {
    const std::string town = ask("caption GoingTown").value_or("");
    if (storyWalk_ && town == "デン・ブルグ" && shoppingWanted() && !shopDone_) {
        shopDone_ = true;
        return click("GoingTown", "Command1");
    }
    if (storyWalk_ && town == "デン・ブルグ") {
        // The first homecoming from デン・ブルグ is Carol's second stage.
        if (story_.carol == 2) story_.carol = 2.5;
        return click("GoingTown", "ToTheHome");
    }
    if (trip_ == Trip::Castle && town == "キャピタル城下町" && !castleDone_) {
        castleDone_ = true;
        return click("GoingTown", "Command1");
    }
    // The lesson first, while the money is there.
    if (lesson_ && !gymDone_) {
        gymDone_ = true;
        return click("GoingTown", "Command3");
    }
    if (trip_ != Trip::None && !arenaDone_ && !ask("get GoingTown.Command4").value_or("").empty()) {
        arenaDone_ = true;
        return click("GoingTown", "Command4");
    }
    return click("GoingTown", "ToTheHome");
}

// Bouts within the rank while the money lasts; the next rank once the last
// three bouts at this rank were won and the money it asks for is held. Two
// losses in a row, or six bouts, and the monster goes home.
std::optional<std::string> Player::onArena(const Ask& ask) {
    const auto money = static_cast<long long>(number(ask("get GoingArena.Label3")));
    const auto rank = static_cast<long long>(number(ask("get GoingArena.Label5")));
    if (moneyBeforeBout_ && rankBeforeBout_) {
        const bool won = nextRankBout_ ? rank > *rankBeforeBout_ : money > *moneyBeforeBout_;
        auto& record = record_[*rankBeforeBout_];
        record.push_back(won);
        if (record.size() > 5) record.pop_front();
        lossesInARow_ = won ? 0 : lossesInARow_ + 1;
        moneyBeforeBout_.reset();
    }
    arenaDone_ = true;
    if (boutsToday_ >= 6 || lossesInARow_ >= 2) return click("GoingArena", "Command4");
    const auto& record = record_[rank];
    const bool winning = std::count(record.begin(), record.end(), true) >= kWinsBeforeNext;
    std::string line;
    if (rank <= 9 && money >= 100 * rank * rank && winning) {
        nextRankBout_ = true;
        line = click("GoingArena", "Command2");
    } else if (money >= 100 * rank - 100) {
        nextRankBout_ = false;
        line = click("GoingArena", "Command1");
    } else {
        return click("GoingArena", "Command4");
    }
    ++boutsToday_;
    moneyBeforeBout_ = money;
    rankBeforeBout_ = rank;
    return line;
}

// The gym: the day's lesson, if the master shows it; a refusal (the skill
// is not for this monster's kind) is remembered.
std::optional<std::string> Player::onGym(const Ask& ask) {
    if (!lesson_) return click("GoingGym", "Command6");
    if (ask("get GoingGym.Command1").value_or("") == "近接攻撃技")
        return click("GoingGym", "Command" + std::to_string(lesson_->kind));
    const std::string line = ask("get GoingGym.Label1").value_or("");
    if (buying_) {
        buying_ = false;
        if (line.find("使えないぞ") != std::string::npos) refused_.insert(lesson_->caption);
        else if (line.find("足りないぞ") == std::string::npos)
            for (int slot : slotsOf(lesson_->kind))
                if (slots_[slot].empty()) {
                    slots_[slot] = lesson_->skill;
                    break;
                }
        lesson_ = nullptr;
        return click("GoingGym", "Command6");
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string control = "Command" + std::to_string(i);
        if (ask("get GoingGym." + control).value_or("") == lesson_->caption) {
            buying_ = true;
            return click("GoingGym", control);
        }
    }
    lesson_ = nullptr;
    return click("GoingGym", "Command6");
}

// The lesson worth most over the weakest skill of its kind, among the gyms
// of the towns the outing map has shown, that the rank allows and the money
// buys while keeping what a lost bout costs. A special move counts for less:
// it comes only when the monster is down to a third of its hit points.
const Lesson* Player::bestLesson() const {
    if (!slotsKnown_) return nullptr;
    const Lesson* best = nullptr;
    double bestGain = 1.0;
    for (const Lesson& l : kLessons) {
        if (l.town != std::string("IzumiCity") && !openPlaces_.count(l.town)) continue;
        if (rank_ < l.rank || l.price > money_ - 200 * rank_ || refused_.count(l.caption)) continue;
        if (l.month != 0 && l.month != month_) continue;
        bool freeLessonNow = false;  // a free lesson takes the list's place
        for (const Lesson& f : kLessons)
            if (f.month == month_ && f.town == l.town && f.kind == l.kind && rank_ >= f.rank) freeLessonNow = true;
        if (l.month == 0 && freeLessonNow) continue;
        double weakest = 1e9;
        bool known = false;
        for (int slot : slotsOf(l.kind)) {
            weakest = std::min(weakest, worthOf(slots_[slot]));
            known = known || slots_[slot] == l.skill;
        }
        if (known && l.kind == 5) continue;
        if (l.kind == 5 && slots_[7].empty()) weakest = 0;
        const double gain = (l.worth - weakest) * (l.kind == 5 ? 0.4 : 1.0);
        if (gain > bestGain) {
            bestGain = gain;
            best = &l;
        }
    }
    return best;
}

bool Player::mountainRank() const { return rank_ >= kMountainRank && rank_ > mountainLostRank_; }

// The king's second errand opens the dragons' valley: it is heard once the
// mountain's beast is beaten (the glen is open) and the rank is above 8.
bool Player::secondErrandWanted() const {
    return rank_ > 8 && openPlaces_.count("FamiliaGlen") && !openPlaces_.count("DragonValley");
}

// The king's first errand opens the mountain on the way to Sedia: it is
// heard once the capital is open and the monster strong enough to walk there.
bool Player::errandWanted() const {
    return mountainRank() && openPlaces_.count("CapitalCastle") && !openPlaces_.count("ZionMontain");
}

// The castle: the king's talk until he has said what he wants ("頼む…") or
// has nothing to ask ("何用だ？"), then the king's trial when it is offered;
// losing it costs nothing.
std::optional<std::string> Player::onShop(const Ask& ask) {
    if (ask("caption GoingShop").value_or("") == "Pharmacy") {
        const auto money = static_cast<long long>(number(ask("get GoingShop.Label3")));
        for (int slot = 1; slot <= 6; ++slot)
            if (items_[slot].empty() && money >= kMedicinePrice + 200 * rank_ &&
                ask("get GoingShop.Command1").value_or("") == "エクスメディシン(10000)") {
                items_[slot] = "エクスメディシン";
                return click("GoingShop", "Command1");
            }
        return click("GoingShop", "Command4");
    }
    const std::string line = ask("get GoingShop.Label1").value_or("");
    // The second errand cycles through its lines again after "何用だ？".
    const bool second = secondErrandWanted();
    if (ask("get GoingShop.Command1").value_or("") == "王の話を聞く" && (errandWanted() || second) &&
        kingTalks_ < 9 && line != "王「頼む…」" && (second || line != "王「何用だ？」")) {
        ++kingTalks_;
        return click("GoingShop", "Command1");
    }
    if (!trialTried_ && ask("get GoingShop.Command3").value_or("") == "王の試練") {
        trialTried_ = true;
        return click("GoingShop", "Command3");
    }
    return click("GoingShop", "Command4");
}

std::optional<std::string> Player::onSkillBox(const Ask& ask) {
    for (int slot = 1; slot <= 7; ++slot) slots_[slot] = ask("get SkillBox.Command" + std::to_string(slot)).value_or("");
    slotsKnown_ = true;
    if (forgetSlot_ != 0 && !slots_[forgetSlot_].empty()) return click("SkillBox", "Command" + std::to_string(forgetSlot_));
    forgetSlot_ = 0;
    return click("SkillBox", "Command8");
}

// The skill's property screen, opened to forget it.
std::optional<std::string> Player::onSkillList() {
    if (forgetSlot_ == 0) return click("SkillList", "Command1");
    slots_[forgetSlot_].clear();
    forgetSlot_ = 0;
    return click("SkillList", "Command2");
}

// On into the dungeon; back out when a battle found the monster at less than
// half its hit points, unless the far end is nearer. On the mountain, whose
// beast waits at 4.1 km, it turns back below four fifths before it gets there.
std::optional<std::string> Player::onDungeon(const Ask& ask) {
    const double step = number(ask("get GoingDangeon.Label3")) * 10;
    const std::string dungeon = ask("caption GoingDangeon").value_or("");
    if (dungeon == "竜の谷" && step >= 40.5) story_.dragonBeaten = true;  // past the dragon
    // On the story's long walks a medicine from the item box below half the
    // hit points.
    if (storyWalk_ && battleStartHp_ && *battleStartHp_ < 0.5 * bestHp_[rank_] && medicines() > 0) {
        battleStartHp_.reset();
        healing_ = true;
        return click("GoingDangeon", "Command4");
    }
    if (storyWalk_) {
        battleStartHp_.reset();
        if (auto line = onStoryWalk(dungeon, step)) return line;
    }
    // The bosses: the mountain's at 4.1 km, the dragon's at 4.1, Fact's
    // beast at 5 km in the sky palace and its own at 7.1; the monster turns
    // back below four fifths (nine tenths before Fact) before them.
    const bool factAhead = dungeon == "スカイ宮殿" && story_.fact == 1 && step < 50;
    const double boss = dungeon == "シオン山" || dungeon == "竜の谷" ? 40
                        : dungeon == "スカイ宮殿"                   ? (factAhead ? 50 : 70)
                        : dungeon == "カストロ城"                   ? 50
                                                                    : 0;
    const bool mountain = boss > 0;
    onMountain_ = mountain;
    // In カストロ城 Fact waits at 5 km; then the monster turns back.
    if (dungeon == "カストロ城" && story_.fact > 0) retreating_ = true;
    if (battleStartHp_) {
        const double share = *battleStartHp_ / bestHp_[rank_];
        const double least = factAhead ? 0.9 : dungeon == "カストロ城" ? 0.6 : 0.8;
        if ((share < 0.5 && step < 15) || (mountain && share < least && step < boss)) retreating_ = true;
    }
    battleStartHp_.reset();
    return click("GoingDangeon", retreating_ ? "Command2" : "Command1");
}

// The story's walks where the screen's search finds the scene: Elm's body
// anywhere on the mountain, Carol at 4.9 km, the way into the demons' world
// once she let the monster pass, and from there, 4 km on, into the demons'
// castle, walked to its end; Fact at 0.5 km in the dragons' valley. Nothing
// for the other walks, which go on as any.
std::optional<std::string> Player::onStoryWalk(const std::string& dungeon, double step) {
    const long long at = std::llround(step);
    if (dungeon == "シオン山") {
        if (story_.elm == 3) return click("GoingDangeon", "Command3");
        // The demons' world is entered from the mountain's foot on a fresh
        // walk, not after Carol's beast.
        if (story_.carol >= 5) return click("GoingDangeon", sceneThisWalk_ ? "Command2" : "Command3");
        if (story_.elm == 4 && story_.carol < 5)
            return click("GoingDangeon", at < 49 ? "Command1" : at > 49 ? "Command2" : "Command3");
    }
    if (dungeon == "魔界") return click("GoingDangeon", at > 50040 ? "Command3" : "Command1");
    if (dungeon == "魔王城") {
        // A medicine before the last step, where Carol waits.
        if (at >= 30 && !bossHealed_ && medicines() > 0) {
            bossHealed_ = healing_ = true;
            return click("GoingDangeon", "Command4");
        }
        return click("GoingDangeon", "Command1");
    }
    if (dungeon == "竜の谷" && story_.fact >= 10)
        return click("GoingDangeon", at < 5 ? "Command1" : at == 5 ? "Command3" : at > 15 ? "Command2" : "Command3");
    return std::nullopt;
}

static bool isMedicine(const std::string& item) {
    return item == "エクスメディシン" || item == "ハイメディシン" || item == "ミドルメディシン" || item == "メディシン";
}

int Player::medicines() const {
    return static_cast<int>(std::count_if(items_ + 1, items_ + 7, isMedicine));
}

bool Player::demonWalkWanted() const { return rank_ >= 12 && story_.carol >= 5 && !story_.satanBeaten; }

// Medicines for the demons' world from デン・ブルグ's pharmacy, while a slot
// is free and the money reaches.
bool Player::shoppingWanted() const {
    return demonWalkWanted() && itemsKnown_ && medicines() < 4 && money_ >= kMedicinePrice + 200 * rank_ &&
           std::count(items_ + 1, items_ + 7, std::string()) > 0;
}

// The item box: the strongest medicine when it was opened to heal; at home
// before the demons' world, whatever is not a medicine is thrown away.
std::optional<std::string> Player::onItemBox(const Ask& ask) {
    for (int slot = 1; slot <= 6; ++slot) items_[slot] = ask("get ItemBox.Command" + std::to_string(slot)).value_or("");
    itemsKnown_ = true;
    if (healing_) {
        healing_ = false;
        for (const char* medicine : {"エクスメディシン", "ハイメディシン", "ミドルメディシン", "メディシン"})
            for (int slot = 1; slot <= 6; ++slot)
                if (items_[slot] == medicine) {
                    items_[slot].clear();
                    return click("ItemBox", "Command" + std::to_string(slot));
                }
    }
    if (trip_ == Trip::None && demonWalkWanted())
        for (int slot = 1; slot <= 6; ++slot)
            if (!items_[slot].empty() && !isMedicine(items_[slot])) return click("ItemBox", "Command" + std::to_string(slot) + "D");
    return click("ItemBox", "Command7");
}

std::optional<std::string> Player::onFight(const std::vector<Sight>& seen, const Ask& ask) {
    if (shown(seen, "Fighting", "Command1")) {
        if (trip_ == Trip::Dungeon) battleStartHp_ = number(ask("get Fighting.LBLAHP"));
        return click("Fighting", "Command1");
    }
    // The hit points as the battle goes on: the last seen is what is left.
    for (const Sight& s : seen)
        if (s.screen == "Fighting" && s.control == "Timer1" && s.enabled) {
            if (trip_ == Trip::Dungeon) battleStartHp_ = number(ask("get Fighting.LBLAHP"));
            return "tick Fighting.Timer1 500";
        }
    return std::nullopt;
}

// Every visitor is heard out, and the battles that follow are fought; the
// father's offer to make a skill of its own is declined.
std::optional<std::string> Player::onVisitor(const std::vector<Sight>& seen, const Ask& ask) {
    if (shown(seen, "ComePerson", "Command3")) {
        const std::string line = ask("get ComePerson.Label1").value_or("");
        heard(line);
        if (line.size() > 30 && !startsWith(line, "「もう帰って")) sceneThisWalk_ = true;
        return click("ComePerson", "Command3");
    }
    if (startsWith(ask("get ComePerson.Label1").value_or(""), "父親「修行の季節")) return click("ComePerson", "Command2");
    return click("ComePerson", "Command1");
}

}  // namespace kestrava
