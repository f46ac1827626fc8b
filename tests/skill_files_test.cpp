// The game's kept skill files (SkillFiles): a read gives what a fresh read of
// the file gives at that moment, whichever way the file changed in between.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>

#include "skills/skill_file.h"
#include "skills/skill_files.h"
#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A skill file whose hit rate is the given two digits, so that every version
// has the same size.
std::string skillBytes(int accuracy, const char* effect = "敵にダメージ") {
    return utf8ToShiftJis("\"可変\",\"近接攻撃\",5\r\n\"無属性\",\"拳技\"\r\n\"" + std::string(effect) +
                          "\"\r\n\"攻撃力\",2.5\r\n\"なし\"\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n" +
                          std::to_string(accuracy) + ",1.5\r\n")
        .value();
}

struct StatTimes {
    struct stat info {};
    explicit StatTimes(const fs::path& p) { ::stat(p.c_str(), &info); }
    bool sameAs(const StatTimes& o) const {
        return info.st_ino == o.info.st_ino && info.st_size == o.info.st_size &&
               info.st_mtim.tv_sec == o.info.st_mtim.tv_sec && info.st_mtim.tv_nsec == o.info.st_mtim.tv_nsec &&
               info.st_ctim.tv_sec == o.info.st_ctim.tv_sec && info.st_ctim.tv_nsec == o.info.st_ctim.tv_nsec;
    }
};

// A player's folder and a data folder of the test's own, with the kept files
// checked each way: by the folder watch alone (the stamps never trusted, with
// an hour's settling time, so every kept read is the watch's), and by the
// stamps alone, trusted at once (no settling time).
class KeptSkills : public ::testing::TestWithParam<SkillFiles::Check> {
protected:
    bool watched() const { return GetParam() == SkillFiles::Check::WatchOrStamps; }
    static std::chrono::nanoseconds settleFor(SkillFiles::Check check) {
        if (check == SkillFiles::Check::WatchOrStamps) return std::chrono::hours(1);
        return std::chrono::nanoseconds(0);
    }

    fs::path playerFile() const { return player.path() / "Skill/可変.kss"; }
    fs::path dataFile() const { return data.path() / "Skill/可変.kss"; }
    long long accuracy() {
        GameState s;
        if (!files.read(s, "可変")) return -1;
        return s.SkillAccuracy;
    }

    TempDir player;
    TempDir data;
    GameFolder folder{player.path(), data.path()};
    SkillFiles files{folder, settleFor(GetParam()), GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Checks, KeptSkills,
                         ::testing::Values(SkillFiles::Check::WatchOrStamps, SkillFiles::Check::StampsOnly),
                         [](const ::testing::TestParamInfo<SkillFiles::Check>& check) {
                             return check.param == SkillFiles::Check::WatchOrStamps ? "Watch" : "Stamps";
                         });

TEST_P(KeptSkills, AnUnchangedFileIsReadOnceAndKept) {
    testing::writeFile(playerFile(), skillBytes(90));
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(files.kept(), 0);
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(files.kept(), 2);
    EXPECT_EQ(files.keptByWatch(), watched() ? 2 : 0);
    EXPECT_EQ(files.watching(), watched());
}

// Every way a file can change between two reads, each to a version of the
// same size.
TEST_P(KeptSkills, EveryChangeIsSeenAtTheNextRead) {
    struct Change {
        const char* how;
        void (*apply)(const fs::path& file, const std::string& bytes);
    };
    const Change changes[] = {
        {"rewritten in place", [](const fs::path& f, const std::string& b) { testing::writeFile(f, b); }},
        {"replaced by a new file renamed over it",
         [](const fs::path& f, const std::string& b) {
             fs::path temp = f;
             temp += ".new";
             testing::writeFile(temp, b);
             fs::rename(temp, f);
         }},
        {"removed and written anew",
         [](const fs::path& f, const std::string& b) {
             fs::remove(f);
             testing::writeFile(f, b);
         }},
        {"its Skill folder moved away and another put in its place",
         [](const fs::path& f, const std::string& b) {
             const fs::path skill = f.parent_path();
             fs::path old = skill;
             old += ".old";
             fs::remove_all(old);
             fs::rename(skill, old);
             testing::writeFile(f, b);
         }},
        {"its mode changed, then rewritten in place",
         [](const fs::path& f, const std::string& b) {
             fs::permissions(f, fs::perms::owner_read, fs::perm_options::remove);
             fs::permissions(f, fs::perms::owner_read, fs::perm_options::add);
             testing::writeFile(f, b);
         }},
    };
    int version = 10;
    testing::writeFile(playerFile(), skillBytes(version));
    ASSERT_EQ(accuracy(), version);
    for (const Change& change : changes) {
        const StatTimes before(playerFile());
        change.apply(playerFile(), skillBytes(++version));
        if (!watched() && StatTimes(playerFile()).sameAs(before)) {
            GTEST_SKIP() << "this file system's clock cannot tell the two writes apart (" << change.how
                         << "); the game covers that with its settling time";
        }
        EXPECT_EQ(accuracy(), version) << change.how;
        EXPECT_EQ(accuracy(), version) << change.how << ", then kept";
    }
    if (watched()) {
        EXPECT_EQ(files.keptByWatch(), static_cast<long long>(std::size(changes)));
    }
}

TEST_P(KeptSkills, AFileGoneFailsAsAFreshReadFails) {
    testing::writeFile(playerFile(), skillBytes(90));
    ASSERT_EQ(accuracy(), 90);
    fs::remove(playerFile());
    GameState kept, fresh;
    const Status read = files.read(kept, "可変");
    const Status freshRead = readSkillFile(fresh, folder, "可変");
    EXPECT_FALSE(read);
    EXPECT_FALSE(freshRead);
    EXPECT_EQ(read.error(), freshRead.error());
    testing::writeFile(playerFile(), skillBytes(80));
    EXPECT_EQ(accuracy(), 80) << "a file put back is read again";
}

TEST_P(KeptSkills, ThePlayersFileComesBeforeTheShippedOne) {
    testing::writeFile(dataFile(), skillBytes(70));
    ASSERT_EQ(accuracy(), 70);
    testing::writeFile(playerFile(), skillBytes(90));
    EXPECT_EQ(accuracy(), 90) << "a player's file made since hides the shipped one";
    fs::remove(playerFile());
    EXPECT_EQ(accuracy(), 70);
}

TEST_P(KeptSkills, SkillMakingsWriteCountsAtTheNextRead) {
    testing::writeFile(playerFile(), skillBytes(90));
    GameState made;
    ASSERT_TRUE(files.read(made, "可変"));
    made.SkillAccuracy = 80;
    ASSERT_TRUE(files.writeMade(made));
    EXPECT_EQ(accuracy(), 80);
}

// Good and broken files read alike kept and fresh: the same success, the
// same reason, the same fields, whole and by their first two lines.
TEST_P(KeptSkills, KeptReadsGiveWhatFreshReadsGive) {
    const std::string good = skillBytes(90);
    const std::string badLine5 = utf8ToShiftJis("\"可変\",\"近接攻撃\",5\r\n\"無属性\",\"拳技\"\r\n\"なし\"\r\n\"攻撃力\",1\r\n"
                                                "#TRUE#\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n90,1\r\n")
                                     .value();
    const std::string oneLine = utf8ToShiftJis("\"可変\",\"近接攻撃\",5\r\n").value();
    const std::string notShiftJis = "\"\x82\"\r\n";
    for (const std::string* bytes : {&good, &badLine5, &oneLine, &notShiftJis}) {
        testing::writeFile(playerFile(), *bytes);
        for (int pass = 0; pass < 2; ++pass) {  // read, then kept
            GameState kept, fresh, keptHead, freshHead;
            const Status a = files.read(kept, "可変"), b = readSkillFile(fresh, folder, "可変");
            const Status c = files.readHead(keptHead, "可変"), d = readSkillFileHead(freshHead, folder, "可変");
            EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(b));
            EXPECT_EQ(a.error(), b.error());
            EXPECT_EQ(static_cast<bool>(c), static_cast<bool>(d));
            EXPECT_EQ(c.error(), d.error());
            EXPECT_EQ(testing::fieldValues(kept), testing::fieldValues(fresh));
            EXPECT_EQ(testing::fieldValues(keptHead), testing::fieldValues(freshHead));
        }
    }
}

