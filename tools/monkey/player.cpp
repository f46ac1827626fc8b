#include "player.h"

#include <algorithm>

namespace kestrava {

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

// The price in a gym button's caption, "正拳突き(1000)"; a free skill's
// caption carries none.
long long priceIn(const std::string& caption) {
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

std::string click(const std::string& screen, const std::string& control) { return "click " + screen + "." + control; }

}  // namespace

bool noticeCalls(const std::string& notice) {
    return notice == "今日は闘技大会の日です。" || endsWith(notice, "が家にきています。");
}

void Player::restart() {
    planned_.clear();
    noticesAnswered_.clear();  // a loaded save may live those days again
    trip_ = Trip::None;
    moneyBeforeBout_.reset();
    moneyBeforeBuy_.reset();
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

    if (on("DeadMonster")) return click("DeadMonster", "Command1");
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
    if (on("EntryOr")) return click("EntryOr", "Command1");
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
    if (on("BringUp")) return onMain(ask);
    return std::nullopt;
}

// The day's menu: a rest day ("Long" rest and nothing else), or a training
// day of marathon and weight lifting "Hard" and wall hitting "Normal", which
// adds 3 of fatigue and costs 8 × rank hit points against the 5 × rank the day
// brings back; so a rest day comes every few days (at "通常"). Growth stops at a total set by the rank, so a point of it goes where
// it helps most in the arena: stamina (three hit points a point), attack,
// defence, and the spirit that every activity trains. Study and sprint were
// tried and climbed less far (docs/console.md).
void Player::dailyMenu(bool rest) {
    planned_.push_back(click("BringUp", "BringMenu"));
    if (rest) planned_.push_back(click("EMenu1", "KYL"));
    else
        for (const char* level : {"MH", "JH", "KN"}) planned_.push_back(click("EMenu1", level));
    planned_.push_back(click("EMenu1", "GO"));
}

std::optional<std::string> Player::onMain(const Ask& ask) {
    day_ = dayIn(ask("caption BringUp").value_or(""));
    rank_ = static_cast<long long>(number(ask("get BringUp.Label4")));
    money_ = static_cast<long long>(number(ask("get BringUp.Label7")));
    hp_ = number(ask("get BringUp.Label9"));
    const std::string condition = ask("get BringUp.MCondition").value_or("");
    const std::string notice = ask("get BringUp.Labeling").value_or("");
    double& best = bestHp_[rank_];
    best = std::max(best, hp_);
    trip_ = Trip::None;
    retreating_ = false;
    boutsToday_ = lossesInARow_ = 0;
    wantGym_ = gymDone_ = arenaDone_ = castleDone_ = trialTried_ = false;
    gymTried_.clear();
    gymCategory_ = 0;

    if (noticeCalls(notice) && noticesAnswered_.insert({day_, notice}).second) return click("BringUp", "Labeling");
    const bool sick = condition == "風邪" || condition == "肺炎";
    if (!sick && (day_ - lastSaveDay_ >= 15 || rank_ > savedRank_)) {
        lastSaveDay_ = day_;
        savedRank_ = rank_;
        return click("BringUp", "Save");
    }
    if (day_ - lastSkillLook_ >= 90) {
        lastSkillLook_ = day_;
        return click("BringUp", "BringTech");
    }
    if (sick || condition == "疲労" || condition == "危険" || hp_ < 0.5 * best) {
        dailyMenu(true);
    } else if (rank_ >= 10 && day_ - lastTrialDay_ >= 20 && hp_ >= 0.8 * best) {
        trip_ = Trip::Castle;
        lastTrialDay_ = day_;
        return click("BringUp", "BringOut");
    } else if (day_ - lastArenaDay_ >= 4 && hp_ >= 0.9 * best) {
        trip_ = Trip::Arena;
        lastArenaDay_ = day_;
        wantGym_ = (freeClose_ > 0 || freeRanged_ > 0 || freeSpecial_ > 0) && money_ >= 1000 + 100 * rank_;
        return click("BringUp", "BringOut");
    } else {
        dailyMenu(condition == "通常");
    }
    std::string line = planned_.front();
    planned_.pop_front();
    return line;
}

std::optional<std::string> Player::onOutingMap(const std::vector<Sight>& seen) {
    const bool forest = shown(seen, "GoOut", "ForesForest"), capital = shown(seen, "GoOut", "CapitalCastle");
    if (trip_ == Trip::Castle && capital) return click("GoOut", "CapitalCastle");
    if (trip_ == Trip::Castle) trip_ = Trip::Arena;
    // The forest leads to the capital and its castle; its beasts are weak
    // next to a monster of rank 4.
    if (trip_ == Trip::Arena && forest && !capital && rank_ >= 4 && hp_ >= 0.9 * bestHp_[rank_]) trip_ = Trip::Forest;
    // Its gym teaches the special moves the home town's does not.
    if (trip_ == Trip::Arena && capital && wantGym_ && freeSpecial_ > 0) return click("GoOut", "CapitalCastle");
    if (trip_ == Trip::Forest) return click("GoOut", "ForesForest");
    if (trip_ == Trip::Arena) return click("GoOut", "IzumiCity");
    return click("GoOut", "ToTheHome");
}

std::optional<std::string> Player::onTown(const Ask& ask) {
    const std::string town = ask("caption GoingTown").value_or("");
    if (trip_ == Trip::Castle && town == "キャピタル城下町" && !castleDone_) {
        castleDone_ = true;
        return click("GoingTown", "Command1");
    }
    if (trip_ != Trip::None && !arenaDone_ && !ask("get GoingTown.Command4").value_or("").empty()) {
        arenaDone_ = true;
        return click("GoingTown", "Command4");
    }
    // The home town's gym teaches attacks; the capital's special moves too.
    if (wantGym_ && !gymDone_ && (town == "イズミの街" || (town == "キャピタル城下町" && freeSpecial_ > 0))) {
        gymDone_ = true;
        return click("GoingTown", "Command3");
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

// The home town's gym: the dearest skill of an empty kind that the money
// buys, keeping what a lost bout at the monster's rank costs; a skill the
// master will not teach this monster, the next one.
std::optional<std::string> Player::onGym(const Ask& ask) {
    const auto money = static_cast<long long>(number(ask("get GoingGym.Label3")));
    if (ask("get GoingGym.Command1").value_or("") == "近接攻撃技") {
        const bool specials = ask("caption GoingGym").value_or("") != "イズミ道場";
        gymCategory_ = specials && freeSpecial_ > 0 ? 5 : freeClose_ > 0 ? 1 : freeRanged_ > 0 ? 2 : 0;
        if (gymCategory_ == 0) return click("GoingGym", "Command6");
        return click("GoingGym", "Command" + std::to_string(gymCategory_));
    }
    if (moneyBeforeBuy_ && money < *moneyBeforeBuy_) {
        (gymCategory_ == 1 ? freeClose_ : gymCategory_ == 2 ? freeRanged_ : freeSpecial_) -= 1;
        moneyBeforeBuy_.reset();
        return click("GoingGym", "Command6");
    }
    std::string best;
    long long bestPrice = -1;
    for (int i = 1; i <= 5; ++i) {
        const std::string control = "Command" + std::to_string(i);
        const std::string caption = ask("get GoingGym." + control).value_or("");
        const long long price = priceIn(caption);
        if (caption.empty() || gymTried_.count(caption) || price > money - 100 * (rank_ - 1)) continue;
        if (price > bestPrice) {
            bestPrice = price;
            best = control;
        }
    }
    if (best.empty()) return click("GoingGym", "Command6");
    gymTried_.insert(ask("get GoingGym." + best).value_or(""));
    moneyBeforeBuy_ = money;
    return click("GoingGym", best);
}

// The castle: the king's trial when it is offered; losing it costs nothing.
std::optional<std::string> Player::onShop(const Ask& ask) {
    if (!trialTried_ && ask("get GoingShop.Command3").value_or("") == "王の試練") {
        trialTried_ = true;
        return click("GoingShop", "Command3");
    }
    return click("GoingShop", "Command4");
}

std::optional<std::string> Player::onSkillBox(const Ask& ask) {
    auto empty = [&](int slot) { return ask("get SkillBox.Command" + std::to_string(slot)).value_or("x").empty(); };
    freeClose_ = empty(1) + empty(2);
    freeRanged_ = empty(3) + empty(4);
    freeSpecial_ = empty(7);
    return click("SkillBox", "Command8");
}

// On into the forest; back out when a battle found the monster at less than
// half its hit points, unless the far end is nearer.
std::optional<std::string> Player::onDungeon(const Ask& ask) {
    const double step = number(ask("get GoingDangeon.Label3")) * 10;
    if (battleStartHp_ && *battleStartHp_ < 0.5 * bestHp_[rank_] && step < 15) retreating_ = true;
    battleStartHp_.reset();
    return click("GoingDangeon", retreating_ ? "Command2" : "Command1");
}

std::optional<std::string> Player::onFight(const std::vector<Sight>& seen, const Ask& ask) {
    if (shown(seen, "Fighting", "Command1")) {
        if (trip_ == Trip::Forest) battleStartHp_ = number(ask("get Fighting.LBLAHP"));
        return click("Fighting", "Command1");
    }
    for (const Sight& s : seen)
        if (s.screen == "Fighting" && s.control == "Timer1" && s.enabled) return "tick Fighting.Timer1 500";
    return std::nullopt;
}

// Every visitor is heard out, and the battles that follow are fought; the
// father's offer to make a skill of its own is declined.
std::optional<std::string> Player::onVisitor(const std::vector<Sight>& seen, const Ask& ask) {
    if (shown(seen, "ComePerson", "Command3")) return click("ComePerson", "Command3");
    if (startsWith(ask("get ComePerson.Label1").value_or(""), "父親「修行の季節")) return click("ComePerson", "Command2");
    return click("ComePerson", "Command1");
}

}  // namespace kestrava
