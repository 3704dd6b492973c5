/*
 * Checks the way from JSON text to engine objects and back, and the raw trees in between. Text is
 * read by copying, in place in a writable buffer, element by element, or member by member through
 * a sink; the copying parse is the yardstick, and results are compared by writing them out as text
 * again. Replies last until the end of the frame unless retained. In-place readers may change
 * their buffer, so each of them gets its own copy of the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class CJSONUtilTest : public EngineTest {};

// The cast result is used without a check, so the entry must exist and be an Integer.
int intAt(Array* array, std::size_t i) { return as<Integer>(array->objectAt(i))->getValue(); }

TEST_F(CJSONUtilTest, NumbersBecomeTruncatedSaturatedInts) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. The last number is 2^64 - 1:
    // keeping just its low 32 bits would give -1, while saturation gives INT_MAX.
    Array* values = CJSONUtil::ArrayFromJSONString(
        "[2.9, -2.9, 0, 2147483647, 2147483648, -2147483649, 1e300, -1e300, 18446744073709551615]");
    ASSERT_NE(values, nullptr);
    const int expected[] = {2, -2, 0, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX};
    ASSERT_EQ(values->count(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(intAt(values, i), expected[i]) << i;
}

TEST_F(CJSONUtilTest, ReplyWithZeroNullAndString) {
    Array* reply = CJSONUtil::ArrayFromJSONString(R"([0, null, "x", true, {"a": [1]}])");
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->count(), 5u);
    EXPECT_EQ(intAt(reply, 0), 0);
    // A JSON null takes a slot as a NullObject, so the count stays at 5 and later parameters keep
    // their index.
    EXPECT_TRUE(NullObject::isNull(reply->objectAt(1)));
    EXPECT_EQ(as<String>(reply->objectAt(2))->getString(), "x");
    EXPECT_TRUE(as<Bool>(reply->objectAt(3))->getValue());
    auto* dict = as<Dictionary>(reply->objectAt(4));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(intAt(as<Array>(dict->get("a")), 0), 1);
}

TEST_F(CJSONUtilTest, BadTextGivesNull) {
    testing_support::LogCapture logs;
    // The object is valid JSON but is refused too, because this reader wants an array at the top.
    // Text after the closing bracket is as fatal as a missing bracket.
    const char* cases[] = {"", "[1,", "{\"a\":1}", "[1] trailing", "nul"};
    for (const char* text : cases) EXPECT_EQ(CJSONUtil::ArrayFromJSONString(text), nullptr) << text;
    // A reader that recursed once per bracket could run out of stack here; the expected answer is
    // a plain null.
    std::string deep(100000, '[');
    EXPECT_EQ(CJSONUtil::ArrayFromJSONString(deep), nullptr);
    EXPECT_EQ(CJSONUtil::FromJSONString(""), nullptr);
    // The cast pins the call to the pointer overload.
    EXPECT_EQ(CJSONUtil::FromJSONString(static_cast<const char*>(nullptr)), nullptr);
}

TEST_F(CJSONUtilTest, NumberWithRunawayExponentIsRefusedNotParsed) {
    // The reader would index its power table billions of entries out.
    testing_support::LogCapture logs;
    // The exponent alone still fits an int. Moving the point past the 16 fraction digits lowers it
    // to -2147483633 - 16 = -2147483649, one below the smallest 32-bit value.
    const std::string text = "[3.4294967600339437e-2147483633, 1]";
    EXPECT_EQ(CJSONUtil::ArrayFromJSONString(text), nullptr);
    EXPECT_EQ(CJSONUtil::FromJSONString(text), nullptr);
    EXPECT_EQ(CJSONUtil::FromJSONString(text.c_str()), nullptr);
    EXPECT_TRUE(logs.contains("number exponent out of range"));
    // The same characters as text are only text.
    Array* chat = CJSONUtil::ArrayFromJSONString(R"(["3.4e-2147483633", 1])");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(as<String>(chat->objectAt(0))->getString(), "3.4e-2147483633");
}

TEST_F(CJSONUtilTest, WritesParametersInOrderAndDropsWhatJsonCannotCarry) {
    // Six parameters go in and four come out: the NullObject and the Float vanish without leaving
    // a null. They stand last here, so the others keep their index; a dropped parameter in the
    // middle would shift those behind it.
    Array* params =
        Array::createWith({Integer::create(1), String::create("s"), Bool::create(true),
                           Array::createWith({Integer::create(2)}), NullObject::create(), Float::create(1.5)});
    std::string text = CJSONUtil::ToJSONString(params);
    auto doc = CJSONUtil::FromJSONString(text);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsArray());
    ASSERT_EQ(doc->Size(), 4u);
    EXPECT_EQ((*doc)[0].GetInt(), 1);
    EXPECT_STREQ((*doc)[1].GetString(), "s");
    EXPECT_TRUE((*doc)[2].GetBool());
    EXPECT_EQ((*doc)[3][0].GetInt(), 2);
    EXPECT_NE(text.find('\n'), std::string::npos);  // the formatted form
    // The tree form writes the same text.
    EXPECT_EQ(CJSONUtil::ToJSONString(*CJSONUtil::toJSONNode(params)), text);
}

TEST_F(CJSONUtilTest, DictionaryWritesAsObjectWithEmptyNames) {
    Dictionary* dict = Dictionary::create();
    dict->set("b", Integer::create(2));
    dict->set("a", Integer::create(1));
    auto doc = CJSONUtil::FromJSONString(CJSONUtil::ToJSONString(dict));
    ASSERT_TRUE(doc && doc->IsObject());
    ASSERT_EQ(doc->MemberCount(), 2u);
    auto it = doc->MemberBegin();
    EXPECT_STREQ(it->name.GetString(), "");
    // b was set first, so its 2 comes first although a sorts before b. With both names empty,
    // position is all that tells the members apart.
    EXPECT_EQ(it->value.GetInt(), 2);
}

TEST_F(CJSONUtilTest, MemberAccessDefaults) {
    auto row = CJSONUtil::FromJSONString(R"({"id": 7, "name": "n", "on": true, "off": 1, "rate": 0.5, "list": [1,2]})");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CJSONUtil::GetInteger(*row, "id"), 7);
    // A stored -1 cannot be told from a missing member, nor from one of another type, as with
    // "name" below.
    EXPECT_EQ(CJSONUtil::GetInteger(*row, "missing"), -1);
    EXPECT_EQ(CJSONUtil::GetValue(*row, "missing", 42), -1);  // the default is not used
    EXPECT_EQ(CJSONUtil::GetInteger(*row, "name"), -1);
    EXPECT_EQ(CJSONUtil::GetString(*row, "name"), "n");
    EXPECT_EQ(CJSONUtil::GetString(*row, "id"), "");
    EXPECT_TRUE(CJSONUtil::GetBool(*row, "on"));
    // Only a JSON true counts as true; the number 1 does not.
    EXPECT_FALSE(CJSONUtil::GetBool(*row, "off"));
    EXPECT_FLOAT_EQ(CJSONUtil::GetFloat(*row, "rate"), 0.5f);
    EXPECT_FLOAT_EQ(CJSONUtil::GetFloat(*row, "missing"), 0.0f);
    Array* list = CJSONUtil::GetArrayValue(*row, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);
    // This array comes with a reference that the caller has to give back, unlike the replies of
    // ArrayFromJSONString, which the end of the frame takes care of.
    list->release();
    EXPECT_EQ(CJSONUtil::GetArrayValue(*row, "missing"), nullptr);
}

TEST_F(CJSONUtilTest, BuildingTrees) {
    auto array = CJSONUtil::CreateJSONArray();
    CJSONUtil::PushValue(array.get(), 1);
    CJSONUtil::PushValue(array.get(), std::string("t"));
    auto object = CJSONUtil::CreateJSONObject();
    CJSONUtil::SetInteger(object.get(), "k", 1);
    // Setting a name again replaces its value, hence the single member checked at the end.
    CJSONUtil::SetInteger(object.get(), "k", 2);
    // The array takes over the tree, so object must not be used after this line.
    CJSONUtil::PushValue(array.get(), std::move(object));
    // A null target is ignored, so the size stays at 3.
    CJSONUtil::PushValue(nullptr, 3);
    ASSERT_EQ(array->Size(), 3u);
    EXPECT_EQ((*array)[2]["k"].GetInt(), 2);
    EXPECT_EQ((*array)[2].MemberCount(), 1u);
}

TEST_F(CJSONUtilTest, RepliesParsedOneAfterAnotherReuseStorageSafely) {
    // Parsed values are recycled between frames; each frame must still see its own values,
    // and a reply kept beyond its frame must keep them.
    Array* kept = nullptr;
    for (int frame = 0; frame < 50; ++frame) {
        // Frame 21, for example, gives [21,"sx",null,true,[42],{"k":21}]. The string runs from 1
        // to 20 characters and starts short again every 20 frames, so text left over in a recycled
        // string would show.
        std::string text = "[" + std::to_string(frame) + R"(,"s)" + std::string(frame % 20, 'x') + R"(",null,true,[)" +
                           std::to_string(frame * 2) + R"(],{"k":)" + std::to_string(frame) + "}]";
        Array* reply = CJSONUtil::ArrayFromJSONString(text);
        ASSERT_NE(reply, nullptr) << text;
        EXPECT_EQ(intAt(reply, 0), frame);
        EXPECT_EQ(as<String>(reply->objectAt(1))->getString(), "s" + std::string(frame % 20, 'x'));
        EXPECT_TRUE(NullObject::isNull(reply->objectAt(2)));
        EXPECT_TRUE(as<Bool>(reply->objectAt(3))->getValue());
        EXPECT_EQ(intAt(as<Array>(reply->objectAt(4)), 0), frame * 2);
        EXPECT_EQ(intAt(as<Array>(as<Dictionary>(reply->objectAt(5))->allValues()), 0), frame);
        // Just one reply is retained. The 39 frames after it parse new values, which must not end
        // up in the objects it still holds.
        if (frame == 10) (kept = reply)->retain();
        endFrame();
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(intAt(kept, 0), 10);
    EXPECT_EQ(as<String>(kept->objectAt(1))->getString(), "s" + std::string(10, 'x'));
    kept->release();
}

TEST_F(CJSONUtilTest, TrueFalseAndNullAreSharedAndOutliveEveryReply) {
    // One object each for the whole run: a reply's end drops only its own references.
    Array* first = CJSONUtil::ArrayFromJSONString("[true,false,null,true]");
    ASSERT_NE(first, nullptr);
    // These are bare pointers with no reference of their own. Using them after endFrame works only
    // because the three objects do not die with the reply.
    Object* yes = first->objectAt(0);
    Object* no = first->objectAt(1);
    Object* null = first->objectAt(2);
    EXPECT_EQ(first->objectAt(3), yes);
    // Taken while the reply is alive and holds this object twice, at index 0 and index 3; that is
    // where the 2 below comes from.
    const unsigned int held = yes->retainCount();
    endFrame();
    EXPECT_EQ(yes->retainCount(), held - 2);  // the reply's two references are gone, the object is not
    for (int frame = 0; frame < 3; ++frame) {
        // The order differs from the first reply, so the same object has to be found by its value
        // and not by its position.
        Array* reply = CJSONUtil::ArrayFromJSONString("[null,false,true]");
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->objectAt(0), null);
        EXPECT_EQ(reply->objectAt(1), no);
        EXPECT_EQ(reply->objectAt(2), yes);
        EXPECT_TRUE(NullObject::isNull(null));
        EXPECT_FALSE(as<Bool>(no)->getValue());
        EXPECT_TRUE(as<Bool>(yes)->getValue());
        endFrame();
    }
}

TEST_F(CJSONUtilTest, InPlaceTreeParsesAsTheCopyingOneAndRefusesRunawayNesting) {
    // The recursive reader runs under a depth bound: nesting that would exhaust the stack is
    // refused, everything else parses exactly as the copying iterative parse does.
    struct Case {
        std::string text;
        bool ok;
    };
    // The limit is 256 open containers, counting the outermost: 256 brackets pass and 257 fail.
    // The row with 300 puts the deep part behind a good element, so the bound has to hold in the
    // middle of a text too.
    const std::vector<Case> cases{
        {R"( [ {"s": "one\u0041", "n": [1, -2.5e3, null, true]}, "three" ] )", true},
        {"[]", true},
        {"[1] ", true},
        {"[1, 2", false},
        {"[1,]", false},
        {"[1] 2", false},
        {"", false},
        {"[1, " + std::string(300, '[') + std::string(300, ']') + "]", false},
        {std::string(256, '[') + std::string(256, ']'), true},
        {std::string(257, '[') + std::string(257, ']'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // The parse writes into its buffer, so it works on a copy and c.text stays whole for the
        // second parse. The copy is declared before doc and so outlives it, which matters because
        // strings of an in-place tree can point into the buffer.
        std::string text = c.text;
        std::unique_ptr<JsonDocument> doc = CJSONUtil::FromJSONStringInsitu(text.data());
        ASSERT_EQ(doc != nullptr, c.ok);
        if (!doc) continue;
        std::unique_ptr<JsonDocument> copied = CJSONUtil::FromJSONString(c.text);
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(CJSONUtil::ToJSONString(*doc), CJSONUtil::ToJSONString(*copied));
    }
}

TEST_F(CJSONUtilTest, InPlaceParseGivesWhatTheCopyingOneGivesAndOwnsItsStrings) {
    // The in-place form reads the caller's buffer, which is reused for the next reply: its
    // values must equal the copying form's and must not point into the buffer.
    const std::vector<std::string> texts{
        R"(["1.0", 3, "CMD", [1, -2, 3000000000, 1.5e3, "a\"b\\u00e9", null, true, {"k": "v", "k": "w"}]])",
        "[1]\n",
        "[1] x",
        "[1,",
        "{\"a\": 1}",
        "[\"\\u0000z\"]",
        "[1.5e-2147483640]",
        " [ ] "};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::vector<char> buffer(text.begin(), text.end());
        // The buffer ends in a zero, but the size handed over is that of the text without it.
        buffer.push_back('\0');
        Array* copied = CJSONUtil::ArrayFromJSONString(text);
        Array* inPlace = CJSONUtil::ArrayFromJSONInsitu(buffer.data(), text.size());
        // The two forms must also agree on what they refuse: trailing text, a missing bracket, an
        // object at the top and the runaway exponent.
        ASSERT_EQ(inPlace == nullptr, copied == nullptr);
        if (!copied) continue;
        // Overwriting the buffer before the comparison exposes a value that still points into it:
        // its text would come out as # signs.
        std::fill(buffer.begin(), buffer.end(), '#');
        EXPECT_EQ(CJSONUtil::ToJSONString(inPlace), CJSONUtil::ToJSONString(copied));
    }
}

TEST_F(CJSONUtilTest, ElementsReadOneAtATimeAreTheWholeTreesElementsWhateverCameBefore) {
    // Every element's tree lives in one arena that the next element reuses: what the sink sees
    // must be what the whole tree holds, also after an element too big for the arena's first
    // chunk, and the elements before a fault are handed out, the fault still reported.
    std::string big = R"({"s": ")" + std::string(40000, 'x') + R"(", "a": [)";
    // The separator goes in front of every number but the first, so the list reads 0, 1, 2 and so
    // on with no stray comma.
    for (int i = 0; i < 3000; ++i) big += (i ? ", " : "") + std::to_string(i);
    big += "]}";
    struct Case {
        std::string text;
        bool ok;
        std::size_t handedOut;
    };
    // handedOut counts the elements completed before the fault. "[1, {"a": 2}, 3" hands out all
    // three and then fails on the missing bracket, while 257 nested brackets hand out nothing,
    // since the fault lies inside the first element.
    const std::vector<Case> cases{
        {R"([{"id": 1, "name": "a\u0041\"", "id": 2, "l": [[1, 2.5], {}, []]}, {"x": null, "t": true}])", true, 2},
        {"[\"word\", 3, -2, 4000000000, 1.5e3, false, null, \"\"]", true, 8},
        {"[" + big + ", {\"after\": [1, {\"k\": \"v\"}]}, " + big + ", 7]", true, 4},
        {" [ ] ", true, 0},
        {std::string(256, '[') + std::string(256, ']'), true, 1},
        {std::string(257, '[') + std::string(257, ']'), false, 0},
        {"[1, {\"a\": 2}, 3", false, 3},
        {"[1] 2", false, 1},
        {"[1,]", false, 1},
        {R"({"a": 1})", false, 0},
        {"7", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string text = c.text;
        std::vector<std::string> seen;
        // The element is turned into text at once, because its storage is reused for the next one;
        // keeping the reference would not do.
        auto sink = [&](const JsonNode& element) { seen.push_back(CJSONUtil::ToJSONString(element)); };
        EXPECT_EQ(CJSONUtil::ForEachElementInsitu(text.data(), sink), c.ok);
        EXPECT_EQ(seen.size(), c.handedOut);
        // A refused text has no whole tree to compare with; the verdict and the count are all that
        // can be checked.
        if (!c.ok) continue;
        std::unique_ptr<JsonDocument> whole = CJSONUtil::FromJSONString(c.text);
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->Size(), seen.size());
        for (rapidjson::SizeType i = 0; i < whole->Size(); ++i)
            EXPECT_EQ(seen[i], CJSONUtil::ToJSONString((*whole)[i])) << i;
    }
}

/// Writes down what a row reader hands over: keys starting with "v" are taken as values,
/// with "r" kept for the rest, anything else skipped; every third object is declined (read
/// as a tree).
class RowTranscript : public JsonRowSink {
public:
    std::vector<std::string> lines;

    bool beginRow() override {
        // Counting starts at 1, so objects 3, 6 and so on are declined and must arrive through
        // element instead. In the text with {"a": 1}, {"b": 2}, {"c": 3}, the third is written as
        // an element line.
        if (++m_objects % 3 == 0) return false;
        lines.emplace_back("row");
        return true;
    }
    // Asks the same function as expected does, so the sink and the yardstick cannot drift apart in
    // what they take.
    Take key(std::string_view name) override { return takeOf(name); }
    void value(const JsonNode& value) override { lines.push_back("value " + CJSONUtil::ToJSONString(value)); }
    // Written for a row without kept members too; the rest is then an empty object.
    void endRow(const JsonNode& rest) override { lines.push_back("rest " + CJSONUtil::ToJSONString(rest)); }
    void element(const JsonNode& element) override { lines.push_back("element " + CJSONUtil::ToJSONString(element)); }

    static Take takeOf(std::string_view name) {
        if (!name.empty() && name[0] == 'v') return Take::Value;
        if (!name.empty() && name[0] == 'r') return Take::Rest;
        return Take::Skip;
    }
    /// What the reader should hand over for the whole tree of the same text.
    static std::vector<std::string> expected(const JsonNode& whole) {
        std::vector<std::string> lines;
        int objects = 0;
        for (const JsonNode& element : whole.GetArray()) {
            // The count moves on only for objects, since the first half of the condition stops the
            // evaluation for anything else. That matches beginRow, which the reader is to call for
            // objects directly in the outer array, not for nested ones.
            if (!element.IsObject() || ++objects % 3 == 0) {
                lines.push_back("element " + CJSONUtil::ToJSONString(element));
                continue;
            }
            lines.emplace_back("row");
            JsonDocument rest(rapidjson::kObjectType);
            for (const auto& member : element.GetObject()) {
                const std::string_view name(member.name.GetString(), member.name.GetStringLength());
                // Values are noted as they are met, while the rest is written once after the last
                // member, so a kept member never comes between two values. Repeated names are not
                // merged: "v1" given twice makes two lines.
                if (takeOf(name) == Take::Value) lines.push_back("value " + CJSONUtil::ToJSONString(member.value));
                // Name and value are deep copies made with the allocator of rest, because the tree
                // being read is const and must stay whole for the members that follow.
                if (takeOf(name) == Take::Rest)
                    rest.AddMember(JsonNode(member.name, rest.GetAllocator()),
                                   JsonNode(member.value, rest.GetAllocator()), rest.GetAllocator());
            }
            lines.push_back("rest " + CJSONUtil::ToJSONString(rest));
        }
        return lines;
    }

private:
    // Runs on through the whole text; each case gets a new transcript and so starts again from
    // zero.
    int m_objects = 0;
};

TEST_F(CJSONUtilTest, RowsReadMemberByMemberHandOverWhatTheWholeTreeHolds) {
    // Containers under skipped members still count towards the depth bound: a text is refused
    // exactly where the tree refuses it, and a fault after good rows is still reported.
    const std::string deep = std::string(254, '[') + std::string(254, ']');
    struct Case {
        std::string text;
        bool ok;
    };
    const std::vector<Case> cases{
        {R"([{"v1": 1, "r1": {"a": [1, {"b": "c"}]}, "s": [[1], {"x": 2}], "v2": [1, [2, 3], {"k": null}],
             "v1": "again", "r1": 2, "v3": {"o": {"p": [true, false]}}, "vs": "a\u0041\"\\"}])",
         true},
        {R"([{}, {"s": 1}, {"v": 4000000000, "v": -1.5e3, "v": 18446744073709551615}, {"r": []}])", true},
        {R"([{"a": 1}, {"b": 2}, {"c": 3}, {"v": 4}, 5, "w", null, [1, {"v": 2}], {"r": {}}])", true},
        {R"([{"v": ")" + std::string(40000, 'x') + R"("}, {"r": ")" + std::string(40000, 'y') + R"("}])", true},
        {"[{\"s\": " + deep + "}]", true},
        {"[{\"s\": [" + deep + "]}]", false},
        {"[{\"v\": [" + deep + "]}]", false},
        {"[{\"r\": [" + deep + "]}]", false},
        {R"([{"v": 1}, {"v": 2, )", false},
        {R"([{"v": 1}] x)", false},
        {R"({"v": 1})", false},
        {"7", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string text = c.text;
        RowTranscript transcript;
        EXPECT_EQ(CJSONUtil::ForEachRowInsitu(text.data(), text.size(), transcript), c.ok);
        // The first reader may have changed its buffer, so the element reader gets a new copy;
        // both must give the same verdict.
        std::string again = c.text;
        auto ignore = [](const JsonNode&) {};
        EXPECT_EQ(CJSONUtil::ForEachElementInsitu(again.data(), ignore), c.ok);
        // After a fault the lines already written are not compared.
        if (!c.ok) continue;
        std::unique_ptr<JsonDocument> whole = CJSONUtil::FromJSONString(c.text);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(transcript.lines, RowTranscript::expected(*whole));
    }
}

}  // namespace
