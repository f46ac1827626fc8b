#include "state/saved_monsters.h"

#include <algorithm>
#include <string_view>

#include "state/game_state.h"
#include "state/monster_file.h"
#include "state/monster_name.h"
#include "state/record_format.h"
#include "state/record_layout.h"
#include "state/shift_jis.h"
#include "ui/game_folder.h"

namespace kestrava {
namespace {

constexpr std::string_view kSaveEnding = ".kst";

// The longest first line the game writes is under 6 KB (a name of at most 246
// bytes, fourteen fractional numbers of at most 341 characters, four whole
// numbers, a few short texts), so this holds every one; a file that has no
// line end within it is not listed with a rank, and no file is read further
// than this.
constexpr size_t kFirstLineLimit = 16 * 1024;

// The rank and day of a save from its first line alone: the line must hold
// the 29 values of a save's first line, each of its kind, and a name that can
// be the monster's.
bool readFirstLine(const GameFolder& folder, SavedMonster& save) {
    auto start = folder.readStart(monsterFileName(save.name), kFirstLineLimit);
    if (!start) return false;
    std::string_view bytes = start.value();
    const size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos && bytes.size() == kFirstLineLimit) return false;
    // A line feed is never part of a Shift-JIS character: the cut is safe.
    auto text = shiftJisToUtf8(bytes.substr(0, lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1));
    if (!text) return false;
    auto lines = parseRecord(text.value());
    if (!lines || lines.value().empty()) return false;
    // A state of its own: the game's is never touched.
    GameState first;
    const RecordLayout firstLine = {monsterSaveLayout().front()};
    if (!readLayout(first, firstLine, {lines.value().front()})) return false;
    if (storedNameProblem(first.MonsterName)) return false;
    save.rank = first.Rank;
    save.day = first.DayCount;
    return true;
}

}  // namespace

std::vector<SavedMonster> savedMonsters(const GameFolder& folder) {
    std::vector<PlayerFile> files = folder.playerFiles(kSaveEnding);
    std::erase_if(files, [](const PlayerFile& f) { return f.name.size() == kSaveEnding.size() || !isUtf8(f.name); });
    std::sort(files.begin(), files.end(), [](const PlayerFile& a, const PlayerFile& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    std::vector<SavedMonster> saves;
    for (const PlayerFile& file : files) {
        SavedMonster save;
        save.name = file.name.substr(0, file.name.size() - kSaveEnding.size());
        // A name the load screen refuses cannot be loaded from the list either.
        save.readable = nameAsStored(save.name) && readFirstLine(folder, save);
        saves.push_back(std::move(save));
    }
    return saves;
}

}  // namespace kestrava
