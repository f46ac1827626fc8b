// Tells the kept skill files when a Skill folder may have changed, without a
// look at the file system at every read.
//
// Linux's inotify watches <player>/Skill and <data>/Skill, and the player's
// folder and the data folder themselves for a Skill folder made, removed or
// replaced. The watch raises a signal (SIGIO, directed at the thread that
// set it up) as the kernel queues an event, inside the very system call that
// changed the folder: a write made by the game's own thread is therefore
// known before that call returns, and one made by another process as soon as
// the kernel has delivered the signal. The signal's handler only counts; the
// queue is read on the game's thread, at the next read of a skill, when the
// count has moved. So a read whose count has not moved costs one atomic load.
//
// The watch is not used (and every kept file is checked by its stamp
// instead) where it could miss a change: a folder on a network or FUSE file
// system, whose other writers the kernel does not see; a folder that does
// not exist yet or cannot be watched; a system out of inotify instances. A
// file it covers must be a plain file directly in a watched Skill folder (no
// link to elsewhere, no second hard link, no subfolder): a change made
// through another path to the same file would be reported elsewhere.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kestrava {

class GameFolder;

class SkillFolderWatch {
public:
    explicit SkillFolderWatch(const GameFolder& folder);
    ~SkillFolderWatch();
    SkillFolderWatch(const SkillFolderWatch&) = delete;
    SkillFolderWatch& operator=(const SkillFolderWatch&) = delete;

    // Whether the watch has seen no change since the last call; false also
    // when the watch stopped or started since (every kept file is then to be
    // forgotten). The first call starts the watch. Cheap while nothing
    // happens: one atomic load.
    bool unchanged();

    // Whether the watch is running: files read while it runs, and found
    // plain (see above), may be kept until it reports a change.
    bool running() const { return fd_ >= 0; }

private:
    void start();
    void stop();
    bool drain();  // false when something changed

    const GameFolder& folder_;
    int fd_ = -1;
    int playerDirWatch_ = -1, dataDirWatch_ = -1;
    int playerSkillWatch_ = -1, dataSkillWatch_ = -1;
    unsigned long seen_ = 0;  // the signal count the queue was last read at
    bool refused_ = false;    // a folder on a file system the watch cannot cover
    bool fresh_ = true;       // started or stopped since the last unchanged()
    std::chrono::steady_clock::time_point nextTry_{};
};

}  // namespace kestrava
