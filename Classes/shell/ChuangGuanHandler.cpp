/*
 * Applies team-tower pushes to the player's state and passes the news to the screens as
 * ChuangGuanEvents. The members check the elements they need first, then change state, then float
 * a text or dispatch, so a refused push changes nothing and listeners see the updated state. A
 * created, removed or disbanded team share one event, told apart by a leading ZENGJIA or JIANSHAO.
 * The reward push goes to the dialog layer instead of an event, and the run count is only stored
 * and compared.
 */
#include "shell/ChuangGuanHandler.h"

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTowerData.h"
#include "data/UserTowerLimitInfo.h"
#include "data/ZuduiTeam.h"
#include "engine/base/Value.h"
#include "shell/PushData.h"
#include "shell/ZuduiListState.h"
#include "ui/MainDialog.h"

namespace {
// The least number of elements a start push must have; their types are not checked.
constexpr std::size_t kKaishiElements = 3;  // code, result, team id
}  // namespace

void ChuangGuanHandler::initActionHandlers() {
    registerAction(ZUDUI_GIVEREWARD_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiGiveRewardNotify));
    registerAction(ZUDUI_MEMCHANGE_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiMemChangeNotify));
    registerAction(ZUDUI_TIREN_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiTirenNotify));
    registerAction(ZUDUI_TEAMCHUANGJIAN_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiTeamChuangjianNotify));
    registerAction(ZUDUI_TEAMJIANSHAO_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiTeamJianshaoNotify));
    registerAction(ZUDUI_KAISHI_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiKaishiNotify));
    registerAction(ZUDUI_JIESAN_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiJiesanNotify));
    registerAction(ZUDUI_COSTNUM_NOTIFY, engine::callfuncO(&ChuangGuanHandler::zuduiCostnumNotify));
}

engine::Object* ChuangGuanHandler::teamAt(engine::Object* data, const char* command) {
    // Element 0 is not examined. The result is also null when no team could be created, so callers
    // must test it before they build a payload.
    engine::Array* record = ReplyReader(data, command).arrayAt(1);
    if (!record) {
        push_data::refuse(command, "its team");
        return nullptr;
    }
    ZuduiTeam* team = ZuduiTeam::create();
    if (team) team->loadFromPack(record);
    return team;
}

void ChuangGuanHandler::dispatch(const char* name, engine::Array* payload) {
    WQEvent::dispatchEvent(ChuangGuanEvent::create(name, payload));
}

void ChuangGuanHandler::zuduiGiveRewardNotify(engine::Object* data) {
    const ReplyReader push(data, ZUDUI_GIVEREWARD_NOTIFY);
    // Both the change record and the player are checked before anything is applied, so a refused
    // push leaves the player's resources as they were.
    if (!push.arrayAt(0)) {
        push_data::refuse(ZUDUI_GIVEREWARD_NOTIFY, "its change record");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(ZUDUI_GIVEREWARD_NOTIFY, "a player");
        return;
    }
    // The reply belongs to its dispatch: the pick gets its own copy of what follows the change.
    engine::Array* rest = engine::Array::createCopy(push.array());
    // The shift takes the first element out of the copy, so from [change, a, b] the pick receives
    // [a, b]. It must come before the hand-over, or the change record would be offered as a
    // reward.
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(ArrayFactory::shift(rest));
    GlobalData::user->exchangeResource(change);
    // The resource change stands even without a dialog layer; only the reward pick is then logged
    // as refused.
    if (MainDialog* hub = MainDialog::current())
        hub->setZuduiJiangli(rest);
    else
        push_data::refuse(ZUDUI_GIVEREWARD_NOTIFY, "a dialog layer for its rewards");
}

void ChuangGuanHandler::zuduiMemChangeNotify(engine::Object* data) {
    if (engine::Object* team = teamAt(data, ZUDUI_MEMCHANGE_NOTIFY))
        dispatch(ChuangGuanEvent::ZUDUI_MEMCHANGE, engine::Array::createWith({team}));
}

