#pragma once

#include <string>

#include "ui/WQLayer.h"

class ImgCardUI;
class UserCardInfo;

/// The target frame of the upgrade tab: an empty big card until a target is put in; a tap
/// on the empty frame asks for a target ("click_xuanze").
class QiangHuaShengJiXuanZeUI : public WQLayer {
public:
    static inline const std::string CLICK_XUANZE = "click_xuanze";

    static QiangHuaShengJiXuanZeUI* create();
    ~QiangHuaShengJiXuanZeUI() override;
    void wqviewinit() override;
    /// The empty frame's tap, while the frame is empty.
    virtual void xuanzeHandler(engine::Object* event);

    /// Replaces the empty view by the big card of the owned card `id` (nothing when unknown).
    void addTargetCard(int id);
    /// Shows the target's current values again.
    void refreshCard();
    [[nodiscard]] ImgCardUI* getCardView() const { return m_cardView; }
    [[nodiscard]] ImgCardUI* getEmptyView() const { return m_emptyView; }
    [[nodiscard]] UserCardInfo* getCard() const;

protected:
    QiangHuaShengJiXuanZeUI() = default;
    void onEmptyClicked(engine::Object* event);

private:
    ImgCardUI* m_cardView = nullptr;
    ImgCardUI* m_emptyView = nullptr;
};

/// The rebirth tab's target frame: the same, asking with "click_xuanze_QianghuaZhuanShengXuanZeUi".
class QianghuaZhuanShengXuanZeUi : public QiangHuaShengJiXuanZeUI {
public:
    static inline const std::string CLICK_XUANZE = "click_xuanze_QianghuaZhuanShengXuanZeUi";

    static QianghuaZhuanShengXuanZeUi* create();
    void xuanzeHandler(engine::Object* event) override;

private:
    QianghuaZhuanShengXuanZeUi() = default;
};
