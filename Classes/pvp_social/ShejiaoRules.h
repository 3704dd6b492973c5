#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class Array;
}
class UserSimpleInfo;

/// The rules of the friends screen that need no widget: row modes, where rows go, what a
/// row's button does, and the requests.
namespace shejiao_rules {
inline constexpr int kTimeout = 20;
inline constexpr int kMasterTab = 1;
inline constexpr int kBuddyTab = 4;
inline constexpr int kMoreRowAt = 10;
inline constexpr float kRowStep = 140;
inline constexpr float kCellHeight = 134;
inline constexpr float kApprenticeStep = 230;
inline constexpr float kMoreGap = 62;
inline constexpr float kEmptyRowY = 50;

/// Sends `command` on the game-data connection; the callback is held weakly, so a panel
/// closed meanwhile is skipped. Logged and nothing without a connection.
void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector);

/// A player's flag by its element index in the record (3 to 8); false for any other.
[[nodiscard]] bool flagAt(const UserSimpleInfo* player, int element);

/// A row's own mode: the list's, 6 when element 8 is set, then 5 when element 4 is set.
[[nodiscard]] int rowMode(int listMode, const UserSimpleInfo* player);

/// One row of the list: its y, whether it has a player (index into the list) or is an
/// empty-slot row (mode 2), the "more" row, or the single empty-list row.
struct RowPlace {
    enum Kind { Player, FreeSlot, More, Empty } kind = Player;
    int index = -1;
    float y = 0;
};
struct ListLayout {
    std::vector<RowPlace> rows;
    float cellHeight = kCellHeight;
    float contentHeight = 0;
    bool graduationPanel = false;
    float graduationY = 0;
};
/// Where the rows of a list of `count` players go on `tab` in `mode`; `apprenticeMax` is the
/// number of apprentice places a master has.
[[nodiscard]] ListLayout layoutOf(int tab, int mode, int count, int apprenticeMax);

/// What a row's action button does.
enum class Action {
    None,
    ShowPlayer,     // the other-player dialog
    AlreadyFriend,  // "tqd_777"
    AskFriend,      // the compose box with [1, 0]
    Expel,          // "SJO.SHITU_ZHUCHU"
    Invite,         // a chat invitation
    Apply,          // "SJO.BAISHI"
    TooLow,         // "tqd_778"
    MasterFull,     // "tqd_779"
    NoApprentices,  // "tqd_780"
    Dissolve,       // "SJO.SHITU_JIECHU"
    Withdraw,       // "SJO.CHEXIAO_BAISHI"
    ClaimMaster,    // "SJO.SHIFU_JIANGLI"
};
/// The action of a row's button on `tab` with the row's mode; `ownLevel` is the player's level.
[[nodiscard]] Action actionOf(int tab, int rowMode, const UserSimpleInfo* player, int ownLevel);

/// The floating text of a row action's reply code (the table of each reply handler).
[[nodiscard]] std::string baishiText(int code);
[[nodiscard]] std::string chexiaoText(int code);
[[nodiscard]] std::string jiechuText(int code);
[[nodiscard]] std::string shifuJiangliText(int code);
/// Graduation's floating text by code.
[[nodiscard]] std::string chushiText(int code);

/// The reply's players: element 1 when it is an array (a null list counts as empty), each
/// read with `UserSimpleInfo::loadFromPacket`; entries that are no record are skipped.
[[nodiscard]] engine::Array* playersOf(const engine::Array* list);
}  // namespace shejiao_rules
