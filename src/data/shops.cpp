/*
 * Finds what a town button opens by comparing its caption with a constant table. findShop returns
 * a pointer into that table and shopTable a view of all of it, so callers own nothing and the
 * results stay valid for the whole run. The rows are views of string literals, so no text is
 * copied.
 */
#include "data/shops.h"

#include <algorithm>

namespace kestrava {
namespace {

constexpr std::string_view kWelcome = "店主「いらっしゃい！」";

// clang-format off
constexpr Shop kShops[] = {
    {"イズミ薬局", kWelcome, {"メディシン(300)", "ビタミン剤(200)", "風邪薬(500)"}},
    {"イズミ道具店", kWelcome, {"マネキン(400)", "エキスパンダー(800)", "プロテイン(800)"}},
    {kCastle, "兵士「くれぐれも粗相の無いようにな」", {kKingsTalk, kPriestsWords, kKingsTrial}},
    {"ＣＴ雑貨店", kWelcome, {"メディシン(300)", "プロテイン(800)", "バネギプス(5000)"}},
    {"シプ薬局", kWelcome, {"ミドルメディシン(1800)", "ビタミンカプセル(600)", "風邪薬(500)"}},
    {"シプ道具店", kWelcome, {"マネキン(400)", "エキスパンダー(800)", "低酸素マスク(1800)"}},
    {"骨董品屋", kWelcome, {"動くマネキン(800)", "火鉢(1000)", "金魚鉢(1000)"}},
    {"質流れ品屋", kWelcome, {"エルフの羽(1000)", "パロットの羽(1000)", "南極の氷(1000)"}},
    {"セディア薬局", kWelcome, {"ハイメディシン(4500)", "ビタミンカプセル(600)", "インドメタシン(1500)"}},
    {"セディア酒場", kWelcome, {"ゴブリン酒(100)", "ウォッカ(300)", "鬼気酒(500)"}},
    {"フェアリー薬局", kWelcome, {"ハイメディシン(4500)", "ビタミンドリンク(1200)", "プロテインＭＡＸ(3000)"}},
    {"フェアリー道具店", kWelcome, {"Hybridマネキン(1200)", "言霊(1000)", "薄酸素マスク(3600)"}},
    {"Pharmacy", kWelcome, {"エクスメディシン(10000)", "高級ビタミンドリンク(1800)", "インドメタシンＭＡＸ(3000)"}},
    {"JackOfAllTrades", "店主「Welcome!」", {"オーラマネキン(1600)", "アイ(8000)", "パンダエキス(1600)"}},
};
// clang-format on

}  // namespace

std::span<const Shop> shopTable() { return kShops; }

const Shop* findShop(std::string_view facility) {
    // The search is linear and the match exact, down to character width: "ＣＴ雑貨店" finds a row,
    // "CT雑貨店" gives nullptr.
    const auto* found = std::find_if(std::begin(kShops), std::end(kShops), [&](const Shop& s) { return s.facility == facility; });
    return found == std::end(kShops) ? nullptr : found;
}

}  // namespace kestrava
