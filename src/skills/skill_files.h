// The game's reads of its skill files, with what each file held kept between
// reads. A battle reads a skill file at every action, and the file's contents
// at that moment decide the action: a file edited between two actions, or
// written by skill making, counts from the next action on. A file gone is a
// failed read, as it always was.
//
// Every read asks the file system which file the skill's path stands for now
// and when it last changed (GameFolder::stamp: the player's folder, then the
// data folder, by path; no open, no read), and reads the file again unless
// it is the very file read last time, unchanged and settled (kept_stamp.h).
// A folder moved away or replaced while the game runs is therefore seen at
// the next read, as is a file written from anywhere.
//
// kestrava-balance, whose skill files do not change under it, keeps every
// file for the whole run instead (keepForTheRun): each is read once, the
// first time it is asked for, and never looked at again.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "state/result.h"
#include "ui/game_folder.h"
#include "ui/kept_stamp.h"

namespace kestrava {

class SkillFiles {
public:
    explicit SkillFiles(const GameFolder& folder, StampSettling settling = StampSettling());

    // As readSkillFile and readSkillFileHead (skill_file.h) read it, with the
    // same result, only faster for a file read before and unchanged since.
    Status read(GameState& state, std::string_view skillName);
    Status readHead(GameState& state, std::string_view skillName);

    // Skill making's write of the player's skill (writeMadeSkillFile); what
    // was kept of that skill is forgotten.
    Status writeMade(const GameState& state);

    // From now on a file read once is kept for the rest of the run, unchecked:
    // a change to it is not seen. For tools that play on data nothing edits
    // while they run; the game itself never calls it.
    void keepForTheRun() { forTheRun_ = true; }

    // How many reads used the kept contents of their file; for the tests.
    long long kept() const { return kept_; }

private:
    struct Entry {
        std::string path;
        KeptStamp stamp;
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
    StampSettling settling_;
    bool forTheRun_ = false;
    std::map<std::string, Entry, std::less<>> entries_;
    long long kept_ = 0;
};

}  // namespace kestrava
