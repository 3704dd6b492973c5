/*
 * Wraps the network, text and reward services in free functions that keep no state of their own.
 * Both reward functions accept a change record only as an engine array and load it into a fresh
 * UserResourceExchangeInfo. One then applies it to the player and the other only formats it, so
 * showing a reward does not grant it.
 */
#include "rewards_shop/QuestCommon.h"

#include "core/ArrayUtils.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace quest_common {

void send(const char* command, std::initializer_list<int> params, engine::Object* target,
          engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    // Without a connection the request is dropped and no answer follows, so a caller must not
    // block on one.
    if (!net || !net->getDataManager()) return;
    engine::Array* array = engine::Array::create();
    // Boxed in list order: {3, 7} goes out as an array with 3 first, and an empty list as an empty
    // array rather than null.
    for (int value : params) array->add(engine::Integer::create(value));
    net->getDataManager()->sendCmd(command, array, target, selector, kTimeout);
}

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const std::string& content) { MainDialog::showFloatingMessage(content); }

WQLabel* label(float w, float h, int size, const std::string& content, const engine::Color3B& color, float x, float y,
               engine::TextHAlignment align) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, size, color);
    l->sethAlign(align);
    l->setxas3(x);
    l->setyas3(y);
    return l;
}

bool giveReward(engine::Object* element) {
    // With no user loaded there is nobody to credit, so even a valid record gives false.
    if (!engine::as<engine::Array>(element) || !GlobalData::user) return false;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(element);
    GlobalData::user->giveReward(change);
    return true;
}

std::string rewardText(engine::Object* element) {
    if (!engine::as<engine::Array>(element)) return "";
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(element);
    engine::Array* merged =
        ArrayUtils::mergeUserResourceDataArray(engine::Array::create(), change->makeUserResourceData());
    return ArrayUtils::mergeUserResourceDataString(merged);
}

}  // namespace quest_common
