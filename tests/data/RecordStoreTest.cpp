/*
 * Checks the RecordStore helpers that merge server entries into held collections, and
 * RecordReader's readRecord, using a small record type. Identity matters as much as content:
 * putNew, refill and readRecord change the held object in place, so pointers to it stay good. The
 * list helpers and readRecord receive Card::fill as a member function and use it to load a record
 * from its JSON array.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CJSONUtil.h"
#include "data/BasicInfo.h"
#include "data/RecordReader.h"
#include "data/RecordStore.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "support/EngineFixture.h"

using engine::Array;
using engine::Dictionary;
using testing_support::EngineTest;

namespace {

/// A small positional record: [id, name].
class Card : public BasicInfo {
public:
    RECORD_CREATE_FUNC(Card)
    void fill(Array* data) {
        RecordReader reader(data);
        // Without an array the card stays as it was. An element of the wrong kind likewise leaves
        // its field, so a reused card can keep an old value there.
        if (!reader.valid()) return;
        reader.read(0, id);
        reader.read(1, name);
    }
    // Overwrites the fields but not the object, so a card already in a store can take new values.
    void copy(const Card* other) {
        id = other->id;
        name = other->name;
    }
    int id = 0;
    std::string name;
};

Card* cardOf(const char* json) {
    Card* card = Card::create();
    card->fill(CJSONUtil::ArrayFromJSONString(json));
    return card;
}

class RecordStoreTest : public EngineTest {};

// The result tells the cases apart: true when the object itself was stored, false when its values
// went into the card already held under that id.
TEST_F(RecordStoreTest, PutNewStoresANewIdAndCopiesIntoAHeldOne) {
    Dictionary* store = Dictionary::create();
    Card* held = cardOf(R"([1, "Bai Yunfei"])");
    EXPECT_TRUE(RecordStore::putNew(store, held->id, held));
    Card* update = cardOf(R"([1, "Bai Yunfei the Bold"])");
    EXPECT_FALSE(RecordStore::putNew(store, update->id, update));
    EXPECT_EQ(store->get(1), held);  // the same object stays in the store
    EXPECT_EQ(held->name, "Bai Yunfei the Bold");
    EXPECT_TRUE(RecordStore::putNew(store, 2, cardOf(R"([2, "Su Qinghan"])")));
    EXPECT_EQ(store->count(), 2u);
}

TEST_F(RecordStoreTest, RebuildEndsWithExactlyTheServerEntries) {
    Array* list = Array::create();
    RecordStore::rebuild<Card>(list, CJSONUtil::ArrayFromJSONString(R"([[1, "a"], [2, "b"], [3, "c"]])"), &Card::fill);
    ASSERT_EQ(list->count(), 3u);
    struct Case {
        const char* server;
        std::size_t count;
    };
    // The cases share one list, so each starts from what the last one left: 3, 1, 0, 2 and 0
    // cards. A null entry is skipped, and a null in place of the whole array still empties the
    // list.
    const Case cases[] = {{R"([[4, "d"]])", 1}, {"[]", 0}, {R"([[5, "e"], null, [6, "f"]])", 2}, {"null", 0}};
    for (const Case& c : cases) {
        RecordStore::rebuild<Card>(list, CJSONUtil::ArrayFromJSONString(c.server), &Card::fill);
        EXPECT_EQ(list->count(), c.count) << c.server;
    }
}

TEST_F(RecordStoreTest, RefillReusesRecordsByPositionAndDropsTheRest) {
    Array* list = Array::create();
    RecordStore::refill<Card>(list, CJSONUtil::ArrayFromJSONString(R"([[1, "a"], [2, "b"], [3, "c"]])"), &Card::fill);
    Card* first = engine::as<Card>(list->objectAt(0));
    // Shrinking from three to one keeps the card at position 0 and gives it the new id 9, although
    // the ids differ: position decides, not id.
    RecordStore::refill<Card>(list, CJSONUtil::ArrayFromJSONString(R"([[9, "z"]])"), &Card::fill);
    ASSERT_EQ(list->count(), 1u);
    EXPECT_EQ(list->objectAt(0), first);
    EXPECT_EQ(first->id, 9);
    // Growing again reuses that same card and adds a second one behind it.
    RecordStore::refill<Card>(list, CJSONUtil::ArrayFromJSONString(R"([[1, "a"], [2, "b"]])"), &Card::fill);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->objectAt(0), first);
    EXPECT_EQ(engine::as<Card>(list->objectAt(1))->name, "b");
}

TEST_F(RecordStoreTest, OwnedRecordIsCreatedOnFirstUseAndRefilledAfter) {
    RetainPtr<Card> owned;
    RecordReader withoutRecord(CJSONUtil::ArrayFromJSONString(R"([0, "x"])"));
    // Slot 1 is text, so no record is made and the pointer stays empty.
    EXPECT_FALSE(withoutRecord.readRecord(1, owned, &Card::fill));
    EXPECT_FALSE(owned);
    RecordReader reader(CJSONUtil::ArrayFromJSONString(R"([0, [3, "Leng Tieshan"]])"));
    ASSERT_TRUE(reader.readRecord(1, owned, &Card::fill));
    Card* first = owned.get();
    EXPECT_EQ(first->name, "Leng Tieshan");
    RecordReader again(CJSONUtil::ArrayFromJSONString(R"([0, [4, "Mu Lanxin"]])"));
    ASSERT_TRUE(again.readRecord(1, owned, &Card::fill));
    // The second read fills the existing card again instead of replacing it.
    EXPECT_EQ(owned.get(), first);
    EXPECT_EQ(first->id, 4);
    owned.reset();
}

}  // namespace
