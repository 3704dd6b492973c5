/*
 * Keeps settings as boxed ints in a map that init must create first, since the other methods use
 * it unchecked.
 */
#include "data/UserSettingData.h"

#include "data/RecordReader.h"
#include "engine/base/Value.h"

bool UserSettingData::init() {
    m_values.reset(HashMap::create());
    return static_cast<bool>(m_values);
}

void UserSettingData::loadFromServerData(const engine::Object* list) {
    // Runs before the list is examined, so an unusable list still drops the old settings.
    m_values->clear();
    const RecordReader reader(list);
    for (std::size_t i = 0; i < reader.size(); ++i) {
        int value = 0;
        // Positions count from 0 but types from 1: element 0 becomes type 1.
        if (reader.read(i, value)) setValue(static_cast<int>(i) + 1, value);
    }
}

void UserSettingData::setValue(int type, int value) { m_values->put(type, engine::Integer::create(value)); }

int UserSettingData::getValue(int type) const {
    const auto* value = engine::as<engine::Integer>(m_values->get(type));
    return value ? value->getValue() : 0;
}

bool UserSettingData::isOpen(int type) const { return getValue(type) == 1; }
