#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One tutorial step of the guide table ("guide", keyed by id).
class SysGuideInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysGuideInfo)

    /// Fills the step from one object of the "guide" table; a missing int reads -1, a missing
    /// text "". The trigger-id list is parsed from "trigids".
    void loadFromJson(const JsonNode& node) override;

    /// Step id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Feature the step belongs to (not interpreted by the tutorial).
    [[nodiscard]] const std::string& getFunc() const { return m_func; }
    /// "false": a tap inside the tip's hole completes the step; otherwise the feature does.
    [[nodiscard]] const std::string& getTrigger() const { return m_trigger; }
    /// Speaker's name for a male player character.
    [[nodiscard]] const std::string& getTalkerM() const { return m_talker_m; }
    /// Speaker's name for a female player character.
    [[nodiscard]] const std::string& getTalkerF() const { return m_talker_f; }
    /// Speaker's portrait id for a male player character.
    [[nodiscard]] const std::string& getImgidM() const { return m_imgid_m; }
    /// Speaker's portrait id for a female player character.
    [[nodiscard]] const std::string& getImgidF() const { return m_imgid_f; }
    /// Text for a male player character; "{0}" stands for the player's name.
    [[nodiscard]] const std::string& getTextM() const { return m_text_m; }
    /// Text for a female player character; "{0}" stands for the player's name.
    [[nodiscard]] const std::string& getTextF() const { return m_text_f; }
    /// "talk" or "tip"; any other value makes the step unshowable.
    [[nodiscard]] const std::string& getType() const { return m_type; }
    /// The step that follows; 0 ends the chain.
    [[nodiscard]] int getNextid() const { return m_nextid; }
    /// JSON text of the step ids that become pending when the chain ends here.
    [[nodiscard]] const std::string& getTrigids() const { return m_trigids; }
    /// Those ids, parsed (boxed ints); empty, never null, after loading, when the text does not
    /// parse as an array.
    [[nodiscard]] engine::Array* getTrigidsArray() const { return m_trigidsArray.get(); }
    /// True when the trigger-id list holds `id`.
    [[nodiscard]] bool triggers(int id) const;
    /// The step from which the tutorial resumes after a restart.
    [[nodiscard]] int getKeyid() const { return m_keyid; }
    /// Picture shown with the step; "0" for none.
    [[nodiscard]] const std::string& getResid() const { return m_resid; }
    /// Place of the pointing animation, design coordinates from the top-left.
    [[nodiscard]] int getX() const { return m_x; }
    [[nodiscard]] int getY() const { return m_y; }
    /// The tip's hole: left, top (from the top edge), width and height in design coordinates.
    [[nodiscard]] int getRx() const { return m_rx; }
    [[nodiscard]] int getRy() const { return m_ry; }
    [[nodiscard]] int getRw() const { return m_rw; }
    [[nodiscard]] int getRh() const { return m_rh; }

private:
    int m_id = 0;
    std::string m_func;
    std::string m_trigger;
    std::string m_talker_m;
    std::string m_talker_f;
    std::string m_imgid_m;
    std::string m_imgid_f;
    std::string m_text_m;
    std::string m_text_f;
    std::string m_type;
    int m_nextid = 0;
    std::string m_trigids;
    RetainPtr<engine::Array> m_trigidsArray;
    int m_keyid = 0;
    std::string m_resid;
    int m_x = 0;
    int m_y = 0;
    int m_rx = 0;
    int m_ry = 0;
    int m_rw = 0;
    int m_rh = 0;
};
