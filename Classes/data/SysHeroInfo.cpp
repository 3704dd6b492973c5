#include "data/SysHeroInfo.h"

void SysHeroInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysHeroInfo> fields(cardFields<SysHeroInfo>({
        {"gender", &SysHeroInfo::m_gender},
        {"groupid", &SysHeroInfo::m_groupid},
        {"zhiye", &SysHeroInfo::m_zhiye},
    }));
    fields.read(node, *this);
    setCardtype(5);
    const JsonNode* text = CJSONUtil::GetArray(node, "skilllist");
    engine::Array* skills = nullptr;
    if (text && text->IsString() && text->GetStringLength() > 0)
        skills = CJSONUtil::ArrayFromJSONString(text->GetString(), text->GetStringLength());
    m_skilllist.reset(skills ? skills : engine::Array::create());
}
