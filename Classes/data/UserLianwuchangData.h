#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

class UserLianwuchangInfo;

/// The training-ground slots, keyed by ground id.
class UserLianwuchangData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserLianwuchangData)
    /// Creates the empty map.
    bool init() override;

    /// Empties the map, then stores one slot per array element of `list` under its ground id;
    /// no list leaves the map as it was.
    void loadFromServerData(const engine::Object* list);
    /// Stores a slot built from `data` under its ground id, replacing the held one; nothing
    /// for no array.
    void setInfo(const engine::Object* data);
    /// The held slot of a ground, or a new one with that ground id and every other value 0,
    /// which is stored before it is returned.
    UserLianwuchangInfo* getLianwuchanginfo(int id);

    /// The map ground id -> UserLianwuchangInfo.
    [[nodiscard]] HashMap* getInfos() const { return m_infos.get(); }

private:
    RetainPtr<HashMap> m_infos;
};
