/*
 * Sorts unread mail into three lists by kind and answers counts from their sizes, so a message is
 * unread for as long as it stays in a list. A load goes through getMsgList to pick each message's
 * list, and readMsg uses the same lookup to take it out again. init must run first, because
 * clearing and the overall count dereference the lists without a check.
 */
#include "data/UserMsgData.h"

#include "data/UserMsgInfo.h"

bool UserMsgData::init() {
    m_system.reset(engine::Array::create());
    m_fight.reset(engine::Array::create());
    m_gift.reset(engine::Array::create());
    return true;
}

engine::Array* UserMsgData::getMsgList(int kind) const {
    switch (kind) {
        case UserMsgInfo::KIND_SYSTEM:
            return m_system.get();
        case UserMsgInfo::KIND_FIGHT:
            return m_fight.get();
        case UserMsgInfo::KIND_GIFT:
            return m_gift.get();
        default:
            return nullptr;
    }
}

void UserMsgData::loadFromServerData(const engine::Object* list) {
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    // A reply that refills the same state (a reconnect's login) must not add to what it held.
    ClearAllData();
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        UserMsgInfo* message = UserMsgInfo::create();
        if (!message) continue;
        message->loadFromPacket(element);
        if (message->isRead()) continue;
        // A message whose packet held no int for the kind still has the default 0 and so lands in
        // the fight list.
        if (engine::Array* target = getMsgList(message->getKind())) target->add(message);
    }
}

void UserMsgData::ClearAllData() {
    m_system->clear();
    m_fight->clear();
    m_gift->clear();
}

int UserMsgData::getNotReadMsgCount(int kind) const {
    if (kind == ALL_KINDS) return static_cast<int>(m_system->count() + m_fight->count() + m_gift->count());
    const engine::Array* list = getMsgList(kind);
    return list ? static_cast<int>(list->count()) : 0;
}

void UserMsgData::readMsg(int messageId, int kind) {
    engine::Array* list = getMsgList(kind);
    if (!list) return;
    // Runs from the end, so removing an entry shifts only entries already visited and duplicates
    // of the id are all found.
    for (std::size_t i = list->count(); i-- > 0;) {
        auto* message = engine::as<UserMsgInfo>(list->objectAt(i));
        if (message && message->getMsgId() == messageId) list->removeAt(i);
    }
}

void UserMsgData::setNotReadMsg(UserMsgInfo* /*message*/) {}
