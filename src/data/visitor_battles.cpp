/*
 * Holds the visitors' battles as constant tables and answers two questions about them. A caller
 * first looks a battle up by its procedure name, then asks which opponent row to use at a given
 * rank. Each battle holds a span over one of the opponent arrays above it, so the arrays must have
 * static storage and come before kBattles. Nothing here changes at run time, and the pointers and
 * references handed out stay valid.
 */
#include "data/visitor_battles.h"

#include <algorithm>
#include <array>

namespace kestrava {
namespace {

// Jack's monster, one row a rank from 1 to 11.
constexpr OpponentRow kChase[] = {
    {"チェイス", 51, "無属性", 15, 20, 12, 12, 10, {"正拳突き", "", "", "", "", "", ""}, "gif/Mon69.gif"},
    {"チェイス", 166, "無属性", 35, 45, 32, 22, 15, {"正拳突き", "ローキック", "石つぶて", "水鉄砲", "", "", ""}, "gif/Mon69.gif"},
    {"チェイス", 312, "無属性", 55, 75, 52, 37, 25, {"アッパーカット", "回し蹴り", "岩盤投げ", "水鉄砲", "", "", ""}, "gif/Mon69.gif"},
    {"チェイス", 622, "無属性", 70, 80, 72, 47, 30, {"アッパーカット", "回し蹴り", "岩盤投げ", "水鉄砲", "", "", "乱れ正拳"}, "gif/Mon69.gif"},
    {"チェイス", 882, "無属性", 80, 105, 82, 62, 35, {"アッパーカット", "大腰", "岩盤投げ", "火炎弾", "", "", "乱れ正拳"}, "gif/Mon69.gif"},
    {"チェイス", 1449, "無属性", 90, 125, 92, 67, 40, {"カカト落とし", "背負い投げ", "岩盤投げ", "火炎放射", "", "", "16文キック"}, "gif/Mon69.gif"},
    {"チェイス", 2352, "無属性", 100, 160, 102, 67, 40, {"喧嘩キック", "巴投げ", "岩盤投げ", "火炎放射", "", "", "32文ロケット砲"}, "gif/Mon69.gif"},
    {"チェイス", 3105, "無属性", 110, 190, 132, 82, 45, {"喧嘩キック", "叩きつけ", "岩盤投げ", "火炎放射", "", "", "32文ロケット砲"}, "gif/Mon69.gif"},
    {"チェイス", 3765, "無属性", 145, 200, 152, 87, 45, {"喧嘩キック", "叩きつけ", "岩盤投げ", "火炎放射", "", "", "32文ロケット砲"}, "gif/Mon69.gif"},
    {"チェイス", 5016, "無属性", 190, 210, 152, 87, 45, {"喧嘩キック", "叩きつけ", "岩盤投げ", "火炎放射", "", "", "32文ロケット砲"}, "gif/Mon69.gif"},
    {"チェイス", 5742, "無属性", 245, 220, 152, 97, 45, {"喧嘩キック", "叩きつけ", "火炎放射", "火炎放射", "", "", "ブレス"}, "gif/Mon69.gif"},
};

constexpr OpponentRow kChimera[] = {
    {"キマイラ", 3645, "雷属性", 110, 185, 102, 120, 35, {"クチバシつつき", "急降下", "つむじ風", "火炎弾", "", "", "急降下叩きつけ"}, "gif/Mon70.gif"}};
constexpr OpponentRow kCollins[] = {
    {"コリンズ", 4485, "火属性", 160, 193, 110, 105, 25, {"叩きつけ", "喉笛噛み", "火炎放射", "火炎放射", "", "", "炎舞"}, "gif/Mon71.gif"}};
constexpr OpponentRow kSculpture[] = {
    {"スカルプチュア", 5280, "火属性", 200, 150, 90, 160, 35, {"クチバシつつき", "急降下", "火炎放射", "竜巻", "", "", "転生神炎"}, "gif/Mon73.gif"}};
constexpr OpponentRow kCapture[] = {
    {"キャプチャー", 6660, "氷属性", 205, 73, 171, 250, 30, {"低空飛行突撃", "急降下", "つむじ風", "竜巻", "", "", "激雹の陣"}, "gif/Mon59.gif"}};
constexpr OpponentRow kSatanCarol[] = {
    {"サタンキャロル", 9999, "氷属性", 999, 255, 130, 130, 255, {"乱れ正拳", "パワーボム", "弾丸飛沫の舞", "波動", "", "", "殺戮の乱気流"}, "gif/Mon74.gif"}};
constexpr OpponentRow kSixHeadedDragon[] = {
    {"ムツデリュウ", 10965, "Ｚ属性", 9999, 235, 108, 220, 295, {"ファング", "ファング", "ブレス", "", "", "", "デッドエレクティヴ"}, ""}};
constexpr OpponentRow kInvincible[] = {
    {"インビンシブル", 14271, "Ｚ属性", 9999, 400, 98, 295, 225, {"トランプカッター", "トランプカッター", "トランプエッジ", "ジャックナイフ", "", "", "クー・デ・グラース"}, ""}};

// Jack's battle has rank 0 and the only table with several rows, so its opponent grows with the
// monster. The others fix the rank and have one row. The two battles whose row has no picture file
// name a picture store box instead.
constexpr std::array<VisitorBattle, 8> kBattles = {{
    {"VsJack", 3, 4, 0, kChase},
    {"VSElm", 3, 4, 8, kChimera},
    {"VSFact", 3, 2, 9, kCollins},
    {"VSCarol1", 4, 2, 10, kSculpture},
    {"VSCarol2", 4, 2, 11, kCapture},
    {"VSCarol3", 5, 2, 12, kSatanCarol},
    {"VSKT", 2, 8, 12, kSixHeadedDragon, "Picture1"},
    {"VSKT5", 5, 12, 12, kInvincible, "Picture5", true},
}};

}  // namespace

const VisitorBattle* visitorBattle(std::string_view procedure) {
    // The comparison is exact, including case: "VsJack" matches but "VSJack" does not. The names
    // must agree with the battle names in the kVisits table.
    for (const VisitorBattle& battle : kBattles)
        if (battle.procedure == procedure) return &battle;
    return nullptr;
}

// The rank counts from 1 and the rows from 0. For Jack's eleven rows, rank 3 gives index 2, rank
// 12 is held at 11 and gives index 10, and rank 0 is raised to 1 and gives index 0. A battle with
// one row gives that row at any rank. The span must not be empty, as clamp needs its upper bound
// to be at least 1.
const OpponentRow& opponentAtRank(const VisitorBattle& battle, long long rank) {
    const long long last = static_cast<long long>(battle.opponents.size());
    return battle.opponents[static_cast<size_t>(std::clamp(rank, 1LL, last) - 1)];
}

}  // namespace kestrava
