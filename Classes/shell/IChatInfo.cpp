/*
 * Turns the positional arrays of chat records into held fields and builds the display lines from
 * them. Each `fromArray` wraps its array in a `ReplyReader`, returns early when the reader is not
 * valid and then reads elements by index. The private and invitation kinds build on the sender
 * handling of the public line. Record texts are stored when the array is read, while the prefixes
 * of the GM and system ticker lines are looked up in the text table at each call.
 */
#include "shell/IChatInfo.h"

#include "core/CStringUtil.h"
#include "core/TextManager.h"
#include "data/SysTowerLayerInfo.h"
#include "engine/base/Value.h"
#include "managers/ChuangGuanDataLoader.h"
#include "net/ReplyReader.h"

namespace {

std::string tid(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

/// The extra of an invitation as text: a boxed text's, a boxed number's digits.
std::string extraText(const engine::Object* extra) {
    if (const auto* text = engine::as<engine::String>(extra)) return text->getString();
    if (const auto* number = engine::as<engine::Integer>(extra)) return CStringUtil::int2String(number->getValue());
    return "";
}

/// A chat record's server array; `record` names it in log lines.
ReplyReader fieldsOf(const engine::Object* data, const char* record) {
    // The reader only reads: the records take their arrays as const.
    return ReplyReader(const_cast<engine::Object*>(data), record);
}

/// A new player filled from `data`, to replace a held one.
PlayerInfo* newPlayer(const engine::Object* data) {
    PlayerInfo* player = PlayerInfo::create();
    // The data goes into a fresh object, so whoever still holds the earlier player keeps it
    // unchanged.
    if (player) player->loadBasePacket(data);
    return player;
}

}  // namespace

bool NormalChatInfo::init() {
    m_sender.reset(PlayerInfo::create());
    return m_sender.get() != nullptr;
}

void NormalChatInfo::fillSender(const engine::Object* data) {
    // The held sender is replaced only when a new one could be made. This keeps it non-null after
    // `init`, which `makeSimpleStr` needs because it dereferences the sender unchecked.
    if (PlayerInfo* player = newPlayer(data)) m_sender.reset(player);
}

void NormalChatInfo::fromArray(const engine::Object* data) {
    const ReplyReader reader = fieldsOf(data, "NormalChatInfo");
    if (!reader.valid()) return;
    if (reader.size() > 0) fillSender(reader.arrayAt(0));
    m_text = CStringUtil::getFilteredStr(reader.textAt(1));
    if (reader.size() > 2) m_time = reader.intAt(2, 0);
}

std::string NormalChatInfo::makeSimpleStr() const { return m_sender->getName() + ": " + m_text; }

bool PrivateChatInfo::init() {
    if (!NormalChatInfo::init()) return false;
    m_receiver.reset(PlayerInfo::create());
    return m_receiver.get() != nullptr;
}

void PrivateChatInfo::fromArray(const engine::Object* data) {
    const ReplyReader reader = fieldsOf(data, "PrivateChatInfo");
    if (!reader.valid()) return;
    // The base reads the same array again for positions 0 to 2; only position 3 is left for this
    // class.
    NormalChatInfo::fromArray(data);
    if (reader.size() > 3)
        if (PlayerInfo* player = newPlayer(reader.arrayAt(3))) m_receiver.reset(player);
}

void InviteChatInfo::fromArray(const engine::Object* data) {
    const ReplyReader reader = fieldsOf(data, "InviteChatInfo");
    if (!reader.valid()) return;
    if (reader.size() > 0) fillSender(reader.arrayAt(0));
    m_inviteType = reader.intAt(1, -1);
    // A shorter array clears an extra held from an earlier fill, so it cannot end up in the new
    // text.
    m_extra.reset(reader.size() > 2 ? reader.at(2) : nullptr);
    // Has to come last: `getInviteMsg` reads the sender, type and extra stored just above.
    setText(getInviteMsg());
}

std::string InviteChatInfo::getInviteMsg() const {
    switch (m_inviteType) {
        case 0:
            return tid("tqd_99");
        case 1:
            return tid("tqd_100") + extraText(m_extra.get()) + tid("tqd_101");
        case 2: {
            // "layer-team"; the layer number comes from another player.
            engine::Array* parts = CStringUtil::split(extraText(m_extra.get()), "-");
            // An extra of "12-3" splits into "12" and "3", and layer 12 is looked up. Without a
            // first part the lookup is for layer 0.
            const auto* first = engine::as<engine::String>(parts->objectAt(0));
            const SysTowerLayerInfo* layer =
                ChuangGuanDataLoader::getZuduiLayerInfo(first ? CStringUtil::string2int(first->getString()) : 0);
            if (!layer) return "";
            return tid("tqd_102") + getSender()->getName() + tid("tqd_103") + layer->getName() + tid("tqd_104");
        }
        default:
            return "";
    }
}

void GmChatInfo::fromArray(const engine::Object* data) {
    const ReplyReader reader = fieldsOf(data, "GmChatInfo");
    if (!reader.valid()) return;
    m_text = reader.textAt(0);
    m_number = reader.intAt(1, 0);
}

std::string GmChatInfo::makeSimpleStr() const { return tid("tqd_98") + m_text; }

void SystemChatInfo::fromArray(const engine::Object* data) {
    const ReplyReader reader = fieldsOf(data, "SystemChatInfo");
    if (!reader.valid()) return;
    m_number = reader.intAt(0, 0);
    m_text = reader.textAt(1);
}

std::string SystemChatInfo::makeSimpleStr() const { return tid("tqd_105") + m_text; }
