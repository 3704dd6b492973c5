#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class SysServerInfo;
class WQButton;

namespace engine {
class Array;
}

/// One tappable game server of the server list: its name on the left and its state on the
/// right of the entry's picture. A tap posts "serverSelected" with [server id], then
/// "ServerListUI.close". Taps count only while the entry is on stage and, inside a scrolled
/// list, where the list shows it.
class ServerItem : public WQLayer {
public:
    /// The nominal size of an entry; the hit area is its picture, within this size.
    static constexpr float kWidth = 311.0f;
    static constexpr float kHeight = 77.0f;
    static inline const std::string BACKGROUND_FRAME = "diban_server.png";

    /// The entry of `row` (not owned; its id is copied); null for a null row.
    static ServerItem* create(SysServerInfo* row);

    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    [[nodiscard]] int getServerId() const { return m_serverId; }
    /// The row, or null once the account record holding it is gone.
    [[nodiscard]] SysServerInfo* getServerInfo() const { return m_row.get(); }

private:
    ServerItem() = default;

    engine::WeakRef<SysServerInfo> m_row;
    int m_serverId = 0;
};

/// The full-screen list of game servers the login screen opens: the account's recent servers,
/// the two newest servers and all servers, from `GlobalData::userLoginData`. The back button
/// posts "ServerListUI.close"; the login screen removes the list on it.
class ServerListUI : public WQLayer {
public:
    static inline const std::string CLOSE = "ServerListUI.close";
    /// Posted by an entry with [server id]; the login screen takes the choice.
    static inline const std::string SERVER_SELECTED = "serverSelected";

    /// Entries stand this far apart: two a row.
    static constexpr float kColumnStep = 290.0f;
    static constexpr float kRowStep = 70.0f;
    /// Up to this many recent servers stand without a scroll list.
    static constexpr int kRecentWithoutScroll = 6;

    static ServerListUI* create();

    void wqviewinit() override;

    [[nodiscard]] WQButton* getBackButton() const { return m_backButton; }
    /// The entries' containers: recent (null without recent servers), newest and all.
    [[nodiscard]] WQLayer* getRecentBox() const { return m_recentBox.get(); }
    [[nodiscard]] WQLayer* getNewestBox() const { return m_newestBox.get(); }
    [[nodiscard]] WQLayer* getAllBox() const { return m_allBox.get(); }
    /// The scroll lists: of the recent servers (only with more than six) and of all servers.
    [[nodiscard]] List* getRecentList() const { return m_recentList; }
    [[nodiscard]] List* getAllList() const { return m_allList; }

private:
    ServerListUI() = default;
    void addHeader();
    void addSectionLabel(const std::string& textId, float y);
    /// A layer of entries for `rows`, two a row.
    static WQLayer* entriesOf(engine::Array* rows);
    void onBack(engine::Object* sender, engine::ControlEvents event);

    WQButton* m_backButton = nullptr;
    // A box inside a list goes with the list's rows when the list leaves the stage.
    engine::WeakRef<WQLayer> m_recentBox;
    engine::WeakRef<WQLayer> m_newestBox;
    engine::WeakRef<WQLayer> m_allBox;
    List* m_recentList = nullptr;
    List* m_allList = nullptr;
};
