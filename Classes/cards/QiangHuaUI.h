#pragma once

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class MaskImage;
class QiangHuaEffectUI;
class QiangHuaShengJiUI;
class QiangHuaZhuanShengUI;
class TabButton;

namespace engine {
class Array;
}

/// The enhancement screen: two tabs, upgrade and rebirth, over the choice in progress (the
/// target and the chosen cards), whose tab panel is built anew after every change of the
/// choice. Between a tab's successful reply and its result popup it plays the animation under
/// an invisible mask and keeps the main tool bar disabled. The panel hub owns the one
/// instance and writes the choice (`setChoice`), then refreshes the tab.
class QiangHuaUI : public FullScreenUI {
public:
    static constexpr float kEffectSeconds = 1.0f;

    static QiangHuaUI* create();
    ~QiangHuaUI() override;
    void wqviewinit() override;

    /// The hub's writes of the choice (the list is retained; null clears it).
    void setTargetCardId(int id) { m_targetCardId = id; }
    void setMaterials(engine::Array* list);
    void setTab(int tab) { m_tab = tab; }
    [[nodiscard]] int getTargetCardId() const { return m_targetCardId; }
    [[nodiscard]] engine::Array* getMaterials() const { return m_materials; }
    [[nodiscard]] int getTab() const { return m_tab; }

    void refreshShengJiUI();
    void refreshZhuanShengUI();
    void showShengJiState();
    void showZhuanShengState();
    void hideShengJiUI();
    void hideZhuanShengUI();
    void qianghuaTagClick(engine::Object* sender, engine::ControlEvents event);
    void zhuanshengTagClick(engine::Object* sender, engine::ControlEvents event);
    /// A different upgrade target: the materials are dropped, here and in the upgrade panel.
    void cleanCaiLiaoList();
    /// The panel replaced first stays the one to return to.
    void setBackUI(WQLayer* layer, bool flag);
    /// Showing the screen closes the hub's card picker and card detail.
    void setVisible(bool visible) override;

    /// A tab's success: ["qianghua" or "zhuansheng", consumed description, target card].
    void showEffect(engine::Object* payload);
    /// The animation is over (idempotent).
    void hideEffect(engine::Object* object);
    void effectLoadeOk(engine::Object* object);
    /// Leaving the stage mid-animation gives the tool bar back.
    void onExit() override;

    [[nodiscard]] QiangHuaShengJiUI* getShengJiUI() const { return m_shengJi; }
    [[nodiscard]] QiangHuaZhuanShengUI* getZhuanShengUI() const { return m_zhuanSheng; }
    [[nodiscard]] QiangHuaEffectUI* getEffect() const { return m_effect; }
    [[nodiscard]] MaskImage* getEffectMask() const { return m_effectMask; }
    [[nodiscard]] TabButton* getShengJiTab() const { return m_shengJiTab; }
    [[nodiscard]] TabButton* getZhuanShengTab() const { return m_zhuanShengTab; }

private:
    QiangHuaUI() = default;
    void effectOver(float dt);

    int m_targetCardId = 0;
    engine::Array* m_materials = nullptr;
    int m_tab = 0;
    TabButton* m_shengJiTab = nullptr;
    TabButton* m_zhuanShengTab = nullptr;
    QiangHuaShengJiUI* m_shengJi = nullptr;
    QiangHuaZhuanShengUI* m_zhuanSheng = nullptr;
    QiangHuaEffectUI* m_effect = nullptr;
    MaskImage* m_effectMask = nullptr;
};
