/*
 * Answers a gym's questions from one constant table: which offers a category lists, which free
 * lesson takes their place, and which row a caption stands for. gymList and freeLessonFor divide
 * the rows by isFreeLesson, so no row can come out of both, while findGymOffer searches paid and
 * free rows alike. The pointers they return lead into the table itself, so they stay valid for the
 * whole run and must not be deleted. Row order carries meaning: it sets the order of the list and
 * would decide between two free lessons that both fit.
 */
#include "data/gym_catalogue.h"

#include <algorithm>

namespace kestrava {
namespace {

// Short names for the table's columns. A row states its slot kind and its category separately, so
// neither can be worked out from the other.
constexpr int kClose = kCloseSlotKind;
constexpr int kRanged = kRangedSlotKind;
constexpr int kSpecial = kSpecialSlotKind;
constexpr std::string_view kC = kCloseCategory;
constexpr std::string_view kR = kRangedCategory;
constexpr std::string_view kS = kSpecialCategory;
// Still fits an int, and lets an open-ended lesson pass through the same upper comparison as a
// bounded one.
constexpr int kTop = 1 << 30;  // no upper bound on the rank

// "Ｇスープレックス(16000)" teaches "ジャーマンスープレックス"; "尻尾ムチ(4000)"
// stands among ＣＴ道場's close attacks but is received as a ranged attack.
// The two dragon lessons of ＣＴ道場 are tried in this order.
// clang-format off
constexpr GymOffer kCatalogue[] = {
    {"イズミ道場", kC, "正拳突き(1000)", "正拳突き", 1000, kClose, 1},
    {"イズミ道場", kC, "ローキック(1000)", "ローキック", 1000, kClose, 1},
    {"イズミ道場", kC, "体当たり(2000)", "体当たり", 2000, kClose, 1},
    {"イズミ道場", kC, "ひっかき(2000)", "ひっかき", 2000, kClose, 1},
    {"イズミ道場", kR, "石つぶて(1000)", "石つぶて", 1000, kRanged, 1},
    {"イズミ道場", kR, "気合(3000)", "気合", 3000, kRanged, 1},
    {"イズミ道場", kR, "睨みつけ(4000)", "睨みつけ", 4000, kRanged, 1},
    {"イズミ道場", kR, "水鉄砲(2000)", "水鉄砲", 2000, kRanged, 1},
    {"イズミ道場", kC, "切り裂き", "切り裂き", 0, kClose, 6,
     {12, 6, kTop, "", "師範「大分強くなったな。よし、特別に『切り裂き』を教えてやろう」"}},
    {"イズミ道場", kR, "乱射水鉄砲", "乱射水鉄砲", 0, kRanged, 3,
     {8, 3, kTop, "", "師範「結構強くなったな。特別に『乱射水鉄砲』を教えてやろう」"}},

    {"ＣＴ道場", kC, "アッパーカット(4000)", "アッパーカット", 4000, kClose, 2},
    {"ＣＴ道場", kC, "回し蹴り(4000)", "回し蹴り", 4000, kClose, 2},
    {"ＣＴ道場", kC, "支え釣り込み足(3000)", "支え釣り込み足", 3000, kClose, 2},
    {"ＣＴ道場", kC, "噛み付き(4000)", "噛み付き", 4000, kClose, 2},
    {"ＣＴ道場", kC, "尻尾ムチ(4000)", "尻尾ムチ", 4000, kRanged, 2},
    {"ＣＴ道場", kR, "岩盤投げ(4000)", "岩盤投げ", 4000, kRanged, 2},
    {"ＣＴ道場", kR, "孔撃(4000)", "孔撃", 4000, kRanged, 2},
    {"ＣＴ道場", kR, "つむじ風(2000)", "つむじ風", 2000, kRanged, 2},
    {"ＣＴ道場", kS, "乱れ正拳(8000)", "乱れ正拳", 8000, kSpecial, 3},
    {"ＣＴ道場", kS, "弾丸飛沫の舞(10000)", "弾丸飛沫の舞", 10000, kSpecial, 3},
    {"ＣＴ道場", kS, "ブレス", "ブレス", 0, kSpecial, 8,
     {3, 8, kTop, "竜族", "師範「もうお前のドラゴンも『ブレス』を覚えても良いんじゃないか？」"}},
    {"ＣＴ道場", kS, "プチブレス", "プチブレス", 0, kSpecial, 4,
     {3, 4, 7, "竜族", "師範「もうそろそろ『プチブレス』を覚えても良い頃だろう」"}},

    {"シプ道場", kC, "掌打(4000)", "掌打", 4000, kClose, 3},
    {"シプ道場", kC, "目潰し(4000)", "目潰し", 4000, kClose, 3},
    {"シプ道場", kC, "突撃(4000)", "突撃", 4000, kClose, 3},
    {"シプ道場", kC, "大腰(6000)", "大腰", 6000, kClose, 3},
    {"シプ道場", kR, "火炎弾(4000)", "火炎弾", 4000, kRanged, 3},
    {"シプ道場", kR, "氷塊投げ(2000)", "氷塊投げ", 2000, kRanged, 3},
    {"シプ道場", kS, "波動(10000)", "波動", 10000, kSpecial, 4},
    {"シプ道場", kS, "キャノンラッシュ(10000)", "キャノンラッシュ", 10000, kSpecial, 4},
    {"シプ道場", kS, "バイオ液", "バイオ液", 0, kSpecial, 5,
     {1, 5, kTop, "", "師範「今日は特別に、『バイオ液』を教えてやろう」"}},

    {"小峰道場", kC, "鳩尾ブロー(8000)", "鳩尾ブロー", 8000, kClose, 4},
    {"小峰道場", kC, "ソバット(6000)", "ソバット", 6000, kClose, 4},
    {"小峰道場", kC, "カカト落とし(8000)", "カカト落とし", 8000, kClose, 4},
    {"小峰道場", kC, "角突撃(6000)", "角突撃", 6000, kClose, 4},
    {"小峰道場", kC, "低空飛行突撃(4000)", "低空飛行突撃", 4000, kClose, 4},
    {"小峰道場", kR, "放電(10000)", "放電", 10000, kRanged, 4},
    {"小峰道場", kR, "毒液(2000)", "毒液", 2000, kRanged, 4},
    {"小峰道場", kS, "16文キック(14000)", "16文キック", 14000, kSpecial, 5},
    {"小峰道場", kS, "ホーンスマッシュ(14000)", "ホーンスマッシュ", 14000, kSpecial, 5},
    {"小峰道場", kS, "パワーボム(12000)", "パワーボム", 12000, kSpecial, 5},
    {"小峰道場", kS, "転生神炎", "転生神炎", 0, kSpecial, 9,
     {10, 9, kTop, "", "師範「今日は特別に『転生神炎』を教えてやろう」"}},

    {"セディア道場", kC, "エルボー(6000)", "エルボー", 6000, kClose, 5},
    {"セディア道場", kC, "背負い投げ(8000)", "背負い投げ", 8000, kClose, 5},
    {"セディア道場", kC, "尻尾縛り(10000)", "尻尾縛り", 10000, kClose, 5},
    {"セディア道場", kC, "急降下(8000)", "急降下", 8000, kClose, 5},
    {"セディア道場", kR, "火炎放射(8000)", "火炎放射", 8000, kRanged, 5},
    {"セディア道場", kR, "大海嘯(10000)", "大海嘯", 10000, kRanged, 5},
    {"セディア道場", kS, "ファング(16000)", "ファング", 16000, kSpecial, 6},
    {"セディア道場", kS, "Ｇスープレックス(16000)", "ジャーマンスープレックス", 16000, kSpecial, 6},
    {"セディア道場", kS, "旋風の太刀(14000)", "旋風の太刀", 14000, kSpecial, 6},
    {"セディア道場", kS, "ウルフファング", "ウルフファング", 0, kSpecial, 8,
     {7, 8, kTop, "狼族", "師範「今日はお前のポルメルに『ウルフファング』を教えてやろう」"}},

    {"Gymnasium", kC, "巴投げ(10000)", "巴投げ", 10000, kClose, 7},
    {"Gymnasium", kC, "喧嘩キック(8000)", "喧嘩キック", 8000, kClose, 6},
    {"Gymnasium", kC, "喉笛噛み(14000)", "喉笛噛み", 14000, kClose, 7},
    {"Gymnasium", kC, "叩きつけ(12000)", "叩きつけ", 12000, kClose, 8},
    {"Gymnasium", kR, "竜巻(8000)", "竜巻", 8000, kRanged, 6},
    {"Gymnasium", kS, "32文ロケット砲(20000)", "32文ロケット砲", 20000, kSpecial, 7},
    {"Gymnasium", kS, "凍てつく剣爪(18000)", "凍てつく剣爪", 18000, kSpecial, 7},
    {"Gymnasium", kS, "パイルドライバー(18000)", "パイルドライバー", 18000, kSpecial, 7},
    {"Gymnasium", kS, "炎舞(16000)", "炎舞", 16000, kSpecial, 8},
    {"Gymnasium", kR, "落雷", "落雷", 0, kRanged, 9,
     {5, 9, kTop, "", "師範「今日はとっておきの『落雷』を教えてやろう」"}},
    {"Gymnasium", kS, "ザ・テンペスト", "ザ・テンペスト", 0, kSpecial, 10,
     {9, 10, kTop, "", "師範「特別に『ザ・テンペスト』を教えてやろう」"}},
};
// clang-format on

bool fits(const FreeLesson& lesson, long long month, long long rank, std::string_view species) {
    // An empty species accepts every monster. For 切り裂き in month 12, rank 5 fails and rank 6
    // passes. rankNeeded is not read here; in the free rows it equals rankFrom, so change the two
    // together.
    return lesson.month == month && rank >= lesson.rankFrom && rank <= lesson.rankTo &&
           (lesson.species.empty() || lesson.species == species);
}

}  // namespace

// Paid and free rows together, in table order; use isFreeLesson to tell them apart.
std::span<const GymOffer> gymCatalogue() { return kCatalogue; }

// Compares the text exactly and nothing else: gym, month, rank and species play no part. A paid
// caption includes its price, so "正拳突き(1000)" is found and "正拳突き" is not, and a new price has to
// be written in both the caption and the price column. Free rows have no price in their caption.
const GymOffer* findGymOffer(std::string_view caption) {
    // Stops at the first match, so captions must stay unique across all gyms; a second row with
    // the same caption could not be reached.
    auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                           [&](const GymOffer& offer) { return offer.caption == caption; });
    // The end iterator refers to no row, so it is tested before being turned into a pointer.
    return it == std::end(kCatalogue) ? nullptr : &*it;
}

