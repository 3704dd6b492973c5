/*
 * Unpacks the account array by position, so these indices must stay in step with the sender's
 * element order.
 */
#include "data/UserServerInfo.h"

#include "data/RecordReader.h"

void UserServerInfo::parseData(engine::Array* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_userId);
    reader.read(1, m_accountName);
    reader.read(2, m_password);
    reader.read(3, m_text3);
    reader.read(4, m_lastServer);
    reader.read(5, m_guest);
}
