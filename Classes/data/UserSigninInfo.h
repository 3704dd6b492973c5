#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The sign-in state: days signed in and one claim flag per day.
class UserSigninInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserSigninInfo)

    /// Fills int 0 from element 0 and a new list copying the elements of element 1 (empty
    /// when element 1 is not an array). No array leaves the record as it was.
    void fromArray(const engine::Object* data);

    /// Days signed in.
    [[nodiscard]] int getInt0() const { return m_int0; }
    /// The claim flags, or null before the first fill.
    [[nodiscard]] engine::Array* getList() const { return m_list.get(); }

private:
    int m_int0 = 0;
    RetainPtr<engine::Array> m_list;
};
