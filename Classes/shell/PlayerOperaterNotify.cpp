/*
 * Applies changes that the server sends unasked to the player in GlobalData::user and shows them
 * on screen. initActionHandlers ties each command name to a member, and the members that need the
 * payload read it through a ReplyReader. The charge and quest handlers check their required
 * records and the player before they change anything, then update the data and post their event
 * last, so that listeners read the new state. The notice and flower handlers touch no player data
 * and only drive the interface.
 */
#include "shell/PlayerOperaterNotify.h"

#include "core/ArrayUtils.h"
#include "core/GlobalData.h"
#include "core/events/QuestEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/SysNoticeInfo.h"
#include "data/SysQuestInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserQuestBean.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserVipInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "shell/PushData.h"
#include "ui/MainDialog.h"
#include "ui/ParticleSystemManager.h"

namespace {
constexpr int kMainLineCategory = 0;
}  // namespace

void PlayerOperaterNotify::initActionHandlers() {
    registerAction(CHARGE_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::chargeNotify));
    registerAction(TEST_CHONGZHI_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::chongzhiNotify));
    registerAction(QUEST_STATE_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::questNotify));
    registerAction(SYS_NOTICE_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::sysNoticeNotify));
    registerAction(SHOUHUA_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::shouhuaNotify));
    registerAction(DAILYACTION_STATE_NOTIFY, engine::callfuncO(&PlayerOperaterNotify::dailyActionNotify));
}

void PlayerOperaterNotify::chargeNotify(engine::Object* data) {
    const ReplyReader push(data, CHARGE_NOTIFY);
    engine::Array* changeRecord = push.arrayAt(0);
    engine::Array* vipRecord = push.arrayAt(1);
    if (!changeRecord || !vipRecord) {
        push_data::refuse(CHARGE_NOTIFY, "its change and VIP records");
        return;
    }
    UserData* user = GlobalData::user;
    if (!user) {
        push_data::refuse(CHARGE_NOTIFY, "a player");
        return;
    }
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(changeRecord);
    user->exchangeResource(change);
    user->getUserVipInfo()->loadFromServerData(vipRecord);
    // The formation list is optional; without it the formations stay as they were.
    if (engine::Array* formations = push.arrayAt(2)) user->getUserFormationData()->loadAllFromServerData(formations, 0);

    // The VIP level is read back from the user's record, so this text has to be built after
    // loadFromServerData. Built earlier, it would show the level from before the top-up.
    push_data::floatText(push_data::text("tqd_69") + std::to_string(change->getDelta()) + push_data::text("tqd_70") +
                         push_data::text("tqd_71") + std::to_string(user->getUserVipInfo()->getVipLevel()));
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
}

// Goes through the whole of chargeNotify, so a refused push of this command is logged under
// CHARGE_NOTIFY.
void PlayerOperaterNotify::chongzhiNotify(engine::Object* data) { chargeNotify(data); }

// Walks the newly finished ids in the order ArrayUtils::diff yields them and stops at the first
// match. If 11 and 12 are new, 11 being of category 1 and 12 of category 0, the result is 12.
int PlayerOperaterNotify::firstNewMainQuest(const UserQuestBean* fresh, const UserQuestBean* old) {
    if (!fresh || !old || !fresh->getFinishedQuests()) return -1;
    engine::Array* arrived = ArrayUtils::diff(fresh->getFinishedQuests(), old->getFinishedQuests());
    for (std::size_t i = 0; i < arrived->count(); ++i) {
        // Elements that are not integers, and ids without a configuration row, are passed over, so
        // one such entry does not end the search.
        auto* id = engine::as<engine::Integer>(arrived->objectAt(i));
        const SysQuestInfo* row = id ? SysDataConfig::getSysQuestInfo(id->getValue()) : nullptr;
        if (row && row->getCategory() == kMainLineCategory) return id->getValue();
    }
    return -1;
}

void PlayerOperaterNotify::questNotify(engine::Object* data) {
    const ReplyReader push(data, QUEST_STATE_NOTIFY);
    UserData* user = GlobalData::user;
    // A push without the record would empty the player's quests.
    engine::Array* record = push.arrayAt(1);
    if (!record) {
        push_data::refuse(QUEST_STATE_NOTIFY, "its quest record");
        return;
    }
    if (!user) {
        push_data::refuse(QUEST_STATE_NOTIFY, "a player");
        return;
    }
    UserQuestBean* fresh = UserQuestBean::create();
    fresh->fillFromServerData(record);
    // The comparison needs the old record, so it must come before setUserQuestBean. Afterwards
    // both arguments would be the same record and no quest would count as new.
    const int arrived = firstNewMainQuest(fresh, user->getUserQuestBean());
    // An id of -1 means no new main-line quest and skips the lookup.
    if (const SysQuestInfo* row = arrived >= 0 ? SysDataConfig::getSysQuestInfo(arrived) : nullptr)
        push_data::floatText(push_data::text("tqd_72") + row->getName() + push_data::text("tqd_73"),
                             kQuestToastSeconds);
    // The whole record is replaced; its events are posted once it is in place.
    user->setUserQuestBean(fresh);
    fresh->postQuestEvents();
    engine::NotificationCenter::getInstance()->postNotification(QuestEvent::QUEST_CHANGED);
}

void PlayerOperaterNotify::sysNoticeNotify(engine::Object* data) {
    const ReplyReader push(data, SYS_NOTICE_NOTIFY);
    engine::Array* record = push.arrayAt(0);
    if (!record) {
        push_data::refuse(SYS_NOTICE_NOTIFY, "its notice");
        return;
    }
    SysNoticeInfo* notice = SysNoticeInfo::create();
    notice->loadFromServerPacket(record);
    if (!notice->getContent().empty()) {
        if (MainDialog* hub = MainDialog::current())
            hub->showNotifyBar(notice);
        else
            engine::log("PlayerOperaterNotify: no dialog layer for the notice %d", notice->getId());
    }
    // The petals do not depend on the text: a notice of type 0 with empty content shows no bar and
    // still sets them off.
    if (notice->getType() == 0 || notice->getType() == 1) ParticleSystemManager::showFullScreenFlower();
}

void PlayerOperaterNotify::shouhuaNotify(engine::Object* /*data*/) { ParticleSystemManager::showFullScreenFlower(); }

void PlayerOperaterNotify::dailyActionNotify(engine::Object* /*data*/) {}
