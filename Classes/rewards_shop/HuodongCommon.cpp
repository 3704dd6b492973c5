/*
 * Free functions that the event pages call to send requests, read replies, place pictures and
 * labels and pay out rewards. A page typically calls `send` with one of its own methods as
 * callback, and that method first asks `replaced` whether the page is still on stage before it
 * reads the reply. Picture helpers hand null through instead of failing, so a missing frame costs
 * one picture and not the page. Nothing here keeps state of its own; rewards go straight into
 * `GlobalData::user`.
 */
#include "rewards_shop/HuodongCommon.h"

#include "core/ArrayUtils.h"
#include "core/CStringUtil.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "data/LocalClock.h"
#include "data/SysHuodongInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "net/CNetWorkManager.h"
#include "net/ReplyReader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQLayer.h"

namespace huodong {

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const std::string& text) { RootServices::floatingMsg(text); }

void floatCode(int code) { floatText(ErrorStringUtil::getErrorString(code)); }

// The fallback depends on the text being empty, not on the code's value, so a code without a text
// entry still shows the player something.
void floatFailure(int code) {
    std::string shown = ErrorStringUtil::getErrorString(code);
    if (shown.empty()) shown = ErrorStringUtil::getErrorString(1);
    floatText(shown);
}

// True means only that the command was handed to the connection. On false the selector will not be
// called from here, so a caller that waits for the callback must check the result.
bool send(engine::Object* owner, const char* command, engine::Array* params, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("events: no connection for %s", command);
        return false;
    }
    net->getDataManager()->sendCmd(command, params, owner, selector, kTimeout);
    return true;
}

// Reading starts at element 0, so the reply must carry no leading code; `onGetExchangeData`, by
// contrast, starts at 1.
engine::Array* eventRows(const ReplyReader& reply, const char* who) {
    engine::Array* rows = engine::Array::create();
    for (std::size_t i = 0; i < reply.size(); ++i) {
        engine::Array* element = reply.arrayAt(i);
        if (!element) {
            engine::log("%s: event %zu is no record, skipped", who, i);
            continue;
        }
        SysHuodongInfo* row = SysHuodongInfo::create();
        row->loadFromServerData(element);
        rows->add(row);
    }
    return rows;
}

// A null page counts as replaced, and so does one that has not yet entered the stage.
bool replaced(const engine::Node* page, const char* what) {
    if (page && page->isRunning()) return false;
    engine::log("events: the answer to %s came after its page was replaced; dropped", what);
    return true;
}

WQImage* serverPicture(const std::string& name, const char* what) {
    // An empty name means that the event has no such picture, so it is not logged.
    if (name.empty()) return nullptr;
    if (name.find_first_of("/\\:") != std::string::npos) {
        engine::log("events: %s picture \"%s\" refused: only sprite frames are shown", what, name.c_str());
        return nullptr;
    }
    WQImage* picture = WQImage::createWithTexture(name);
    if (!picture) engine::log("events: %s picture \"%s\" is no loaded frame", what, name.c_str());
    return picture;
}

WQImage* addPicture(WQLayer* parent, const std::string& name, float x, float y, int z) {
    WQImage* picture = WQImage::createWithTexture(name);
    if (!picture) return nullptr;
    picture->setxas3(x);
    picture->setyas3(y);
    parent->addChild(picture, z);
    return picture;
}

// Taking null lets calls be nested around `serverPicture` or `createWithTexture`. A picture 400
// wide gets x = (640 - 400) / 2 = 120.
WQImage* addCentred(WQLayer* parent, WQImage* picture, float y) {
    if (!picture) return nullptr;
    picture->setxas3((kDesignWidth - picture->getContentSize().width) / 2);
    picture->setyas3(y);
    parent->addChild(picture);
    return picture;
}

WQLabel* addLabel(WQLayer* parent, float w, float h, const std::string& content, int size,
                  const engine::Color3B& colour, engine::TextHAlignment align, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, size, colour);
    label->sethAlign(align);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(x);
    label->setyas3(y);
    parent->addChild(label);
    return label;
}

int secondsUntil(int endTime) {
    // Both times are widened first, so the subtraction cannot overflow an int; the result is then
    // held between 0 and the largest int.
    const long long left = static_cast<long long>(endTime) - static_cast<long long>(LocalClock::now());
    return left > 0 ? static_cast<int>(left > 0x7fffffff ? 0x7fffffff : left) : 0;
}

std::string countdownText(int seconds) { return text("tqd_350") + CStringUtil::makeTimeLeftStringWithDay(seconds); }

float cellGap(int count) {
    switch (count) {
        case 2:
            return 120;
        case 3:
            return 60;
        default:
            return 0;
    }
}

// Three cells stand 90 + 60 apart, at 15, 165 and 315; two stand 90 + 120 apart, at 60 and 270;
// one stands at 110.
float cellX(int count, int index) {
    float start = 0;
    if (count == 1) start = 110;
    if (count == 2) start = 60;
    if (count == 3) start = 15;
    return start + static_cast<float>(index) * (90 + cellGap(count));
}

engine::Array* giveRewards(const engine::Array* records) {
    engine::Array* merged = engine::Array::create();
    if (!records) return merged;
    for (const engine::Object* element : *records) {
        if (!engine::as<engine::Array>(element)) {
            engine::log("events: a reward that is no record skipped");
            continue;
        }
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(element);
        // The display lines are merged even when no user is loaded; only the payout below depends
        // on one.
        ArrayUtils::mergeUserResourceDataArray(merged, change->makeUserResourceData());
        if (GlobalData::user) GlobalData::user->giveReward(change);
    }
    return merged;
}

}  // namespace huodong
