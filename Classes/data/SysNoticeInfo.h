#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A system notice shown in the notice bar.
class SysNoticeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysNoticeInfo)

    /// Fills the row from its JSON form ("id", "content", "repeat", "repeattime", "active",
    /// "type").
    void loadFromJson(const JsonNode& node) override;
    /// Fills the row from [id, content, repeat, repeattime, active, type]; no array leaves it
    /// unchanged, a missing or wrong-typed element keeps its field.
    void loadFromServerPacket(const engine::Object* data);

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Text of the notice.
    [[nodiscard]] const std::string& getContent() const { return m_content; }
    /// How many times it repeats.
    [[nodiscard]] int getRepeat() const { return m_repeat; }
    /// Time between repeats.
    [[nodiscard]] int getRepeattime() const { return m_repeattime; }
    [[nodiscard]] int getActive() const { return m_active; }
    [[nodiscard]] int getType() const { return m_type; }

private:
    int m_id = 0;
    std::string m_content;
    int m_repeat = 0;
    int m_repeattime = 0;
    int m_active = 0;
    int m_type = 0;
};
