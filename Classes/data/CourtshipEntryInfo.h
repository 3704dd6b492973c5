#pragma once

#include <string>

#include "data/BasicInfo.h"

/// The layout that the suitor-list entries and the courtship participants share:
/// [player id, int 1, int 2, int 3, name, gender, int 6, int 7, text 8].
class CourtshipEntryInfo : public BasicInfo {
public:
    /// Fills elements 0 to 8; no array leaves the record as it was, and an element of the
    /// wrong kind keeps its field.
    void loadFromPack(const engine::Object* data);

    /// The text of gender 1 ("tqd_203") or of any other gender ("tqd_204").
    [[nodiscard]] std::string getGender() const { return genderText(m_gender); }
    /// The gender text of a gender code, as getGender gives it.
    [[nodiscard]] static std::string genderText(int gender);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    [[nodiscard]] int getInt2() const { return m_int2; }
    [[nodiscard]] int getInt3() const { return m_int3; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// 1 for one gender, anything else the other.
    [[nodiscard]] int getGenderCode() const { return m_gender; }
    /// The hero icon number.
    [[nodiscard]] int getInt6() const { return m_int6; }
    [[nodiscard]] int getInt7() const { return m_int7; }
    [[nodiscard]] const std::string& getText8() const { return m_text8; }

protected:
    CourtshipEntryInfo() = default;

private:
    int m_playerId = 0;
    int m_int1 = 0;
    int m_int2 = 0;
    int m_int3 = 0;
    std::string m_name;
    int m_gender = 0;
    int m_int6 = 0;
    int m_int7 = 0;
    std::string m_text8;
};
