/*
 * Maps quest condition ids and daily action types to target screens and hands the opening to
 * installed function pointers. Both go-to functions look their number up in a switch, return false
 * for an unmapped one and pass the rest to open(). The installed hooks are the shared state, and
 * each call through them tests its pointer first, so a partly filled Hooks is acceptable.
 */
#include "rewards_shop/QuestLinks.h"

#include <optional>

#include "data/GameConfigManager.h"
#include "engine/base/Log.h"

namespace {
// The members default to null, so the hooks can be queried before anything is installed.
QuestLinks::Hooks s_hooks;

using Target = QuestLinks::Target;

struct QuestRoute {
    Target target;
    const char* unlockKey;  // null: no level check
};

// Quests and daily actions are numbered independently: id 2 means Enhance here, but type 2 means
// BiWu in actionRoute. An unlisted id such as 5 gives nullopt.
std::optional<QuestRoute> questRoute(int conId) {
    switch (conId) {
        case 1:
        case 15:
            return QuestRoute{Target::Formation, nullptr};
        case 2:
        case 3:
        case 16:
            return QuestRoute{Target::Enhance, nullptr};
        case 4:
        case 19:
            return QuestRoute{Target::JiangHu, nullptr};
        case 6:
            return QuestRoute{Target::BiWu, "biwu"};
        case 11:
        case 22:
            return QuestRoute{Target::JieYuan, "qiangqin"};
        case 13:
        case 14:
            return QuestRoute{Target::ChuangGuan, "chuangguan"};
        case 18:
            return QuestRoute{Target::Shop, nullptr};
        case 21:
            return QuestRoute{Target::WorldChat, nullptr};
        case 24:
            return QuestRoute{Target::ArenaCleared, "jingji"};
        case 25:
            return QuestRoute{Target::Zhujiao, nullptr};
        default:
            return std::nullopt;
    }
}

// Type 10 has no case and leads nowhere, like numbers outside 1 to 17.
std::optional<Target> actionRoute(int type) {
    switch (type) {
        case 1:
            return Target::JiangHu;
        case 2:
            return Target::BiWu;
        case 3:
            return Target::MiJi;
        case 4:
        case 5:
        case 6:
        case 7:
            return Target::Enhance;
        case 8:
            return Target::JieYuan;
        case 9:
            return Target::Shejiao;
        case 11:
            return Target::Huodong;
        case 12:
            return Target::Arena;
        case 13:
        case 14:
            return Target::ChuangGuan;
        case 15:
            return Target::Shop;
        case 16:
            return Target::WorldChat;
        case 17:
            return Target::Beibao;
        default:
            return std::nullopt;
    }
}
}  // namespace

void QuestLinks::install(const Hooks& hooks) { s_hooks = hooks; }

// Refers to the live hooks, so a later install() shows through it; copy the value to restore it
// afterwards.
const QuestLinks::Hooks& QuestLinks::installed() { return s_hooks; }

void QuestLinks::open(Target target, WQLayer* backLayer) {
    if (s_hooks.open)
        s_hooks.open(target, backLayer);
    else
        engine::log("QuestLinks: no screens installed; go-to %d dropped", static_cast<int>(target));
}

void QuestLinks::showSingleMainQuest(SysQuestInfo* quest) {
    if (s_hooks.showSingleMainQuest) s_hooks.showSingleMainQuest(quest);
}

bool QuestLinks::homeVisible() { return s_hooks.homeVisible && s_hooks.homeVisible(); }

bool QuestLinks::questScreenVisible() { return s_hooks.questScreenVisible && s_hooks.questScreenVisible(); }

bool QuestLinks::goQuest(int conId, WQLayer* backLayer) {
    const std::optional<QuestRoute> route = questRoute(conId);
    if (!route) return false;
    // A null key skips the check: id 1 goes straight on, while id 6 needs "biwu" unlocked.
    if (route->unlockKey && !GameConfigManager::checkLevelUnlock(route->unlockKey)) return false;
    // Only Zhujiao (id 25) gets the layer to return to; for other targets it is dropped.
    open(route->target, route->target == Target::Zhujiao ? backLayer : nullptr);
    return true;
}

bool QuestLinks::goDailyAction(int type) {
    const std::optional<Target> target = actionRoute(type);
    if (!target) return false;
    open(*target);
    return true;
}
