// The species a new monster can be, in the order the list shows them, and
// the element roll.
#pragma once

#include <array>
#include <string_view>

namespace kestrava {

inline constexpr std::array<std::string_view, 21> kSpecies = {
    "狼族", "亜人族", "鳥族", "爬虫族", "魚族", "魚人族", "亜魚族", "亜鳥族", "妖精族", "虫族", "甲殻族",
    "恐竜族", "超人族", "異形族", "不定形族", "霊族", "機械族", "魔導人形族", "魔族", "竜族", "その他族",
};

inline constexpr std::string_view kDefaultSpecies = "その他族";
inline constexpr std::string_view kDefaultName = "名無しのごんべえ";

// The element for a roll r of 1 to 10.
inline constexpr std::string_view elementForRoll(long long r) {
    switch (r) {
    case 1: return "火属性";
    case 2: return "水属性";
    case 3: return "風属性";
    case 4: return "雷属性";
    case 5: return "毒属性";
    case 6: return "氷属性";
    default: return "無属性";
    }
}

}  // namespace kestrava
