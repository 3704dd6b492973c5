#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One drop of the catch-the-ingots mini-game: two ints and a text, set by the mini-game.
class UserJieYuanBaoDiaoLuoInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserJieYuanBaoDiaoLuoInfo)

    [[nodiscard]] int getInt0() const { return m_int0; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    void setInt0(int value) { m_int0 = value; }
    void setInt1(int value) { m_int1 = value; }
    void setText(const std::string& text) { m_text = text; }

private:
    int m_int0 = 0;
    int m_int1 = 0;
    std::string m_text;
};
