#pragma once

#include <string>

#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class ImageSlot;
class List;
class ProgressBar;
class WQLabel;

/// The player's bar at the top of the home screen: name, level, experience, coins, ingots,
/// stamina and inner energy with their recovery countdowns, VIP level and progress, the
/// portrait and the heroes of the attack formation. Resources refresh on "resChanged", the
/// recovering counters once a second while on stage; the rest when the bar is rebuilt.
class UserInfoBarUI : public WQLayer {
public:
    static constexpr const char* CLICK_USER_HEAD = "click_userhead";

    static UserInfoBarUI* create();
    ~UserInfoBarUI() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    void initData();
    void setName();
    void setLevel();
    void setExp(bool animate);
    void setTongqian();
    void setYuanbao();
    void setTili(bool animate);
    void setNeili(bool animate);
    void setVip(bool animate);

    /// "resChanged": coins and ingots only; releases the event.
    void resChangeHandler(engine::Object* event);
    /// A hero icon's formation-list notice: the formation button of the tool bar; releases it.
    void onShowFormationView(engine::Object* event);
    void touchHeadHandler(engine::Object* sender);
    void touchHandler(engine::Object* row);

    [[nodiscard]] WQLabel* getTiliText() const { return m_tiliText; }
    [[nodiscard]] WQLabel* getTiliTime() const { return m_tiliTime; }
    [[nodiscard]] WQLabel* getNeiliText() const { return m_neiliText; }
    [[nodiscard]] WQLabel* getNeiliTime() const { return m_neiliTime; }
    [[nodiscard]] WQLabel* getTongqian() const { return m_tongqian; }
    [[nodiscard]] WQLabel* getYuanbao() const { return m_yuanbao; }
    [[nodiscard]] WQLabel* getVipLevel() const { return m_vipLevel; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }
    [[nodiscard]] List* getHeroList() const { return m_heroList; }
    /// The icons of the hero list: the formation's heroes, then the locked places.
    [[nodiscard]] engine::Array* getHeroIcons() const { return m_heroIcons; }
    [[nodiscard]] int getLockedCount() const { return m_lockedCount; }

private:
    UserInfoBarUI() = default;
    void onSheet(engine::Object* path);
    void initControls();
    void initHeroList();
    void initIcons();
    void tick(float dt);
    void listenToPortrait();

    ImageSlot* m_portrait = nullptr;
    WQLabel* m_level = nullptr;
    WQLabel* m_exp = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_tongqian = nullptr;
    WQLabel* m_yuanbao = nullptr;
    WQLabel* m_tiliText = nullptr;
    WQLabel* m_neiliText = nullptr;
    WQLabel* m_vipLevel = nullptr;
    WQLabel* m_vipPaid = nullptr;
    WQLabel* m_tiliTime = nullptr;
    WQLabel* m_neiliTime = nullptr;
    ProgressBar* m_vipBar = nullptr;
    ProgressBar* m_expBar = nullptr;
    ProgressBar* m_neiliBar = nullptr;
    ProgressBar* m_tiliBar = nullptr;
    List* m_heroList = nullptr;
    engine::Array* m_heroIcons = nullptr;  // retained
    int m_lockedCount = 0;
    bool m_built = false;
};
