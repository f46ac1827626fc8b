// The hunter-class exam: its three questions, the answers it records, the
// judgement and the notice that waits on the main screen.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// A master-rank monster that has just beaten the champion.
class ExamScene {
public:
    ExamScene() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        t.run("set Rank 11");
        // On this day the main screen has the tournament message to show once no notice is
        // waiting, which the judgement test relies on.
        t.run("set DayCount 181");
        t.run("close BringUp");
        t.run("show HJuken");
    }
    // Answers the questions in turn: 0 chooses nothing, 1 the first answer, 2 the second.
    void answer(std::initializer_list<int> choices) {
        // Each entry submits one question, so a list of two stops at the third question and a list
        // of three finishes the exam.
        for (int choice : choices) {
            if (choice != 0) t.run("click HJuken.Option" + std::to_string(choice));
            t.run("click HJuken.Command1");
        }
    }
    std::string field(const std::string& name) { return t.get("state " + name); }
    TestGame t;
};

// The scene is a class apart from the fixture so that a test can also build fresh exams of its
// own, one for each case.
class Exam : public ::testing::Test, public ExamScene {};

TEST_F(Exam, ThreeQuestionsEachWithItsTwoAnswersAndNoneChosen) {
    const struct {
        const char* questionStart;
        const char* first;
        const char* second;
    } questions[] = {
        {"あなたは、島を離れ、", "助ける", "助けない"},
        {"更に歩いて行くと、谷につきました。", "ポルメル", "女性"},
        {"谷からまた更に進むと、", "母親", "父親"},
    };
    EXPECT_EQ(t.get("caption HJuken"), "ハンタークラス昇格試験");
    int step = 1;
    for (const auto& q : questions) {
        EXPECT_EQ(field("ExamStep"), std::to_string(step));
        EXPECT_EQ(t.get("get HJuken.Label1").rfind(q.questionStart, 0), 0u) << "question " << step;
        EXPECT_EQ(t.get("get HJuken.Option1"), q.first);
        EXPECT_EQ(t.get("get HJuken.Option2"), q.second);
        // From the second question on, this also shows that the Option2 chosen in the previous
        // round was cleared.
        EXPECT_EQ(t.get("get HJuken.Option1.value"), "0");
        EXPECT_EQ(t.get("get HJuken.Option2.value"), "0");
        t.run("click HJuken.Option2");  // chosen, and cleared for the next question
        EXPECT_EQ(t.get("get HJuken.Option2.value"), "1");
        t.run("click HJuken.Command1");
        ++step;
    }
    // The third submission closes the exam and brings back the main screen without a further
    // click.
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
    EXPECT_EQ(t.game.host.find("HJuken"), nullptr);
}

// Only a candidate who takes neither side of any dilemma passes.
TEST_F(Exam, TheJudgementOnTheRecordedAnswers) {
    // One answer in any of the three places is enough to fail, whichever side it takes, and the
    // last case answers all three. A pass raises the rank from 11 to 12, and a failure leaves it
    // at 11.
    const struct {
        std::initializer_list<int> choices;
        const char* answers[3];
        const char* notice;
        const char* rank;
    } cases[] = {
        {{0, 0, 0}, {"0", "0", "0"}, "合格", "12"},
        {{1, 0, 0}, {"1", "0", "0"}, "不合格", "11"},
        {{0, 2, 0}, {"0", "2", "0"}, "不合格", "11"},
        {{0, 0, 1}, {"0", "0", "1"}, "不合格", "11"},
        {{2, 1, 2}, {"2", "1", "2"}, "不合格", "11"},
    };
    for (const auto& c : cases) {
        // A new scene for each case keeps the rank, answers and notice of one from reaching the
        // next.
        ExamScene exam;
        exam.answer(c.choices);
        const std::string what = c.answers[0] + std::string(c.answers[1]) + c.answers[2];
        // The step counts one past the third question once the exam is over.
        EXPECT_EQ(exam.field("ExamStep"), "4") << what;
        EXPECT_EQ(exam.field("ExamAnswer1"), c.answers[0]) << what;
        EXPECT_EQ(exam.field("ExamAnswer2"), c.answers[1]) << what;
        EXPECT_EQ(exam.field("ExamAnswer3"), c.answers[2]) << what;
        EXPECT_EQ(exam.field("Rank"), c.rank) << what;
        // "state" prints text in quotes, while "get" gives it bare, so the quotes are added here.
        EXPECT_EQ(exam.field("NoticeText"), std::string("\"") + c.notice + "\"") << what;
        // The main screen shows the notice once.
        EXPECT_EQ(exam.t.get("get BringUp.Labeling"), std::string(c.notice) + "の通知が来ていました。") << what;
        // Already cleared, because the main screen opened by itself after the last question and
        // has shown the notice.
        EXPECT_EQ(exam.field("NoticePending"), "0") << what;
        exam.t.run("close BringUp");
        exam.t.run("show BringUp");
        EXPECT_EQ(exam.t.get("get BringUp.Labeling"), "今日は闘技大会の日です。") << what;
    }
}

TEST_F(Exam, StartingOverReturnsToTheFirstQuestionAndAnswersAreWrittenAgain) {
    // Records 1 and 2 and stops at the third question, where the next click chooses an answer that
    // is never submitted.
    answer({1, 2});
    t.run("click HJuken.Option1");
    t.run("click HJuken.Command2");
    EXPECT_EQ(field("ExamStep"), "1");
    EXPECT_EQ(t.get("get HJuken.Option1"), "助ける");
    EXPECT_EQ(t.get("get HJuken.Option1.value"), "0");
    EXPECT_EQ(field("ExamAnswer1"), "1") << "kept until the question is answered again";
    // Submitting three empty answers overwrites the recorded 1 and 2 with 0, so the candidate
    // passes. Had an old answer or the abandoned choice survived, the rank would have stayed at
    // 11.
    answer({0, 0, 0});
    EXPECT_EQ(field("ExamAnswer1"), "0");
    EXPECT_EQ(field("ExamAnswer2"), "0");
    EXPECT_EQ(field("Rank"), "12") << "the choice made before starting over does not count";
}

TEST_F(Exam, AChangedMindCountsOnlyTheLastChoice) {
    // Choosing an option records nothing yet; Command1 stores whichever is chosen at that moment,
    // here the second.
    t.run("click HJuken.Option1");
    t.run("click HJuken.Option2");
    t.run("click HJuken.Command1");
    EXPECT_EQ(field("ExamAnswer1"), "2");
}

}  // namespace
}  // namespace kestrava
