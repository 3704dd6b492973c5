#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

class UserQuestBean;

/// The "PO" push handler of the game-data connection, registered once the game screens exist:
/// what the server changes on its own, a completed top-up, the quest state, a system notice,
/// a gift of flowers.
class PlayerOperaterNotify : public BaseRespHandler, public PlayerOperaterNotifyNames {
public:
    RECORD_CREATE_FUNC(PlayerOperaterNotify)

    void initActionHandlers() override;

    /// "PO.CHARGE_N" [change record, VIP record, optional formation list]: applies the change
    /// and the VIP record (and the formations when sent), floats what arrived and posts
    /// "resChanged". Without the two records nothing is applied.
    void chargeNotify(engine::Object* data);
    /// "PO.TEST_CHONGZHI_N": as chargeNotify.
    void chongzhiNotify(engine::Object* data);
    /// "PO.QUEST_STATE_N" [_, quest record]: the quest record is replaced by a new one, the
    /// first newly finished main-line quest floats, "QuestChanged" is posted.
    void questNotify(engine::Object* data);
    /// "PO.SYS_NOTICE_N" [notice]: the notice bar when it has content, the petals for types 0
    /// and 1.
    void sysNoticeNotify(engine::Object* data);
    /// "PO.SHOUHUA_N": the petals.
    void shouhuaNotify(engine::Object* data);
    /// "PO.DAILYACTION_STATE_N": nothing.
    void dailyActionNotify(engine::Object* data);

    /// The row id of the first quest finished in `fresh` but not in `old` whose row is of the
    /// main line (category 0); -1 when none. A null `old` finds none.
    [[nodiscard]] static int firstNewMainQuest(const UserQuestBean* fresh, const UserQuestBean* old);

    static constexpr float kQuestToastSeconds = 2.0f;
};
