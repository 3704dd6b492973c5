#include "rewards_shop/PopupEnd.h"

#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/ReplyReader.h"
#include "ui/MainDialog.h"

namespace popup_end {

bool applyExchange(engine::Object* element) {
    if (!engine::as<engine::Array>(element) || !GlobalData::user) return false;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(element);
    GlobalData::user->exchangeResource(change);
    return true;
}

void floatCode(int code) { MainDialog::showFloatingMessage(ErrorStringUtil::getErrorString(code)); }

bool applyPurchase(engine::Object* data, const char* command) {
    const ReplyReader reply(data, command);
    if (!reply.succeeded()) {
        floatCode(reply.code());
        return false;
    }
    UserData* user = GlobalData::user;
    if (!reply.hasArray(1) || !reply.hasArray(2) || !user) {
        engine::log("%s: the purchase reply lacks its change or item record; nothing applied", command);
        MainDialog::showFloatingMessage(TextManager::getInstance()->getTextByTid("tqd_134"));
        return false;
    }
    applyExchange(reply.at(1));
    UserItemInfo* item = UserItemInfo::create();
    item->loadFromPack(reply.at(2));
    if (UserItemData* items = user->getUserItemData()) items->putNewItemBuyInfo(item);
    if (reply.hasArray(3)) applyExchange(reply.at(3));
    return true;
}

}  // namespace popup_end
