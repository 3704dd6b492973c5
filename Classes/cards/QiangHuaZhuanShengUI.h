#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class QiangHuaJinJieDanUI;
class QiangHuaShengJiJieGuoUI;
class QiangHuaZhuanShengXiShouCardUI;
class QiangHuaZhuanShengXinXiUI;
class QianghuaZhuanShengXuanZeUi;
class WQButton;
class WQCallbackContainer;
class WQLabel;

namespace engine {
class Array;
}

/// The rebirth tab of the enhancement screen: the target, its copy slot and pill slot, the
/// next stage's preview and the rebirth button. It sends "CO.ZHUANSHENG_CARDS" and, on
/// success, applies the new stage and stats, removes the copies, reports the success to the
/// screen and after 1.0 s shows the result popup.
class QiangHuaZhuanShengUI : public WQLayer {
public:
    static inline const std::string GENGHUAN_CARD = "genghuan_card_QiangHuaZhuanShengUI";
    static constexpr int kRequestTimeout = 20;
    static constexpr float kCardRefreshDelay = 0.5f;
    static constexpr float kResultDelay = 1.0f;

    /// The tab for the target `targetId` (0: none) and the chosen copies (retained; may be
    /// null or the null marker). Autoreleased.
    static QiangHuaZhuanShengUI* create(int targetId, engine::Object* copies, engine::Object* effectTarget,
                                        engine::SelCallFuncO showEffect, engine::Object* overTarget,
                                        engine::SelCallFuncO hideEffect);
    ~QiangHuaZhuanShengUI() override;
    void wqviewinit() override;

    void addTargetCard();
    void targetCardLoadOk();

    void changeHandler(engine::Object* sender, engine::ControlEvents event);
    void rebirthHandler(engine::Object* sender, engine::ControlEvents event);
    void onZhuanShengCallBack(engine::Object* data);
    void cardDetailImageClickHandler(engine::Object* event);

    [[nodiscard]] int getTargetCardId() const { return m_targetCardId; }
    [[nodiscard]] engine::Array* getCopies() const { return m_copies; }
    [[nodiscard]] QianghuaZhuanShengXuanZeUi* getTargetFrame() const { return m_targetFrame; }
    [[nodiscard]] QiangHuaZhuanShengXiShouCardUI* getCopySlot() const { return m_copySlot; }
    [[nodiscard]] QiangHuaJinJieDanUI* getPillSlot() const { return m_pillSlot; }
    [[nodiscard]] WQLabel* getJoiningLabel() const { return m_joiningLabel; }
    [[nodiscard]] QiangHuaZhuanShengXinXiUI* getInfoPanel() const { return m_infoPanel; }
    [[nodiscard]] WQButton* getRebirthButton() const { return m_rebirthButton; }
    [[nodiscard]] WQButton* getChangeButton() const { return m_changeButton; }
    [[nodiscard]] QiangHuaShengJiJieGuoUI* getResultPopup() const;

private:
    QiangHuaZhuanShengUI();
    void buildSlots(engine::Object* copies, float pillY);
    void refreshCardView(float dt);
    void showResult(float dt);

    int m_targetCardId = 0;
    engine::Array* m_copies = nullptr;
    QianghuaZhuanShengXuanZeUi* m_targetFrame = nullptr;
    QiangHuaZhuanShengXiShouCardUI* m_copySlot = nullptr;
    WQButton* m_changeButton = nullptr;
    WQButton* m_rebirthButton = nullptr;
    QiangHuaZhuanShengXinXiUI* m_infoPanel = nullptr;
    engine::WeakRef<QiangHuaShengJiJieGuoUI> m_resultPopup;
    QiangHuaJinJieDanUI* m_pillSlot = nullptr;
    WQLabel* m_joiningLabel = nullptr;
    WQCallbackContainer* m_onSuccess = nullptr;
    WQCallbackContainer* m_onOver = nullptr;
    bool m_pending = false;
};
