#include "state/settings_file.h"

#include <array>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "state/record_file.h"

namespace kestrava {
namespace {

using Layout = std::vector<std::vector<std::string_view>>;

const Layout& settingsLayout() {
    static const Layout layout = {
        {"AutoDay", "AutoDayInterval", "StopOnVisitor"},
        {"BgmOn", "AutoBattleInterval", "SoundOn"},
        {"ExtrasUnlocked"},
    };
    return layout;
}

}  // namespace

void applyDefaultSettings(GameState& s) {
    s.AutoDay = TrueFalse::of(false);
    s.AutoDayInterval = 5000;
    s.StopOnVisitor = 1;
    s.BgmOn = TrueFalse::of(false);
    s.AutoBattleInterval = 1500;
    s.SoundOn = TrueFalse::of(false);
    s.ExtrasUnlocked.clear();
}

Status readSettings(GameState& state, const GameFolder& folder) {
    auto lines = readRecordFile(folder, kSettingsFile);
    if (!lines) {
        applyDefaultSettings(state);
        return Status::fail(lines.error());
    }
    auto rows = lines.value();
    // A file that ends right after its second line has an empty third line.
    if (rows.size() == 2) rows.push_back({RecordValue::empty()});
    const Layout& layout = settingsLayout();
    GameState read = state;
    bool ok = rows.size() == layout.size();
    for (size_t i = 0; ok && i < layout.size(); ++i) {
        ok = rows[i].size() == layout[i].size();
        for (size_t j = 0; ok && j < layout[i].size(); ++j) ok = static_cast<bool>(writeField(read, *findField(layout[i][j]), rows[i][j]));
    }
    if (!ok) {
        applyDefaultSettings(state);
        return Status::fail(std::string(kSettingsFile) + " is not a settings file");
    }
    state = std::move(read);
    return Status::ok();
}

Status writeSettings(const GameState& state, const GameFolder& folder) {
    std::vector<RecordLine> lines;
    for (const auto& row : settingsLayout()) {
        RecordLine line;
        for (std::string_view name : row) line.push_back(readField(state, *findField(name)));
        lines.push_back(line);
    }
    return writeRecordFile(folder, kSettingsFile, lines);
}

}  // namespace kestrava
