#include "state/settings_file.h"

#include <limits>

#include "state/game_state.h"
#include "state/record_file.h"
#include "state/record_layout.h"

namespace kestrava {
namespace {

const RecordLayout& settingsLayout() {
    static const RecordLayout layout = {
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
    s.BgmOn = TrueFalse::of(true);
    s.AutoBattleInterval = kFallbackBattleInterval;
    s.SoundOn = TrueFalse::of(true);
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
    if (auto read = readLayout(state, settingsLayout(), rows); !read) {
        applyDefaultSettings(state);
        return Status::fail(std::string(kSettingsFile) + ": " + read.error());
    }
    // An interval no timer can run (none, negative, or beyond what a timer
    // holds) reads as the settings screen's own choice; any other interval,
    // even one the screen does not offer, works as written.
    const auto runnable = [](const Whole& ms) { return ms > 0 && ms <= std::numeric_limits<int>::max(); };
    if (!runnable(state.AutoDayInterval)) state.AutoDayInterval = kFallbackDayInterval;
    if (!runnable(state.AutoBattleInterval)) state.AutoBattleInterval = kFallbackBattleInterval;
    return Status::ok();
}

Status writeSettings(const GameState& state, const GameFolder& folder) {
    return writeRecordFile(folder, kSettingsFile, writeLayout(state, settingsLayout()));
}

}  // namespace kestrava
