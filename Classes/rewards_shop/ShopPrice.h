#pragma once

class HashMap;
class SysShopCardInfo;

/// The one price of a card offer, shown on its row and checked before the purchase.
namespace shop_price {

/// The offer's percent of its full price: the server's discount for it when the map holds
/// one, else the row's own; a percent of 0 or less counts as 100 (no discount).
[[nodiscard]] int cardPercent(const SysShopCardInfo* row, const HashMap* discounts);
/// price x percent / 100, in double precision, truncated.
[[nodiscard]] int discounted(int price, int percent);
/// discounted(row price, cardPercent(row, discounts)); 0 without a row.
[[nodiscard]] int cardCost(const SysShopCardInfo* row, const HashMap* discounts);
/// Whether a percent marks a discount (the mark and the struck-through full price).
[[nodiscard]] inline bool isDiscount(int percent) { return percent <= 99; }

}  // namespace shop_price
