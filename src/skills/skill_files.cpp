/*
 * Keeps the checked and converted contents of skill files between reads. read and readHead both go
 * through put, which asks current for an entry and copies its values into the state; current reads
 * the file again when its stamp no longer holds, unless files are kept for the run. writeMade
 * drops the entry before writing, so the next read goes to the file.
 */
#include "skills/skill_files.h"

#include <utility>

#include "skills/skill_file.h"
#include "state/record_file.h"

namespace kestrava {

SkillFiles::SkillFiles(const GameFolder& folder, StampSettling settling)
    : folder_(folder), settling_(std::move(settling)) {}

Result<const SkillFiles::Entry*> SkillFiles::current(std::string_view skillName) {
    using Found = Result<const Entry*>;
    auto it = entries_.find(skillName);
    if (it != entries_.end() && (forTheRun_ || it->second.stamp.holds(folder_.stamp(it->second.path)))) {
        ++kept_;
        return Found::ok(&it->second);
    }
    Entry entry;
    entry.path = skillFilePath(skillName);
    // Taken before the read, so the time given to keep is not later than its start.
    const long long readAt = settling_.now();
    // One byte past the limit lets a file that is too long be told from one that just fits.
    auto file = folder_.readStamped(entry.path, kMaxRecordBytes + 1);
    if (!file) {
        if (it != entries_.end()) entries_.erase(it);
        return Found::fail(file.error() == GameFolder::kNotFound ? "ファイルが見つかりません" : "ファイルを読めません");
    }
    entry.stamp = settling_.keep(file.value().stamp, readAt);
    auto lines = readRecordBytes(file.value().bytes);
    if (lines) {
        entry.whole = checkSkillLines(lines.value());
        entry.head = checkSkillHeadLines(lines.value());
        // If only the head fits, five values are kept, enough for readHead, while read reports the
        // failure in whole.
        if (entry.head) entry.values = skillValues(lines.value(), !entry.whole);
    } else {
        // The failure is kept too, so it can be reported again without parsing the unchanged file.
        entry.whole = entry.head = Status::fail(lines.error());
    }
    if (it == entries_.end()) it = entries_.emplace(std::string(skillName), Entry{}).first;
    it->second = std::move(entry);
    return Found::ok(&it->second);
}

Status SkillFiles::put(GameState& state, std::string_view skillName, bool headOnly) {
    auto entry = current(skillName);
    if (!entry) return Status::fail(entry.error());
    const Status& fits = headOnly ? entry.value()->head : entry.value()->whole;
    if (!fits) return fits;
    putSkillValues(state, entry.value()->values, headOnly);
    return Status::ok();
}

Status SkillFiles::read(GameState& state, std::string_view skillName) { return put(state, skillName, false); }

Status SkillFiles::readHead(GameState& state, std::string_view skillName) { return put(state, skillName, true); }

Status SkillFiles::writeMade(const GameState& state) {
    // Forgotten first: even a write that fails part way may have changed the file.
    if (auto it = entries_.find(state.SkillName.str()); it != entries_.end()) entries_.erase(it);
    return writeMadeSkillFile(state, folder_);
}

}  // namespace kestrava
