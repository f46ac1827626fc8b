// The goods of the shops: every goods button's caption with the item it puts
// into a slot and its price. The caption is the key a purchase matches; the
// same caption is the same goods in every shop that offers it.
#pragma once

#include <span>
#include <string_view>

namespace kestrava {

struct Goods {
    std::string_view caption;
    std::string_view item;
    long long price;
};

std::span<const Goods> goodsTable();

// The goods whose caption is the given text, or nullptr.
const Goods* findGoods(std::string_view caption);

}  // namespace kestrava
