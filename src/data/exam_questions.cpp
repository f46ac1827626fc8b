/*
 * Holds the exam's texts in one constant table and hands it out as a read-only view.
 */
#include "data/exam_questions.h"

namespace kestrava {
namespace {

// clang-format off
const ExamQuestion kQuestions[] = {
    {"あなたは、島を離れ、無法地帯の外の世界に出ました。そこで、あなたは道端で倒れている老婆を見つけました。あなたはその老婆を助けますか？",
     "助ける", "助けない"},
    {"更に歩いて行くと、谷につきました。そこでは、ポルメルと人間の女性が、谷から落ちそうになっていて、どちらか一人しか助けられそうにありません。あなたはどちらを助けますか？",
     "ポルメル", "女性"},
    {"谷からまた更に進むと、森の中で巨大な竜に襲われそうになっている、あなたの母親と父親がいました。これも、どちらか一人しか助けられそうにありません。あなたはどちらを助けますか？",
     "母親", "父親"},
};
// clang-format on

}  // namespace

// The view's length follows the array, and its static storage keeps it valid for the whole run.
std::span<const ExamQuestion> examQuestions() { return kQuestions; }

}  // namespace kestrava