void ChuangGuanHandler::zuduiTirenNotify(engine::Object* data) {
    engine::Object* team = teamAt(data, ZUDUI_TIREN_NOTIFY);
    // Tested before the text is floated, so a push without a team record shows the user nothing.
    if (!team) return;
    push_data::floatText(push_data::text("tqd_66"));
    dispatch(ChuangGuanEvent::ZUDUI_TIREN_NOTIFY, engine::Array::createWith({team}));
}

void ChuangGuanHandler::zuduiTeamChuangjianNotify(engine::Object* data) {
    // The added team travels as a whole record, while JIANSHAO events carry only an id. A listener
    // must read element 0 first to know which type element 1 has.
    if (engine::Object* team = teamAt(data, ZUDUI_TEAMCHUANGJIAN_NOTIFY))
        dispatch(ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
                 engine::Array::createWith({engine::Integer::create(ZuduiListState::ZENGJIA), team}));
}

void ChuangGuanHandler::zuduiTeamJianshaoNotify(engine::Object* data) {
    const ReplyReader push(data, ZUDUI_TEAMJIANSHAO_NOTIFY);
    if (!push.hasInt(1)) {
        push_data::refuse(ZUDUI_TEAMJIANSHAO_NOTIFY, "its team id");
        return;
    }
    const int teamId = push.intAt(1);
    dispatch(ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
             engine::Array::createWith(
                 {engine::Integer::create(ZuduiListState::JIANSHAO), engine::Integer::create(teamId)}));
}

void ChuangGuanHandler::zuduiKaishiNotify(engine::Object* data) {
    const ReplyReader push(data, ZUDUI_KAISHI_NOTIFY);
    // The code is counted but not interpreted: the whole payload is forwarded, a failure code
    // included, and the listener has to read it. The event's own name goes in front, so the
    // payload sits at index 1.
    if (push.size() < kKaishiElements) {
        push_data::refuse(ZUDUI_KAISHI_NOTIFY, "its code, result and team");
        return;
    }
    dispatch(ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY,
             engine::Array::createWith({engine::String::create(ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY), push.array()}));
}

void ChuangGuanHandler::zuduiJiesanNotify(engine::Object* data) {
    const ReplyReader push(data, ZUDUI_JIESAN_NOTIFY);
    if (!push.hasInt(1)) {
        push_data::refuse(ZUDUI_JIESAN_NOTIFY, "its team id");
        return;
    }
    const int teamId = push.intAt(1);
    // The flag is cleared before the event, so a listener that asks the player already finds no
    // team. Without a player the text and the event still go out.
    if (GlobalData::user) GlobalData::user->setTeamMember(false);
    push_data::floatText(push_data::text("tqd_67"));
    dispatch(ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
             engine::Array::createWith(
                 {engine::Integer::create(ZuduiListState::JIANSHAO), engine::Integer::create(teamId)}));
}

void ChuangGuanHandler::zuduiCostnumNotify(engine::Object* data) {
    const ReplyReader push(data, ZUDUI_COSTNUM_NOTIFY);
    // The count is element 0 here, with no code before it, unlike the team ids above.
    if (!push.hasInt(0)) {
        push_data::refuse(ZUDUI_COSTNUM_NOTIFY, "its count");
        return;
    }
    const int used = push.intAt(0);
    UserData* user = GlobalData::user;
    if (!user) {
        push_data::refuse(ZUDUI_COSTNUM_NOTIFY, "a player");
        return;
    }
    // Stored before the comparison, so the count is kept whether or not the text appears. With an
    // allowance of 3, a count of 2 is silent and 3 or more floats the text, again at each such
    // push.
    user->getUserTowerData()->getTowerLimitInfo()->setTeamEntriesUsed(used);
    if (used >= user->getZuduiTowerNum()) push_data::floatText(push_data::text("tqd_68"));
}
