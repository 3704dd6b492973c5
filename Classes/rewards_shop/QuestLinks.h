#pragma once

class SysQuestInfo;
class WQLayer;

/// The screens that quests, daily actions and the home-screen notices lead to. They live with
/// the panel hub and the scene layer, which install these functions while the hub exists;
/// until then each call does nothing and every question answers false.
class QuestLinks {
public:
    QuestLinks() = delete;

    /// Where a go-to leads; the installer does the opening (and the clearing it names).
    enum class Target {
        Formation,     ///< the formation screen, scene slots cleared
        Enhance,       ///< card enhancement
        JiangHu,       ///< the PvE map
        BiWu,          ///< duels
        JieYuan,       ///< courtship
        ChuangGuan,    ///< towers
        Shop,          ///< the shop on its first tab
        WorldChat,     ///< the chat on the world channel
        Arena,         ///< the arena
        ArenaCleared,  ///< the arena after clearing the scene slots
        Zhujiao,       ///< the player-hero panel, returning to the given layer
        MiJi,          ///< the secret manuals
        Shejiao,       ///< the social panel, scenes and panels cleared
        Huodong,       ///< the events page, panels cleared
        Beibao,        ///< the card inventory
        QuestScreen,   ///< the quest screen, panels and scenes cleared
    };

    struct Hooks {
        void (*open)(Target target, WQLayer* backLayer) = nullptr;
        /// The main-quest popup for `quest` (reused when open).
        void (*showSingleMainQuest)(SysQuestInfo* quest) = nullptr;
        /// Whether the home town is shown.
        bool (*homeVisible)() = nullptr;
        /// Whether the hub's quest screen is shown.
        bool (*questScreenVisible)() = nullptr;
    };

    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void open(Target target, WQLayer* backLayer = nullptr);
    static void showSingleMainQuest(SysQuestInfo* quest);
    [[nodiscard]] static bool homeVisible();
    [[nodiscard]] static bool questScreenVisible();

    /// Follows a quest's go-to by its condition id; a feature still locked for the player's
    /// level shows its unlock text and opens nothing. False when nothing was opened.
    static bool goQuest(int conId, WQLayer* backLayer);
    /// Follows a daily action's go-to by its type (no level check: the server refuses what is
    /// locked). False for a type that leads nowhere.
    static bool goDailyAction(int type);
};
