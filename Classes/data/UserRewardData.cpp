/*
 * Splits a reward pack between the sign-in and online records, which each parse their own array.
 * The loads and the tick use both records unchecked, so init must have succeeded before any of
 * them runs.
 */
#include "data/UserRewardData.h"

#include "data/RecordReader.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserSigninInfo.h"

bool UserRewardData::init() {
    m_signin.reset(UserSigninInfo::create());
    m_online.reset(UserOnlineRewardInfo::create());
    return m_signin && m_online;
}

void UserRewardData::loadFromServerPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    loadSigninInfoPack(reader.at(0));
    loadOnlineRewardPack(reader.at(1));
}

void UserRewardData::loadSigninInfoPack(const engine::Object* data) { m_signin->fromArray(data); }

void UserRewardData::loadOnlineRewardPack(const engine::Object* data) { m_online->fromArray(data); }

void UserRewardData::onlineTimerRun() { m_online->addSecond(); }
