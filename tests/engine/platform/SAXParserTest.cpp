/*
 * Feeds documents to the SAX parser and checks the callbacks it makes, the error it keeps and the
 * line it logs. A recording delegate turns the callbacks into a flat list of strings, which tests
 * compare with the expected order. Text may come in several callbacks, so the recorder joins the
 * pieces and writes them out when the next element starts or ends.
 */
#include "engine/platform/SAXParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TextTableFixture.h"

namespace {

using testing_support::LogCapture;

// Writes the events as one line each; character data is gathered per element.
class Recorder : public engine::SAXDelegate {
public:
    std::vector<std::string> events;
    std::string pending;
    // Counts the text callbacks, which the joined events no longer show.
    int pieces = 0;

    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override {
        flush();
        std::string line = "start " + std::string(name);
        for (std::size_t i = 0; i < attributes.count(); ++i)
            line += " " + std::string(attributes.name(i)) + "=" + std::string(attributes.value(i));
        // Adds the result of the lookup by name beside the plain listing, so both ways of reading
        // attributes are checked.
        if (const char* id = attributes.find("id")) line += " [id " + std::string(id) + "]";
        events.push_back(line);
    }
    void endElement(std::string_view name) override {
        flush();
        events.push_back("end " + std::string(name));
    }
    void characters(std::string_view text) override {
        pending.append(text);
        ++pieces;
    }

private:
    // Must run before a start or end event is added, or the text would be listed after the tag
    // that follows it. Empty text gives no event, so "<b/>" yields only its start and end.
    void flush() {
        if (!pending.empty()) events.push_back("text " + pending);
        pending.clear();
    }
};

TEST(SAXParser, ReportsElementsAttributesAndTextInOrder) {
    Recorder recorder;
    engine::SAXParser parser(&recorder);
    ASSERT_TRUE(parser.parseString("<a x=\"1\" id=\"7\"><b/>one &amp; two<c y='q'>in</c></a>"));
    EXPECT_EQ(parser.error(), "");
    const std::vector<std::string> expected = {
        "start a x=1 id=7 [id 7]", "start b", "end b", "text one & two", "start c y=q", "text in", "end c", "end a",
    };
    EXPECT_EQ(recorder.events, expected);
    // "in" accounts for one piece if it arrives whole, so a total above 2 means that "one & two"
    // was split, as happens around the entity.
    EXPECT_GT(recorder.pieces, 2);  // "one & two" arrives in pieces: the delegate gathers them
}

TEST(SAXParser, AttributeViewIsSafeOutOfRange) {
    // Names and values alternate and a null ends the list, so this is one attribute; index 1 is
    // already past the end.
    const char* pairs[] = {"k", "v", nullptr};
    engine::SAXAttributes attributes(pairs);
    EXPECT_EQ(attributes.count(), 1u);
    EXPECT_EQ(attributes.name(1), "");
    EXPECT_EQ(attributes.value(5), "");
    EXPECT_EQ(attributes.find("missing"), nullptr);
    EXPECT_EQ(engine::SAXAttributes(nullptr).count(), 0u);
}

TEST(SAXParser, RefusesWhatIsNotWellFormedWithTheLine) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1"},
        {"<a>\n<b>\n</a>", "line 3"},
        {"<a>\n</a>\n<b/>", "line 3"},
        {"<a x='1' x='2'/>", "line 1"},
        {"<a>&undefined;</a>", "line 1"},
        {"<a>\xFF</a>", "line 1"},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        engine::SAXParser parser(&recorder);
        LogCapture logs;
        EXPECT_FALSE(parser.parseString(c.xml, "case.xml")) << c.xml;
        EXPECT_NE(parser.error().find(c.error), std::string::npos) << c.xml << " -> " << parser.error();
        EXPECT_TRUE(logs.contains("SAXParser: case.xml: line")) << c.xml;
    }
}

TEST(SAXParser, ReadsFilesAndRefusesMissingOnes) {
    Recorder recorder;
    engine::SAXParser parser(&recorder);
    const std::string path = text_test::writeTempFile("sax_file.xml", "<r>file text</r>");
    ASSERT_TRUE(parser.parseFile(path));
    // Event 0 is the start of "r", so its text comes second.
    EXPECT_EQ(recorder.events.at(1), "text file text");

    LogCapture logs;
    // The same parser is used again after a success, so the error has to be set anew.
    EXPECT_FALSE(parser.parseFile(path + ".missing"));
    EXPECT_EQ(parser.error(), "cannot read the file");
    EXPECT_TRUE(logs.contains("sax_file.xml.missing: cannot read the file"));
}

TEST(SAXParser, NeverLoadsExternalEntities) {
    const std::string secret = text_test::writeTempFile("sax_secret.txt", "SECRET");
    const std::string xml = "<!DOCTYPE r [<!ENTITY ext SYSTEM \"file://" + secret + "\">]><r>&ext;</r>";
    Recorder recorder;
    engine::SAXParser parser(&recorder);
    // The result is ignored because the parser may accept or refuse the document; only the file's
    // content must not turn up in an event.
    parser.parseString(xml);
    for (const std::string& event : recorder.events) EXPECT_EQ(event.find("SECRET"), std::string::npos) << event;
}

TEST(SAXParser, LargeDocumentsArriveWhole) {
    // Larger than one feeding step, with the text crossing the step boundary.
    const std::string body(3 * 1024 * 1024 + 17, 'x');
    Recorder recorder;
    engine::SAXParser parser(&recorder);
    ASSERT_TRUE(parser.parseString("<r>" + body + "</r>"));
    ASSERT_EQ(recorder.events.size(), 3u);
    // The 5 extra characters are the recorder's "text " prefix. The whole body must form a single
    // event between the start and end of "r".
    EXPECT_EQ(recorder.events[1].size(), body.size() + 5);
}

TEST(SAXParser, WithoutADelegateRefuses) {
    engine::SAXParser parser(nullptr);
    LogCapture logs;
    EXPECT_FALSE(parser.parseString("<a/>"));
    EXPECT_EQ(parser.error(), "no delegate");
}

}  // namespace
