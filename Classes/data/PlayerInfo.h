#pragma once

#include <string>

#include "data/BasicInfo.h"

/// The public summary of another player: [player id, name, style flag, int 3, portrait id,
/// custom portrait, VIP level].
class PlayerInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(PlayerInfo)

    /// Fills the seven fields from elements 0 to 6; no array changes nothing, and a missing or
    /// wrong-typed element keeps its field.
    virtual void loadBasePacket(const engine::Object* data);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// 0 or 1: the colour of the name and the chat bubbles.
    [[nodiscard]] int getStyleFlag() const { return m_styleFlag; }
    [[nodiscard]] int getInt3() const { return m_int3; }
    /// The portrait image is "hero_h_" + this id.
    [[nodiscard]] int getPortraitId() const { return m_portraitId; }
    /// Address of an uploaded portrait, shown instead when not empty.
    [[nodiscard]] const std::string& getCustomPortrait() const { return m_customPortrait; }
    /// 0 for none.
    [[nodiscard]] int getVipLevel() const { return m_vipLevel; }

private:
    int m_playerId = 0;
    std::string m_name;
    int m_styleFlag = 0;
    int m_int3 = 0;
    int m_portraitId = 0;
    std::string m_customPortrait;
    int m_vipLevel = 0;
};

/// An arena opponent: the summary plus two ints, the second its arena rank.
class ArenaOpponentInfo : public PlayerInfo {
public:
    RECORD_CREATE_FUNC(ArenaOpponentInfo)

    /// The summary from elements 0 to 6, then the two ints from 7 and 8, each 0 when the array
    /// is shorter or the element is not an int.
    void loadBasePacket(const engine::Object* data) override;

    [[nodiscard]] int getInt7() const { return m_int7; }
    /// The opponent's arena rank.
    [[nodiscard]] int getRank() const { return m_rank; }

private:
    int m_int7 = 0;
    int m_rank = 0;
};
