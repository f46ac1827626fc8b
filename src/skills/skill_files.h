// The game's reads of its skill files, with what each file held kept between
// reads. A battle reads a skill file at every action, and the file's contents
// at that moment decide the action: a file edited between two actions, or
// written by skill making, counts from the next action on. A file gone is a
// failed read, as it always was.
//
// Two ways keep that true. Where the Skill folders can be watched
// (SkillFolderWatch), a kept file is used until the watch reports a change in
// a Skill folder, and then every kept file is forgotten: a read costs no look
// at the file system at all. Elsewhere (and for a file the watch cannot
// cover), every read asks the file system which file the skill's path stands
// for now and when it last changed (GameFolder::stamp: one look, no open, no
// read), and reads the file again unless it is the very file read last time,
// unchanged: the same folder, device and inode, size, and modification and
// status-change times to the nanosecond.
//
// A file system's clock may be coarser than two writes in quick succession
// (a second on some, a few milliseconds on older Linux kernels): a file
// rewritten in place with the same size right after it was read could keep
// its stamp. So a file is trusted by its stamp only once its last change lies
// more than `settle` before the moment it was read; until then every read
// reads it again. The files that ship with the game are long settled.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "state/result.h"
#include "ui/game_folder.h"
#include "ui/skill_folder_watch.h"

namespace kestrava {

class SkillFiles {
public:
    static constexpr std::chrono::nanoseconds kSettle = std::chrono::seconds(2);

    enum class Check { WatchOrStamps, StampsOnly };
    explicit SkillFiles(const GameFolder& folder, std::chrono::nanoseconds settle = kSettle,
                        Check check = Check::WatchOrStamps);

    // As readSkillFile and readSkillFileHead (skill_file.h) read it, with the
    // same result, only faster for a file read before and unchanged since.
    Status read(GameState& state, std::string_view skillName);
    Status readHead(GameState& state, std::string_view skillName);

    // Skill making's write of the player's skill (writeMadeSkillFile); what
    // was kept of that skill is forgotten.
    Status writeMade(const GameState& state);

    // How many reads found their file unchanged, and how many of those the
    // watch vouched for; for the tests.
    long long kept() const { return kept_; }
    long long keptByWatch() const { return keptByWatch_; }
    bool watching() const { return watch_.running(); }

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        bool settled = false;
        bool watched = false;  // read while the watch ran, and covered by it
        Status whole;  // whether the whole file fits the SkillRecord
        Status head;   // whether its first two lines do
        // The values of the lines that fit: all sixteen, the first five, or none.
        std::vector<FieldValue> values;
    };

    // The skill's file as it stands now, read again when it has changed.
    Result<const Entry*> current(std::string_view skillName);
    // Its values into the state: all sixteen, or those of the first two lines.
    Status put(GameState& state, std::string_view skillName, bool headOnly);

    const GameFolder& folder_;
    std::chrono::nanoseconds settle_;
    Check check_;
    SkillFolderWatch watch_;
    std::map<std::string, Entry, std::less<>> entries_;
    long long kept_ = 0;
    long long keptByWatch_ = 0;
};

}  // namespace kestrava
