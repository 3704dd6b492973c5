/*
 * Parses property lists from strings and checks the resulting object tree. One document covers the
 * value kinds, nested in dictionaries and an array; the other inputs are broken, of the wrong
 * shape, missing or nested too deeply, and must be handled without a crash.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/PropertyList.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class PropertyListTest : public EngineTest {};

TEST_F(PropertyListTest, ReadsEveryValueKind) {
    Dictionary* dict = PropertyList::dictionaryFromString(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>frames</key><dict><key>a.png</key><dict><key>rotated</key><true/></dict></dict>
  <key>list</key><array><integer>3</integer><real>1.5</real><string>x</string><false/></array>
</dict></plist>)");
    ASSERT_NE(dict, nullptr);
    auto* frames = as<Dictionary>(dict->get("frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_TRUE(as<Bool>(as<Dictionary>(frames->get("a.png"))->get("rotated"))->getValue());
    auto* list = as<Array>(dict->get("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4u);
    EXPECT_EQ(as<Integer>(list->objectAt(0))->getValue(), 3);
    EXPECT_DOUBLE_EQ(as<Float>(list->objectAt(1))->getValue(), 1.5);
    EXPECT_EQ(as<String>(list->objectAt(2))->getString(), "x");
    EXPECT_FALSE(as<Bool>(list->objectAt(3))->getValue());
}

TEST_F(PropertyListTest, BadInputGivesNull) {
    testing_support::LogCapture logs;
    // The third entry is well-formed, but its root is an array and so can't be returned as a
    // dictionary.
    const char* cases[] = {"", "<plist><dict>", "<plist><array/></plist>", "not xml"};
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(PropertyList::dictionaryFromString(xml), nullptr);
    }
    EXPECT_EQ(PropertyList::dictionaryFromFile("no/such/file.plist"), nullptr);
    // Builds 80 arrays, one inside the other, which passes the parser's depth limit. The result is
    // still a value and not null; the excess is reported in the log.
    std::string deep;
    for (int i = 0; i < 80; ++i) deep += "<array>";
    for (int i = 0; i < 80; ++i) deep += "</array>";
    EXPECT_NE(PropertyList::valueFromString("<plist>" + deep + "</plist>"), nullptr);
    EXPECT_TRUE(logs.contains("too deep"));
}

}  // namespace
