// Saves under fault injection. A save is made as a player makes it and is
// killed, or has one of its system calls fail, at each of its steps in turn.
// Afterwards the last save or the new one is whole and loads, and the game
// said the save was done only when the new one was on disk. The settings
// screen's "決定" writes Config.ksc the same way and is held to the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;
using Lines = std::vector<std::string>;

// What happens to the one call a case picks out.
enum class Fault { None, Kill, Error, ShortWrite };

// The real calls, recorded once armed; the call numbered `step` (from 1)
// meets the fault.
class FaultyCalls : public PosixFileCalls {
public:
    void arm(size_t step, Fault fault, int error = 0) {
        armed_ = true;
        step_ = step;
        fault_ = fault;
        error_ = error;
        made_.clear();
    }
    // The calls made since arm(), by kind and file name.
    const Lines& made() const { return made_; }

    int open(const char* path, int flags, mode_t mode) override {
        const std::string name = (flags & O_DIRECTORY) ? "the folder" : fs::path(path).filename().string();
        if (at("open " + name) == Fault::Error) return -1;
        return PosixFileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override {
        switch (at("write")) {
        case Fault::Error: return -1;
        case Fault::ShortWrite: return PosixFileCalls::write(fd, bytes, count / 2);
        default: return PosixFileCalls::write(fd, bytes, count);
        }
    }
    int fsync(int fd) override { return at("fsync") == Fault::Error ? -1 : PosixFileCalls::fsync(fd); }
    int close(int fd) override {
        // A close that fails has still let go of the file, as on Linux.
        const Fault fault = at("close");
        const int closed = PosixFileCalls::close(fd);
        if (fault != Fault::Error) return closed;
        errno = error_;
        return -1;
    }
    int rename(const char* from, const char* to) override {
        const std::string names = fs::path(from).filename().string() + " " + fs::path(to).filename().string();
        if (at("rename " + names) == Fault::Error) return -1;
        return PosixFileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        if (at("unlink " + fs::path(path).filename().string()) == Fault::Error) return -1;
        return PosixFileCalls::unlink(path);
    }

private:
    Fault at(std::string call) {
        if (!armed_) return Fault::None;
        made_.push_back(std::move(call));
        if (made_.size() != step_) return Fault::None;
        if (fault_ == Fault::Kill) {
            ::kill(::getpid(), SIGKILL);
            ::_exit(99);  // never reached; the parent would see it
        }
        if (fault_ == Fault::Error) errno = error_;
        return fault_;
    }

    bool armed_ = false;
    size_t step_ = 0;
    Fault fault_ = Fault::None;
    int error_ = 0;
    Lines made_;
};

// One of the game's writes, made through the console as a player makes it.
struct Writer {
    const char* name;
    std::string file;                      // in the player's folder
    std::function<void(TestGame&)> before;  // from the title up to the write, writing a first version on the way
    std::string write;                     // the console line that writes
    std::string done, failed;              // what the main screen's notice line then says
    // From the title, the game's own way; gives a value that tells the versions apart.
    std::function<std::string(TestGame&)> load;
    std::string oldValue, newValue;
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

void createMonster(TestGame& t) { t.createMonster("ポチ", "", "0 0 0 0 0 0 0"); }

const Writer kWriters[] = {
    {"MonsterSave", "ポチ.kst",
     [](TestGame& t) {
         createMonster(t);
         t.run("click BringUp.Save");
         t.run("set Money 5");
     },
     "click BringUp.Save", "保存完了しました｡", "保存に失敗しました｡",
     [](TestGame& t) {
         t.run("click Title.Command2");
         t.run("type MonsterLoad.MonsterName ポチ");
         t.run("click MonsterLoad.Command1");
         return t.get("state Money");
     },
     "1000", "5"},
    // The title reads the settings when it opens. A broken file would give
    // the defaults (1500), which neither version holds.
    {"Settings", "Config.ksc",
     [](TestGame& t) {
         createMonster(t);
         t.run("click BringUp.Extras");
         t.run("click ExtrasS.OptionE");  // びっくり
         t.run("click ExtrasS.Command1");
         t.run("click BringUp.Extras");
         t.run("click ExtrasS.OptionG");  // ふつう
     },
     "click ExtrasS.Command1", "", "設定ファイルを保存できませんでした｡", [](TestGame& t) { return t.get("state AutoBattleInterval"); },
     "250", "750"},
};

// What the write did, seen from outside the process that made it.
struct Outcome {
    bool killed = false;
    std::string notice;
};

// Makes the write in a child process, so that a kill takes only the child;
// the child sends back what the notice line said. It leaves by _exit, which
// keeps the test's folders: they belong to the parent.
Outcome writeInChild(TestGame& t, FaultyCalls& calls, const Writer& w, size_t step, Fault fault, int error) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (child == 0) {
        ::close(channel[0]);
        calls.arm(step, fault, error);
        t.console.run(w.write);
        const Lines said = t.console.run("get BringUp.Labeling");
        const std::string notice = said.size() == 2 ? said.front() : "(no notice line)";
        for (size_t sent = 0; sent < notice.size();) {
            const ssize_t n = ::write(channel[1], notice.data() + sent, notice.size() - sent);
            if (n <= 0) ::_exit(3);
            sent += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    Outcome outcome;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.notice.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(outcome.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the child ended with status " << status;
    return outcome;
}

// A write's temporary name: the written file's ending, a dot, sixteen
// lowercase hex digits, ".tmp" (".kst.3f9c0a1b2c3d4e5f.tmp").
bool isTemporaryName(const std::string& name, const std::string& file) {
    const std::string kind = fs::path(file).extension().string() + ".";
    if (!name.starts_with(kind) || !name.ends_with(".tmp") || name.size() != kind.size() + 16 + 4) return false;
    return name.substr(kind.size(), 16).find_first_not_of("0123456789abcdef") == std::string::npos;
}

class WriteUnderFaults : public ::testing::TestWithParam<Writer> {
protected:
    // A new game, brought up to the write.
    void SetUp() override { GetParam().before(t); }

    // What a game started on this folder (as the program starts: the folder
    // readied, then the title) loads from it.
    std::string loadInNewGame(const fs::path& folder) {
        TestGame loader(false);
        fs::copy(folder, loader.player.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        EXPECT_TRUE(loader.folder.preparePlayerDir());
        EXPECT_FALSE(testing::holdsTemporaryFiles(loader.player.path())) << "the start removes what a killed write left";
        loader.game.start();
        return GetParam().load(loader);
    }

    FaultyCalls calls;
    TestGame t{true, calls};
};

TEST_P(WriteUnderFaults, TheFileAndItsFolderAreOnDiskBeforeTheGameSaysDone) {
    const Writer& w = GetParam();
    calls.arm(0, Fault::None);
    t.run(w.write);
    EXPECT_EQ(t.get("get BringUp.Labeling"), w.done);
    ASSERT_FALSE(calls.made().empty());
    const std::string temp = calls.made().front().substr(std::string("open ").size());
    EXPECT_TRUE(isTemporaryName(temp, w.file)) << temp;
    EXPECT_EQ(calls.made(), (Lines{"open " + temp, "write", "fsync", "close", "rename " + temp + " " + w.file,
                                   "open the folder", "fsync", "close"}));
    EXPECT_EQ(loadInNewGame(t.player.path()), w.newValue);
}

TEST_P(WriteUnderFaults, AKillOrAFailureAtAnyStepLeavesOneWholeFileAndTheNoticeTellsTheTruth) {
    const Writer& w = GetParam();
    // The steps of a write, from one that meets no fault.
    calls.arm(0, Fault::None);
    t.run(w.write);
    const Lines steps = calls.made();
    const std::string newBytes = testing::readFile(t.player.path() / w.file);
    size_t renameStep = 0;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].starts_with("rename")) renameStep = i + 1;
    ASSERT_NE(renameStep, 0u);

    const struct {
        const char* what;
        Fault fault;
        int error;
        bool completes;  // the write still succeeds
    } cases[] = {
        {"killed", Fault::Kill, 0, false},
        {"disk full", Fault::Error, ENOSPC, false},
        {"input/output error", Fault::Error, EIO, false},
        {"permission denied", Fault::Error, EACCES, false},
        {"a write that takes half", Fault::ShortWrite, 0, true},
    };
    for (const auto& c : cases) {
        for (size_t step = 1; step <= steps.size(); ++step) {
            if (c.fault == Fault::ShortWrite && steps[step - 1] != "write") continue;
            SCOPED_TRACE(std::string(c.what) + " at step " + std::to_string(step) + ", " + steps[step - 1]);
            FaultyCalls faulty;
            TestGame game(true, faulty);
            w.before(game);
            const std::string oldBytes = testing::readFile(game.player.path() / w.file);
            ASSERT_NE(oldBytes, newBytes);
            const Outcome outcome = writeInChild(game, faulty, w, step, c.fault, c.error);
            // The rename is the moment the new file takes the old one's place.
            const bool replaced = c.completes || step > renameStep;

            EXPECT_EQ(outcome.killed, c.fault == Fault::Kill);
            if (outcome.killed && step > 1 && step <= renameStep) {
                EXPECT_TRUE(testing::holdsTemporaryFiles(game.player.path())) << "a killed write leaves its temporary file";
            }
            if (!outcome.killed) {
                EXPECT_EQ(outcome.notice, c.completes ? w.done : w.failed);
                EXPECT_FALSE(testing::holdsTemporaryFiles(game.player.path())) << "a failed write cleans up after itself";
            }
            EXPECT_EQ(testing::readFile(game.player.path() / w.file), replaced ? newBytes : oldBytes);
            EXPECT_EQ(loadInNewGame(game.player.path()), replaced ? w.newValue : w.oldValue);
        }
    }
}

// A file system that cannot flush folders at all answers EINVAL there: the
// rename is as safe as that file system makes anything, and the write is done.
TEST_P(WriteUnderFaults, AFolderThatCannotBeFlushedAtAllStillTakesTheWrite) {
    const Writer& w = GetParam();
    calls.arm(0, Fault::None);
    t.run(w.write);
    const Lines steps = calls.made();
    const size_t folderFlush = static_cast<size_t>(std::find(steps.rbegin(), steps.rend(), "fsync") - steps.rbegin());
    const size_t step = steps.size() - folderFlush;
    ASSERT_GT(step, 5u) << "the folder's flush comes after the rename";

    FaultyCalls faulty;
    TestGame game(true, faulty);
    w.before(game);
    const std::string oldBytes = testing::readFile(game.player.path() / w.file);
    faulty.arm(step, Fault::Error, EINVAL);
    game.run(w.write);
    EXPECT_EQ(game.get("get BringUp.Labeling"), w.done);
    EXPECT_NE(testing::readFile(game.player.path() / w.file), oldBytes);
    EXPECT_EQ(loadInNewGame(game.player.path()), w.newValue);
}

// A temporary name another write has just taken is passed over for a new
// one, and the file of that other write is left alone.
TEST_P(WriteUnderFaults, ATemporaryNameAlreadyTakenIsPassedOver) {
    const Writer& w = GetParam();
    calls.arm(1, Fault::Error, EEXIST);
    t.run(w.write);
    EXPECT_EQ(t.get("get BringUp.Labeling"), w.done);
    const Lines& made = calls.made();
    ASSERT_GE(made.size(), 2u);
    EXPECT_TRUE(made[0].starts_with("open .")) << made[0];
    EXPECT_TRUE(made[1].starts_with("open .")) << made[1];
    EXPECT_NE(made[0], made[1]) << "the second try takes another name";
    EXPECT_EQ(std::count(made.begin(), made.end(), "unlink " + made[0].substr(5)), 0);
    EXPECT_EQ(loadInNewGame(t.player.path()), w.newValue);
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteUnderFaults, ::testing::ValuesIn(kWriters),
                         [](const auto& writer) { return std::string(writer.param.name); });

// Only the temporary files of the game's own writes go, and only from where
// the game writes them; everything else in the player's folder, and the
// shipped data, stays.
TEST(Leftovers, TheStartRemovesOnlyWhatTheGamesOwnWritesLeft) {
    testing::TempDir player;
    testing::TempDir data;
    const struct {
        const char* file;
        bool removed;
    } cases[] = {
        // Today's temporary names.
        {".kst.0123456789abcdef.tmp", true},
        {".kst2.fedcba9876543210.tmp", true},
        {".ksc.00000000ffffffff.tmp", true},
        {"Skill/.kss.0123456789abcdef.tmp", true},
        {".kst.0123456789ABCDEF.tmp", false},
        {".kst.0123456789abcde.tmp", false},
        {".kst.0123456789abcdef0.tmp", false},
        {".kst.memo.tmp", false},
        {".gif.0123456789abcdef.tmp", false},
        {".ini.0123456789abcdef.tmp", false},
        {"Skill/.kst.0123456789abcdef.tmp", false},
        {".kss.0123456789abcdef.tmp", false},
        {"ポチ.kst.0123456789abcdef.tmp", false},
        // The fixed names of earlier versions.
        {"ポチ.kst.tmp", true},
        {"ポチ.kst2.tmp", true},
        {"Config.ksc.tmp", true},
        {"Skill/OR炎の拳.kss.tmp", true},
        {"ポチ.kst", false},
        {"ポチ.kst2", false},
        {"Config.ksc", false},
        {"Skill/OR炎の拳.kss", false},
        {"memo.tmp", false},
        {"ポチ.gif.tmp", false},
        {"ポチ.kst.tmp.old", false},
        {"MyConfig.ksc.tmp", false},
        {"ポチ.kss.tmp", false},
        {"Skill/ポチ.kst.tmp", false},
        {"Skill/Config.ksc.tmp", false},
        {"Skill/old/OR炎の拳.kss.tmp", false},
        {"saves/ポチ.kst.tmp", false},
    };
    for (const auto& c : cases) testing::writeFile(player.path() / c.file, "x");
    fs::create_directories(player.path() / "folder.kst.tmp");
    testing::writeFile(data.path() / "elsewhere.kst", "x");
    fs::create_symlink(data.path() / "elsewhere.kst", player.path() / "link.kst.tmp");
    testing::writeFile(data.path() / "ポチ.kst.tmp", "x");
    testing::writeFile(data.path() / "Skill/OR炎の拳.kss.tmp", "x");

    GameFolder folder(player.path(), data.path());
    ASSERT_TRUE(folder.preparePlayerDir());
    for (const auto& c : cases) EXPECT_EQ(fs::exists(player.path() / c.file), !c.removed) << c.file;
    EXPECT_TRUE(fs::is_directory(player.path() / "folder.kst.tmp"));
    EXPECT_TRUE(fs::is_symlink(player.path() / "link.kst.tmp"));
    EXPECT_TRUE(fs::exists(data.path() / "elsewhere.kst"));
    EXPECT_TRUE(fs::exists(data.path() / "ポチ.kst.tmp"));
    EXPECT_TRUE(fs::exists(data.path() / "Skill/OR炎の拳.kss.tmp"));
}

}  // namespace
}  // namespace kestrava