// Rank is not considered, so offers above a monster's rank are listed too. For イズミ道場 and 間接攻撃技 the
// result is the four paid rows from 石つぶて to 水鉄砲, without 乱射水鉄砲. A gym or category without rows,
// such as 防御技, gives an empty list.
std::vector<const GymOffer*> gymList(std::string_view gym, std::string_view category) {
    std::vector<const GymOffer*> list;
    // Goes through the whole table, because a category's rows need not be adjacent: 落雷 stands
    // after the special moves of Gymnasium, apart from 竜巻.
    for (const GymOffer& offer : kCatalogue)
        if (offer.gym == gym && offer.category == category && !offer.isFreeLesson()) list.push_back(&offer);
    return list;
}

// The lesson belongs to one category, so the same monster can get one under 間接攻撃技 and nullptr
// under 必殺技 in the same month.
const GymOffer* freeLessonFor(std::string_view gym, std::string_view category, long long month, long long rank,
                              std::string_view species) {
    // isFreeLesson is tested before fits because a paid row's zero month and ranks would match a
    // month and rank of 0. In month 3 a 竜族 monster of rank 7 misses ブレス, which starts at 8, and
    // gets プチブレス; from rank 8 on it gets ブレス. A new row whose range overlaps an earlier one loses
    // wherever both fit.
    for (const GymOffer& offer : kCatalogue)
        if (offer.gym == gym && offer.category == category && offer.isFreeLesson() && fits(offer.free, month, rank, species))
            return &offer;
    return nullptr;
}

}  // namespace kestrava
