#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The unclaimed gifts.
class UserGiftData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserGiftData)

    /// Reads the server's gifts into the list (made on the first load): existing gifts are
    /// refilled in place by position, extra ones appended, and those beyond the server's list
    /// removed. No array leaves the list as it was.
    void loadFromServerPacket(const engine::Object* list);
    /// Removes the first gift with that id.
    void removeGiftById(int id);
    /// The number of gifts held.
    [[nodiscard]] int getUngettedGiftNum() const;

    /// The gifts (UserGiftInfo), or null before the first load.
    [[nodiscard]] engine::Array* getGiftList() const { return m_gifts.get(); }

private:
    RetainPtr<engine::Array> m_gifts;
};
