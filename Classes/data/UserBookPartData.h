#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

class UserBookpartInfo;

/// The player's secret-manual fragments by book id and part number.
class UserBookPartData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserBookPartData)
    /// Creates the empty store.
    bool init() override;

    /// The store ends with exactly the fragments of the list (non-array elements skipped); no
    /// array leaves it empty.
    void loadFromServerPacket(const engine::Object* list);
    /// The fragment record, or null.
    [[nodiscard]] UserBookpartInfo* getBookpartInfo(int bookId, int part) const;
    /// Put-new by (book id, part number): a held record takes the new count (false); a new one
    /// is stored (true). False for null.
    bool putNewBookPart(UserBookpartInfo* record);
    /// Adds `delta` to a held fragment's count, never going below 0; nothing when absent.
    void opPartInfoNum(int bookId, int part, int delta);
    /// Stores a record under its book id and part number.
    void putSingleInfoToMap(UserBookpartInfo* record);
    /// The store itself: book id -> (part number -> record).
    [[nodiscard]] HashMap* getBookParts() const { return m_books.get(); }

private:
    RetainPtr<HashMap> m_books;
};
