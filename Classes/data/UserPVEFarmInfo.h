#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The replay ("farm") record of one cleared scene: per round, how often it was replayed and
/// a second value.
class UserPVEFarmInfo : public BasicInfo {
public:
    /// Replays that still multiply the reward.
    static constexpr int MAX_FRAM_COUNT = 2;
    /// The reward multiple once that count is reached.
    static constexpr float MAX_FRAM_MULTIPLE = 10000.0f;

    RECORD_CREATE_FUNC(UserPVEFarmInfo)

    /// Fills chapter, local and scene from elements 0 to 2 and the two per-round lists from
    /// elements 3 and 4 (retained as sent); no array leaves the record as it was.
    void loadFromServerData(const engine::Object* data);

    /// The record's key: chapter, local and scene in decimal joined by "_" ("3_2_4").
    [[nodiscard]] std::string getKey() const;
    /// The key of a place, as getKey forms it.
    [[nodiscard]] static std::string makeKey(int c, int l, int s);

    /// [count, value] of round n (from 1), new and autoreleased: [0, 0] when n is below 1 or
    /// beyond the counts; the value 0 when beyond the values.
    [[nodiscard]] engine::Array* get_RoundInfo(int n) const;
    /// [round, count, value] of the round a replay continues with (round 0 when none).
    [[nodiscard]] engine::Array* get_CurrentRoundInfo() const;

    /// The replay count of round n (from 1); 0 outside the list or for a non-int element.
    [[nodiscard]] int getRoundCount(int n) const;
    /// The second value of round n (from 1); 0 outside the list or for a non-int element.
    [[nodiscard]] int getRoundValue(int n) const;
    /// The round a replay continues with: round 1 when nothing was replayed; after a first
    /// pass the first round not yet replayed (1 when none); after a second pass the first
    /// round replayed once (the last round when none); 0 for any other first count.
    [[nodiscard]] int getCurrentRound() const;

    [[nodiscard]] int getChapter() const { return m_chapter; }
    [[nodiscard]] int getLocal() const { return m_local; }
    [[nodiscard]] int getScene() const { return m_scene; }
    /// Replay count per round (boxed ints, round 1 first), or null.
    [[nodiscard]] engine::Array* getRoundCounts() const { return m_roundCounts.get(); }
    /// Second value per round (boxed ints), or null.
    [[nodiscard]] engine::Array* getRoundValues() const { return m_roundValues.get(); }

private:
    int m_chapter = 0;
    int m_local = 0;
    int m_scene = 0;
    RetainPtr<engine::Array> m_roundCounts;
    RetainPtr<engine::Array> m_roundValues;
};
