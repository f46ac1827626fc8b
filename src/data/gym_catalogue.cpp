#include "data/gym_catalogue.h"

#include <algorithm>

namespace kestrava {
namespace {

constexpr int kClose = kCloseSlotKind;
constexpr int kRanged = kRangedSlotKind;
constexpr int kSpecial = kSpecialSlotKind;

// "Ｇスープレックス(16000)" teaches "ジャーマンスープレックス"; "尻尾ムチ(4000)"
// stands among ＣＴ道場's close attacks but is received as a ranged attack.
// clang-format off
constexpr GymOffer kCatalogue[] = {
    {"正拳突き(1000)", "正拳突き", 1000, kClose, 1},
    {"ローキック(1000)", "ローキック", 1000, kClose, 1},
    {"体当たり(2000)", "体当たり", 2000, kClose, 1},
    {"ひっかき(2000)", "ひっかき", 2000, kClose, 1},
    {"石つぶて(1000)", "石つぶて", 1000, kRanged, 1},
    {"気合(3000)", "気合", 3000, kRanged, 1},
    {"睨みつけ(4000)", "睨みつけ", 4000, kRanged, 1},
    {"水鉄砲(2000)", "水鉄砲", 2000, kRanged, 1},
    {"アッパーカット(4000)", "アッパーカット", 4000, kClose, 2},
    {"回し蹴り(4000)", "回し蹴り", 4000, kClose, 2},
    {"支え釣り込み足(3000)", "支え釣り込み足", 3000, kClose, 2},
    {"噛み付き(4000)", "噛み付き", 4000, kClose, 2},
    {"尻尾ムチ(4000)", "尻尾ムチ", 4000, kRanged, 2},
    {"岩盤投げ(4000)", "岩盤投げ", 4000, kRanged, 2},
    {"孔撃(4000)", "孔撃", 4000, kRanged, 2},
    {"つむじ風(2000)", "つむじ風", 2000, kRanged, 2},
    {"乱れ正拳(8000)", "乱れ正拳", 8000, kSpecial, 3},
    {"弾丸飛沫の舞(10000)", "弾丸飛沫の舞", 10000, kSpecial, 3},
    {"掌打(4000)", "掌打", 4000, kClose, 3},
    {"突撃(4000)", "突撃", 4000, kClose, 3},
    {"目潰し(4000)", "目潰し", 4000, kClose, 3},
    {"大腰(6000)", "大腰", 6000, kClose, 3},
    {"火炎弾(4000)", "火炎弾", 4000, kRanged, 3},
    {"氷塊投げ(2000)", "氷塊投げ", 2000, kRanged, 3},
    {"波動(10000)", "波動", 10000, kSpecial, 4},
    {"キャノンラッシュ(10000)", "キャノンラッシュ", 10000, kSpecial, 4},
    {"鳩尾ブロー(8000)", "鳩尾ブロー", 8000, kClose, 4},
    {"ソバット(6000)", "ソバット", 6000, kClose, 4},
    {"カカト落とし(8000)", "カカト落とし", 8000, kClose, 4},
    {"角突撃(6000)", "角突撃", 6000, kClose, 4},
    {"低空飛行突撃(4000)", "低空飛行突撃", 4000, kClose, 4},
    {"放電(10000)", "放電", 10000, kRanged, 4},
    {"毒液(2000)", "毒液", 2000, kRanged, 4},
    {"16文キック(14000)", "16文キック", 14000, kSpecial, 5},
    {"ホーンスマッシュ(14000)", "ホーンスマッシュ", 14000, kSpecial, 5},
    {"パワーボム(12000)", "パワーボム", 12000, kSpecial, 5},
    {"エルボー(6000)", "エルボー", 6000, kClose, 5},
    {"背負い投げ(8000)", "背負い投げ", 8000, kClose, 5},
    {"尻尾縛り(10000)", "尻尾縛り", 10000, kClose, 5},
    {"急降下(8000)", "急降下", 8000, kClose, 5},
    {"火炎放射(8000)", "火炎放射", 8000, kRanged, 5},
    {"大海嘯(10000)", "大海嘯", 10000, kRanged, 5},
    {"ファング(16000)", "ファング", 16000, kSpecial, 6},
    {"Ｇスープレックス(16000)", "ジャーマンスープレックス", 16000, kSpecial, 6},
    {"旋風の太刀(14000)", "旋風の太刀", 14000, kSpecial, 6},
    {"巴投げ(10000)", "巴投げ", 10000, kClose, 7},
    {"喧嘩キック(8000)", "喧嘩キック", 8000, kClose, 6},
    {"喉笛噛み(14000)", "喉笛噛み", 14000, kClose, 7},
    {"叩きつけ(12000)", "叩きつけ", 12000, kClose, 8},
    {"竜巻(8000)", "竜巻", 8000, kRanged, 6},
    {"32文ロケット砲(20000)", "32文ロケット砲", 20000, kSpecial, 7},
    {"凍てつく剣爪(18000)", "凍てつく剣爪", 18000, kSpecial, 7},
    {"パイルドライバー(18000)", "パイルドライバー", 18000, kSpecial, 7},
    {"炎舞(16000)", "炎舞", 16000, kSpecial, 8},
    {"切り裂き", "切り裂き", 0, kClose, 6},
    {"乱射水鉄砲", "乱射水鉄砲", 0, kRanged, 3},
    {"落雷", "落雷", 0, kRanged, 9},
    {"プチブレス", "プチブレス", 0, kSpecial, 4},
    {"ブレス", "ブレス", 0, kSpecial, 8},
    {"バイオ液", "バイオ液", 0, kSpecial, 5},
    {"ウルフファング", "ウルフファング", 0, kSpecial, 8},
    {"転生神炎", "転生神炎", 0, kSpecial, 9},
    {"ザ・テンペスト", "ザ・テンペスト", 0, kSpecial, 10},
};
// clang-format on

}  // namespace

std::span<const GymOffer> gymCatalogue() { return kCatalogue; }

const GymOffer* findGymOffer(std::string_view caption) {
    auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                           [&](const GymOffer& offer) { return offer.caption == caption; });
    return it == std::end(kCatalogue) ? nullptr : &*it;
}

}  // namespace kestrava
