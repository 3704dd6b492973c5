#pragma once

#include <string>

namespace engine {
class Array;
}
class UserCardInfo;
class UserResourceData;

/// Card and cost rules asked by several screens.
class FuncLogic {
public:
    FuncLogic() = delete;

    /// Coins the sale of the cards brings: the sum of the rarity price of each card, looked up
    /// by user card id in the player's cards (a card or a boxed user card id per element);
    /// cards not found or without a rarity row add nothing. 0 for null or no cards.
    [[nodiscard]] static int getCardlistPrice(const engine::Array* cards);
    /// True when the card's level reaches the highest level of its stage. False for null.
    [[nodiscard]] static bool isCardMaxLevel(const UserCardInfo* card);
    /// Coins one exchange of ingots yields: 1000 + (player level - 1) x 60, the level counting
    /// as at least 1.
    [[nodiscard]] static int getDuihuanReward();
    /// Whether the player owns enough of a cost entry: coins, ingots and the counters 24 and 26
    /// by their stored value, cards (5 to 9) by the idle cards of that card id; any other type
    /// (and no entry) is always enough.
    [[nodiscard]] static bool checkResEnough(const UserResourceData* entry);
    /// The name of a cost entry: the amount followed by the resource name for 1, 2, 24 and 26;
    /// the card's name for 5 to 9; the shop card's name for 30; "" otherwise.
    [[nodiscard]] static std::string getResName(const UserResourceData* entry);
};
