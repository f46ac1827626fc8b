// The hunter-class exam's three questions, each with its two answers.
#pragma once

#include <span>
#include <string_view>

namespace kestrava {

struct ExamQuestion {
    std::string_view question;
    std::string_view firstAnswer;
    std::string_view secondAnswer;
};

// The questions 1 to 3, in order.
std::span<const ExamQuestion> examQuestions();

}  // namespace kestrava
