/*
 * Stores the charge record and works out from it how many claims each tier has open.
 * get_RewardState matches a working list of single charges against the sorted tiers, while total
 * tiers only compare m_total with their amount.
 */
#include "data/UserHuodongChargeInfo.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "core/ArrayFactory.h"
#include "data/RecordReader.h"
#include "data/SysHuodongChargeInfo.h"
#include "engine/base/Value.h"

namespace {

/// Sort type of the tiers: by amount, largest first.
constexpr int TIERS_LARGEST_FIRST = 18;

}  // namespace

void UserHuodongChargeInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_int0, &m_int1});
    m_claimed.reset(engine::as<engine::Dictionary>(reader.at(2)));
    m_singleCharges.reset(reader.arrayAt(3));
    reader.read(4, m_total);
}

int UserHuodongChargeInfo::getClaimedCount(int rowId) const {
    if (!m_claimed) return 0;
    // The dictionary is keyed by text, so row id 7 is looked up as "7".
    auto* count = engine::as<engine::Integer>(m_claimed->get(std::to_string(rowId)));
    return count ? count->getValue() : 0;
}

engine::Dictionary* UserHuodongChargeInfo::get_RewardState(engine::Array* rows) const {
    // Largest first; a stable sort keeps equal amounts in the order they were charged.
    std::deque<int> charges;
    if (m_singleCharges)
        for (engine::Object* element : *m_singleCharges)
            if (auto* amount = engine::as<engine::Integer>(element)) charges.push_back(amount->getValue());
    std::stable_sort(charges.begin(), charges.end(), std::greater<>());

    auto* result = engine::Dictionary::create();
    if (!rows) return result;
    SortableRecord::sortOn(rows, "amount", TIERS_LARGEST_FIRST);
    for (engine::Object* element : *rows) {
        auto* row = engine::as<SysHuodongChargeInfo>(element);
        if (!row) continue;
        const int got = getClaimedCount(row->getId());
        // Clamped so that a row claimed more often than its use count yields 0, not a negative
        // number.
        const int claimsLeft = std::max(row->getUsecount() - got, 0);
        int remain = 0;
        if (row->getIssingle() == 1) {
            // Both lists run downwards, so a front charge below this amount means the rest are
            // too. With charges 100, 60, 30 and tiers 100 and 50 with one claim left each, 100
            // opens the first, 60 the second, and 30 stays unspent.
            while (!charges.empty() && charges.front() >= row->getAmount() && remain < claimsLeft) {
                charges.pop_front();
                ++remain;
            }
        } else if (m_total >= row->getAmount()) {
            // The total is not spent: 500 opens both a 300 and a 500 tier.
            remain = claimsLeft;
        }
        auto* entry = engine::Dictionary::create();
        entry->set("id", ArrayFactory::objectMake(row->getId()));
        entry->set("got", ArrayFactory::objectMake(got));
        entry->set("remain", ArrayFactory::objectMake(remain));
        result->set(row->getId(), entry);
    }
    return result;
}
