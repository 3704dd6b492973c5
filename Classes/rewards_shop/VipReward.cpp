/*
 * Applies the server's answer to a claim to the player's data and floats the outcome. The result
 * code and the presence of both arrays are checked before the first change, so a refused reply
 * leaves the player untouched.
 */
#include "rewards_shop/VipReward.h"

#include "core/ArrayUtils.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/ReplyReader.h"
#include "ui/MainDialog.h"

namespace vip_reward {

bool apply(engine::Object* data, const char* command) {
    const ReplyReader reply(data, command);
    auto refuse = [] {
        MainDialog::showFloatingMessage(TextManager::getInstance()->getTextByTid("tqd_807"));
        return false;
    };
    if (!reply.succeeded()) return refuse();
    engine::Array* rewards = reply.arrayAt(2);
    if (!reply.hasArray(1) || !rewards || !GlobalData::user) {
        engine::log("%s: the claim's reply lacks its VIP record or rewards", command);
        return refuse();
    }
    UserData* user = GlobalData::user;
    // A player object without a VIP record skips only this reload; the rewards below are still
    // given.
    if (UserVipInfo* vip = user->getUserVipInfo()) vip->loadFromServerData(reply.arrayAt(1));
    engine::Array* lines = engine::Array::create();
    // Each record is both merged into the message's list and given to the player, so the floated
    // text matches what was received.
    for (engine::Object* element : *rewards) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(element);
        ArrayUtils::mergeUserResourceDataArray(lines, change->makeUserResourceData());
        user->giveReward(change);
    }
    MainDialog::showFloatingMessage(TextManager::getInstance()->getTextByTid("tqd_351") +
                                    ArrayUtils::mergeUserResourceDataString(lines));
    return true;
}

}  // namespace vip_reward
