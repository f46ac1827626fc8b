#include "data/training_dummies.h"

#include <algorithm>
#include <iterator>

namespace kestrava {
namespace {

constexpr std::string_view kDummyPicture = "gif/Mon0.gif";

// The plain dummy's SP of -999 leaves it unable to pay for any skill.
// clang-format off
const TrainingDummy kDummies[] = {
    {{"マネキン", 124, "無属性", -999, 24, 24, 1, 1, {"", "", "", "", "", "", ""}, kDummyPicture}, 2},
    {{"動くマネキン", 400, "無属性", 105, 70, 70, 18, 8, {"突撃", "突撃", "", "", "", "", ""}, kDummyPicture}, 4},
    {{"Hybridマネキン", 2000, "無属性", 150, 100, 80, 30, 10, {"突撃", "突撃", "岩盤投げ", "岩盤投げ", "", "", "16文キック"}, kDummyPicture}, 6},
    {{"オーラマネキン", 3500, "無属性", 150, 150, 100, 50, 10, {"突撃", "突撃", "岩盤投げ", "岩盤投げ", "", "", "32文ロケット砲"}, kDummyPicture}, 8},
};
// clang-format on

}  // namespace

const TrainingDummy* findTrainingDummy(std::string_view item) {
    const auto* found = std::find_if(std::begin(kDummies), std::end(kDummies), [&](const TrainingDummy& d) { return d.row.name == item; });
    return found == std::end(kDummies) ? nullptr : found;
}

}  // namespace kestrava
