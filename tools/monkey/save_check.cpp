/*
 * Checks a save by loading it twice, each time in a new Session: straight through loadMonster,
 * comparing the fields with those taken at save time, then by console lines on the load screen.
 * savedFields walks the same layout both times, so values pair up by index. When the direct load
 * fails, the check stops there, as no fields could be compared.
 */
#include "save_check.h"

#include "session.h"
#include "state/game_state.h"
#include "state/monster_file.h"

namespace kestrava {
namespace {

std::string shown(const RecordValue& v) { return v.kind == RecordValue::Kind::Empty ? "(empty)" : writeValue(v); }

// The console's answer to a line that must succeed, or its error.
std::optional<std::string> refusal(Console& console, const std::string& line) {
    auto out = console.run(line);
    // A trailing "ended" is dropped so that the line before it decides: "ok" then "ended"
    // succeeds, while "ended" alone becomes "no answer".
    if (!out.empty() && out.back() == "ended") out.pop_back();
    if (!out.empty() && out.back() == "ok") return std::nullopt;
    return line + ": " + (out.empty() ? "no answer" : out.back());
}

// Loads the monster as a player does, on the title's "育成の続きから".
std::optional<std::string> loadThroughTheScreen(const std::string& name, const GameFolder& folder) {
    Session player(folder, 1);
    for (const std::string& line : loadingLines(name))
        if (auto refused = refusal(player.console, line)) return refused;
    for (const char* next : {"BringUp", "IhanForm"})
        if (Screen* screen = player.game.host.find(next); screen && screen->visible) return std::nullopt;
    Screen* load = player.game.host.find("MonsterLoad");
    Control* problem = load ? load->find("Problem") : nullptr;
    return "the load screen did not load it" + (problem ? ": " + problem->caption : std::string());
}

}  // namespace

SavedFields savedFields(const GameState& state) {
    SavedFields fields;
    for (const auto& line : monsterSaveLayout()) {
        for (std::string_view name : line) {
            const FieldRef* ref = findField(name);
            fields.names.emplace_back(name);
            // A name that findField does not know still adds an empty value, which keeps names and
            // values equally long and later indexes aligned.
            fields.values.push_back(ref ? readField(state, *ref) : RecordValue::empty());
        }
    }
    return fields;
}

std::vector<Broken> checkSave(const SavedFields& atSave, const std::string& name, const GameFolder& folder) {
    std::vector<Broken> problems;
    Session reader(folder, 1);
    if (auto loaded = loadMonster(reader.game.state, folder, name); !loaded) {
        problems.push_back({"load", "the save does not load: " + loaded.error()});
        return problems;
    }
    const SavedFields back = savedFields(reader.game.state);
    for (size_t i = 0; i < atSave.values.size() && i < back.values.size(); ++i)
        if (!(back.values[i] == atSave.values[i]))
            problems.push_back(
                {atSave.names[i], "saved " + shown(atSave.values[i]) + ", read back " + shown(back.values[i])});
    // The screen is tried even when fields differ, so one call can report both kinds of trouble.
    if (auto refused = loadThroughTheScreen(name, folder)) problems.push_back({"load screen", *refused});
    return problems;
}

}  // namespace kestrava
