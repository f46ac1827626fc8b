// The files of the player's folder as the game knows them: a monster's save
// ("NAME.kst"), its picture ("NAME.gif") and its finished record
// ("NAME.kst2"), the settings ("Config.ksc") and the skills the player made
// ("Skill/OR….kss"). A face that keeps the folder somewhere of its own (the
// browser's store) lists it through describePlayerFolder and brings files
// in from outside (an import, a backup) through checkIncoming and bringIn:
// each file is read by the game's own reader before it is kept, and goes
// where the game looks for it, under the name the game knows it by.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/result.h"

namespace kestrava {

class GameFolder;

// No monster's picture comes in larger than this: the game shows 61 x 61
// pixels, and a picture of a few hundred pixels a side is a few hundred KB.
inline constexpr size_t kMaxIncomingPictureBytes = 4u << 20;

struct IncomingFile {
    enum class Kind { Save, Finished, Picture, Settings, MadeSkill };
    Kind kind = Kind::Save;
    // The monster it belongs to (a save, a picture, a finished monster).
    std::string monster;
    // Its path in the player's folder.
    std::string target;
    // The player's folder already holds a file there, which it would replace.
    bool replaces = false;
};

// The largest file of that name that may come in, or why no file of that
// name is taken (a message for the player).
Result<size_t> incomingLimit(std::string_view name);

// What a file of that name and bytes is and where it goes, read by the
// game's own reader; or why it cannot come in (a message for the player). A
// save goes under the name of the monster it holds, whatever the file was
// called: saved again, it would be written there.
Result<IncomingFile> checkIncoming(const GameFolder& folder, std::string_view name, std::string_view bytes);

// A name the player typed for a monster that comes in beside one of the same
// name, taken as the new-monster screen takes names: as its files will hold
// it, and not the name of a monster saved already.
Result<std::string> otherMonsterName(const GameFolder& folder, std::string_view typed);

// Writes a checked file where it goes. With asMonster, a monster's file goes
// under that name instead, and a save holds that name too.
Status bringIn(const GameFolder& folder, const IncomingFile& file, std::string_view bytes, std::string_view asMonster = {});

// The player's folder as a list of what it holds, for a face to show.
struct FolderFile {
    std::string path;  // in the player's folder
    long long bytes = 0;
    std::filesystem::file_time_type modified;
};
struct MonsterFiles {
    std::string name;
    bool loadable = false;  // its save is listed for loading
    std::vector<FolderFile> files;
};
struct PlayerFolderContents {
    std::vector<MonsterFiles> monsters;  // newest save first
    std::vector<FolderFile> settings;    // Config.ksc, if there is one
    std::vector<FolderFile> madeSkills;
    std::vector<FolderFile> others;      // anything else the folder holds
};
PlayerFolderContents describePlayerFolder(const GameFolder& folder);

}  // namespace kestrava
