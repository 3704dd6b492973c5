/*
 * Loads a language file into a table of strings by id and answers lookups from it. The SAX reader
 * drives the parser's callbacks: an opening `text` element starts a buffer, character data fills
 * it and the matching close stores it. TextManager keeps one table at a time, so lookups find
 * nothing until initConfig has succeeded.
 */
#include "core/TextManager.h"

#include "engine/base/Log.h"

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\n") == std::string_view::npos; }

}  // namespace

XMLParser* XMLParser::parseWithFile(const std::string& path) {
    auto* parser = new XMLParser();
    engine::SAXParser reader(parser);
    if (!reader.parseFile(path)) {
        parser->release();
        return nullptr;
    }
    return static_cast<XMLParser*>(parser->autorelease());
}

engine::String* XMLParser::getString(const std::string& id) const {
    return engine::as<engine::String>(m_texts.get(id));
}

std::string XMLParser::replace(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // Searching resumes behind each match in the source, so matches never overlap: replacing "aa"
    // with "b" in "aaa" gives "ba".
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
        result.append(text, start, hit - start).append(to);
        start = hit + from.size();
    }
    return result.append(text, start, std::string::npos);
}

void XMLParser::startElement(std::string_view name, const engine::SAXAttributes& attributes) {
    if (m_textDepth > 0) {
        ++m_textDepth;  // markup inside a text: its character data still belongs to the text
        return;
    }
    if (name != "text") return;
    const char* id = attributes.find("tid");
    if (!id || !*id) return;  // a text without an id has nowhere to go
    m_currentId = id;
    m_currentText.clear();
    m_textDepth = 1;
}

void XMLParser::characters(std::string_view text) {
    // A SAX reader may deliver one text in several pieces, so each is appended.
    if (m_textDepth > 0) m_currentText.append(text);
}

void XMLParser::endElement(std::string_view /*name*/) {
    // The zero test comes first so that closing tags outside a text cannot push the depth below
    // zero. With one nested element the depth runs 1, 2, 1, 0, and only the last step stores the
    // text.
    if (m_textDepth == 0 || --m_textDepth > 0) return;
    // A blank text stores nothing, so an earlier text of the same id stays.
    if (!isBlank(m_currentText)) m_texts.set(m_currentId, engine::String::create(replace(m_currentText, "\\n", "\n")));
    m_currentId.clear();
    m_currentText.clear();
}

TextManager* TextManager::getInstance() {
    static TextManager* instance = new TextManager();  // never destroyed: texts are read until exit
    return instance;
}

void TextManager::initConfig(const std::string& path) {
    // The old table goes before parsing starts, so a failed load cannot leave stale texts behind.
    engine::safeRelease(m_parser);
    XMLParser* parser = XMLParser::parseWithFile(path);
    if (!parser) {
        engine::log("TextManager: no text table loaded from %s", path.c_str());
        return;
    }
    engine::assignRetained(m_parser, parser);
}

std::string TextManager::getTextByTid(const std::string& id) const {
    const engine::String* text = getTextByTidCC(id);
    return text ? text->getString() : std::string();
}

std::string TextManager::getTextByTid(const std::string& id, int value) const {
    std::string text = getTextByTid(id);
    const std::string number = std::to_string(value);
    // Only the first placeholder is filled: "{0}/{0}" with 5 gives "5/{0}". An unknown id yields
    // an empty text, so the result is just "5".
    const std::size_t at = text.find(INT_PLACEHOLDER);
    if (at == std::string::npos) return text + number;
    return text.replace(at, std::char_traits<char>::length(INT_PLACEHOLDER), number);
}

engine::String* TextManager::getTextByTidCC(const std::string& id) const {
    return m_parser ? m_parser->getString(id) : nullptr;
}
