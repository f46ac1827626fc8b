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
// trusted by their stamps at once (no settling time), so that every kept
// read is one the stamps vouched for.
class KeptSkills : public ::testing::Test {
protected:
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
    SkillFiles files{folder, StampSettling(std::chrono::nanoseconds(0))};
};

TEST_F(KeptSkills, AnUnchangedFileIsReadOnceAndKept) {
    testing::writeFile(playerFile(), skillBytes(90));
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(files.kept(), 0);
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(accuracy(), 90);
    EXPECT_EQ(files.kept(), 2);
}

// Every way a file can change between two reads, each to a version of the
// same size.
TEST_F(KeptSkills, EveryChangeIsSeenAtTheNextRead) {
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
        if (StatTimes(playerFile()).sameAs(before)) {
            GTEST_SKIP() << "this file system's clock cannot tell the two writes apart (" << change.how
                         << "); the game covers that with its settling time";
        }
        EXPECT_EQ(accuracy(), version) << change.how;
        EXPECT_EQ(accuracy(), version) << change.how << ", then kept";
    }
}

TEST_F(KeptSkills, AFileGoneFailsAsAFreshReadFails) {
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

TEST_F(KeptSkills, ThePlayersFileComesBeforeTheShippedOne) {
    testing::writeFile(dataFile(), skillBytes(70));
    ASSERT_EQ(accuracy(), 70);
    testing::writeFile(playerFile(), skillBytes(90));
    EXPECT_EQ(accuracy(), 90) << "a player's file made since hides the shipped one";
    fs::remove(playerFile());
    EXPECT_EQ(accuracy(), 70);
}

// A game folder moved away while the game runs (a backup, a sync tool) and
// another put in its place: the skill is read from the folder that stands at
// the path now.
TEST_F(KeptSkills, AFolderReplacedIsReadFromItsNewPlace) {
    for (const TempDir* dir : {&player, &data}) {
        const char* which = dir == &player ? "the player's folder" : "the data folder";
        const fs::path file = dir->path() / "Skill/可変.kss";
        testing::writeFile(file, skillBytes(90));
        ASSERT_EQ(accuracy(), 90) << which;
        ASSERT_EQ(accuracy(), 90) << which << ", kept";
        fs::path moved = dir->path();
        moved += ".moved";
        fs::rename(dir->path(), moved);
        testing::writeFile(file, skillBytes(80));
        EXPECT_EQ(accuracy(), 80) << which;
        EXPECT_EQ(accuracy(), 80) << which << ", then kept";
        fs::remove_all(moved);
        fs::remove(file);
    }
}

TEST_F(KeptSkills, SkillMakingsWriteCountsAtTheNextRead) {
    testing::writeFile(playerFile(), skillBytes(90));
    GameState made;
    ASSERT_TRUE(files.read(made, "可変"));
    made.SkillAccuracy = 80;
    ASSERT_TRUE(files.writeMade(made));
    EXPECT_EQ(accuracy(), 80);
}

// Good and broken files read alike kept and fresh: the same success, the
// same reason, the same fields, whole and by their first two lines.
TEST_F(KeptSkills, KeptReadsGiveWhatFreshReadsGive) {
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
    SkillFiles files(folder);
    testing::writeFile(player.path() / "Skill/可変.kss", skillBytes(90));
    GameState s;
    ASSERT_TRUE(files.read(s, "可変"));
    ASSERT_TRUE(files.read(s, "可変"));
    EXPECT_EQ(files.kept(), 0);
}

// A change the game's own thread did not make: another process writes the
// file in place, to the same size, right after a read; once it has finished,
// the next read has the new file, whatever the file system's clock.
TEST(KeptSkillsOtherWriters, AnotherProcesssWriteCountsAtTheNextRead) {
    TempDir player;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder);
    const fs::path file = player.path() / "Skill/可変.kss";
    testing::writeFile(file, skillBytes(90));
    GameState s;
    ASSERT_TRUE(files.read(s, "可変"));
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

// A skill file that is a link to a file elsewhere changes where the link
// leads: its stamp is the stamp of the file it leads to.
TEST(KeptSkillsOtherWriters, ALinkedFileIsCheckedByTheFileItLeadsTo) {
    TempDir player, elsewhere;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder, StampSettling(std::chrono::nanoseconds(0)));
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
            const StatTimes before(target);
            testing::writeFile(target, skillBytes(version));
            if (StatTimes(target).sameAs(before)) {
                GTEST_SKIP() << "this file system's clock cannot tell the two writes apart; the game covers that "
                                "with its settling time";
            }
            GameState s;
            ASSERT_TRUE(files.read(s, "可変"));
            EXPECT_EQ(s.SkillAccuracy, version) << (symbolic ? "symbolic link" : "hard link");
        }
    }
}

// Kept for the run (kestrava-balance): a file is read once and not looked at
// again, not even to see whether it is still there.
TEST(KeptSkillsForTheRun, AFileIsReadOnceAndNeverLookedAtAgain) {
    TempDir player;
    GameFolder folder(player.path(), player.path());
    SkillFiles files(folder);
    files.keepForTheRun();
    const fs::path file = player.path() / "Skill/可変.kss";
    testing::writeFile(file, skillBytes(90));
    GameState s;
    ASSERT_TRUE(files.read(s, "可変"));
    fs::remove(file);
    GameState again;
    ASSERT_TRUE(files.read(again, "可変"));
    EXPECT_EQ(again.SkillAccuracy, 90);
    EXPECT_EQ(files.kept(), 1);
    EXPECT_FALSE(files.read(again, "無い技")) << "a file that was never there still fails";
}

}  // namespace
}  // namespace kestrava
