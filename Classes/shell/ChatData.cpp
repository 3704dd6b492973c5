/*
 * Files incoming records into capped lists per channel and feeds the ticker from a separate list,
 * m_all, read through m_cursor. addChatDataToList does the appending for all of these lists, so
 * the cap and the cursor correction live there. Listeners learn of changes through two events, one
 * naming the channel and one for the ticker. init has to run first, since the other methods use
 * the lists it creates.
 */
#include "shell/ChatData.h"

#include "core/events/ChatEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatDefine.h"
#include "shell/IChatInfo.h"
#include "shell/PrivateChatData.h"

namespace {

void postNewInfo(int channel) {
    WQEvent::dispatchEvent(
        ChatEvent::create(ChatEvent::HASNEW_CHATINFO, engine::Array::createWith({engine::Integer::create(channel)})));
}

// The list can also hold records of other types; the cast yields null for those and they are
// passed over.
bool holdsSameGm(const engine::Array* list, const GmChatInfo& record) {
    for (engine::Object* element : *list) {
        const auto* held = engine::as<GmChatInfo>(element);
        if (held && held->isSameAs(record)) return true;
    }
    return false;
}

}  // namespace

bool ChatData::init() {
    m_private.reset(PrivateChatData::create());
    for (RetainPtr<engine::Array>* list : {&m_all, &m_world, &m_guild, &m_notice, &m_system})
        list->reset(engine::Array::create());
    return m_private.get() != nullptr;
}

engine::Array* ChatData::getChatList(int channel) const {
    switch (channel) {
        case ChatChannelType::WORLD:
            return m_world.get();
        case ChatChannelType::ALL:
            return m_all.get();
        case ChatChannelType::GUILD:
            return m_guild.get();
        case ChatChannelType::NOTICE:
            return m_notice.get();
        case ChatChannelType::SYSTEM:
            return m_system.get();
        default:
            return nullptr;
    }
}

void ChatData::putNewChatdata(int channel, IChatInfo* record) {
    if (!record) {
        engine::log("ChatData: no record for channel %d", channel);
        return;
    }
    // A listener reached by the posts below could replace Global::chatdata and release this store;
    // the guard keeps it alive until the method returns.
    engine::RetainGuard keepSelf(this);
    if (channel == ChatChannelType::PRIVATE) {
        auto* message = engine::as<PrivateChatInfo>(record);
        if (!message) {
            engine::log("ChatData: a private-channel record that is no private message");
            return;
        }
        putNewPriChatInfo(message);
        return;
    }
    // Lines of the all channel live in the world list: the all list is the ticker's own.
    engine::Array* list = channel == ChatChannelType::ALL ? m_world.get() : getChatList(channel);
    // For the all channel getChatList would return m_all, and the record would then enter that
    // list twice.
    if (list) addChatDataToList(record, list, false);
    addChatDataToList(record, m_all.get(), true);
    postNewInfo(channel);
}

void ChatData::putNewGmChatData(engine::Array* records) {
    engine::RetainGuard keepSelf(this);
    if (records) {
        // Only the newest max_num can be kept: older ones would come back at each visit.
        const std::size_t count = records->count();
        // With 70 records and a limit of 50, first is 20 and records 20 to 69 are considered. Each
        // is checked against the list as it grows, so repeats within the batch are dropped too.
        const std::size_t first = count > ChatDefine::max_num ? count - ChatDefine::max_num : 0;
        for (std::size_t i = first; i < count; ++i) {
            auto* record = engine::as<GmChatInfo>(records->objectAt(i));
            if (record && !holdsSameGm(m_system.get(), *record)) addChatDataToList(record, m_system.get(), false);
        }
    }
    postNewInfo(ChatChannelType::SYSTEM);
}

void ChatData::putNewPriChatInfo(PrivateChatInfo* message) { m_private->putNewPriChatInfo(message); }

std::string ChatData::getNextChatStr() {
    // m_cursor is the index of the next line to show; equal to the count, it means that everything
    // has been shown.
    if (m_cursor < 0 || static_cast<std::size_t>(m_cursor) >= m_all->count()) return "";
    const auto* record = engine::as<IChatInfo>(m_all->objectAt(static_cast<std::size_t>(m_cursor)));
    ++m_cursor;
    return record ? record->makeSimpleStr() : "";
}

void ChatData::addChatDataToList(IChatInfo* record, engine::Array* list, bool ticker) {
    if (!record || !list) return;
    if (list->count() >= ChatDefine::max_num) {
        list->removeAt(0);
        // Removing the front moves each entry down by one, and the cursor with them: with 50 held
        // and all shown, it goes from 50 to 49, where the new record lands. At 0 the dropped line
        // was itself still unshown, and the cursor already points at the next one.
        if (ticker && m_cursor > 0) --m_cursor;
    }
    list->add(record);
    // Posted after the append, because the chat bar may answer by reading the line at the cursor.
    if (ticker) {
        WQEvent::dispatchEvent(
            ChatEvent::create(ChatEvent::NEWCHATTEXT_NEEDSHOW, engine::Array::createWith({engine::Array::create()})));
    }
}
