// Two games and one player's folder. A game holds the folder's lock while it
// runs, so a second one is refused; and should two games write there all the
// same, each write has a temporary file of its own, so whatever the order of
// their steps the save is one game's whole save and each says the truth.
// The programs refuse to start without the game's data, too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

const std::string kDone = "保存完了しました｡";

void sendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n <= 0) ::_exit(3);
        sent += static_cast<size_t>(n);
    }
}

// The real calls, each step of a save stopped until the test lets it go:
// the file's open, write, fsync, close and rename, then the folder's sync
// (its open, fsync and close as one step).
class GatedCalls : public PosixFileCalls {
public:
    void attach(int toTest, int fromTest) {
        toTest_ = toTest;
        fromTest_ = fromTest;
        syncingFolder_ = false;  // the saves made before were not stopped
    }
    int open(const char* path, int flags, mode_t mode) override {
        gate((flags & O_DIRECTORY) ? "folder sync" : "open");
        if (flags & O_DIRECTORY) syncingFolder_ = true;
        return PosixFileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override {
        gate("write");
        return PosixFileCalls::write(fd, bytes, count);
    }
    int fsync(int fd) override {
        if (!syncingFolder_) gate("fsync");
        return PosixFileCalls::fsync(fd);
    }
    int close(int fd) override {
        if (!syncingFolder_) gate("close");
        return PosixFileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        gate("rename");
        return PosixFileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        gate("unlink");
        return PosixFileCalls::unlink(path);
    }

private:
    void gate(const char* step) {
        if (toTest_ < 0 || syncingFolder_) return;
        sendLine(toTest_, std::string("step ") + step);
        char go = 0;
        if (::read(fromTest_, &go, 1) != 1) ::_exit(4);
    }

    int toTest_ = -1, fromTest_ = -1;
    bool syncingFolder_ = false;
};

constexpr size_t kSaveSteps = 6;  // open, write, fsync, close, rename, folder sync

// A game in a child process saving the monster with the given money, a
// step at a time. It tells each step before it makes it ("step rename"), and
// at the end what the notice line says ("end 保存完了しました｡").
class Saver {
public:
    // lock: the child takes the folder's lock as a starting game does.
    Saver(TestGame& t, GatedCalls& calls, const std::string& money, bool lock) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        pid_ = ::fork();
        if (pid_ < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            std::optional<Result<PlayerLock>> held;
            if (lock) {
                held.emplace(t.folder.preparePlayerDir());
                if (!*held || !(*held)->held()) ::_exit(5);
            }
            t.console.run("set Money " + money);
            calls.attach(up[1], down[0]);
            t.console.run("click BringUp.Save");
            const auto said = t.console.run("get BringUp.Labeling");
            sendLine(up[1], "end " + (said.size() == 2 ? said.front() : std::string("(no notice line)")));
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        fromChild_ = up[0];
        toChild_ = down[1];
        next_ = readLine();
    }
    ~Saver() {
        while (!ended()) letGo();
        ::close(fromChild_);
        ::close(toChild_);
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving game ended with " << status;
    }

