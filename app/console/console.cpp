/*
 * Turns one line of text into game actions and the lines that answer it. Console::run trims the
 * line, splits off the command word and hands the rest to runCommand, which picks a branch by that
 * word, looks up what it needs in the host or the game state, and appends result lines to the
 * vector run returns. The helpers before them cut up targets and format control properties.
 * Problems found on the way are thrown as Failure and become the error line in run, so a branch
 * that returns normally counts as a success.
 */
#include "console.h"

#include <charconv>
#include <sstream>

#include "game.h"
#include "state/game_state.h"

namespace kestrava {
namespace {

// The carriage return is stripped too, so a script with CRLF line ends reads like one without.
// Text that is blank throughout gives an empty string.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits "word rest of the line".
std::pair<std::string, std::string> firstWord(const std::string& s) {
    // Both parts lose their outer blanks, while blanks inside the remainder stay: "type  Main.Name
    // Ann Lee" gives "type" and "Main.Name  Ann Lee". A lone word leaves the remainder empty.
    std::string t = trim(s);
    size_t space = t.find_first_of(" \t");
    if (space == std::string::npos) return {t, ""};
    return {t.substr(0, space), trim(t.substr(space + 1))};
}

// A typed text: taken between double quotes when it stands in them.
std::string unquote(const std::string& s) {
    // The length test keeps a lone quote mark, which is both first and last character, from being
    // cut as a pair. Since the line is trimmed before it gets here, quotes are the way to pass
    // text with outer blanks.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

struct Target {
    std::string screen, control, suffix;
};

// Cuts at the first two dots only: "Main.List.items" gives three parts, "Main" leaves control and
// suffix empty, and "Main.List.a.b" has the suffix "a.b". Nothing is rejected here; names are
// looked up later.
Target splitTarget(const std::string& s) {
    Target t;
    size_t dot = s.find('.');
    t.screen = s.substr(0, dot);
    if (dot == std::string::npos) return t;
    std::string rest = s.substr(dot + 1);
    size_t dot2 = rest.find('.');
    t.control = rest.substr(0, dot2);
    if (dot2 != std::string::npos) t.suffix = rest.substr(dot2 + 1);
    return t;
}

// The text counts only when from_chars uses all of it, so "12x", an empty text and a number beyond
// long long give nullopt. A minus sign is taken, a leading plus or blank is not.
std::optional<long long> wholeNumber(const std::string& s) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Thrown to abandon a command from any depth; run catches this type and prints the reason.
struct Failure {
    std::string reason;
};

std::string joinTabs(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "\t" : "") + items[i];
    return out;
}

// Kinds with content of their own are tried first, and the caption is the fallback for the rest.
std::string controlText(const Control& c) {
    if (auto* box = dynamic_cast<const TextBox*>(&c)) return box->text;
    if (auto* list = dynamic_cast<const ListControl*>(&c)) return list->text();
    if (auto* gauge = dynamic_cast<const Gauge*>(&c))
        return formatNumber(gauge->value) + "/" + formatNumber(gauge->maximum);
    return c.caption;
}

// "visible" and "enabled" are the control's own flags here, unlike in the controls command: a
// visible button in a hidden frame gives "1" here and "hidden" there. A property the kind lacks
// throws instead of giving an empty text, so a script can tell it from an empty value.
std::string getProperty(const Control& c, const std::string& suffix) {
    if (suffix.empty()) return controlText(c);
    if (suffix == "visible") return c.visible ? "1" : "0";
    if (suffix == "enabled") return c.enabled ? "1" : "0";
    if (suffix == "value") {
        if (auto* option = dynamic_cast<const OptionButton*>(&c)) return option->chosen() ? "1" : "0";
        if (auto* box = dynamic_cast<const CheckBox*>(&c)) return box->checked ? "1" : "0";
        if (auto* list = dynamic_cast<const ListControl*>(&c)) return std::to_string(list->chosen);
        if (auto* gauge = dynamic_cast<const Gauge*>(&c)) return formatNumber(gauge->value);
        throw Failure{c.name() + " has no value"};
    }
    if (suffix == "items") {
        if (auto* list = dynamic_cast<const ListControl*>(&c)) return joinTabs(list->items);
        throw Failure{c.name() + " has no items"};
    }
    if (suffix == "picture") {
        if (auto* box = dynamic_cast<const PictureBox*>(&c)) return box->picture.source;
        throw Failure{c.name() + " holds no picture"};
    }
    // The kind follows the count after a blank only when there is one, so a count of 3 without a
    // kind prints just "3".
    if (suffix == "pulse") return std::to_string(c.pulseCount) + (c.pulseKind.empty() ? "" : " " + c.pulseKind);
    if (suffix == "pace") return std::to_string(c.paceMs);
    if (suffix == "maxLength") {
        if (auto* box = dynamic_cast<const TextBox*>(&c)) return std::to_string(box->maxLength);
        throw Failure{c.name() + " is not a text box"};
    }
    if (suffix == "interval") {
        if (auto* timer = dynamic_cast<const Timer*>(&c)) return std::to_string(timer->interval);
        throw Failure{c.name() + " is not a timer"};
    }
    throw Failure{"unknown property " + suffix};
}

// A control as a player meets it: hidden or disabled when it, or a frame it
// sits in, is.
bool shown(const Control& c) {
    // The walk goes outwards from the control and ends at the first one without a container; a
    // single hidden link decides.
    for (const Control* at = &c; at; at = at->container)
        if (!at->visible) return false;
    return true;
}

bool usable(const Control& c) {
    for (const Control* at = &c; at; at = at->container)
        if (!at->enabled) return false;
    return true;
}

// The three button kinds count even without a handler; other kinds count only when onClick is set.
bool takesClicks(const Control& c) {
    switch (c.type()) {
    case ControlType::Button:
    case ControlType::OptionButton:
    case ControlType::CheckBox: return true;
    default: return static_cast<bool>(c.onClick);
    }
}

// One line of the controls command: name, kind, visible, enabled, the marks
// "click" and "readonly", then a list's items each after a tab.
std::string describeControl(const Control& c) {
    std::string line = c.name() + " " + controlKindName(c.type());
    line += shown(c) ? " visible" : " hidden";
    line += usable(c) ? " enabled" : " disabled";
    if (takesClicks(c)) line += " click";
    if (auto* box = dynamic_cast<const TextBox*>(&c); box && box->readOnly) line += " readonly";
    if (auto* list = dynamic_cast<const ListControl*>(&c))
        for (const auto& item : list->items) line += "\t" + item;
    return line;
}

// Carries a Status returned by the host over to the exception path, so a refused action ends in an
// error line.
void check(const Status& status) {
    if (!status) throw Failure{status.error()};
}

}  // namespace

std::vector<std::string> Console::run(const std::string& line) {
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') return {};
    auto [command, rest] = firstWord(t);
    std::vector<std::string> out;
    try {
        // "ok" is added only if this returns. Lines added before a Failure stay and come ahead of
        // the error line; other exceptions pass through to the caller.
        runCommand(command, rest, out);
        out.push_back("ok");
    } catch (const Failure& failure) {
        out.push_back("error: " + failure.reason);
    }
    // Tested after success and failure alike. Setting finished_ makes "ended" appear once, after
    // the status line, and it does not appear after quit.
    if (game_.host.ended() && !finished_) {
        finished_ = true;
        out.push_back("ended");
    }
    return out;
}

void Console::runCommand(const std::string& command, const std::string& rest, std::vector<std::string>& out) {
    Host& host = game_.host;
    GameState& state = game_.state;
    if (command == "screens") {
        for (Screen* s : host.screens())
            out.push_back(s->name() + (s->visible ? " visible" : " hidden") + (s->enabled ? " enabled" : " disabled"));
    } else if (command == "controls") {
        Screen* s = host.find(rest);
        if (!s) throw Failure{rest + " is not loaded"};
        for (const Control* c : s->controls()) out.push_back(describeControl(*c));
    } else if (command == "caption") {
        Screen* s = host.find(rest);
        if (!s) throw Failure{rest + " is not loaded"};
        out.push_back(s->caption);
    } else if (command == "get") {
        Target t = splitTarget(rest);
        Screen* s = host.find(t.screen);
        if (!s) throw Failure{t.screen + " is not loaded"};
        Control* c = s->find(t.control);
        if (!c) throw Failure{t.screen + " has no control " + t.control};
        out.push_back(getProperty(*c, t.suffix));
    } else if (command == "click") {
        Target t = splitTarget(rest);
        check(host.click(t.screen, t.control));
    } else if (command == "type" || command == "choose") {
        // Only the first word is the target; everything after it is the text, so a text of several
        // words works with or without quotes.
        auto [where, text] = firstWord(rest);
        Target t = splitTarget(where);
        if (command == "type") check(host.type(t.screen, t.control, unquote(text)));
        else check(host.choose(t.screen, t.control, unquote(text)));
    } else if (command == "activate") {
        Target t = splitTarget(rest);
        check(host.activate(t.screen, t.control));
    } else if (command == "key") {
        auto [screen, key] = firstWord(rest);
        check(host.key(screen, key));
    } else if (command == "tick") {
        auto [where, count] = firstWord(rest);
        Target t = splitTarget(where);
        long long n = 1;
        // No count means one tick. Zero is accepted, while a negative or partly numeric count is
        // an error.
        if (!count.empty()) {
            auto parsed = wholeNumber(count);
            if (!parsed || *parsed < 0) throw Failure{"not a count: " + count};
            n = *parsed;
        }
        // Capped before the cast so that the count fits an int: 5000000000 becomes 1000000000. The
        // answer line uses the number the host reports, not the one asked for.
        auto fired = host.tick(t.screen, t.control, static_cast<int>(std::min<long long>(n, 1'000'000'000)));
        if (!fired) throw Failure{fired.error()};
        out.push_back("ticked " + std::to_string(fired.value()));
    } else if (command == "state") {
        const FieldRef* field = findField(rest);
        if (!field) throw Failure{"no field " + rest};
        // The field refers to a GameState member through a variant, and get_if picks out the
        // pictures, which are answered by their source text. Other fields go through readField and
        // writeValue.
        if (auto picture = std::get_if<Picture GameState::*>(&field->member)) out.push_back((state.**picture).source);
        else out.push_back(writeValue(readField(state, *field)));
    } else if (command == "set") {
        auto [name, text] = firstWord(rest);
        const FieldRef* field = findField(name);
        if (!field) throw Failure{"no field " + name};
        // Parsing and storing fail separately, each with its own message. The text goes to
        // parseValue as typed, without unquote.
        auto value = parseValue(text);
        if (!value) throw Failure{name + "の値の" + value.error()};
        if (auto written = writeField(state, *field, value.value()); !written) throw Failure{name + "の値は" + written.error()};
    } else if (command == "random") {
        std::istringstream in(rest);
        std::vector<double> values;
        for (std::string word; in >> word;) {
            auto v = parseNumber(word);
            if (!v || *v < 0 || *v >= 1) throw Failure{"a random value lies in [0, 1): " + word};
            values.push_back(*v);
        }
        // Queued only after the whole list has passed, so one bad word leaves the queue as it was.
        for (double v : values) game_.random.queue(v);
    } else if (command == "seed") {
        auto n = wholeNumber(rest);
        if (!n) throw Failure{"not a seed: " + rest};
        // A negative seed wraps modulo 2^64, so -1 becomes 18446744073709551615.
        game_.random.seed(static_cast<unsigned long long>(*n));
    } else if (command == "sounds") {
        for (auto& text : game_.sound.takeSent()) out.push_back(text);
    } else if (command == "show" || command == "close") {
        if (!host.knows(rest)) throw Failure{"no screen " + rest};
        // The lambda holds command and rest by reference, so it must run before this call returns.
        host.dispatch([&] {
            if (command == "show") host.show(rest);
            else host.close(rest);
        });
    } else if (command == "quit") {
        // run then finds the flag already set and answers "ok" without "ended".
        finished_ = true;
    } else {
        throw Failure{"unknown command " + command};
    }
}

}  // namespace kestrava
