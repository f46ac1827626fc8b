/*
 * Puts three questions with two answers each, then judges them together. The state holds the
 * current step and the recorded answers, while choice_ holds the mark not yet recorded, with 0 for
 * none. After the third answer the verdict is left in the state as a pending notice and control
 * returns to BringUp.
 */
#include "raising/hjuken.h"

#include "data/exam_questions.h"
#include "game.h"

namespace kestrava {

HJuken::HJuken(Game& g) : Screen(g, "HJuken", "ハンタークラス昇格試験", 480, 228) {
    backColor = 0x000000;
    for (Control* text : {static_cast<Control*>(&Label1), static_cast<Control*>(&Option1), static_cast<Control*>(&Option2)}) {
        text->foreColor = 0xFFFFFF;
        text->backColor = 0x000000;
    }
    Option1.onClick = [this] { choice_ = 1; };
    Option2.onClick = [this] { choice_ = 2; };
    Command1.onClick = [this] { next(); };
    Command2.onClick = [this] { startOver(); };
}

void HJuken::startOver() {
    // Answers recorded earlier are not cleared here; each is overwritten as its question is passed
    // again.
    state.ExamStep = 1;
    showQuestion();
    choice_ = 0;
}

void HJuken::showQuestion() {
    // ExamStep counts from 1 and must be 1 to 3 here.
    const ExamQuestion& q = examQuestions()[static_cast<size_t>(state.ExamStep - 1)];
    Label1.caption = std::string(q.question);
    Option1.caption = std::string(q.firstAnswer);
    Option2.caption = std::string(q.secondAnswer);
    Option1.unchoose();
    Option2.unchoose();
}

// The answer chosen stays until "次へ" records it.
void HJuken::next() {
    GameState& s = state;
    Option1.unchoose();
    Option2.unchoose();
    Whole* answers[] = {&s.ExamAnswer1, &s.ExamAnswer2, &s.ExamAnswer3};
    *answers[static_cast<size_t>(s.ExamStep - 1)] = choice_;
    // Without this reset, a question left unanswered would record the previous choice.
    choice_ = 0;
    s.ExamStep += 1;
    if (s.ExamStep < 4) {
        showQuestion();
        return;
    }
    judge();
    game.handOver(name(), "BringUp");
}

// Only a candidate who takes neither side of any of the three dilemmas passes.
void HJuken::judge() {
    GameState& s = state;
    s.NoticePending = 1;
    if (s.ExamAnswer1 == 0 && s.ExamAnswer2 == 0 && s.ExamAnswer3 == 0) {
        s.NoticeText = "合格";
        s.Rank = 12;
    } else {
        s.NoticeText = "不合格";
    }
}

}  // namespace kestrava
