/*
 * Unpacks one team member: id and name are read into the fields, while the nested slot array fills
 * a fresh object.
 */
#include "data/ZuduiPlayer.h"

#include "data/RecordReader.h"
#include "data/UserFormationUnit.h"

void ZuduiPlayer::loadFromPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_playerId);
    reader.read(1, m_name);
    UserFormationUnit* slot = UserFormationUnit::create();
    if (slot) slot->loadFromPacket(reader.arrayAt(2));
    m_slot.reset(slot);
}
