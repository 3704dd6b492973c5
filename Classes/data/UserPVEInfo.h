#pragma once

#include "data/BasicInfo.h"

class UserPVEFarmData;

/// The player's furthest point on the adventure map (chapter, location, scene, round) and the
/// map's questions about a place: may it be entered, is it new, is it being replayed, and how
/// much a replay multiplies the reward.
class UserPVEInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserPVEInfo)

    /// Fills the six ints from elements 0 to 5, then takes the chapter copy; no array leaves
    /// the record as it was, and an element that is not an int keeps its field.
    void loadFromServerData(const engine::Object* data);

    /// True when (c, l) lies beyond the furthest point.
    [[nodiscard]] bool isNew(int c, int l) const;
    /// True when (c, l) is the furthest location and not everything is cleared.
    [[nodiscard]] bool isCurrent(int c, int l) const;
    /// True when (c, l) is not beyond the furthest location.
    [[nodiscard]] bool canEnter(int c, int l) const;
    /// True when (c, l, s) is not beyond the furthest scene.
    [[nodiscard]] bool canEnterScene(int c, int l, int s) const;
    /// True when everything is cleared, or (c, l, s, r) lies strictly before the furthest round.
    [[nodiscard]] bool isFarming(int c, int l, int s, int r) const;
    /// The reward multiple of a round: 1 when not replayed; 2 without a farm record of the
    /// scene in `farms`; 2^(n+1) for a replay count n below UserPVEFarmInfo::MAX_FRAM_COUNT;
    /// UserPVEFarmInfo::MAX_FRAM_MULTIPLE beyond.
    [[nodiscard]] float getRewardMultiple(int c, int l, int s, int r, const UserPVEFarmData* farms) const;
    /// The same over the logged-in player's farm records (GlobalData::user).
    [[nodiscard]] float getRewardMultiple(int c, int l, int s, int r) const;

    [[nodiscard]] int getChapter() const { return m_chapter; }
    [[nodiscard]] int getLocal() const { return m_local; }
    [[nodiscard]] int getScene() const { return m_scene; }
    [[nodiscard]] int getRound() const { return m_round; }
    /// The fifth value, kept for the map screens.
    [[nodiscard]] int getInt4() const { return m_int4; }
    /// 1 when every stage has been cleared.
    [[nodiscard]] int getAllCleared() const { return m_allCleared; }
    /// The chapter remembered for the map: the progress chapter at load, then the chapter
    /// last entered.
    [[nodiscard]] int getChapterCopy() const { return m_chapterCopy; }

    /// Sets the furthest point (a first entry into the adventure starts it at 1, 1, 1, 1, 0).
    void setProgress(int chapter, int local, int scene, int round, int int4);
    /// Remembers the chapter the map reopens at.
    void setChapterCopy(int chapter) { m_chapterCopy = chapter; }

private:
    int m_chapter = 0;
    int m_local = 0;
    int m_scene = 0;
    int m_round = 0;
    int m_int4 = 0;
    int m_allCleared = 0;
    int m_chapterCopy = 0;
};
