#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A player's profile: [player id, name, portrait id, sex, signature, text 5, custom portrait].
class UserBaseData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserBaseData)

    /// Fills the seven fields from elements 0 to 6; no array changes nothing, and a missing or
    /// wrong-typed element keeps its field.
    void loadPacket(const engine::Object* data);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The portrait image is "hero_h_" + this id.
    [[nodiscard]] int getPortraitId() const { return m_portraitId; }
    /// 1 male, 0 female.
    [[nodiscard]] int getSex() const { return m_sex; }
    /// The player's mood text.
    [[nodiscard]] const std::string& getSignature() const { return m_signature; }
    [[nodiscard]] const std::string& getText5() const { return m_text5; }
    /// Address of an uploaded portrait, shown instead of the portrait when not empty.
    [[nodiscard]] const std::string& getCustomPortrait() const { return m_customPortrait; }

    void setName(const std::string& name) { m_name = name; }
    void setPortraitId(int portraitId) { m_portraitId = portraitId; }
    void setSignature(const std::string& signature) { m_signature = signature; }
    void setCustomPortrait(const std::string& address) { m_customPortrait = address; }

private:
    int m_playerId = 0;
    std::string m_name;
    int m_portraitId = 0;
    int m_sex = 0;
    std::string m_signature;
    std::string m_text5;
    std::string m_customPortrait;
};
