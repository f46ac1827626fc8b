// The places of the outing map and the towns among them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrava {

struct Place {
    long long code;          // PlaceCode
    std::string_view button;  // the control on the outing map
    std::string_view caption;
    bool town;
};

// In PlaceCode order: three to a row on the map, five rows. PlaceFlagN opens
// place N + 1; place 1, the home town, is always open.
inline constexpr std::array<Place, 15> kPlaces = {{
    {1, "IzumiCity", "イズミの街", true},
    {2, "ForesForest", "フォレスの森", false},
    {3, "CapitalCastle", "キャピタル城", true},
    {4, "TearLake", "ティアの泉", false},
    {5, "ShipTown", "シプの港町", true},
    {6, "BlockCave", "ブロック洞窟", false},
    {7, "TodMansion", "トッドの村", true},
    {8, "ZionMontain", "シオン山", false},
    {9, "FamiliaGlen", "ファミリア渓谷", false},
    {10, "ZediaTown", "セディアの町", true},
    {11, "CastloCastle", "カストロ城", false},
    {12, "PixyTown", "妖精の街", true},
    {13, "SkyPalace", "スカイ宮殿", false},
    {14, "DenBurg", "デン・ブルグ", true},
    {15, "DragonValley", "竜の谷", false},
}};

struct Town {
    long long code;
    std::string_view caption;
    std::array<std::string_view, 4> facilities;  // Command1 to Command4; empty: no facility
    std::string_view picture;
};

inline constexpr std::array<Town, 7> kTowns = {{
    {1, "イズミの街", {"イズミ薬局", "イズミ道具店", "イズミ道場", "イズミ武道館"}, "gif/picture/Izumi.gif"},
    {3, "キャピタル城下町", {"キャピタル城", "ＣＴ雑貨店", "ＣＴ道場", "ＣＴ闘技場"}, "gif/picture/Capital.gif"},
    {5, "シプの港町", {"シプ薬局", "シプ道具店", "シプ道場", "シプ武道館"}, "gif/picture/Ship.gif"},
    {7, "トッドの村", {"骨董品屋", "質流れ品屋", "小峰道場", "トッド武道館"}, "gif/picture/Tod.gif"},
    {10, "セディアの町", {"セディア薬局", "セディア酒場", "セディア道場", "セディア闘技場"}, "gif/picture/Sedia.gif"},
    {12, "妖精の街", {"フェアリー薬局", "フェアリー道具店", "", ""}, "gif/picture/Pixy.gif"},
    {14, "デン・ブルグ", {"Pharmacy", "JackOfAllTrades", "Gymnasium", "Arena"}, "gif/picture/Denburg.gif"},
}};

inline const Town* townOf(long long placeCode) {
    for (const Town& t : kTowns)
        if (t.code == placeCode) return &t;
    return nullptr;
}

}  // namespace kestrava
