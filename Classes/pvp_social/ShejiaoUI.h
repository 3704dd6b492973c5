#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "pvp_social/BiWuSouSuoKuangUI.h"
#include "pvp_social/BiWuTopBar.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}
class TabButton;
class ShejiaoListUI;
class HaojiyouUI;

/// The friends screen's status header: the attack range (with the hero's attack bonus) and
/// the inner energy.
class ShejiaoTopBar : public BiWuTopBar {
public:
    static ShejiaoTopBar* create();

private:
    ShejiaoTopBar() = default;
};

/// The five tabs of the friends screen. A tap on another tab posts its event [tab, the mode
/// the bar was built with].
class ShejiaoTabBtn : public WQLayer {
public:
    static inline const std::string HAOYOU = "ShejiaoTabBtn.HAOYOU";
    static inline const std::string SHITU = "ShejiaoTabBtn.SHITU";
    static inline const std::string HEIMINGDAN = "ShejiaoTabBtn.HEIMINGDAN";
    static inline const std::string JIAHAOYOU = "ShejiaoTabBtn.JIAHAOYOU";
    static inline const std::string HAOJIYOU = "ShejiaoTabBtn.HAOJIYOU";
    static constexpr int kTabs = 5;

    static ShejiaoTabBtn* create();
    void initShow(int tab, int mode);
    void onExit() override;
    void onTab(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] TabButton* getTab(int tab) const;
    [[nodiscard]] static const std::string& eventOf(int tab);

private:
    ShejiaoTabBtn() = default;
    std::array<TabButton*, kTabs> m_tabs{};
    int m_tab = 0;
    int m_mode = 0;
};

/// The name search bar of the master and add-friend tabs: posts "SEARCH_HAOYOU" [text, 3] on
/// tab 3 and "SEARCH_SHIFU" [text, 1] on tab 1.
class ShejiaoSearchBar : public BiWuSouSuoKuangUI {
public:
    static inline const std::string SEARCH_HAOYOU = "SEARCH_HAOYOU";
    static inline const std::string SEARCH_SHIFU = "SEARCH_SHIFU";
    static ShejiaoSearchBar* create(int tab, int a, int b);
    void dispathHandler() override;
    [[nodiscard]] int getTab() const { return m_tab; }

private:
    ShejiaoSearchBar() = default;
    int m_tab = 0;
};

/// The friends screen: header, tabs and either a player list (tabs 0 to 3) or the good-buddy
/// page (tab 4). Every tab is loaded from the server; a failed reply leaves it as it was.
class ShejiaoUI : public FullScreenUI {
public:
    static ShejiaoUI* create();
    ~ShejiaoUI() override;
    void wqviewinit() override;

    void initShow(int tab);
    void search(const std::string& text, int tab);
    void onGetDataCallBackFunc(engine::Object* data);
    void onGetJiyouInfo(engine::Object* data);
    void initUi(engine::Array* data);
    void tabBtnClickHandler(engine::Object* event);

    [[nodiscard]] int getTab() const { return m_tab; }
    [[nodiscard]] int getMode() const { return m_mode; }
    [[nodiscard]] ShejiaoListUI* getList() const { return m_list; }
    [[nodiscard]] HaojiyouUI* getBuddyPage() const { return m_buddies; }
    [[nodiscard]] ShejiaoTabBtn* getTabBar() const { return m_tabBar; }
    [[nodiscard]] ShejiaoTopBar* getTopBar() const { return m_topBar; }
    [[nodiscard]] const std::string& getSearchText() const { return m_searchText; }

private:
    ShejiaoUI() = default;
    void removeShown();

    int m_tab = 0;
    int m_mode = 0;
    RetainPtr<engine::Array> m_players;
    ShejiaoTopBar* m_topBar = nullptr;
    ShejiaoTabBtn* m_tabBar = nullptr;
    ShejiaoListUI* m_list = nullptr;
    HaojiyouUI* m_buddies = nullptr;
    std::string m_searchText;
};
