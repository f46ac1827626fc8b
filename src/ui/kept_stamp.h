// When a file kept in memory may be used again without being read: the rule
// the kept skill files (SkillFiles) and the decoded pictures (PictureCache)
// share.
//
// A kept file is used again only when the file its path stands for now
// (GameFolder::stamp: the player's folder first, then the data folder, each
// looked up by its path at that moment) is the very file read last time,
// unchanged: the same folder, device and inode, size, and modification and
// status-change times to the nanosecond.
//
// A file system's clock may be coarser than two writes in quick succession
// (a second on some, a few milliseconds on older Linux kernels): a file
// rewritten in place with the same size right after it was read could keep
// its stamp. So a stamp vouches for a file only once the file's last change
// lies more than the settling time before the moment it was read; until then
// every use reads it again. The files that ship with the game are long
// settled.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "ui/game_folder.h"

namespace kestrava {

// What is kept of a file with its contents.
struct KeptStamp {
    FileStamp stamp;    // the file's stamp, taken as it was read
    bool settled = false;  // whether that stamp may vouch for the contents

    // Whether the contents kept are still the file's: the file as it stands
    // now (its stamp, or nothing when there is none) is the very file read,
    // unchanged, and it had settled when it was read.
    bool holds(const std::optional<FileStamp>& now) const { return settled && now && *now == stamp; }
};

class StampSettling {
public:
    static constexpr std::chrono::nanoseconds kSettle = std::chrono::seconds(2);
    // The clock file stamps count by: nanoseconds since 1970.
    using Clock = std::function<long long()>;
    static long long wallClock() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    explicit StampSettling(std::chrono::nanoseconds settle = kSettle, Clock clock = wallClock)
        : settle_(settle), clock_(std::move(clock)) {}

    // The moment a read starts, taken before the file is looked at: a change
    // after it has a later time.
    long long now() const { return clock_(); }

    // What to keep of a file read at readAt with the given stamp.
    KeptStamp keep(const FileStamp& stamp, long long readAt) const {
        return {stamp, stamp.changedNs < readAt - settle_.count()};
    }

private:
    std::chrono::nanoseconds settle_;
    Clock clock_;
};

}  // namespace kestrava
