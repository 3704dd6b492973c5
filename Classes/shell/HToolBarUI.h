#pragma once

#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class NotifyButton;
class WQButton;

namespace engine {
class Array;
}

/// The side function bar above the main tool bar: a horizontally scrolling row of twelve
/// small buttons (bag, quests, events, mail, chat, ranking, enhancement, collection book,
/// social, system, event list, notices) between two arrows. A tap posts the button's
/// notification; the quest and mail buttons carry count badges, refreshed on "QuestChanged"
/// and "GET_NEW_MSG".
class HToolBarUI : public WQLayer {
public:
    static constexpr const char* CLICK_BEIBAO = "click_beibao";
    static constexpr const char* CLICK_RENWU = "click_renwu";
    static constexpr const char* CLICK_HUODONG = "click_huodong";
    static constexpr const char* CLICK_MSG = "click_msg";
    static constexpr const char* CLICK_CHAT = "click_chat";
    static constexpr const char* CLICK_RANK = "click_rank";
    static constexpr const char* CLICK_QIANGHUA = "click_qianghua";
    static constexpr const char* CLICK_TUJIAN = "click_tujian";
    static constexpr const char* CLICK_SHEJIAO = "click_shejiao";
    static constexpr const char* CLICK_XITONG = "click_xitong";
    static constexpr const char* CLICK_GONGGAO = "click_gonggao";
    /// Tag 10 posts this `HuodongEvent` instead, with the event list's id.
    static constexpr const char* SHOW_HUODONG_LIST = "showHuodongList";

    static constexpr int kButtonCount = 12;
    static constexpr int kQuestTag = 1;
    static constexpr int kMailTag = 3;
    static constexpr int kListWidth = 395;
    static constexpr int kListHeight = 90;
    static constexpr int kCellWidth = 90;
    static constexpr int kCellHeight = 80;

    /// Autoreleased.
    static HToolBarUI* create();
    ~HToolBarUI() override;

    void wqviewinit() override;

    /// The quest badge: the finished quests waiting for their reward, hidden at 0.
    void checkQuestButtonNotifyState();
    void checkButtonNotifyState() { checkQuestButtonNotifyState(); }
    /// The mail badge: unread mail plus unclaimed gifts, hidden at 0.
    void checkMsgButtonState();

    /// Posts the notification of the button's tag; nothing for another tag.
    void touchBtnHandler(engine::Object* button);
    /// The notification name of a tag, or null (tag 10 and unknown tags).
    [[nodiscard]] static const char* notificationOfTag(int tag);

    [[nodiscard]] NotifyButton* getButton(int tag) const;
    [[nodiscard]] List* getList() const { return m_list; }

private:
    HToolBarUI() = default;
    void onQuestChanged(engine::Object* event);
    void onNewMsg(engine::Object* event);
    void onButtonTapped(engine::Object* sender, engine::ControlEvents event);
    void onLeftArrow(engine::Object* sender, engine::ControlEvents event);
    void onRightArrow(engine::Object* sender, engine::ControlEvents event);

    engine::Array* m_buttons = nullptr;  // retained, the twelve buttons
    List* m_list = nullptr;
    WQButton* m_leftArrow = nullptr;
    WQButton* m_rightArrow = nullptr;
};
