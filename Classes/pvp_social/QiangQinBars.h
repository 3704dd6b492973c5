#pragma once

#include <array>
#include <string>

#include "engine/widget/ControlButton.h"
#include "pvp_social/BiWuSouSuoKuangUI.h"
#include "ui/WQLayer.h"

class BiWuTopBar;
class TabButton;
class WQButton;

/// The bar over the courtship screen: the attack range and the inner energy (the duel bar's
/// view, rebuilt when the attack range changes).
class QiangQinTopBar : public WQLayer {
public:
    static QiangQinTopBar* create();
    void wqviewinit() override;
    /// Recomputes the attack range from the current formation and hero.
    void refreshGongJi();
    /// Shows the current inner energy.
    void refreshNiLi();
    [[nodiscard]] BiWuTopBar* getBar() const { return m_bar; }

private:
    QiangQinTopBar() = default;
    BiWuTopBar* m_bar = nullptr;
};

/// The three tabs: courtship list, couples, intimacy (the last only with a partner).
class QiangQinTagBtn : public WQLayer {
public:
    static inline const std::string ZHAOQIN = "QiangQinTagBtn_ZHAOQIN";
    static inline const std::string XIALV = "QiangQinTagBtn_XIALV";
    static inline const std::string QINMI = "QiangQinTagBtn_QINMI";
    static constexpr const char* NO_PARTNER_TID = "tqd_657";

    static QiangQinTagBtn* create();
    void wqviewinit() override;
    void onExit() override;

    /// Marks the intimacy (couples) tab selected; the index stays, nothing is posted.
    void qinmiStateView();
    void xialvStateView();
    void onTab(engine::Object* sender, engine::ControlEvents event);
    /// The tap on tab `index`, as a tap on its button.
    void tap(int index);
    void onPartnerReply(engine::Object* data);

    [[nodiscard]] int getIndex() const { return m_index; }
    [[nodiscard]] TabButton* getTab(int index) const;

private:
    QiangQinTagBtn() = default;
    void mark(int index);

    int m_index = 0;
    std::array<TabButton*, 3> m_tabs{};
};

/// A caption with previous-page and next-page buttons (posts ["pre"] or ["next"]).
class QiangQinShowMoreUI : public WQLayer {
public:
    static inline const std::string FAN_YE = "QiangQinShowMoreUI_FAN_YE";

    static QiangQinShowMoreUI* create(const std::string& frame, const std::string& caption, float width, float height);
    ~QiangQinShowMoreUI() override;
    void wqviewinit() override;
    void onPage(engine::Object* sender, engine::ControlEvents event);

private:
    QiangQinShowMoreUI() = default;

    std::string m_frame;
    std::string m_caption;
    float m_width = 0;
    float m_height = 0;
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
};

/// The courtship name search: the duel search box posting its own event.
class QiangQinSouSuoKuangUI : public BiWuSouSuoKuangUI {
public:
    static inline const std::string SEARCH = "QiangQinSouSuoKuangUI_SEARCH";
    static QiangQinSouSuoKuangUI* create(int a, int b);
    void dispathHandler() override;

private:
    QiangQinSouSuoKuangUI() = default;
};
