#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A competitor of a courtship poaching: [player id, int 1, score, name, gender, hero icon
/// number, int 6, int 7], and whether it is the last entry of its list.
class UserWaQiangJiaoCanYuZheInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserWaQiangJiaoCanYuZheInfo)

    /// Fills elements 0 to 7; no array leaves the record as it was, and an element of the
    /// wrong kind keeps its field.
    void loadFromPack(const engine::Object* data);
    /// The text of gender 1 ("tqd_203") or of any other gender ("tqd_204").
    [[nodiscard]] std::string getGender() const;

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// The score.
    [[nodiscard]] int getInt2() const { return m_int2; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] int getGenderCode() const { return m_gender; }
    /// The hero icon number.
    [[nodiscard]] int getInt5() const { return m_int5; }
    [[nodiscard]] int getInt6() const { return m_int6; }
    [[nodiscard]] int getInt7() const { return m_int7; }
    /// Whether this is the last entry of the poaching list (false when made).
    [[nodiscard]] bool isLastEntry() const { return m_lastEntry; }
    void setLastEntry(bool last) { m_lastEntry = last; }

private:
    int m_playerId = 0;
    int m_int1 = 0;
    int m_int2 = 0;
    std::string m_name;
    int m_gender = 0;
    int m_int5 = 0;
    int m_int6 = 0;
    int m_int7 = 0;
    bool m_lastEntry = false;
};
