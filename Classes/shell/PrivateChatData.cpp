/*
 * Keeps two maps keyed by the partner's player id, one of contacts and one of conversations, and
 * fills them from the chat server on demand. A caller asks with initLatestChatInfo or
 * initPrivateChatList and gets the answer as an event, at once when the data is loaded, otherwise
 * after the reply handler has stored it. m_latestLoaded marks the contacts as usable, while a
 * conversation counts as loaded once it has an entry in its map. putNewPriChatInfo adds later
 * messages to whatever is already loaded.
 */
#include "shell/PrivateChatData.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/events/ChatEvent.h"
#include "data/PlayerInfo.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/ChatReq.h"
#include "net/ReplyReader.h"
#include "shell/IChatInfo.h"

namespace {

void post(const char* name, std::initializer_list<engine::Object*> payload) {
    WQEvent::dispatchEvent(ChatEvent::create(name, engine::Array::createWith(payload)));
}

/// A message read from its server array; null for anything but an array.
PrivateChatInfo* readMessage(engine::Object* data) {
    // A ready message is passed through as the same object; only a server array leads to a new
    // one.
    if (auto* held = engine::as<PrivateChatInfo>(data)) return held;
    if (!engine::as<engine::Array>(data)) return nullptr;
    PrivateChatInfo* message = PrivateChatInfo::create();
    if (message) message->fromArray(data);
    return message;
}

void sendWithReply(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector) {
    // Without a network manager nothing is sent, so no reply and no event will follow.
    if (CNetWorkManager* network = Global::getNetworkManager())
        network->getChatManager()->sendCmd(command, params, target, selector);
}

}  // namespace

bool PrivateLatestChatInfo::init() {
    m_player.reset(PlayerInfo::create());
    return m_player.get() != nullptr;
}

void PrivateLatestChatInfo::fromArray(const engine::Object* data) {
    // The reader only reads: the records take their arrays as const.
    const ReplyReader reader(const_cast<engine::Object*>(data), "PrivateLatestChatInfo");
    if (!reader.valid()) return;
    if (reader.size() > 0) {
        PlayerInfo* player = PlayerInfo::create();
        if (player) {
            player->loadBasePacket(reader.arrayAt(0));
            m_player.reset(player);
        }
    }
    // The message object is made even when element 1 holds none, so a contact read from the server
    // also passes the last-message test in initLatestChatInfo.
    PrivateChatInfo* message = PrivateChatInfo::create();
    if (message) message->fromArray(reader.at(1));
    m_lastMessage.reset(message);
}

void PrivateLatestChatInfo::setPlayer(PlayerInfo* player) {
    // Ignoring null keeps the rule that a contact has a player, which onGetLatestChatList relies
    // on when it reads the player id.
    if (player) m_player.reset(player);
}

void PrivateLatestChatInfo::setLastMessage(PrivateChatInfo* message) { m_lastMessage.reset(message); }

bool PrivateChatData::init() {
    m_contacts.reset(HashMap::create());
    m_conversations.reset(HashMap::create());
    return m_contacts && m_conversations;
}

PrivateLatestChatInfo* PrivateChatData::getContact(int playerId) const {
    return engine::as<PrivateLatestChatInfo>(m_contacts->get(playerId));
}

engine::Array* PrivateChatData::getConversation(int partnerId) const {
    return engine::as<engine::Array>(m_conversations->get(partnerId));
}

void PrivateChatData::initLatestChatInfo() {
    if (!m_latestLoaded) {
        sendWithReply(ChatReq::GET_LATESTCHATLIST, engine::Array::create(), this,
                      engine::callfuncO(&PrivateChatData::onGetLatestChatList));
        return;
    }
    engine::Array* withMessage = engine::Array::create();
    for (const auto& entry : *m_contacts) {
        auto* contact = engine::as<PrivateLatestChatInfo>(entry.value);
        if (contact && contact->getLastMessage()) withMessage->add(contact);
    }
    post(ChatEvent::LATESTCHATLIST_READY, {withMessage});
}

