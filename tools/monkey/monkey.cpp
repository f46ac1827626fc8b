#include "monkey.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "invariants.h"
#include "save_check.h"
#include "state/monster_name.h"

namespace kestrava {

struct Monkey::Seen {
    std::string screen, control, kind;
    bool visible = false, enabled = false, click = false, readonly = false;
    std::vector<std::string> items;
    std::string caption;  // read only where the monkey heeds it
};

struct Monkey::Action {
    enum class Kind { Click, Type, Choose, Tick, Escape } kind;
    std::string screen, control;
    std::vector<std::string> items;
    double weight;
};

namespace {

// How often the monkey picks each control, against 1 for an ordinary button.
// Time must move on, or ten years never come: passing the day (the menu's GO,
// the day timer, going out and coming home, the battles that end outings) is
// picked far more often than anything that leads away from it, and the ends
// of the program rarely.
const std::map<std::string, double, std::less<>> kWeights = {
    {"Title.Command1", 20},      {"Title.Command2", 2},         {"Title.Command3", 0.05},
    {"NewMonsters.TextName", 3}, {"NewMonsters.Command2", 0.2}, {"MonsterLoad.Command2", 0.5},
    {"BringUp.BringMenu", 10},   {"BringUp.BringOut", 6},       {"BringUp.Labeling", 4},
    {"BringUp.Save", 2},         {"BringUp.Timer1", 12},        {"BringUp.BringHelp", 1},
    {"BringUp.BringTech", 0.8},  {"BringUp.Extras", 0.3},       {"BringUp.MFace", 0.2},
    {"BringUp.DebugIn", 0.3},    {"BringUp.Denndoh", 0.3},      {"BringUp.End", 0.03},
    {"EMenu1.GO", 5},            {"EMenu1.Cancel", 0.3},        {"GoOut.ToTheHome", 0.3},
    {"ComePerson.Command1", 3},  {"ComePerson.Command2", 0.3},
    {"GoingTown.ToTheHome", 2},  {"GoingDangeon.Command1", 3},  {"GoingDangeon.Command2", 2},
    {"Fighting.Command1", 6},    {"Fighting.Timer1", 12},       {"Openings.Timer1", 10},
    {"Endings.Timer1", 10},
};

double defaultWeight(const std::string& kind) {
    if (kind == "button" || kind == "option" || kind == "text" || kind == "combo" || kind == "list") return 1;
    if (kind == "check") return 0.5;
    if (kind == "timer") return 6;
    return 0.3;  // a label or picture that takes clicks
}

constexpr double kEscapeWeight = 0.1;

// A visitor at the door or the tournament day on the notice line: a player
// answers it before the day is over, and the story goes on only if they do.
constexpr double kNoticeWeight = 25;

bool endsWith(const std::string& s, std::string_view ending) {
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

// Names a player might type: ordinary ones, and ones that a file name, the
// save file's format or its Shift-JIS text cannot hold as they are.
const std::vector<std::string> kOrdinaryTexts = {"ポチ", "タマ", "ヒナタ", "Rex", "名無しのごんべえ", "ドラゴン", "a"};
const std::vector<std::string> kHostileTexts = {
    "", " ", "   ", "　", " ポチ ",                                   // nothing, blanks
    "a/b", "../ポチ", "..", ".", "a\\b", "C:ポチ", "/tmp/x",            // paths
    "\"ポチ\"", "ポ\"チ", "'", "a,b", "#TRUE#", "#FALSE#", "1e30", "-0",  // the record format
    "\x01", "a\tb", "\x7f",                                              // control characters
    "〜", "～", "¥", "\\", "‖", "∥", "—", "―", "−", "－", "¢", "£", "¬",  // Shift-JIS look-alikes
    "🐉", "é", "한국", "ｱｲｳｴｵ",                                          // outside Shift-JIS, half-width
    std::string(300, 'a'),                                               // very long
    [] {
        std::string s;
        for (int i = 0; i < 120; ++i) s += "あ";
        return s;
    }(),
};

const char* const kSaved = "保存完了しました｡";
const char* const kSaveFailed = "保存に失敗しました｡";

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!s.empty() && s.back() == by) parts.emplace_back();
    return parts;
}

bool isRefusal(const std::string& answer) {
    for (std::string_view ending : {" is not loaded", " is hidden", " is disabled", "the program has ended"})
        if (endsWith(answer, ending)) return true;
    return false;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// The names a planning player gives its monsters, one for each seed.
const std::vector<std::string> kPlayerNames = {"ポチ", "タマ", "ヒナタ", "Rex", "ドラゴン", "ハヤテ", "モモ"};

Monkey::Monkey(const GameFolder& folder, MonkeyOptions options)
    : folder_(folder), options_(options), rng_(options.seed) {
    if (options_.player)
        player_ = std::make_unique<Player>(kPlayerNames[options_.seed % kPlayerNames.size()], rng_());
}

double Monkey::uniform() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }

size_t Monkey::pick(size_t n) { return static_cast<size_t>(rng_() % n); }

bool Monkey::done() const {
    return stopped_ || figures_.days >= options_.days || (options_.maxSteps > 0 && figures_.steps >= options_.maxSteps);
}

std::vector<std::string> Monkey::lastLines() const {
    std::lock_guard lock(linesMutex_);
    return {lines_.begin(), lines_.end()};
}

void Monkey::record(const std::string& line) {
    constexpr size_t kKept = 40;
    {
        std::lock_guard lock(linesMutex_);
        lines_.push_back(line.size() > 300 ? line.substr(0, 300) + "…" : line);
        if (lines_.size() > kKept) lines_.pop_front();
    }
    if (onLine) onLine(line);
}

void Monkey::report(std::string what, std::string found) {
    if (!reported_.insert(what).second) return;
    ++figures_.breaks;
    auto lines = lastLines();
    if (lines.size() > 12) lines.erase(lines.begin(), lines.end() - 12);
    findings_.push_back({figures_.steps, std::move(what), std::move(found), std::move(lines)});
    if (!options_.keepGoing) stopped_ = true;
}

std::optional<long long> Monkey::dayCount() const {
    if (!session_ || session_->game.state.DayCount.isEmpty()) return std::nullopt;
    return static_cast<long long>(session_->game.state.DayCount);
}

bool Monkey::screenShown(const char* name) const {
    Screen* screen = session_->game.host.find(name);
    return screen && screen->visible && screen->enabled && !session_->game.host.ended();
}

bool Monkey::skillFileExists(std::string_view name) {
    if (skillFiles_.count(name)) return true;
    if (!folder_.locate("Skill/" + std::string(name) + ".kss")) return false;
    skillFiles_.emplace(name);  // skill files are never removed
    return true;
}

// A new run of the program on the same folder: the last good save is loaded
// as a player loads it, unless the monkey has died five times since it was
// made; then, or without a save, the monkey plays the title screen as it
// finds it, which mostly makes a new monster.
void Monkey::startSession() {
    if (session_) ++figures_.restarts;
    session_.reset();
    session_ = std::make_unique<Session>(folder_, rng_());
    deathSeen_ = false;
    planned_.clear();
    record("# the program starts");
    milestoneScreens_.clear();
    if (player_) {
        player_->restart();
        if (!lastGoodSave_ || deathsSinceSave_ >= 5) return;
    // Now and then a new monster, so that new names meet the save file too.
    } else if (!lastGoodSave_ || deathsSinceSave_ >= 5 || uniform() < 0.1) {
        return;
    }
    for (std::string& line : loadingLines(*lastGoodSave_)) planned_.push_back(std::move(line));
}

std::vector<Monkey::Seen> Monkey::observe() {
    std::vector<Seen> seen;
    for (const std::string& screenLine : session_->console.run("screens")) {
        auto words = split(screenLine, ' ');
        if (words.size() != 3 || words[1] != "visible" || words[2] != "enabled") continue;
        for (const std::string& controlLine : session_->console.run("controls " + words[0])) {
            auto fields = split(controlLine, '\t');
            auto head = split(fields[0], ' ');
            if (head.size() < 4) continue;  // the status line
            Seen c{words[0], head[0], head[1], head[2] == "visible", head[3] == "enabled", false, false, {}, {}};
            for (size_t i = 4; i < head.size(); ++i) {
                c.click = c.click || head[i] == "click";
                c.readonly = c.readonly || head[i] == "readonly";
            }
            c.items.assign(fields.begin() + 1, fields.end());
            if (c.screen == "BringUp" && c.control == "Labeling") {
                auto caption = session_->console.run("get BringUp.Labeling");
                if (caption.size() == 2) c.caption = caption.front();
            }
            seen.push_back(std::move(c));
        }
    }
    return seen;
}

std::vector<Monkey::Action> Monkey::candidates(const std::vector<Seen>& seen) {
    std::vector<Action> actions;
    std::set<std::string> screens;
    for (const Seen& c : seen) {
        screens.insert(c.screen);
        const bool timer = c.kind == "timer";
        if (!c.enabled || (!c.visible && !timer)) continue;
        auto found = kWeights.find(c.screen + "." + c.control);
        double weight = found != kWeights.end() ? found->second : defaultWeight(c.kind);
        if (c.screen == "BringUp" && c.control == "Labeling" && noticeCalls(c.caption)) weight = kNoticeWeight;
        if (timer) actions.push_back({Action::Kind::Tick, c.screen, c.control, {}, weight});
        else if (c.kind == "text" && !c.readonly)
            actions.push_back({Action::Kind::Type, c.screen, c.control, {}, weight});
        else if ((c.kind == "combo" || c.kind == "list") && !c.items.empty())
            actions.push_back({Action::Kind::Choose, c.screen, c.control, c.items, weight});
        else if (c.click) actions.push_back({Action::Kind::Click, c.screen, c.control, {}, weight});
    }
    if (actions.empty()) return actions;  // nothing a player can use
    for (const std::string& screen : screens) actions.push_back({Action::Kind::Escape, screen, "", {}, kEscapeWeight});
    return actions;
}

std::string Monkey::typedText(const std::string& target) {
    if (target == "MonsterLoad.MonsterName" && lastGoodSave_ && uniform() < 0.5) return *lastGoodSave_;
    const auto& table = uniform() < 0.5 ? kOrdinaryTexts : kHostileTexts;
    return table[pick(table.size())];
}

std::string Monkey::lineFor(const Action& a) {
    const std::string target = a.screen + "." + a.control;
    switch (a.kind) {
    case Action::Kind::Click: return "click " + target;
    case Action::Kind::Type: return "type " + target + " \"" + typedText(target) + "\"";
    case Action::Kind::Choose: return "choose " + target + " \"" + a.items[pick(a.items.size())] + "\"";
    case Action::Kind::Escape: return "key " + a.screen + " Escape";
    case Action::Kind::Tick: break;
    }
    // One day at a time on the main screen, so that each is checked; the
    // battles and the scenes may run on for a while.
    long long most = 10;
    if (target == "BringUp.Timer1") most = 1;
    if (target == "Fighting.Timer1") most = 60;
    if (target == "Openings.Timer1" || target == "Endings.Timer1") most = 30;
    return "tick " + target + " " + std::to_string(1 + static_cast<long long>(pick(static_cast<size_t>(most))));
}

std::vector<std::string> Monkey::runLine(const std::string& line) {
    record("> " + line);
    auto out = session_->console.run(line);
    for (const std::string& answer : out) record(answer);
    return out;
}

void Monkey::checkAnswer(const std::string& line, const std::vector<std::string>& out) {
    std::vector<std::string> answer = out;
    if (!answer.empty() && answer.back() == "ended") answer.pop_back();
    if (answer.empty()) return report("console: no status line", "after " + line);
    const std::string& status = answer.back();
    if (status == "ok") return;
    if (startsWith(status, "error: ") && isRefusal(status)) {
        ++figures_.refusedClicks;
        return;
    }
    report("console: " + status, "after " + line);
}

void Monkey::checkSaveMade() {
    const GameState& s = session_->game.state;
    Screen* main = session_->game.host.find("BringUp");
    Control* notice = main ? main->find("Labeling") : nullptr;
    const std::string caption = notice ? notice->caption : "";
    const std::string name = s.MonsterName.str();
    if (caption == kSaveFailed) {
        ++figures_.savesRefused;
        if (!monsterNameProblem(name))
            report("save: refused", "the save of \"" + name + "\" failed, though the name can be stored");
        return;
    }
    if (caption != kSaved) return report("save: notice", "the notice line after 保存 reads \"" + caption + "\"");
    ++figures_.savesChecked;
    auto problems = checkSave(savedFields(s), name, folder_);
    for (Broken& problem : problems) report("save: " + problem.rule, "\"" + name + "\": " + problem.found);
    if (!problems.empty()) return;
    lastGoodSave_ = name;
    deathsSinceSave_ = 0;
}

// Counts the deaths, the monsters made or loaded and the days passed; true
// when this step passed a day.
bool Monkey::noteProgress(const std::string& line, std::optional<long long> dayBefore) {
    if (!deathSeen_ && session_->game.host.find("DeadMonster")) {
        deathSeen_ = true;
        ++figures_.deaths;
        ++figures_.deathCauses[session_->game.state.DeathCause.str()];
        ++deathsSinceSave_;
    }
    const auto dayAfter = dayCount();
    bool dayPassed = false;
    if (!dayBefore && dayAfter) {
        if (line == "click NewMonsters.Command1") ++figures_.newMonsters;
        else ++figures_.loads;
    } else if (dayBefore && dayAfter && *dayAfter > *dayBefore) {
        figures_.days += *dayAfter - *dayBefore;
        dayPassed = true;
    } else if (dayBefore && (!dayAfter || *dayAfter < *dayBefore)) {
        // One program raises one monster, whose days only go on.
        report("DayCount", "went back from " + std::to_string(*dayBefore) + " to " +
                               (dayAfter ? std::to_string(*dayAfter) : std::string("(empty)")));
    }
    if (dayAfter) figures_.highestDay = std::max(figures_.highestDay, *dayAfter);
    stepsSinceDay_ = dayPassed ? 0 : stepsSinceDay_ + 1;
    return dayPassed;
}

// The rank reached and the screens that mark the way to the end: the grand
// prix, the exam (opened by winning it), the exam's pass and the ending, each
// counted when it first comes up.
void Monkey::noteMilestones() {
    const GameState& s = session_->game.state;
    if (!s.Rank.isEmpty()) figures_.furthestRank = std::max(figures_.furthestRank, static_cast<long long>(s.Rank));
    std::set<std::string> now;
    for (const char* name : {"GrandPrix", "HJuken", "Endings"})
        if (session_->game.host.find(name)) now.insert(name);
    auto arrived = [&](const char* name) { return now.count(name) && !milestoneScreens_.count(name); };
    // The bracket opens again after every won match; an entry is its first.
    if (arrived("GrandPrix") && !s.TourRound.isEmpty() && s.TourRound == 1) ++figures_.grandPrix;
    if (arrived("HJuken")) ++figures_.grandPrixWon;
    if (arrived("Endings")) ++figures_.endings;
    if (milestoneScreens_.count("HJuken") && !now.count("HJuken") && !s.Rank.isEmpty() && s.Rank == 12)
        ++figures_.examsPassed;
    milestoneScreens_ = std::move(now);
}

void Monkey::checkAfter(const std::string& line, std::optional<long long> dayBefore) {
    const bool ended = session_->game.host.ended();
    const bool dayPassed = noteProgress(line, dayBefore);
    noteMilestones();
    Moment moment;
    moment.mainScreenOpen = !ended && screenShown("BringUp");
    moment.dayEndedAtHome = dayPassed && (line == "click EMenu1.GO" || startsWith(line, "tick BringUp.Timer1"));
    moment.skillFileExists = [this](std::string_view name) { return skillFileExists(name); };
    for (Broken& broken : checkInvariants(session_->game.state, moment)) report(broken.rule, std::move(broken.found));

    if (line == "click BringUp.Save" && !ended) checkSaveMade();
    if (stepsSinceDay_ > options_.stallSteps) {
        report("time", "no day has passed in " + std::to_string(options_.stallSteps) + " steps");
        stepsSinceDay_ = 0;
        session_.reset();  // with keepGoing, start afresh rather than stay stuck
    }
}

bool Monkey::step() {
    if (done()) return false;
    if (!session_ || session_->console.finished()) startSession();
    ++figures_.steps;
    std::string line;
    if (!planned_.empty()) {
        line = planned_.front();
        planned_.pop_front();
    } else {
        const auto seen = observe();
        std::optional<std::string> planned;
        if (player_) {
            std::vector<Sight> sights;
            for (const Seen& c : seen) sights.push_back({c.screen, c.control, c.kind, c.visible, c.enabled, c.click, c.items});
            planned = player_->next(sights, [this](const std::string& query) -> std::optional<std::string> {
                auto out = session_->console.run(query);
                if (out.size() == 2 && out.back() == "ok") return out.front();
                return std::nullopt;
            });
        }
        if (planned) {
            line = *planned;
        } else {
            // No plan for this screen (or the random mode): a pick among the
            // controls that can be used.
            auto actions = candidates(seen);
            if (actions.empty()) {
                report("screens", "no screen can be used");
                session_.reset();
                return !done();
            }
            double total = 0;
            for (const Action& a : actions) total += a.weight;
            double at = uniform() * total;
            size_t chosen = 0;
            while (chosen + 1 < actions.size() && at >= actions[chosen].weight) at -= actions[chosen++].weight;
            line = lineFor(actions[chosen]);
        }
    }
    const auto dayBefore = dayCount();
    const auto out = runLine(line);
    checkAnswer(line, out);
    checkAfter(line, dayBefore);
    return !done();
}

}  // namespace kestrava
