#pragma once

#include <string>

#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}

class List;
class TiliUI;
class ZhujiaoGongjiUI;
class ZhujiaoInfoUI;
class ZhujiaoTouxiangMenuUI;
class ZhujiaoTouxiangSelector;
class ZhujiaoXialvInfoUI;

/// The player's own hero screen: profile, stamina and inner energy, partner bonus and the
/// attack and defence statistics in one scrolling column, with the portrait change that starts
/// from the profile. Opening it asks the server for the partner and the statistics.
class ZhujiaoUI : public FullScreenUI {
public:
    static ZhujiaoUI* create();
    ~ZhujiaoUI() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    /// The portrait menu on the dialog layer (an open one replaced); releases the event.
    void showTouxiangMenu(engine::Object* event);
    /// Removes the menu; releases the event.
    void hideTouxiangMenu(engine::Object* event);
    /// The menu's choice (boxed int): 1 the hero pictures, 2 the host's photo gallery.
    void touxiangModeSel(engine::Object* choice);
    void showSysTouxiangSelector();
    /// [portrait id] from the selector: a real id is sent; then the selector goes. Releases
    /// the event.
    void hideSysTouxiangSelector(engine::Object* event);
    /// The host's upload result: the picture's link, "" when nothing was uploaded.
    void onUploadCompleteData(const std::string& link);

    void onGetXialvInfo(engine::Object* reply);
    /// Both statistics blocks from the reply's statistics array.
    void onGetTongjiInfo(engine::Array* stats);
    void onUpdateChangePortraite(engine::Object* reply);
    void onUpdateChangeCustomPortraite(engine::Object* reply);
    /// Both recovery boxes from the player's state (every second while on stage).
    void refreshRecovery(float dt = 0);

    [[nodiscard]] ZhujiaoInfoUI* getInfo() const { return m_info; }
    [[nodiscard]] TiliUI* getTili() const { return m_tili; }
    [[nodiscard]] TiliUI* getNeili() const { return m_neili; }
    [[nodiscard]] ZhujiaoXialvInfoUI* getXialv() const { return m_xialv; }
    [[nodiscard]] ZhujiaoGongjiUI* getAttack() const { return m_attack; }
    [[nodiscard]] ZhujiaoGongjiUI* getDefence() const { return m_defence; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] ZhujiaoTouxiangMenuUI* getMenu() const { return m_menu.get(); }
    [[nodiscard]] ZhujiaoTouxiangSelector* getSelector() const { return m_selector.get(); }

private:
    ZhujiaoUI() = default;
    void initshow();
    /// One of the two portrait requests.
    void sendPortrait(const char* command, engine::Object* value, engine::SelCallFuncO callback);
    /// Both portrait replies: [profile] applies it.
    void applyPortrait(engine::Object* reply, const char* command);
    void closePopups();

    ZhujiaoInfoUI* m_info = nullptr;
    TiliUI* m_tili = nullptr;
    TiliUI* m_neili = nullptr;
    ZhujiaoXialvInfoUI* m_xialv = nullptr;
    ZhujiaoGongjiUI* m_attack = nullptr;
    ZhujiaoGongjiUI* m_defence = nullptr;
    WQLayer* m_content = nullptr;
    List* m_list = nullptr;
    engine::WeakRef<ZhujiaoTouxiangMenuUI> m_menu;
    engine::WeakRef<ZhujiaoTouxiangSelector> m_selector;
};
