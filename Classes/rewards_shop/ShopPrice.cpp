/*
 * Picks a card's percent, then applies it to the price: a price of 250 at 80 percent costs 200.
 */
#include "rewards_shop/ShopPrice.h"

#include "core/HashMap.h"
#include "data/SysShopCardInfo.h"
#include "engine/base/Value.h"

namespace shop_price {

int cardPercent(const SysShopCardInfo* row, const HashMap* discounts) {
    if (!row) return 100;
    int percent = row->getDiscount();
    if (discounts)
        if (const auto* stored = engine::as<engine::Integer>(discounts->get(row->getId())))
            percent = stored->getValue();
    return percent > 0 ? percent : 100;
}

int discounted(int price, int percent) {
    // Doubles keep 30000000 x 80 from overflowing an int; 99 at 85 percent gives 84.15, cut to 84.
    return static_cast<int>(static_cast<double>(price) * static_cast<double>(percent) / 100.0);
}

int cardCost(const SysShopCardInfo* row, const HashMap* discounts) {
    return row ? discounted(row->getPrice(), cardPercent(row, discounts)) : 0;
}

}  // namespace shop_price
