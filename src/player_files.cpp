/*
 * Takes in files the player brings, and lists what the player's folder holds. incomingLimit() and
 * checkIncoming() both judge the kind by the file's name; checkIncoming() then parses the bytes
 * and works out where the file goes and whether it replaces one. bringIn() does the writing, under
 * another monster name if one is given, and otherMonsterName() checks such a name as the player
 * typed it. Parsing fills temporary GameState objects, so checking a file does not touch a game in
 * progress.
 */
#include "player_files.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "media/gif.h"
#include "raising/endings.h"
#include "raising/new_monsters.h"
#include "skills/skill_file.h"
#include "state/game_state.h"
#include "state/monster_file.h"
#include "state/monster_name.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "state/saved_monsters.h"
#include "state/settings_file.h"
#include "state/shift_jis.h"
#include "ui/game_folder.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using Kind = IncomingFile::Kind;

constexpr std::string_view kSkillFolder = "Skill/";

struct Named {
    Kind kind;
    std::string base;  // the file's name without its folder
};

std::string inBrackets(std::string_view name) { return "「" + std::string(name) + "」"; }

// Cuts off as many characters as the ending has without comparing them, so the caller must have
// matched the ending first: "Mon78.gif" less ".gif" gives "Mon78".
std::string stem(std::string_view base, std::string_view ending) { return std::string(base.substr(0, base.size() - ending.size())); }

// What a file of that name would be: by its ending, and for a made skill by
// the "OR" that starts every name the skill maker gives. A path names a
// folder only for a skill, which lives in Skill/.
Result<Named> kindOf(std::string_view name) {
    std::string_view base = name;
    bool inSkillFolder = false;
    // One leading "Skill/" is dropped. Any slash left after that makes the name unacceptable, so
    // "Skill/a/OR1.kss" is refused.
    if (base.starts_with(kSkillFolder)) {
        base.remove_prefix(kSkillFolder.size());
        inSkillFolder = true;
    }
    const auto named = [&](Kind kind) { return Result<Named>::ok(Named{kind, std::string(base)}); };
    if (base.find('/') == std::string_view::npos && !base.empty()) {
        // Accepted with or without the folder: "OR1.kss" and "Skill/OR1.kss" give the same base,
        // and checkIncoming() puts the folder back.
        if (base.ends_with(".kss") && base.starts_with("OR")) return named(Kind::MadeSkill);
        if (!inSkillFolder) {
            if (base == kSettingsFile) return named(Kind::Settings);
            // A name ending in ".kst2" does not end in ".kst", so the order of these two tests
            // does not matter.
            if (base.ends_with(".kst")) return named(Kind::Save);
            if (base.ends_with(".kst2")) return named(Kind::Finished);
            if (base.ends_with(".gif")) return named(Kind::Picture);
        }
    }
    return Result<Named>::fail(inBrackets(name) +
                               "は読みこめません。読みこめるのは、モンスターのセーブデータ（.kst）と画像（.gif）、"
                               "育て上げた記録（.kst2）、設定（Config.ksc）、作ったスキル（OR….kss）です。");
}

// A file the lookup finds in a folder other than number 0 does not count, so it is not reported as
// being replaced.
bool inPlayerFolder(const GameFolder& folder, const std::string& path) {
    auto found = folder.stamp(path);
    return found && found->folder == 0;
}

// Rounds down to whole kilobytes: 1536 bytes read as 1KB.
std::string kib(size_t bytes) { return std::to_string(bytes / 1024) + "KB"; }

// The monster a record of the finished-monster layout holds, read into a
// state of its own.
Result<GameState> readFinished(std::string_view bytes) {
    auto lines = readRecordBytes(bytes);
    if (!lines) return Result<GameState>::fail(lines.error());
    GameState finished;
    if (auto read = readLayout(finished, finishedMonsterLayout(), lines.value()); !read) return Result<GameState>::fail(read.error());
    return Result<GameState>::ok(std::move(finished));
}

}  // namespace

// Needs only the name, so a caller can learn the limit before it reads any bytes.
Result<size_t> incomingLimit(std::string_view name) {
    auto named = kindOf(name);
    if (!named) return Result<size_t>::fail(named.error());
    return Result<size_t>::ok(named.value().kind == Kind::Picture ? kMaxIncomingPictureBytes : kMaxRecordBytes);
}

