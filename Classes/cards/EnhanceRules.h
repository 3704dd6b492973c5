#pragma once

#include <string>

class UserCardInfo;

namespace engine {
class Array;
class Object;
}  // namespace engine

/// The enhancement screens' own arithmetic and rule checks, apart from their widgets: the
/// upgrade preview, the upgrade and rebirth checks, the copies and pills a rebirth takes.
namespace enhance {

/// Stage count of the stage table: a card at this stage cannot be reborn.
constexpr int ZONG_JIE_SHU = 7;
/// Pill resource types: heroes take 24, every other card 25.
constexpr int kHeroPill = 24;
constexpr int kGearPill = 25;
constexpr int kCoins = 1;

/// What the chosen materials give a target, as the client estimates it.
struct UpgradePreview {
    int low = 0;
    int high = 0;
    int cost = 0;
    int newLevel = 0;
};

/// The preview for `target` fed the boxed user card ids `materials` (unknown ids count for
/// nothing). The new level comes from the low end only and never passes the stage's limit.
[[nodiscard]] UpgradePreview upgradePreview(const UserCardInfo* target, const engine::Array* materials);
/// The level a card of `stage` reaches at `totalExp`: the experience row holding it; past the
/// last row the last row's level; then at most the stage's level limit.
[[nodiscard]] int levelAt(int totalExp, int stage);

/// True for a list that is there, not the null marker and not empty.
[[nodiscard]] bool hasElements(const engine::Object* list);

/// The text id of the first upgrade rule broken, "" when the request may go.
[[nodiscard]] std::string upgradeRefusal(int targetId, const engine::Array* materials);

/// Copies a rebirth takes: the target's stage number.
[[nodiscard]] int copiesNeeded(const UserCardInfo* target);
/// The pill type of the target's kind.
[[nodiscard]] int pillType(const UserCardInfo* target);
/// Pills standing in for the copies not chosen: the rarity's "num" times the missing count.
[[nodiscard]] int pillsNeeded(const UserCardInfo* target, int chosenCopies);
/// The refusal text of the first rebirth rule broken ("tqd_602" comes with the level), ""
/// when the request may go.
[[nodiscard]] std::string rebirthRefusal(const UserCardInfo* target, int chosenCopies, int pillsOwned, int pillsNeeded);

/// A float as an output stream writes it by default ("40", "40.5").
[[nodiscard]] std::string streamFloat(float value);
/// The stats after a rebirth at the next stage: value + (int)(ratio x value); unchanged at the
/// last stage. Order: lower attack, lower defence, upper attack, upper defence.
struct Stats {
    int attackLower = 0;
    int defenceLower = 0;
    int attackUpper = 0;
    int defenceUpper = 0;
};
[[nodiscard]] Stats rebornStats(const UserCardInfo* target);

/// Whether an element of a rebirth's consumed description stands for something consumed: a
/// card row by its id, a boxed int by its value; a missing element is nothing consumed.
[[nodiscard]] bool consumed(const engine::Array* description, unsigned index);

}  // namespace enhance
