/*
 * Declares the views of a poaching, which report to the rest of the screen through named events
 * instead of direct calls. The list retains its rows and a row retains its record, so the getters
 * hand out pointers without passing on ownership. Child widgets are plain pointers that stay null
 * until the view is built. The constructors are private, so the static create functions are the
 * way to get a view with its data already set.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class ImageSlot;
class List;
class UserWaQiangJiaoCanYuZheInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// One competitor of a poaching, with its rank and the attack button (none on the player's own).
class QiangQinWaQiangJiaoCanYuZheListItemUI : public WQLayer {
public:
    // Event names carry the class name as a prefix, so that equal actions of different views, such
    // as the energy refresh, stay separate for listeners. This one carries the competitor's
    // record.
    static inline const std::string ZHENGDUO = "QiangQinWaQiangJiaoCanYuZheListItemUI_ZHENGDUO";
    // Posted with an empty array after the stamina popup has closed.
    static inline const std::string REFRESH_NEILI = "QiangQinWaQiangJiaoCanYuZheListItemUI_REFRESH_NEILI";
    // Fixed row size; the positions of the button and the background are computed from it.
    static constexpr float kWidth = 596;
    static constexpr float kHeight = 164;

    static QiangQinWaQiangJiaoCanYuZheListItemUI* create(UserWaQiangJiaoCanYuZheInfo* record, int rank);
    ~QiangQinWaQiangJiaoCanYuZheListItemUI() override;
    void wqviewinit() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);
    void onEnergyPopupClosed(engine::Object* data);

    // Never null in a row from create, which fills in an empty record if needed.
    [[nodiscard]] UserWaQiangJiaoCanYuZheInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] int getRank() const { return m_rank; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getNameLine() const { return m_name; }

private:
    QiangQinWaQiangJiaoCanYuZheListItemUI() = default;

    RetainPtr<UserWaQiangJiaoCanYuZheInfo> m_record;
    int m_rank = 0;
    // Text id that decides whether a tap on the button attacks. Set in wqviewinit and empty before
    // it.
    std::string m_role;
    // The widgets below are not retained here; they are children of the row. The head stays null
    // if its picture could not be made.
    ImageSlot* m_head = nullptr;
    WQButton* m_button = nullptr;
    WQLabel* m_name = nullptr;
};

/// The competitors for one couple's wife, ranked by score.
class QiangQinWaQiangJiaoCanYuZheListUI : public WQLayer {
public:
    static constexpr float kListWidth = 640;
    static constexpr float kListHeight = 497;
    // Equal to the row's kHeight of 164, so the rows touch; a change to one needs the other to
    // follow. About three rows fit into the list height of 497.
    static constexpr float kRowGap = 164;

    static QiangQinWaQiangJiaoCanYuZheListUI* create(int coupleId);
    ~QiangQinWaQiangJiaoCanYuZheListUI() override;
    void wqviewinit() override;
    /// Asks again; the callback (when given) runs once with no object when the reply is there.
    void refresh(engine::Object* target, engine::SelCallFuncO callback);
    void search(const std::string& name);
    void onList(engine::Object* data);

    [[nodiscard]] int getCoupleId() const { return m_coupleId; }
    /// The row objects in their ranked order.
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    QiangQinWaQiangJiaoCanYuZheListUI() = default;
    void send();

    int m_coupleId = 0;
    // Retains the last valid reply; an invalid one does not replace it.
    RetainPtr<engine::Array> m_reply;
    RetainPtr<engine::Array> m_rows;
    // Holds the callback of a refresh until the next reply, which swaps in an empty container.
    RetainPtr<WQCallbackContainer> m_callback;
    // Null until a reply brings at least one usable record, and again after a valid reply without
    // one.
    List* m_list = nullptr;
};

/// Before a poaching fight: the two names and what is at stake.
class QiangQinWaQiangJiaoJieGuoYuLanUI : public PopUI {
public:
    // Carries the opponent's record; the other two events of this popup carry an empty array.
    static inline const std::string JINGONG = "QiangQinWaQiangJiaoJieGuoYuLanUI_jingong";
    static inline const std::string REFRESH_NEILI = "QiangQinWaQiangJiaoJieGuoYuLanUI_REFRESH_NEILI";
    static inline const std::string CLOSE = "QiangQinWaQiangJiaoJieGuoYuLanUI_close";

    static QiangQinWaQiangJiaoJieGuoYuLanUI* create(UserWaQiangJiaoCanYuZheInfo* record);
    ~QiangQinWaQiangJiaoJieGuoYuLanUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onEnergyPopupClosed(engine::Object* data);
    [[nodiscard]] UserWaQiangJiaoCanYuZheInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attack; }

private:
    QiangQinWaQiangJiaoJieGuoYuLanUI() = default;
    RetainPtr<UserWaQiangJiaoCanYuZheInfo> m_record;
    WQButton* m_attack = nullptr;
    WQButton* m_close = nullptr;
};

/// After a poaching fight: the points the server settled.
class QiangQinWaQiangJiaoJieGuoUI : public PopUI {
public:
    static inline const std::string QUEDING = "QiangQinWaQiangJiaoJieGuoUI_QUEDING";
    static inline const std::string ZHANBAO = "QiangQinWaQiangJiaoJieGuoUI_ZHANBAO";
    // Carries the string "true" when the report button closes the popup and nothing when the
    // player goes back.
    static inline const std::string CLOSE = "QiangQinWaQiangJiaoJieGuoUI_close";

    static QiangQinWaQiangJiaoJieGuoUI* create(int value);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_valueLabel; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] WQButton* getReportButton() const { return m_report; }

private:
    QiangQinWaQiangJiaoJieGuoUI() = default;
    // Points to show, fixed at creation; the popup computes nothing from them except the choice of
    // caption.
    int m_value = 0;
    WQButton* m_ok = nullptr;
    WQButton* m_report = nullptr;
    WQLabel* m_valueLabel = nullptr;
};
