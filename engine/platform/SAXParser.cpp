/*
 * Feeds an XML document held in memory to expat and turns its C callbacks into virtual calls on
 * the delegate. parseFile loads the whole file and hands it to parseString, which makes a fresh
 * expat parser for each call, so only the delegate pointer and the last error text outlive a
 * parse. The callbacks get the delegate back through expat's user-data pointer and wrap names,
 * texts and attributes without copying them.
 */
#include "engine/platform/SAXParser.h"

#include <expat.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

SAXAttributes::SAXAttributes(const char** pairs) : m_pairs(pairs) {
    // A null list counts as no attributes. Otherwise names sit at even indexes, so {"a", "1", "b",
    // "2", null} gives a count of 2.
    if (!m_pairs) return;
    while (m_pairs[2 * m_count]) ++m_count;
}

std::string_view SAXAttributes::name(std::size_t index) const {
    return index < m_count ? std::string_view(m_pairs[2 * index]) : std::string_view();
}

std::string_view SAXAttributes::value(std::size_t index) const {
    return index < m_count ? std::string_view(m_pairs[2 * index + 1]) : std::string_view();
}

const char* SAXAttributes::find(std::string_view name) const {
    for (std::size_t i = 0; i < m_count; ++i)
        if (name == m_pairs[2 * i]) return m_pairs[2 * i + 1];
    return nullptr;
}

namespace {

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attributes) {
    static_cast<SAXDelegate*>(user)->startElement(name, SAXAttributes(attributes));
}

void XMLCALL onEnd(void* user, const XML_Char* name) { static_cast<SAXDelegate*>(user)->endElement(name); }

void XMLCALL onCharacters(void* user, const XML_Char* text, int length) {
    // expat's text is not null-terminated; only `length` marks its end.
    if (length > 0)
        static_cast<SAXDelegate*>(user)->characters(std::string_view(text, static_cast<std::size_t>(length)));
}

// expat takes an int length; larger documents go in pieces.
constexpr std::size_t kChunk = 1 << 20;

}  // namespace

bool SAXParser::parseFile(const std::string& name) {
    std::string data;
    if (!FileUtils::getInstance()->getFileData(name, data)) {
        m_error = "cannot read the file";
        log("SAXParser: %s: %s", name.c_str(), m_error.c_str());
        return false;
    }
    return parseString(data, name);
}

bool SAXParser::parseString(std::string_view xml, std::string_view sourceName) {
    m_error.clear();
    // The view need not be null-terminated, and the %s in the messages below needs a string that
    // is.
    const std::string source(sourceName);
    if (!m_delegate) {
        m_error = "no delegate";
        log("SAXParser: %s: %s", source.c_str(), m_error.c_str());
        return false;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        m_error = "out of memory";
        log("SAXParser: %s: %s", source.c_str(), m_error.c_str());
        return false;
    }
    XML_SetUserData(parser, m_delegate);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);

    bool ok = true;
    std::size_t offset = 0;
    do {
        // A document of 2.5 * kChunk bytes goes out as two full pieces and a half one, with `last`
        // true only for the third. The loop body runs once even for an empty document, so expat
        // gets its final call and reports the missing root element as an error.
        const std::size_t length = std::min(kChunk, xml.size() - offset);
        const bool last = offset + length == xml.size();
        ok = XML_Parse(parser, xml.data() + offset, static_cast<int>(length), last ? 1 : 0) == XML_STATUS_OK;
        offset += length;
    } while (ok && offset < xml.size());

    if (!ok) {
        // Position and error code live in the parser, so they are read before XML_ParserFree.
        m_error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + " column " +
                  std::to_string(XML_GetCurrentColumnNumber(parser)) + ": " + XML_ErrorString(XML_GetErrorCode(parser));
        log("SAXParser: %s: %s", source.c_str(), m_error.c_str());
    }
    XML_ParserFree(parser);
    return ok;
}

}  // namespace engine
