#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

class UserPVEFarmInfo;

/// The replay records of the cleared scenes, keyed by UserPVEFarmInfo::getKey ("c_l_s").
class UserPVEFarmData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserPVEFarmData)
    /// Creates the empty map.
    bool init() override;

    /// Empties the map, then stores one record per array element of `list` under its key; no
    /// list leaves the map as it was.
    void loadFromServerData(const engine::Object* list);
    /// Stores a record built from `data` under its key, replacing the held one; nothing for
    /// no array.
    void updateFarmInfo(const engine::Object* data);
    /// The record of a scene, or null.
    [[nodiscard]] UserPVEFarmInfo* getUserPVEFarmInfo(int c, int l, int s) const;
    /// Always null: the callers treat the location as having no replayed scene.
    [[nodiscard]] UserPVEFarmInfo* getMaxFarmSceneInLocal(int c, int l) const;

    /// The map key -> UserPVEFarmInfo.
    [[nodiscard]] HashMap* getFarmInfos() const { return m_farms.get(); }

private:
    /// A new autoreleased record filled from `data`.
    static UserPVEFarmInfo* makeRecord(const engine::Object* data);

    RetainPtr<HashMap> m_farms;
};