Result<IncomingFile> checkIncoming(const GameFolder& folder, std::string_view name, std::string_view bytes) {
    using Checked = Result<IncomingFile>;
    auto named = kindOf(name);
    if (!named) return Checked::fail(named.error());
    // kindOf() has just accepted this same name, so there is a value to take here.
    const size_t limit = incomingLimit(name).value();
    if (bytes.size() > limit) return Checked::fail(inBrackets(name) + "は大きすぎます（" + kib(limit) + "まで）。");
    const std::string& base = named.value().base;
    IncomingFile file;
    file.kind = named.value().kind;
    const auto unreadable = [&](std::string_view as, const std::string& why) {
        return Checked::fail(inBrackets(name) + "は" + std::string(as) + "として読みこめません。（" + why + "）");
    };
    switch (file.kind) {
    case Kind::Save: {
        GameState saved;
        if (auto read = loadMonsterBytes(saved, folder, bytes); !read) return unreadable("セーブデータ", read.error());
        file.monster = saved.MonsterName.str();
        // The target comes from the monster's name inside the save, not from the name the file
        // arrived under, so a save that was renamed outside the game returns to its monster's own
        // file name.
        file.target = monsterFileName(file.monster);
        break;
    }
    case Kind::Finished: {
        auto finished = readFinished(bytes);
        if (!finished) return unreadable("育て上げた記録", finished.error());
        file.monster = finished.value().MonsterName.str();
        // This name is read from the record and becomes a file name on the next line, so it has to
        // pass the name rules first.
        if (auto problem = monsterNameProblem(file.monster)) return unreadable("育て上げた記録", *problem);
        file.target = file.monster + ".kst2";
        break;
    }
    case Kind::Picture: {
        // A picture holds no monster name inside it, so the file's name decides whose picture it
        // is.
        file.monster = stem(base, ".gif");
        if (auto problem = monsterNameProblem(file.monster)) return unreadable("モンスターの画像", *problem);
        // Decoded only to prove that it is a GIF; the result is dropped and bringIn() writes the
        // original bytes.
        if (!decodeGif(bytes, base)) return unreadable("モンスターの画像", "GIF画像ではありません");
        file.target = base;
        break;
    }
    case Kind::Settings: {
        GameState settings;
        if (auto read = readSettingsBytes(settings, bytes); !read) return unreadable("設定", read.error());
        // The monster stays empty for settings and for made skills, which is how bringIn() knows
        // there is nothing to rename.
        file.target = base;
        break;
    }
    case Kind::MadeSkill: {
        if (auto problem = fileNameProblem(stem(base, ".kss"))) return unreadable("スキル", *problem);
        GameState skill;
        if (auto read = readSkillBytes(skill, bytes); !read) return unreadable("スキル", read.error());
        file.target = std::string(kSkillFolder) + base;
        break;
    }
    }
    // Asked of the target, not of the incoming name, since the two can differ.
    file.replaces = inPlayerFolder(folder, file.target);
    return Checked::ok(std::move(file));
}

Result<std::string> otherMonsterName(const GameFolder& folder, std::string_view typed) {
    using Name = Result<std::string>;
    // Converted first, so that the length and the clash are judged on the name as it would be
    // stored.
    auto name = nameAsStored(typed);
    if (!name) return name;
    if (name.value().empty()) return Name::fail("名前を入れて下さい。");
    // Counts characters, not bytes: a Japanese character takes several bytes in UTF-8 but counts
    // once.
    if (characterCount(name.value()) > static_cast<size_t>(kLongestTypedName))
        return Name::fail("名前は" + std::to_string(kLongestTypedName) + "文字までです。");
    if (inPlayerFolder(folder, monsterFileName(name.value())))
        return Name::fail(inBrackets(name.value()) + "のセーブデータもあります。ほかの名前にして下さい。");
    return name;
}

