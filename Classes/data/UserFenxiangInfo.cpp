#include "data/UserFenxiangInfo.h"

#include "data/FenxiangDef.h"
#include "data/RecordReader.h"
#include "engine/base/Value.h"

void UserFenxiangInfo::loadFromPacket(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_int0, &m_int1});
    reader.read(2, m_list2);
    reader.read(3, m_flag3);
    reader.read(4, m_int4);
    reader.read(5, m_sendStates);
    reader.read(6, m_flag6);
    reader.read(7, m_int7);
}

std::string UserFenxiangInfo::unsentTargetText(const engine::Array* shareTargets, std::size_t field) const {
    if (!shareTargets || !m_sendStates) return "";
    for (std::size_t i = 0; i < m_sendStates->count(); ++i) {
        auto* state = engine::as<engine::Integer>(m_sendStates->objectAt(i));
        if (!state || state->getValue() != FenxiangDef::NOT_SEND) continue;
        return RecordReader(shareTargets->objectAt(i)).stringAt(field);
    }
    return "";
}

std::string UserFenxiangInfo::getSendDesc(const engine::Array* shareTargets) const {
    return unsentTargetText(shareTargets, 1);
}

std::string UserFenxiangInfo::getSendImgUrl(const engine::Array* shareTargets) const {
    return unsentTargetText(shareTargets, 0);
}
