/*
 * Swaps the retained login reply, filling a new record before the old one is dropped.
 */
#include "core/GlobalData.h"

#include "data/UserLoginData.h"
#include "engine/base/Object.h"

void GlobalData::setUserLoginData(engine::Array* reply) {
    UserLoginData* record = UserLoginData::create();
    if (!record) return;
    record->parseData(reply);
    setUserLoginData(record);
}

void GlobalData::setUserLoginData(UserLoginData* record) {
    if (record == userLoginData) return;
    // Retained before the clear, so a record kept alive only by the old one survives.
    if (record) record->retain();
    clearUserLoginData();
    userLoginData = record;
}

void GlobalData::clearUserLoginData() { engine::safeRelease(userLoginData); }
