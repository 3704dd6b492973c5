/*
 * Loads one sign-in reward from JSON, with its amount, texts, picture and a value for each reward
 * multiple.
 */
#include "data/SysSigninRewardInfo.h"

#include "data/RowFields.h"

void SysSigninRewardInfo::loadFromJson(const JsonNode& node) {
    // The "Pro" keys cover the multiples 1, 2, 3, 5 and 10, with none for 4, so they can't be
    // indexed by counting up. "day" is bound to a string, so comparing it with a day number needs
    // a conversion.
    static const RowFields<SysSigninRewardInfo> fields{
        {"id", &SysSigninRewardInfo::m_id},
        {"day", &SysSigninRewardInfo::m_day},
        {"rewardName", &SysSigninRewardInfo::m_rewardName},
        {"rewardType", &SysSigninRewardInfo::m_rewardType},
        {"rewardRefId", &SysSigninRewardInfo::m_rewardRefId},
        {"num", &SysSigninRewardInfo::m_num},
        {"onePro", &SysSigninRewardInfo::m_onePro},
        {"twoPro", &SysSigninRewardInfo::m_twoPro},
        {"threePro", &SysSigninRewardInfo::m_threePro},
        {"fivePro", &SysSigninRewardInfo::m_fivePro},
        {"tenPro", &SysSigninRewardInfo::m_tenPro},
        {"imgRefId", &SysSigninRewardInfo::m_imgRefId},
        {"title", &SysSigninRewardInfo::m_title},
        {"description", &SysSigninRewardInfo::m_description},
    };
    fields.read(node, *this);
}
