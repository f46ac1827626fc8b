// The shops and the castle, by the caption of the town button that opens
// them: the speech line shown on opening and the captions of the three
// buttons. The castle's third button, the king's trial, is offered only late
// in the game (the shop screen decides).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kestrava {

inline constexpr std::string_view kCastle = "キャピタル城";
inline constexpr std::string_view kKingsTalk = "王の話を聞く";
inline constexpr std::string_view kPriestsWords = "神官のお告げ";
inline constexpr std::string_view kKingsTrial = "王の試練";

struct Shop {
    std::string_view facility;  // FacilityName
    std::string_view greeting;  // Label1
    std::array<std::string_view, 3> buttons;  // Command1 to Command3
};

std::span<const Shop> shopTable();

// The shop of the facility, or nullptr.
const Shop* findShop(std::string_view facility);

}  // namespace kestrava
