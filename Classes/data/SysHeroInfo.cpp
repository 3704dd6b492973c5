/*
 * Loads a hero row by reading the shared card fields together with three hero fields, then fixing
 * the card type and parsing the skill text into a list.
 */
#include "data/SysHeroInfo.h"

void SysHeroInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysHeroInfo> fields(cardFields<SysHeroInfo>({
        {"gender", &SysHeroInfo::m_gender},
        {"groupid", &SysHeroInfo::m_groupid},
        {"zhiye", &SysHeroInfo::m_zhiye},
    }));
    fields.read(node, *this);
    // Set after the read, so the type is 5 whatever the row holds.
    setCardtype(5);
    const JsonNode* text = CJSONUtil::GetArray(node, "skilllist");
    engine::Array* skills = nullptr;
    if (text && text->IsString()) skills = newArrayFromText(std::string(text->GetString(), text->GetStringLength()));
    m_skilllist.adopt(skills ? skills : new engine::Array());
}
