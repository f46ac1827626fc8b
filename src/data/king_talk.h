// What the king says on each step of his talk (KingTalkStep 0 to 7), for his
// two errands. A line may open a place on the outing map.
#pragma once

#include <array>
#include <string_view>

namespace kestrava {

struct KingLine {
    std::string_view line;
    long long nextStep;
    int placeFlag;  // the PlaceFlag this line sets to True, or 0
};

using KingErrand = std::array<KingLine, 8>;

// The first errand: カプリース on シオン山 (PlaceFlag7).
extern const KingErrand kFirstErrand;
// The second errand: the dragon of 竜の谷 (PlaceFlag14).
extern const KingErrand kSecondErrand;
// Whenever no errand is open.
inline constexpr std::string_view kKingIdle = "王「何用だ？」";

}  // namespace kestrava
