#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class DictionaryTest : public EngineTest {
protected:
    void walkAgainstModel(int distinct, int steps, int every, int reserveAt);
};

/// The key a step of the walk uses: ints in strides of powers of two (which share low bits)
/// and texts, 3 and "3" being two keys.
DictKey keyOf(int n) {
    if (n % 3 == 0) return std::to_string(n % 97);
    return (n % 97) * (n % 2 ? 1024 : 1);
}

/// Puts, re-puts and removals, checked against a plain model every `every` steps: every key
/// findable, in insertion order with re-puts at the end. Keys are drawn from `distinct` ones
/// (0: the whole walk of keyOf).
void DictionaryTest::walkAgainstModel(int distinct, int steps, int every, int reserveAt) {
    auto* dict = new Dictionary();               // kept across the frames below
    std::vector<std::pair<DictKey, int>> model;  // in iteration order
    auto at = [&](const DictKey& key) {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (model[i].first == key) return static_cast<long>(i);
        return -1L;
    };
    for (int step = 0; step < steps; ++step) {
        if (step == reserveAt) dict->reserve(3000);  // the index rebuilt around what it holds
        const int n = step * 7 + step / 13;
        const DictKey key = keyOf(distinct > 0 ? n % distinct : n);
        const long found = at(key);
        if (step % 5 == 4) {
            dict->remove(key);
            if (found >= 0) model.erase(model.begin() + found);
        } else {
            dict->set(key, Integer::create(step));
            if (found >= 0) model.erase(model.begin() + found);
            model.emplace_back(key, step);
        }
        if (step % every != 0) continue;
        ASSERT_EQ(dict->count(), model.size()) << step;
        std::size_t i = 0;
        for (const Dictionary::Entry& entry : *dict) {
            ASSERT_EQ(entry.key, model[i].first) << step;
            ASSERT_EQ(as<Integer>(entry.value)->getValue(), model[i].second) << step;
            ++i;
        }
        for (int probe = 0; probe < 300; ++probe) {
            const DictKey k = keyOf(probe);
            const long m = at(k);
            ASSERT_EQ(dict->contains(k), m >= 0) << step << " " << probe;
            Object* value = dict->get(k);
            if (m >= 0)
                ASSERT_EQ(as<Integer>(value)->getValue(), model[static_cast<std::size_t>(m)].second);
            else
                ASSERT_EQ(value, nullptr);
        }
        endFrame();
    }
    dict->clear();
    EXPECT_EQ(dict->get(keyOf(1)), nullptr);
    dict->set(5, Integer::create(1));
    EXPECT_EQ(as<Integer>(dict->get(5))->getValue(), 1);
    dict->release();
}

TEST_F(DictionaryTest, IndexAgreesWithAPlainModelThroughPutsRePutsAndRemovals) {
    // The index is open-addressed with removals closing their gaps.
    walkAgainstModel(0, 4000, 50, 1000);
}

TEST_F(DictionaryTest, FewKeysWithoutAnIndexAndAcrossItsFirstBuildAgreeWithTheModel) {
    // Up to eight keys are walked rather than indexed; the ninth builds the first index.
    for (int distinct : {1, 2, 8, 9, 12}) {
        SCOPED_TRACE(distinct);
        walkAgainstModel(distinct, 300, 1, -1);
    }
}

}  // namespace
