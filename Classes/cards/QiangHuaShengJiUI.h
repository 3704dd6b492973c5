#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class QiangHuaShengJiCaiLiaoListUI;
class QiangHuaShengJiJieGuoUI;
class QiangHuaShengJiXinXiUI;
class QiangHuaShengJiXuanZeUI;
class WQButton;
class WQCallbackContainer;

namespace engine {
class Array;
}

/// The upgrade tab of the enhancement screen: the target, the material row, the preview and
/// the upgrade button. It sends "CO.UPGRADE_CARDS" and, on success, applies the new values,
/// removes the materials, reports the success to the screen (which plays the animation) and
/// after 1.0 s shows the result popup. It asks the hub for cards with events.
class QiangHuaShengJiUI : public WQLayer {
public:
    static inline const std::string GENGHUAN_CARD = "genghuan_card";
    static constexpr int kRequestTimeout = 20;
    static constexpr float kCardRefreshDelay = 0.5f;
    static constexpr float kResultDelay = 1.0f;

    /// The tab for the target `targetId` (0: none) and the materials `materials` (retained;
    /// may be null or the null marker); `showEffect` is called with the success payload,
    /// `hideEffect` when the animation is over. Autoreleased.
    static QiangHuaShengJiUI* create(int targetId, engine::Object* materials, engine::Object* effectTarget,
                                     engine::SelCallFuncO showEffect, engine::Object* overTarget,
                                     engine::SelCallFuncO hideEffect);
    ~QiangHuaShengJiUI() override;
    void wqviewinit() override;

    void addTargetCard();
    void addCaiLiao();
    /// Empties the panel's materials and shows the empty row.
    void cleanCaiLiao();

    void changeHandler(engine::Object* sender, engine::ControlEvents event);
    /// The upgrade button: the checks, then the request.
    void upgradeHandler(engine::Object* sender, engine::ControlEvents event);
    void onQiangHuaCallBack(engine::Object* data);
    void cardDetailImageClickHandler(engine::Object* event);

    [[nodiscard]] int getTargetCardId() const { return m_targetCardId; }
    [[nodiscard]] engine::Array* getMaterials() const { return m_materials; }
    [[nodiscard]] QiangHuaShengJiXuanZeUI* getTargetFrame() const { return m_targetFrame; }
    [[nodiscard]] QiangHuaShengJiCaiLiaoListUI* getMaterialRow() const { return m_materialRow; }
    [[nodiscard]] QiangHuaShengJiXinXiUI* getInfoPanel() const { return m_infoPanel; }
    [[nodiscard]] WQButton* getChangeButton() const { return m_changeButton; }
    [[nodiscard]] WQButton* getUpgradeButton() const { return m_upgradeButton; }
    [[nodiscard]] QiangHuaShengJiJieGuoUI* getResultPopup() const;

private:
    QiangHuaShengJiUI();
    void refreshCardView(float dt);
    void showResult(float dt);

    engine::Array* m_materials = nullptr;
    int m_targetCardId = 0;
    QiangHuaShengJiXuanZeUI* m_targetFrame = nullptr;
    QiangHuaShengJiCaiLiaoListUI* m_materialRow = nullptr;
    WQButton* m_changeButton = nullptr;
    WQButton* m_upgradeButton = nullptr;
    QiangHuaShengJiXinXiUI* m_infoPanel = nullptr;
    engine::WeakRef<QiangHuaShengJiJieGuoUI> m_resultPopup;
    WQCallbackContainer* m_onSuccess = nullptr;
    WQCallbackContainer* m_onOver = nullptr;
    bool m_pending = false;
};
