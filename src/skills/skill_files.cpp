#include "skills/skill_files.h"

#include "skills/skill_file.h"
#include "state/record_file.h"

namespace kestrava {

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

SkillFiles::SkillFiles(const GameFolder& folder, std::chrono::nanoseconds settle, Check check)
    : folder_(folder), settle_(settle), check_(check), watch_(folder) {}

Result<const SkillFiles::Entry*> SkillFiles::current(std::string_view skillName) {
    using Found = Result<const Entry*>;
    // Asked first, so that the watch runs before a file is read.
    if (check_ == Check::WatchOrStamps && !watch_.unchanged()) entries_.clear();
    auto it = entries_.find(skillName);
    if (it != entries_.end()) {
        if (it->second.watched) {
            ++kept_;
            ++keptByWatch_;
            return Found::ok(&it->second);
        }
        const auto now = folder_.stamp(it->second.path);
        if (now && *now == it->second.stamp && it->second.settled) {
            ++kept_;
            return Found::ok(&it->second);
        }
    }
    Entry entry;
    entry.path = skillFilePath(skillName);
    // Taken before the read: a change after it has a later time.
    const long long readAt = nowNs();
    auto file = folder_.readStamped(entry.path);
    if (!file) {
        if (it != entries_.end()) entries_.erase(it);
        return Found::fail(file.error() == GameFolder::kNotFound ? "ファイルが見つかりません" : "ファイルを読めません");
    }
    entry.stamp = file.value().stamp;
    entry.settled = entry.stamp.changedNs < readAt - settle_.count();
    // Only a file right in a watched Skill folder, by its only name.
    entry.watched = check_ == Check::WatchOrStamps && watch_.running() && file.value().onlyName &&
                    skillName.find('/') == std::string_view::npos;
    auto lines = readRecordBytes(file.value().bytes);
    if (lines) {
        entry.whole = checkSkillLines(lines.value());
        entry.head = checkSkillHeadLines(lines.value());
        if (entry.head) entry.values = skillValues(lines.value(), !entry.whole);
    } else {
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
