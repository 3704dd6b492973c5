/*
 * Fills a redraw-price row from JSON through one static table that pairs each key with the member
 * it sets.
 */
#include "data/SysTowerChongchouInfo.h"

#include "data/RowFields.h"

void SysTowerChongchouInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysTowerChongchouInfo> fields{
        {"id", &SysTowerChongchouInfo::m_id},
        {"redrawcount", &SysTowerChongchouInfo::m_redrawcount},
        {"pricetype", &SysTowerChongchouInfo::m_pricetype},
        {"value", &SysTowerChongchouInfo::m_value},
    };
    fields.read(node, *this);
}