    bool ended() const { return next_.rfind("end ", 0) == 0 || next_.empty(); }
    // The step it waits to make.
    const std::string& next() const { return next_; }
    std::string notice() const { return ended() && !next_.empty() ? next_.substr(4) : ""; }
    void letGo() {
        if (ended()) return;
        if (::write(toChild_, "g", 1) != 1) ADD_FAILURE() << "the saving game is gone";
        ++steps_;
        next_ = readLine();
    }
    // How many steps it was let go through.
    size_t steps() const { return steps_; }

private:
    std::string readLine() {
        std::string line;
        char c;
        while (::read(fromChild_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    pid_t pid_ = -1;
    int fromChild_ = -1, toChild_ = -1;
    std::string next_;
    size_t steps_ = 0;
};

class TwoGames : public ::testing::Test {
protected:
    // The monster saved once (money 1000), and the bytes of its save with
    // other money.
    void SetUp() override {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const char* money : {"5", "70000", "1000"}) {
            t.run(std::string("set Money ") + money);
            t.run("click BringUp.Save");
            saves[money] = testing::readFile(save());
        }
        ASSERT_NE(saves["5"].size(), saves["70000"].size());
    }
    fs::path save() const { return t.player.path() / "ポチ.kst"; }

    GatedCalls calls;
    TestGame t{true, calls};
    std::map<std::string, std::string> saves;
};

// Every order of the twelve steps of two saves of one monster, one game
// saving it with 5 and the other with 70000 (924 orders). The game that
// renames last has the file, whole, and both said the save was done.
TEST_F(TwoGames, SavingOneMonsterInEveryOrderOfTheirStepsLeavesOneWholeSave) {
    std::string order = std::string(kSaveSteps, 'A') + std::string(kSaveSteps, 'B');
    size_t orders = 0;
    do {
        SCOPED_TRACE("order " + order);
        testing::writeFile(save(), saves["1000"]);
        char renamedLast = 0;
        {
            Saver a(t, calls, "5", false), b(t, calls, "70000", false);
            for (char who : order) {
                Saver& s = who == 'A' ? a : b;
                if (s.next() == "step rename") renamedLast = who;
                s.letGo();
            }
            for (Saver* s : {&a, &b}) {
                while (!s->ended()) {
                    if (s->next() == "step rename") renamedLast = s == &a ? 'A' : 'B';
                    s->letGo();
                }
            }
            EXPECT_EQ(a.notice(), kDone);
            EXPECT_EQ(b.notice(), kDone);
            EXPECT_EQ(a.steps(), kSaveSteps);
            EXPECT_EQ(b.steps(), kSaveSteps);
        }
        const std::string now = testing::readFile(save());
        EXPECT_TRUE(now == saves["5"] || now == saves["70000"]) << "the save is no game's whole save";
        EXPECT_EQ(now, saves[renamedLast == 'A' ? "5" : "70000"]) << "the last rename decides";
        EXPECT_FALSE(testing::holdsTemporaryFiles(t.player.path()));
        ++orders;
        if (::testing::Test::HasFailure()) break;  // one order's report is enough
    } while (std::next_permutation(order.begin(), order.end()));
    if (!::testing::Test::HasFailure()) {
        EXPECT_EQ(orders, 924u);
    }
}

// A game starting on the folder at any step of another's save is refused,
// removes nothing, and the save goes through.
TEST_F(TwoGames, AGameStartingWhileAnotherSavesIsRefusedAndTheSaveGoesThrough) {
    for (size_t step = 0; step < kSaveSteps; ++step) {
        SCOPED_TRACE("a game starts before step " + std::to_string(step + 1));
        testing::writeFile(save(), saves["1000"]);
        {
            Saver a(t, calls, "5", true);
            for (size_t i = 0; i < step; ++i) a.letGo();
            GameFolder second(t.player.path(), testing::dataDir());
            const auto started = second.preparePlayerDir();
            EXPECT_FALSE(started);
            EXPECT_NE(started.error().find("ほかに起動しているKestravaが使っています"), std::string::npos) << started.error();
            while (!a.ended()) a.letGo();
            EXPECT_EQ(a.notice(), kDone);
            EXPECT_EQ(a.steps(), kSaveSteps);
        }
        EXPECT_EQ(testing::readFile(save()), saves["5"]);
        EXPECT_FALSE(testing::holdsTemporaryFiles(t.player.path()));
    }
}

// In one process as in two: the lock is the open file's, so a second game
// object is refused while the first holds the folder, the first keeps
// saving, and once it is gone a third starts and clears what a killed write
// left.
TEST(FolderLock, OneGameAtATimeAndTheNextOnceTheFirstIsGone) {
    testing::TempDir player;
    const fs::path leftover = player.path() / ".kst.0123456789abcdef.tmp";
    {
        GameFolder first(player.path(), testing::dataDir());
        auto firstLock = first.preparePlayerDir();
        ASSERT_TRUE(firstLock);
        ASSERT_TRUE(firstLock->held());
        EXPECT_TRUE(fs::exists(player.path() / PlayerLock::kFileName));

        testing::writeFile(leftover, "x");
        GameFolder second(player.path(), testing::dataDir());
        EXPECT_FALSE(second.preparePlayerDir());
        EXPECT_TRUE(fs::exists(leftover)) << "a refused game removes nothing: it may be the first game's write";
        EXPECT_TRUE(first.write("ポチ.kst", "first"));
        EXPECT_EQ(testing::readFile(player.path() / "ポチ.kst"), "first");
    }
    GameFolder third(player.path(), testing::dataDir());
    auto thirdLock = third.preparePlayerDir();
    ASSERT_TRUE(thirdLock);
    EXPECT_TRUE(thirdLock->held());
    EXPECT_FALSE(fs::exists(leftover));
    thirdLock.value().release();
    EXPECT_TRUE(GameFolder(player.path(), testing::dataDir()).preparePlayerDir());
}

// A folder shared by two accounts: the lock file is the other user's, who
// made it, so this one may not write it. A lock needs no writing: the game
// locks it opened for reading, and refuses the folder only when it cannot
// open it at all. Each case runs in a child as a user that does not own the
// file (as root, the child becomes nobody).
TEST(FolderLock, ALockFileOfAnotherUserIsLockedReadOnly) {
    const struct {
        const char* what;
        fs::perms mode;
        bool plays;
    } cases[] = {
        {"readable by all", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {"readable by nobody", fs::perms::none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir player;
        const fs::path lockFile = player.path() / PlayerLock::kFileName;
        testing::writeFile(lockFile, "");
        fs::permissions(lockFile, c.mode);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
            if (::open(lockFile.c_str(), O_RDWR) >= 0) ::_exit(11);  // the case is not what it says
            GameFolder folder(player.path(), testing::dataDir());
            auto prepared = folder.preparePlayerDir();
            if (!c.plays) {
                if (prepared) ::_exit(20);
                if (prepared.error().find(PlayerLock::kFileName) == std::string::npos) ::_exit(21);
                ::_exit(0);
            }
            if (!prepared) ::_exit(30);
            if (!prepared->held()) ::_exit(31);
            // Held: a second game on the folder is refused as in use.
            if (PlayerLock::take(player.path()).outcome() != PlayerLock::Outcome::InUse) ::_exit(32);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

// The console program, as a player starts it.
struct Ran {
    int status = -1;
    std::string out, err;
};

Ran runConsole(const fs::path& program, const fs::path& player, const std::string& input) {
    testing::TempDir io;
    testing::writeFile(io.path() / "in", input);
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open((io.path() / "in").c_str(), O_RDONLY);
        const int out = ::open((io.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((io.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(program.c_str(), program.c_str(), "--dir", player.c_str(), "--seed", "7", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Ran ran;
    int status = 0;
    ::waitpid(child, &status, 0);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ran.out = testing::readFile(io.path() / "out");
    ran.err = testing::readFile(io.path() / "err");
    return ran;
}

const fs::path kConsole = KESTRAVA_TEST_CONSOLE;

TEST(FolderLock, TheConsoleOnAFolderAnotherGameHoldsSaysSoAndPlaysNothing) {
    testing::TempDir player;
    {
        GameFolder first(player.path(), testing::dataDir());
        auto held = first.preparePlayerDir();
        ASSERT_TRUE(held && held->held());
        const Ran refused = runConsole(kConsole, player.path(), "click Title.Command1\n");
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.err.find("ほかに起動しているKestravaが使っています"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(player.path().string()), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.starts_with("error: プレイヤーのフォルダー")) << refused.out;
        EXPECT_EQ(refused.out.find("ok"), std::string::npos) << "no command is played";
    }
    const Ran played = runConsole(kConsole, player.path(), "caption Title\nquit\n");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out.find("error:"), std::string::npos) << played.out;
}

// A copy of the console with the data folder beside it as the case makes it:
// <root>/bin/kestrava-console looks in <root>/share/kestrava.
TEST(DataFolder, AConsoleWithoutTheGamesDataNamesTheFolderAndEnds) {
    const struct {
        const char* what;
        std::vector<const char*> parts;  // linked from the real data; nullptr: no data folder at all
        bool plays;
    } cases[] = {
        {"no data folder", {nullptr}, false},
        {"an empty data folder", {}, false},
        {"skills without pictures", {"Skill"}, false},
        {"pictures without skills", {"gif"}, false},
        {"skills and pictures", {"Skill", "gif"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir root, player;
        fs::create_directories(root.path() / "bin");
        fs::copy_file(kConsole, root.path() / "bin/kestrava-console");
        const fs::path data = root.path() / "share/kestrava";
        if (c.parts.empty() || c.parts.front()) fs::create_directories(data);
        for (const char* part : c.parts)
            if (part) fs::create_directory_symlink(testing::dataDir() / part, data / part);

        const Ran ran = runConsole(root.path() / "bin/kestrava-console", player.path(), "caption Title\nquit\n");
        if (c.plays) {
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_EQ(ran.err, "");
            continue;
        }
        EXPECT_NE(ran.status, 0);
        EXPECT_NE(ran.err.find("ゲームのデータが見つかりません"), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find(data.string()), std::string::npos) << ran.err;
        EXPECT_TRUE(ran.out.starts_with("error: ゲームのデータが見つかりません")) << ran.out;
        EXPECT_FALSE(fs::exists(player.path() / PlayerLock::kFileName)) << "the player's folder is left alone";
    }
}

}  // namespace
}  // namespace kestrava
