/*
 * Checks chat lines against the player's level and a shared time limit, then sends them on the
 * chat connection. The throttle both tests and records, so it is called after the other checks: a
 * line refused for another reason does not use up the interval.
 */
#include "net/ChatReq.h"

#include "core/Global.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "data/GameConfigManager.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"

namespace {

/// Sends on the chat connection without a callback (dropped while it is not open).
void sendChat(const char* command, engine::Array* params) {
    // Without a network manager the line is dropped, and callers get no result either way.
    if (CNetWorkManager* network = Global::getNetworkManager()) {
        network->getChatManager()->sendCmd(command, params);
    }
}

void refuse(int code) { RootServices::floatingMsg(RootServices::chatErrorText(code)); }

/// The invitation line, once the throttle let it through.
void sendInvite(int kind, engine::Object* value) {
    // Invitations count as channel 0, so they share their waiting time with world lines.
    if (!ChatReq::checkChatTime(0)) {
        refuse(ChatReq::ERROR_TOO_FAST);
        return;
    }
    sendChat(ChatReq::SEND_INVITE,
             engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(kind), value}));
    RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_65"));
}

}  // namespace

bool ChatReq::checkChatTime(int channel) { return checkChatTime(channel, std::time(nullptr)); }

bool ChatReq::checkChatTime(int channel, std::time_t now) {
    if (channel != 0 && channel != 1 && channel != 5) return true;
    // With the last send at 100, 100 + 3 >= 103 refuses second 103, and 104 is the first to pass.
    // A refused try leaves the stored time alone, so repeated tries do not lengthen the wait.
    if (_lastWorldChatTime + CHAT_INTERVAL >= now) return false;
    _lastWorldChatTime = now;
    return true;
}

void ChatReq::worldChat(int channel, const std::string& text) {
    if (text.empty()) return;
    // Comes before the throttle, so a player below the level does not start the interval.
    if (GameConfigManager::playerLevel() < WORLD_CHAT_LEVEL) {
        refuse(ERROR_LEVEL_TOO_LOW);
        return;
    }
    if (!checkChatTime(channel)) {
        refuse(ERROR_TOO_FAST);
        return;
    }
    sendChat(WORLD_CHAT, engine::Array::createWith({engine::Integer::create(channel), engine::String::create(text)}));
}

void ChatReq::gmChat(const std::string& text) {
    if (text.empty()) return;
    // There is no level check here, but a recent world line or invitation still blocks this
    // message.
    if (!checkChatTime(5)) {
        refuse(ERROR_TOO_FAST);
        return;
    }
    sendChat(GM_CHAT, engine::Array::createWith({engine::Integer::create(5), engine::String::create(text)}));
}

// Both overloads differ only in how the third element is boxed: as a string here, as an integer
// below.
void ChatReq::sendInviteMsg(int kind, const std::string& text) { sendInvite(kind, engine::String::create(text)); }

void ChatReq::sendInviteMsg(int kind, int number) { sendInvite(kind, engine::Integer::create(number)); }
