#pragma once

#include <array>
#include <map>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}
class List;
class SingleFloorListUI;
class SysTowerInfo;
class TabButton;
class UserTowerInfo;
class WQButton;
class WQLabel;
class ZuduiTeam;

/// The tower screen: a tab of the single towers (their list, then one tower's floor selector
/// and layer rows) and a tab of the team tower. The rows post `ChuangGuanEvent`s; the screen
/// sends the "CGO" requests, keeps the player's tower records from the replies and rebuilds
/// its rows.
class ChuangGuanUI : public FullScreenUI {
public:
    /// The kinds of the tabs, in order: 1 single towers, 2 team tower.
    static constexpr std::array<int, 2> CHUANGGUAN_TABBTNS{1, 2};
    static constexpr int kTimeout = 20;
    static constexpr float kListWidth = 620;
    static constexpr float kListHeight = 545;

    static ChuangGuanUI* create();
    ~ChuangGuanUI() override;
    void wqviewinit() override;
    void onExit() override;
    void onBackBarClicked(engine::Object* sender) override;

    /// Rebuilds the rows of the current view in the same list.
    void refreshSlotView(engine::Object* object);
    /// The fight host's callback: [result, [tower id]].
    void onSingleBattleEnd(engine::Object* data);

    void onTab(engine::Object* sender, engine::ControlEvents event);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The message box of a reset: [button, [tower id]].
    void onQuerenChongzhi(engine::Object* answer);

    // Replies.
    void onGetData(engine::Object* data);
    void onReset(engine::Object* data);
    void onDiaoluo(engine::Object* data);
    void onLingqu(engine::Object* data);

    // Events of the rows and the wheel.
    void onResetEvent(engine::Object* event);
    void onLoginEvent(engine::Object* event);
    void onFloorEvent(engine::Object* event);
    void onStartEvent(engine::Object* event);
    void onLingquEvent(engine::Object* event);

    // The team tower: replies, row events, pushes and the hero pick's answers
    // ([position, pick argument]).
    void onZuduiInfo(engine::Object* data);
    void onTeamList(engine::Object* data);
    void onChuangjian(engine::Object* data);
    void onJiaru(engine::Object* data);
    void onTiren(engine::Object* data);
    void onLikai(engine::Object* data);
    void onKaishi(engine::Object* data);
    void onJiesan(engine::Object* data);
    void onEnterHallEvent(engine::Object* event);
    void onJiaruEvent(engine::Object* event);
    void onTirenEvent(engine::Object* event);
    void onLikaiEvent(engine::Object* event);
    void onTiaozhanEvent(engine::Object* event);
    void onJiesanEvent(engine::Object* event);
    void onMemChangeEvent(engine::Object* event);
    void onTirenNotifyEvent(engine::Object* event);
    void onTeamnumChangeEvent(engine::Object* event);
    void onKaishiNotifyEvent(engine::Object* event);
    void onPageChangedEvent(engine::Object* event);
    void onChuzhanHeroSelected(engine::Object* data);
    void onJiaruChuzhanHeroSelected(engine::Object* data);

    [[nodiscard]] int getSelectedTab() const { return m_tab; }
    [[nodiscard]] bool isInSubview() const { return m_subview; }
    [[nodiscard]] int getCurrentTower() const { return m_tower; }
    [[nodiscard]] int getShownFloor() const { return m_floor; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] SingleFloorListUI* getFloorList() const { return m_floorList; }
    [[nodiscard]] WQLabel* getHeader() const { return m_header; }
    [[nodiscard]] WQButton* getResetButton() const { return m_reset; }
    [[nodiscard]] WQButton* getReturnButton() const { return m_return; }
    [[nodiscard]] TabButton* getTab(int i) const {
        return i >= 0 && i < 2 ? m_tabs[static_cast<std::size_t>(i)] : nullptr;
    }
    [[nodiscard]] engine::Array* getLayerRows() const { return m_layers.get(); }
    [[nodiscard]] int getHallLayer() const { return m_hallLayer; }
    [[nodiscard]] bool isZuduiOpen() const { return m_zuduiOpen; }
    [[nodiscard]] int getHallPage() const { return m_page; }
    /// The hall's teams in the order they are kept (a replaced team moves to the end).
    [[nodiscard]] engine::Array* getTeams() const { return m_teams.get(); }
    [[nodiscard]] WQButton* getCreateButton() const { return m_create; }

private:
    ChuangGuanUI() = default;
    void buildControls();
    void observe(bool on);
    void selectTab(int tab);
    void backFromSubview();
    /// Loads the tab's rows, then rebuilds the list.
    void updateSlotView();
    /// A new list over new content.
    void updateTowerSlotView();
    /// Fills the content layer; returns its height.
    float showSlotView();
    void enterTower(int tower);
    void loadLayers();
    void resetTower(int tower);
    /// The player's record of the current tower, or a fresh one with its id.
    [[nodiscard]] UserTowerInfo* currentRecord();
    void onTowerRows(engine::Array* rows);
    void onFloorRows(engine::Array* rows);
    void onLayerRows(engine::Array* rows);
    void send(const char* command, engine::Array* params, engine::SelCallFuncO selector);
    [[nodiscard]] std::string singleHeader() const;
    [[nodiscard]] std::string teamHeader() const;
    [[nodiscard]] bool singleTab() const;
    /// Sends without a callback.
    void post(const char* command, engine::Array* params);
    float showTeamList(float y);
    float showHall();
    /// Stores `team` (a replaced one moves to the end); returns it.
    ZuduiTeam* storeTeam(ZuduiTeam* team);
    void removeTeam(int teamId);
    /// A team record of a reply read into a new team, or null (logged).
    ZuduiTeam* teamOf(engine::Object* packet, const char* what);
    void teamFightEnded(engine::Array* reply, const char* what);

    std::array<TabButton*, 2> m_tabs{};
    int m_tab = 0;
    bool m_subview = false;
    int m_tower = 0;
    int m_floor = 1;
    RetainPtr<engine::Array> m_towers;  // SysTowerInfo rows of tab type 1
    RetainPtr<SysTowerInfo> m_teamTower;
    RetainPtr<engine::Array> m_floors;
    RetainPtr<engine::Array> m_layers;
    RetainPtr<UserTowerInfo> m_freshRecord;
    WQLabel* m_header = nullptr;
    WQButton* m_reset = nullptr;
    WQButton* m_create = nullptr;
    WQButton* m_return = nullptr;
    SingleFloorListUI* m_floorList = nullptr;
    WQLayer* m_content = nullptr;
    List* m_list = nullptr;
    int m_hallLayer = 0;
    bool m_zuduiOpen = false;
    std::map<int, int> m_figures;      // layer id -> figure of its hall
    RetainPtr<engine::Array> m_teams;  // ZuduiTeam
    int m_page = 1;
};
