/*
 * Gives item popups their common steps: making labels, sending a one-item request, closing, and
 * booking a purchase reply into GlobalData::user. It keeps no state; the ended flag and the
 * callback belong to the caller. applyPurchase checks the whole reply before it changes anything
 * and books its resource changes through applyExchange.
 */
#include "rewards_shop/PopupEnd.h"

#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/ReplyReader.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace popup_end {
namespace {
constexpr int kTimeout = 20;
}  // namespace

void endOnce(engine::Object* popup, bool& ended, WQCallbackContainer* callback, const char* closeEvent) {
    if (ended) return;
    // Set before the callback runs, so a callback that ends the popup again returns at the test
    // above instead of running twice.
    ended = true;
    // The callback may drop the last other reference to the popup; the guard holds it until the
    // close event is out.
    engine::RetainGuard guard(popup);
    callback->useCallback(nullptr);
    callback->clearCallback();
    WQEvent::dispatchEvent(WQEvent::create(closeEvent, engine::Array::create()));
}

WQLabel* label(float w, float h, int size, const std::string& content, float x, float y, engine::TextHAlignment align) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, size,
                                                    TextFieldManager::BLACK_TEXT_COLOR);
    l->sethAlign(align);
    l->setxas3(x);
    l->setyas3(y);
    return l;
}

void send(const char* command, int itemId, engine::Object* target, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) return;
    net->getDataManager()->sendCmd(
        command, engine::Array::createWith({engine::Integer::create(itemId), engine::Integer::create(1)}), target,
        selector, kTimeout);
}

bool applyExchange(engine::Object* element) {
    // The type test comes first because loadFromPack would otherwise be given an element that is
    // no record.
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
    // A successful code is not enough: both records and a user must be there, or a cost could be
    // booked without its item.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !user) {
        engine::log("%s: the purchase reply lacks its change or item record; nothing applied", command);
        MainDialog::showFloatingMessage(TextManager::getInstance()->getTextByTid("tqd_134"));
        return false;
    }
    applyExchange(reply.at(1));
    UserItemInfo* item = UserItemInfo::create();
    item->loadFromPack(reply.at(2));
    if (UserItemData* items = user->getUserItemData()) items->putNewItemBuyInfo(item);
    // The second change is optional; a reply without it still counts as applied.
    if (reply.hasArray(3)) applyExchange(reply.at(3));
    return true;
}

}  // namespace popup_end
