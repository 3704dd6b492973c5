/*
 * Carries the duel screens' server traffic: send issues a command with its callback, and
 * opponentsOf turns a list reply into records.
 */
#include "pvp_social/DuelRequests.h"

#include "core/Global.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CNetWorkManager.h"
#include "net/ReplyReader.h"

namespace duel_rules {

void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("duels: no connection for %s", command);
        return;
    }
    // Null parameters become an empty array, so callers without arguments can pass null.
    net->getDataManager()->sendCmd(command, params ? params : engine::Array::create(), target, selector, kTimeout);
}

engine::Array* opponentsOf(engine::Object* reply, const char* what) {
    engine::Array* records = engine::Array::create();
    ReplyReader reader(reply, what);
    engine::Array* rows = reader.arrayAt(1);
    // The empty array is returned rather than null, so callers can loop without a check.
    if (!rows) return records;
    for (std::size_t i = 0; i < rows->count(); ++i) {
        auto* row = engine::as<engine::Array>(rows->objectAt(i));
        // One bad row does not cost the others, but positions shift: if the second of three is
        // bad, the third becomes record 1.
        if (!row) {
            engine::log("duels: %s row %zu is no record, skipped", what, i);
            continue;
        }
        UserRankInfo* record = UserRankInfo::create();
        record->loadFromPack(row);
        records->add(record);
    }
    return records;
}

}  // namespace duel_rules
