#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

/// The layout of a player's game state (World::changeState), which is the body of the login
/// reply, and the reads and writes every feature's commands share.
namespace standin::game_state {

// The elements of the state, by position.
constexpr rapidjson::SizeType kProfile = 0;
constexpr rapidjson::SizeType kResources = 1;  ///< values by resource position (resourcePosition)
constexpr rapidjson::SizeType kHero = 2;
constexpr rapidjson::SizeType kStamina = 3;
constexpr rapidjson::SizeType kInnerEnergy = 4;
constexpr rapidjson::SizeType kCards = 5;      ///< [[card rows], [flag, [collected card ids]]]
constexpr rapidjson::SizeType kBookParts = 6;  ///< [[card id, part, count], ...]
constexpr rapidjson::SizeType kFormations = 7;
constexpr rapidjson::SizeType kPveProgress = 8;
constexpr rapidjson::SizeType kSettings = 9;
constexpr rapidjson::SizeType kItems = 10;
constexpr rapidjson::SizeType kFarms = 11;
constexpr rapidjson::SizeType kVip = 14;
constexpr rapidjson::SizeType kMessages = 15;
constexpr rapidjson::SizeType kQuests = 16;
constexpr rapidjson::SizeType kRewards = 17;
constexpr rapidjson::SizeType kPartner = 18;  ///< the partner's player id, 0 for none
constexpr rapidjson::SizeType kPartnerLuck = 19;
constexpr rapidjson::SizeType kShopDraws = 20;
constexpr rapidjson::SizeType kTutorial = 21;
constexpr rapidjson::SizeType kRingLevel = 22;
constexpr rapidjson::SizeType kMoneyReturn = 23;
constexpr rapidjson::SizeType kGifts = 24;
constexpr rapidjson::SizeType kFightRecords = 41;  ///< the fight commands' {"results": {"type_id": result}, ...}

/// Where resource `type` sits in the resources element; nullopt for a type it does not hold.
std::optional<rapidjson::SizeType> resourcePosition(int type);
/// The player's amount of resource `type`; 0 when the state does not hold it.
int resource(const rapidjson::Document& state, int type);
/// Sets resource `type`; false when the state cannot hold it.
bool setResource(rapidjson::Document& state, int type, int value);

/// value + delta, held inside 0..INT_MAX.
int addClamped(int value, long long delta);
/// Adds `gain` experience to the hero (one level at most, the next level 300 further) and
/// returns the experience packet [0, gain, hero, stamina, inner energy].
std::string gainExperience(rapidjson::Document& state, int gain);

/// The int element at `index`; 0 when the state is too short or holds another kind there.
int scalarAt(const rapidjson::Document& state, rapidjson::SizeType index);
/// Sets the int element at `index`, lengthening the state with zeros as needed.
void setScalar(rapidjson::Document& state, rapidjson::SizeType index, int value);

/// The result the fight data recorded for a fight of `fightType` against `opponent` (1 won,
/// 0 lost), taken so that one fight settles once; -1 when no such fight was loaded.
int takeFightResult(rapidjson::Document& state, int fightType, int opponent);

/// The int at `index` of `array`; 0 when it is no array, too short or not an int there.
int intIn(const rapidjson::Value& array, rapidjson::SizeType index);

/// The card rows (element 0 of the cards element), made an empty array when missing.
rapidjson::Value& cardRows(rapidjson::Document& state);
/// The card row of user card id `userCardId` (field 1) with at least `minSize` fields, or null.
rapidjson::Value* findCard(rapidjson::Document& state, int userCardId, rapidjson::SizeType minSize);

/// The element at `index` as an array (made one when it is missing or of another kind), so a
/// command can change it in place.
rapidjson::Value& arrayAt(rapidjson::Document& state, rapidjson::SizeType index);
/// The element at `index` when it is an array, else null.
const rapidjson::Value* arrayAt(const rapidjson::Document& state, rapidjson::SizeType index);

}  // namespace standin::game_state