void PrivateChatData::onGetLatestChatList(engine::Object* reply) {
    const ReplyReader list = ReplyReader(reply, ChatReq::GET_LATESTCHATLIST).recordAt(0);
    if (!list.valid()) {
        engine::log("PrivateChatData: a contact list reply without its list");
        return;
    }
    // A listener may let go of this object during the post; the guard keeps it alive until the
    // method ends.
    engine::RetainGuard keepSelf(this);
    m_contacts->clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A contact without its player could not be told apart from the others.
        const ReplyReader entry = list.recordAt(i);
        if (!entry.hasArray(0)) {
            engine::log("PrivateChatData: a contact without its player skipped");
            continue;
        }
        PrivateLatestChatInfo* contact = PrivateLatestChatInfo::create();
        if (!contact) continue;
        contact->fromArray(entry.array());
        m_contacts->put(contact->getPlayer()->getPlayerId(), contact);
    }
    // Set before the post, so that a listener calling initLatestChatInfo is served from the map
    // instead of sending a second request.
    m_latestLoaded = true;
    post(ChatEvent::LATESTCHATLIST_READY, {m_contacts->values()});
}

void PrivateChatData::initPrivateChatList(int partnerId) {
    // An empty conversation is a loaded one as well and is posted without asking the server again.
    if (engine::Array* loaded = getConversation(partnerId)) {
        postConversation(loaded);
        return;
    }
    sendWithReply(ChatReq::GET_TARGETCHATLIST, engine::Array::createWith({engine::Integer::create(partnerId)}), this,
                  engine::callfuncO(&PrivateChatData::onGetTargetChatList));
}

void PrivateChatData::onGetTargetChatList(engine::Object* reply) {
    const ReplyReader reader(reply, ChatReq::GET_TARGETCHATLIST);
    engine::Array* messages = reader.arrayAt(1);
    if (!reader.hasInt(0) || !messages) {
        engine::log("PrivateChatData: a conversation reply without its partner or messages");
        return;
    }
    putNewPriChatList(reader.intAt(0), messages);
}

void PrivateChatData::putNewPriChatList(int partnerId, engine::Array* list) {
    engine::Array* conversation = engine::Array::create();
    // A null list stores an empty conversation. Elements that readMessage cannot read are left
    // out, and the rest keep their order.
    if (list)
        for (engine::Object* element : *list)
            if (PrivateChatInfo* message = readMessage(element)) conversation->add(message);
    // Stored before the post, so that listeners already find it through getConversation.
    m_conversations->put(partnerId, conversation);
    postConversation(conversation);
}

void PrivateChatData::postConversation(engine::Array* list) { post(ChatEvent::TARGETCHATLIST_READY, {list}); }

void PrivateChatData::putNewLianxiRen(PlayerInfo* player) {
    // A contact added before the list is loaded would be lost, because onGetLatestChatList clears
    // the map.
    if (!m_latestLoaded || !player || m_contacts->containsKey(player->getPlayerId())) return;
    PrivateLatestChatInfo* contact = PrivateLatestChatInfo::create();
    if (!contact) return;
    contact->setPlayer(player);
    m_contacts->put(player->getPlayerId(), contact);
}

bool PrivateChatData::deletePrivateChatList(int partnerId) {
    // The conversation decides: a contact whose conversation was not loaded stays in the list.
    if (!m_conversations->containsKey(partnerId)) return false;
    m_conversations->remove(partnerId);
    m_contacts->remove(partnerId);
    return true;
}

int PrivateChatData::partnerOf(const PrivateChatInfo* message) {
    // With the player as 7, a message from 7 to 9 and one from 9 to 7 both give 9. Without a user,
    // me is 0, so the receiver is returned unless its own id is 0.
    const int me = GlobalData::user ? GlobalData::user->getUserId() : 0;
    const int receiver = message->getReceiver()->getPlayerId();
    return receiver == me ? message->getSender()->getPlayerId() : receiver;
}

void PrivateChatData::putNewPriChatInfo(PrivateChatInfo* message) {
    if (!message) return;
    engine::RetainGuard keepMessage(message);
    const int partner = partnerOf(message);
    // A message for a conversation that is not loaded is not stored here. Starting an array with
    // it would make initPrivateChatList take this one line for the whole conversation.
    if (engine::Array* conversation = getConversation(partner)) conversation->add(message);
    if (m_latestLoaded) {
        PrivateLatestChatInfo* contact = getContact(partner);
        if (!contact) {
            contact = PrivateLatestChatInfo::create();
            if (contact) {
                // The contact shows the partner, whoever wrote the line.
                const bool partnerReceived = partner == message->getReceiver()->getPlayerId();
                contact->setPlayer(partnerReceived ? message->getReceiver() : message->getSender());
                m_contacts->put(partner, contact);
            }
        }
        if (contact) contact->setLastMessage(message);
    }
    // Posted even when neither map took the message.
    post(ChatEvent::HASNEW_CHATINFO, {engine::Integer::create(3), message});
}