// With the game's settling time, a file changed a moment ago is read again
// every time, however its stamp looks.
TEST(KeptSkillsSettling, AFileJustWrittenIsNotTrustedByItsStamp) {
    TempDir player;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder, SkillFiles::kSettle, SkillFiles::Check::StampsOnly);
    testing::writeFile(player.path() / "Skill/可変.kss", skillBytes(90));
    GameState s;
    ASSERT_TRUE(files.read(s, "可変"));
    ASSERT_TRUE(files.read(s, "可変"));
    EXPECT_EQ(files.kept(), 0);
}

// A change the game's own thread did not make: another process writes the
// file; once it has finished, the next read has the new file.
TEST(KeptSkillsWatch, AnotherProcesssWriteCountsAtTheNextRead) {
    TempDir player;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder, std::chrono::hours(1));
    const fs::path file = player.path() / "Skill/可変.kss";
    testing::writeFile(file, skillBytes(90));
    GameState s;
    ASSERT_TRUE(files.read(s, "可変"));
    ASSERT_TRUE(files.read(s, "可変"));
    ASSERT_EQ(files.keptByWatch(), 1) << "the folder is watched";
    for (int version = 10; version < 30; ++version) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::FILE* out = std::fopen(file.c_str(), "r+b");  // in place, the same size
            const std::string bytes = skillBytes(version);
            const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
            ::_exit(out && std::fclose(out) == 0 && written ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        GameState now;
        ASSERT_TRUE(files.read(now, "可変"));
        EXPECT_EQ(now.SkillAccuracy, version);
    }
}

// A skill file that is a link to a file elsewhere can change without its
// Skill folder hearing of it: such a file is checked by its stamp at every
// read, never vouched for by the watch.
TEST(KeptSkillsWatch, ALinkedFileIsCheckedByItsStamp) {
    TempDir player, elsewhere;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder, std::chrono::nanoseconds(0));
    const fs::path target = elsewhere.path() / "real.kss";
    testing::writeFile(target, skillBytes(90));
    fs::create_directories(player.path() / "Skill");
    for (const bool symbolic : {true, false}) {
        const fs::path link = player.path() / "Skill/可変.kss";
        fs::remove(link);
        if (symbolic) {
            fs::create_symlink(target, link);
        } else {
            fs::create_hard_link(target, link);
        }
        for (int version = 10; version < 13; ++version) {
            testing::writeFile(target, skillBytes(version));
            GameState s;
            ASSERT_TRUE(files.read(s, "可変"));
            EXPECT_EQ(s.SkillAccuracy, version) << (symbolic ? "symbolic link" : "hard link");
        }
    }
    EXPECT_TRUE(files.watching());
    EXPECT_EQ(files.keptByWatch(), 0);
}

}  // namespace
}  // namespace kestrava
