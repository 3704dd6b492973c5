/*
 * Fills a daily reward row from either of two forms: a JSON object read by key, or a server array
 * read by position.
 */
#include "data/SysDailyRewardOnce.h"

#include "data/RecordReader.h"
#include "data/RowFields.h"

void SysDailyRewardOnce::loadFromJson(const JsonNode& node) {
    static const RowFields<SysDailyRewardOnce> fields{
        {"id", &SysDailyRewardOnce::m_id},
        {"rewards", &SysDailyRewardOnce::m_rewards},
        {"name", &SysDailyRewardOnce::m_name},
        {"imgid", &SysDailyRewardOnce::m_imgid},
    };
    fields.read(node, *this);
}

void SysDailyRewardOnce::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    // The positions are the wire order; reordering the JSON table above does not affect them, nor
    // the reverse.
    reader.read(0, m_id);
    reader.read(1, m_rewards);
    reader.read(2, m_name);
    reader.read(3, m_imgid);
}
