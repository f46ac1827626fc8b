// The dungeons: their length, picture, what a search can find and where the
// far end leads; and the opponents met in them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "data/opponent.h"

namespace kestrava {

struct Dungeon {
    long long code;  // PlaceCode
    std::string_view caption;
    long long length;
    std::string_view picture;                 // empty: the picture box stays black
    std::array<std::string_view, 2> finds;    // what search rolls 1 and 2 find on a good spot
    long long townPastTheEnd;                 // the town the far end leads to, or 0
    long long encounterRank;                  // the table of the random battles
};

inline constexpr std::array<Dungeon, 10> kDungeons = {{
    {2, "フォレスの森", 30, "gif/picture/Fores.gif", {"メディシン", "マネキン"}, 3, 1},
    {4, "ティアの泉", 13, "gif/picture/Tear.gif", {"メディシン", "プロテイン"}, 5, 2},
    {6, "ブロック洞窟", 45, "", {"マネキン", "ブリキトーイ"}, 7, 3},
    {8, "シオン山", 50, "gif/picture/Zion.gif", {"インドメタシン", "プロテイン"}, 0, 5},
    {9, "ファミリア渓谷", 65, "gif/picture/Familia.gif", {"ゴブリン酒", "ブリキトーイ"}, 10, 5},
    {11, "カストロ城", 80, "gif/picture/Castlo.gif", {"言霊", "言霊"}, 0, 6},
    {13, "スカイ宮殿", 80, "gif/picture/Sky.gif", {"アイ", "純銀トーイ"}, 14, 7},
    {15, "竜の谷", 45, "gif/picture/Dragon.gif", {"オーラマネキン", ""}, 0, 8},
    {16, "魔界", 99999, "gif/picture/Hell.gif", {"エクスメディシン", "ハイメディシン"}, 0, 9},
    {17, "魔王城", 30, "gif/picture/Satan.gif", {"エクスメディシン", ""}, 0, 10},
}};

inline const Dungeon* dungeonOf(long long placeCode) {
    for (const Dungeon& d : kDungeons)
        if (d.code == placeCode) return &d;
    return nullptr;
}

// The three opponents of a random battle's table (ranks 1, 2, 3, 5 to 10);
// empty for a rank without a table.
std::span<const OpponentRow> dungeonOpponents(long long rank);

// The dungeon bosses and the KT character's battle in the sky palace, with
// the rank each fights at.
struct Boss {
    OpponentRow row;
    long long rank;
};
extern const Boss kCaprice;
extern const Boss kGolem;
extern const Boss kDablis;
extern const Boss kDragon;
extern const Boss kKaiser;

}  // namespace kestrava
