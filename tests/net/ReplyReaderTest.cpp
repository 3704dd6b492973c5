/*
 * Checks that reading a server reply never fails on an unexpected shape: each typed read gives
 * either the element's value or the caller's default. JSON text is parsed into engine objects,
 * wrapped in a reader together with a command name, and read by index. The name matters because
 * the reader puts it into its log lines, and the tests look for it there. Replies that are no
 * array at all are covered as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CJSONUtil.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/ReplyReader.h"
#include "support/EngineFixture.h"

using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class ReplyReaderTest : public EngineTest {};

// One reply shape, as the server's text, and what the reader answers for it. Element reads
// ask for element 1 with the defaults 7, "none" and true; `logged` is whether a wrong kind
// was reported.
struct Shape {
    const char* reply;
    int code;
    int asInt;
    const char* asText;
    bool asFlag;
    bool isArray;
    bool logged;
    bool isThere;  // at(1) gives the element as it came
};

TEST_F(ReplyReaderTest, EveryShapeGivesItsValueOrTheDefault) {
    // An element has one kind but is read as four, so whenever element 1 exists at least one read
    // reports a wrong kind. That is why `logged` and `isThere` agree in each row, and why only the
    // rows without an element 1 stay quiet.
    const Shape shapes[] = {
        {"[0, 42]", 0, 42, "none", true, false, true, true},
        {"[0, \"seven\"]", 0, 7, "seven", true, false, true, true},
        {"[13]", 13, 7, "none", true, false, false, false},  // short: quiet
        {"[]", ReplyReader::kNoCode, 7, "none", true, false, false, false},
        {"[\"0\", 1]", ReplyReader::kNoCode, 1, "none", true, false, true, true},  // code as text
        {"[0, null]", 0, 7, "none", true, false, true, true},
        {"[0, false]", 0, 7, "none", false, false, true, true},
        {"[0, 2.5]", 0, 2, "none", true, false, true, true},  // numbers arrive as ints
        {"[0, [1, 2]]", 0, 7, "none", true, true, true, true},
        {"[0, {\"a\": 1}]", 0, 7, "none", true, false, true, true},
        {"[18, \"closed for repairs\"]", 18, 7, "closed for repairs", true, false, true, true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.reply);
        // A capture per row keeps the lines of one shape from satisfying the check of the next.
        LogCapture log;
        ReplyReader reply(CJSONUtil::ArrayFromJSONString(shape.reply), "TEST.CMD");
        // Validity is about the array alone: "[]" and a code sent as text are valid replies with
        // kNoCode.
        EXPECT_TRUE(reply.valid());
        EXPECT_EQ(reply.code(), shape.code);
        EXPECT_EQ(reply.succeeded(), shape.code == 0);
        EXPECT_EQ(reply.intAt(1, 7), shape.asInt);
        EXPECT_EQ(reply.textAt(1, "none"), shape.asText);
        EXPECT_EQ(reply.flagAt(1, true), shape.asFlag);
        EXPECT_EQ(reply.arrayAt(1) != nullptr, shape.isArray);
        // Has to follow the typed reads above, since they are what writes the line.
        EXPECT_EQ(log.contains("TEST.CMD element 1"), shape.logged);
        // A JSON null still counts as an element, so at(1) is not a null pointer for "[0, null]";
        // it is one for "[13]".
        EXPECT_EQ(reply.at(1) != nullptr, shape.isThere);
    }
}

TEST_F(ReplyReaderTest, NestedRecordsAreReadByTheSameRulesAndNamedInTheLog) {
    LogCapture log;
    ReplyReader reply(CJSONUtil::ArrayFromJSONString("[0, [5, \"Lin\", [9]], \"x\"]"), "PLT.X");
    // The nested reader's name is the parent's plus the index, "PLT.X[1]", so a log line shows the
    // path to the bad element.
    ReplyReader record = reply.recordAt(1);
    ASSERT_TRUE(record.valid());
    EXPECT_EQ(record.intAt(0), 5);
    EXPECT_EQ(record.textAt(1), "Lin");
    EXPECT_EQ(record.recordAt(2).intAt(0), 9);
    EXPECT_EQ(record.intAt(1, -3), -3);
    EXPECT_TRUE(log.contains("PLT.X[1] element 1 is a text, not an int"));

    // Element 2 is a text. The result is an invalid reader, not an error, so reads can be chained
    // without a check and end in their defaults.
    ReplyReader notRecord = reply.recordAt(2);
    EXPECT_FALSE(notRecord.valid());
    EXPECT_EQ(notRecord.code(), ReplyReader::kNoCode);
    EXPECT_EQ(notRecord.textAt(0, "d"), "d");
    EXPECT_FALSE(reply.recordAt(9).valid()) << "past the end";

    engine::Array* rest = reply.elementsFrom(1);
    ASSERT_EQ(rest->count(), 2u);
    // The same pointer: the new array shares the elements with the reply.
    EXPECT_EQ(rest->objectAt(0), reply.arrayAt(1));
    // A start past the end gives an empty array, never null, so callers may loop over it at once.
    EXPECT_EQ(reply.elementsFrom(5)->count(), 0u);
}

TEST_F(ReplyReaderTest, NoArrayIsAnInvalidReplyWithoutACode) {
    const struct {
        engine::Object* data;
        // The words the log uses for the kind; the row for the text expects "SS.LOGIN_SERVER is a
        // text, not an array".
        const char* kind;
    } cases[] = {{nullptr, "missing"}, {engine::String::create("0"), "a text"}, {engine::Integer::create(0), "an int"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        LogCapture log;
        ReplyReader reply(c.data, "SS.LOGIN_SERVER");
        EXPECT_FALSE(reply.valid());
        EXPECT_EQ(reply.size(), 0u);
        // A bare 0 in place of the array must not pass for the success code.
        EXPECT_EQ(reply.code(), ReplyReader::kNoCode);
        EXPECT_FALSE(reply.succeeded());
        EXPECT_EQ(reply.array(), nullptr);
        EXPECT_EQ(reply.intAt(0, 4), 4);
        EXPECT_TRUE(log.contains(std::string("SS.LOGIN_SERVER is ") + c.kind + ", not an array"));
    }
}

}  // namespace