Status bringIn(const GameFolder& folder, const IncomingFile& file, std::string_view bytes, std::string_view asMonster) {
    // Without a new name, the bytes go unchanged to the target that checkIncoming() chose. They
    // are not checked again here, so the file must be the result of checking these same bytes.
    if (asMonster.empty() || file.monster.empty()) return folder.write(file.target, std::string(bytes));
    if (auto problem = monsterNameProblem(asMonster)) return Status::fail(*problem);
    const std::string monster(asMonster);
    switch (file.kind) {
    case Kind::Save: {
        GameState saved;
        // A save carries its monster's name inside, so renaming means reading it, changing the
        // name and encoding it again; changing the file name alone would leave the old name in the
        // save.
        if (auto read = loadMonsterBytes(saved, folder, bytes); !read) return read;
        saved.MonsterName = monster;
        auto renamed = monsterSaveBytes(saved);
        if (!renamed) return Status::fail(renamed.error());
        return folder.write(monsterFileName(monster), renamed.value());
    }
    case Kind::Finished: {
        auto finished = readFinished(bytes);
        if (!finished) return Status::fail(finished.error());
        finished.value().MonsterName = monster;
        return writeFinishedMonster(finished.value(), folder);
    }
    // Only the file name ties a picture to its monster, so the bytes can stay as they are.
    case Kind::Picture: return folder.write(monster + ".gif", std::string(bytes));
    default: return folder.write(file.target, std::string(bytes));
    }
}

// Gathers the files by monster in a map first, then moves them out in display order. The groups
// come from file names alone; only the list of saved monsters says whether a save can be loaded.
PlayerFolderContents describePlayerFolder(const GameFolder& folder) {
    PlayerFolderContents contents;
    std::map<std::string, MonsterFiles> monsters;
    const auto list = [&](const fs::path& dir, std::string_view prefix, auto&& take) {
        std::error_code ec;
        // The error code keeps a missing or unreadable folder from throwing: the list is then
        // empty, or ends where reading failed.
        for (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string base = it->path().filename().string();
            std::error_code statError;
            // Hidden files are the game's own: the lock and writes under way.
            if (base.starts_with('.') || !fs::is_regular_file(it->status(statError)) || !isUtf8(base)) continue;
            FolderFile file{std::string(prefix) + base, 0, {}};
            file.bytes = static_cast<long long>(fs::file_size(it->path(), statError));
            file.modified = fs::last_write_time(it->path(), statError);
            if (!statError) take(base, std::move(file));
        }
    };
    list(folder.playerDir(), "", [&](const std::string& base, FolderFile file) {
        for (std::string_view ending : {".kst", ".kst2", ".gif"}) {
            if (base.size() > ending.size() && base.ends_with(ending)) {
                // Files that share a stem form one entry: "A.kst", "A.kst2" and "A.gif" all land
                // under "A".
                MonsterFiles& monster = monsters[stem(base, ending)];
                monster.name = stem(base, ending);
                monster.files.push_back(std::move(file));
                return;
            }
        }
        (base == kSettingsFile ? contents.settings : contents.others).push_back(std::move(file));
    });
    list(folder.playerDir() / "Skill", kSkillFolder, [&](const std::string&, FolderFile file) { contents.madeSkills.push_back(std::move(file)); });
    // In the load screen's order, then the monsters that have no save.
    for (const SavedMonster& saved : savedMonsters(folder)) {
        auto it = monsters.find(saved.name);
        // A listed save with no file gathered above has no entry to show and is passed over.
        if (it == monsters.end()) continue;
        it->second.loadable = saved.readable;
        contents.monsters.push_back(std::move(it->second));
        // Erased once moved, so the loop below adds only the monsters not yet taken, in the map's
        // name order.
        monsters.erase(it);
    }
    for (auto& [name, monster] : monsters) contents.monsters.push_back(std::move(monster));
    for (auto& monster : contents.monsters)
        std::sort(monster.files.begin(), monster.files.end(), [](const FolderFile& a, const FolderFile& b) { return a.path < b.path; });
    // Directory iteration has no defined order, so the lists are sorted by path to come out the
    // same each time.
    std::sort(contents.madeSkills.begin(), contents.madeSkills.end(), [](const FolderFile& a, const FolderFile& b) { return a.path < b.path; });
    std::sort(contents.others.begin(), contents.others.end(), [](const FolderFile& a, const FolderFile& b) { return a.path < b.path; });
    return contents;
}

}  // namespace kestrava
