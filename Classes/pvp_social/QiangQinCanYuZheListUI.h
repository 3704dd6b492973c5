/*
 * A list layer, keyed by a publisher's id, owns the reply and the rows built from it, and shows
 * either those rows or a single invitation. Rows speak to the rest of the game through named
 * events, so they hold no pointer to the list. Objects come from the static create() methods, as
 * the constructors are private. RetainPtr members keep their objects alive, while the raw pointers
 * refer to child nodes and are cleared when the list replaces them.
 */
#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "pvp_social/CourtshipRules.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class ImageSlot;
class List;
class UserCanYuQiangQinZheInfo;
class WQButton;
class WQLabel;

/// One participant of a notice; the player's own row runs the contest cool-down and says
/// whether he may contest now.
class QiangQinCanYuZheListItemUI : public WQLayer {
public:
    // Carries the participant's record as its single element.
    static inline const std::string ZHENGDUO = "QiangQinCanYuZheListItemUI_ZHENGDUO";
    // Sent with an empty array, like CAN_NOT_BATTLE; both come only from the player's own row.
    static inline const std::string CAN_BATTLE = "QiangQinCanYuZheListItemUI_CAN_BATTLE";
    static inline const std::string CAN_NOT_BATTLE = "QiangQinCanYuZheListItemUI_CAN_NOT_BATTLE";
    static inline const std::string CHAKAN = "QiangQinCanYuZheListItemUI_CHAKAN";
    static constexpr float kWidth = 596;
    static constexpr float kHeight = 149;

    static QiangQinCanYuZheListItemUI* create(UserCanYuQiangQinZheInfo* record, int rowNumber);
    ~QiangQinCanYuZheListItemUI() override;
    void wqviewinit() override;
    void delayTimerRun();
    void tick(float dt);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);

    [[nodiscard]] UserCanYuQiangQinZheInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] int getSecondsLeft() const { return m_secondsLeft; }
    [[nodiscard]] bool mayContest() const { return m_mayContest; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getCountdown() const { return m_countdown; }

private:
    QiangQinCanYuZheListItemUI() = default;

    // Never null after create(), which puts an empty record in place of a null one.
    RetainPtr<UserCanYuQiangQinZheInfo> m_record;
    // Counted from 1.
    int m_row = 0;
    int m_secondsLeft = 0;
    // Tells something only on the player's own row; other rows keep the default true.
    bool m_mayContest = true;
    std::string m_role;
    ImageSlot* m_head = nullptr;
    WQButton* m_button = nullptr;
    // Null unless this is the player's own row and it was built with cool-down left; tick()
    // returns at once without it.
    WQLabel* m_countdown = nullptr;
};

/// The invitation row of the player's own notice with no participant yet: a line in the
/// world chat, at most one per 10 seconds.
class QiangQinCanYuZheListEmptyItemUI : public WQLayer {
public:
    static QiangQinCanYuZheListEmptyItemUI* create();
    ~QiangQinCanYuZheListEmptyItemUI() override;
    void wqviewinit() override;
    void onInvite(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] WQButton* getButton() const { return m_button; }

private:
    QiangQinCanYuZheListEmptyItemUI() = default;
    WQButton* m_button = nullptr;
    courtship::InviteLimiter m_limiter;
};

/// The participants of one notice (its publisher's id given).
class QiangQinCanYuZheListUI : public WQLayer {
public:
    static constexpr float kListWidth = 640;
    static constexpr float kListHeight = 497;
    // Cell height: rows of 149 leave a gap of 4.
    static constexpr float kRowGap = 153;

    static QiangQinCanYuZheListUI* create(int publisherId);
    ~QiangQinCanYuZheListUI() override;
    void wqviewinit() override;
    void refresh();
    void search(const std::string& name);
    void onList(engine::Object* data);

    [[nodiscard]] int getPublisherId() const { return m_publisherId; }
    // Null until the first reply has been handled, then an array that may be empty.
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] QiangQinCanYuZheListEmptyItemUI* getInvitation() const { return m_invitation; }

private:
    QiangQinCanYuZheListUI() = default;

    int m_publisherId = 0;
    RetainPtr<engine::Array> m_reply;
    RetainPtr<engine::Array> m_rows;
    // At most one of m_list and m_invitation is set at a time.
    List* m_list = nullptr;
    QiangQinCanYuZheListEmptyItemUI* m_invitation = nullptr;
};
