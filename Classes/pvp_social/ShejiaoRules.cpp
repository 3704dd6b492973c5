/*
 * Works out what the friends screen shows and asks for, without touching a widget. `rowMode` turns
 * a player's flags into a row's mode, `actionOf` turns that mode into a button action, and
 * `layoutOf` turns a player count into row positions. `playersOf` reads a reply's list into
 * players, and `send` posts the requests. Nothing here keeps state between calls.
 */
#include "pvp_social/ShejiaoRules.h"

#include <algorithm>

#include "core/Global.h"
#include "core/TextManager.h"
#include "data/UserSimpleInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CNetWorkManager.h"

namespace shejiao_rules {
namespace {
std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
}  // namespace

// Null `params` go out as an empty array. Without a connection `selector` is not called, so the
// caller gets no sign of it.
void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("social: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params ? params : engine::Array::create(), target, selector, kTimeout);
}

// Record elements 3 to 8 are flags 0 to 5, so element 8 reads `getFlag(5)`.
bool flagAt(const UserSimpleInfo* player, int element) {
    if (!player || element < 3 || element > 8) return false;
    return player->getFlag(element - 3);
}

// The order of the tests is the priority: with elements 8 and 4 both set, the mode becomes 6 and
// then 5.
int rowMode(int listMode, const UserSimpleInfo* player) {
    int mode = listMode;
    if (flagAt(player, 8)) mode = 6;
    if (flagAt(player, 4)) mode = 5;
    return mode;
}

ListLayout layoutOf(int tab, int mode, int count, int apprenticeMax) {
    ListLayout out;
    const bool masterList = tab == kMasterTab && mode == 1;
    if (masterList) out.cellHeight = kApprenticeStep;
    // An empty list still gets one row. That holds for a master without apprentices too: mode 1
    // gives the Empty row, not free slots.
    if (count <= 0) {
        if (mode == 2)
            out.rows.push_back({RowPlace::FreeSlot, -1, kEmptyRowY});
        else
            out.rows.push_back({RowPlace::Empty, -1, kEmptyRowY});
        out.contentHeight = out.cellHeight;
    } else {
        // A master's rows stand as far apart as the free slots after them: 240 would overlap.
        const float step = masterList ? kApprenticeStep : kRowStep;
        for (int i = 0; i < count; ++i) out.rows.push_back({RowPlace::Player, i, step * static_cast<float>(i)});
        int rows = count;
        if (masterList) {
            // Free places continue after the last player: 2 players and a maximum of 3 give rows
            // at 0, 230 and 460 and a height of 690. With more players than places the loop adds
            // nothing, and `max` below keeps the row count from shrinking.
            for (int j = 0; j < apprenticeMax - count; ++j)
                out.rows.push_back({RowPlace::FreeSlot, -1, kApprenticeStep * static_cast<float>(count + j)});
            rows += std::max(0, apprenticeMax - count);
        }
        out.contentHeight = out.cellHeight * static_cast<float>(rows);
        // Exactly 10 players bring the More row. With cells of 134 it stands at 1340 + 62 = 1402,
        // and the height grows from 1340 to 1536.
        if (count == kMoreRowAt) {
            out.rows.push_back({RowPlace::More, -1, kMoreRowAt * out.cellHeight + kMoreGap});
            out.contentHeight += out.cellHeight + kMoreGap;
        }
    }
    if (mode == 4) {
        out.graduationPanel = true;
        out.graduationY = out.cellHeight;
        out.contentHeight = std::max(out.contentHeight, out.cellHeight + 223);
    }
    return out;
}

Action actionOf(int tab, int rowMode, const UserSimpleInfo* player, int ownLevel) {
    switch (tab) {
        case 0:
        case 2:
            return Action::ShowPlayer;
        case 3:
            return flagAt(player, 5) ? Action::AlreadyFriend : Action::AskFriend;
        case kMasterTab:
            switch (rowMode) {
                case 1:
                    return Action::Expel;
                case 2:
                    return Action::Invite;
                case 3:
                    // This flag comes before the level check, so it gives Apply even at level 6 or
                    // below. From level 7 the two numbers decide: `getInt10()` 1 against
                    // `getInt9()` 3 gives NoApprentices, 3 against 3 gives MasterFull.
                    if (flagAt(player, 6)) return Action::Apply;
                    if (ownLevel <= 6) return Action::TooLow;
                    return player && player->getInt10() < player->getInt9() ? Action::NoApprentices
                                                                            : Action::MasterFull;
                case 4:
                    return Action::Dissolve;
                case 5:
                    return Action::Withdraw;
                case 6:
                    return Action::ClaimMaster;
                default:
                    return Action::None;
            }
        default:
            return Action::None;
    }
}

std::string baishiText(int code) {
    if (code == 0) return text("tqd_781");
    return text(code == 32 ? "tqd_240" : "tqd_242");
}

std::string chexiaoText(int code) {
    if (code == 0) return text("tqd_781");
    if (code == 30) return text("tqd_782");
    if (code == 31) return "24" + text("tqd_783");
    return text("tqd_242");
}

std::string jiechuText(int code) { return text(code == 0 ? "tqd_784" : "tqd_242"); }

std::string shifuJiangliText(int code) {
    if (code == 0 || code == 42) return text("tqd_752");
    if (code == 36) return text("tqd_754");
    if (code == 43) return text("tqd_753");
    return text("tqd_242");
}

std::string chushiText(int code) {
    if (code == 0 || code == 42) return text("tqd_752");
    if (code == 43) return text("tqd_753");
    if (code == 36) return text("tqd_754");
    return text("tqd_242");
}

// Skipped entries leave no gap, so a player's index can be lower than that of his entry in `list`.
engine::Array* playersOf(const engine::Array* list) {
    engine::Array* players = engine::Array::create();
    if (!list) return players;
    for (std::size_t i = 0; i < list->count(); ++i) {
        auto* packet = engine::as<engine::Array>(list->objectAt(i));
        if (!packet) {
            engine::log("social: list entry %zu is no player record, skipped", i);
            continue;
        }
        UserSimpleInfo* player = UserSimpleInfo::create();
        player->loadFromPacket(packet);
        players->add(player);
    }
    return players;
}
}  // namespace shejiao_rules
