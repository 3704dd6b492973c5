/*
 * Unpacks a team into its ints and a new member list, and answers membership by searching that
 * list. The ints come first because fillInts also reports whether there was an array, so a false
 * result stops before the old members are dropped.
 */
#include "data/ZuduiTeam.h"

#include "data/RecordStore.h"
#include "data/ZuduiPlayer.h"

void ZuduiTeam::loadFromPack(const engine::Object* data) {
    if (!fillInts(data)) return;
    m_members.reset(engine::Array::create());
    RecordStore::rebuild<ZuduiPlayer>(m_members.get(), RecordReader(data).arrayAt(5),
                                      [](ZuduiPlayer* member, engine::Array* pack) { member->loadFromPack(pack); });
}

bool ZuduiTeam::isInTeam(int playerId) const {
    if (!m_members) return false;
    for (engine::Object* element : *m_members) {
        auto* member = engine::as<ZuduiPlayer>(element);
        if (member && member->getPlayerId() == playerId) return true;
    }
    return false;
}
