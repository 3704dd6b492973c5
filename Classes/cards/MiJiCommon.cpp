/*
 * Serves the manual panels with requests, texts, fragment counts and the step that turns a reply
 * into a new card and fragment list. The shell hooks and the sender are file-wide state set
 * through the install calls, so they outlast any one panel. Counts are read afresh from
 * `GlobalData::user` on each call and come out as 0 while there is no user.
 */
#include "cards/MiJiCommon.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/SysBookInfo.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "managers/SysDataConfig.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"

namespace miji {

namespace {
constexpr int kBookCardType = 9;
Shell s_shell;
Sender s_sender = nullptr;
}  // namespace

void installShell(const Shell& installed) { s_shell = installed; }

const Shell& shell() { return s_shell; }

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    // Plain division and remainder without padding: 125 gives 125 / 60 = 2 and 125 % 60 = 5, so
    // "2:5".
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void setSender(Sender sender) { s_sender = sender; }

void send(const std::string& command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector) {
    if (!params) params = engine::Array::create();
    // An installed sender takes over completely; the network is not even looked up.
    if (s_sender) {
        s_sender(command, params, target, selector);
        return;
    }
    CNetWorkManager* network = Global::getNetworkManager();
    // Without a connection the request is dropped and `selector` is not called, so a caller must
    // not leave itself in a state only the reply can end.
    if (!network || !network->getDataManager()) {
        engine::log("miji: no game-data connection for %s", command.c_str());
        return;
    }
    network->getDataManager()->sendCmd(command, params, target, selector);
}

void floatText(const std::string& textId) { RootServices::floatingMsg(text(textId)); }

std::string text(const std::string& textId) { return TextManager::getInstance()->getTextByTid(textId); }

void postResChanged() { WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED)); }

SysBookInfo* bookRow(int bookId) { return engine::as<SysBookInfo>(SysDataConfig::getSysCardInfo(bookId)); }

// A record whose count is 0 still counts here, while the synthesis tap in `MiJiHeChengUI` wants a
// count above 0.
int partsHeld(const SysBookInfo* book) {
    const UserBookPartData* store = GlobalData::user ? GlobalData::user->getUserBookPartData() : nullptr;
    if (!book || !store) return 0;
    int held = 0;
    for (int part = 0; part < book->getPartnumber(); ++part)
        if (store->getBookpartInfo(book->getId(), part)) ++held;
    return held;
}

int fragmentCount(int bookId, int part) {
    const UserBookPartData* store = GlobalData::user ? GlobalData::user->getUserBookPartData() : nullptr;
    const UserBookpartInfo* record = store ? store->getBookpartInfo(bookId, part) : nullptr;
    return record ? record->getCount() : 0;
}

bool applyMadeManual(engine::Object* cardPacket, engine::Object* fragments, const char* what) {
    UserData* user = GlobalData::user;
    // Both parts are checked before either is applied, so a bad fragment list cannot leave the
    // player with the new card and the old fragments.
    if (!user || !engine::as<engine::Array>(cardPacket) || !engine::as<engine::Array>(fragments)) {
        engine::log("miji: %s brought no card packet and fragment list; nothing is changed", what);
        return false;
    }
    UserCardInfo* card = UserCardGenerator::generateUserCard(cardPacket);
    if (!card || card->getUserCardId() <= 0 || card->getCardType() != kBookCardType || !card->getCardInfo()) {
        engine::log("miji: %s brought no secret-manual card; nothing is changed", what);
        return false;
    }
    user->getUserCardData()->putNewCard(card);
    user->getUserBookPartData()->loadFromServerPacket(fragments);
    return true;
}

}  // namespace miji
