/*
 * Fills a text table from an XML file and looks texts up by id. The parser drives a delegate that
 * gathers one entry at a time into a map local to the load, and that map replaces the table's own
 * only once the whole file has parsed.
 */
#include "tools/art/TextTable.h"

#include "engine/platform/SAXParser.h"
#include "tools/art/Sheet.h"

namespace artgen {

namespace {

// Reads what the game's table reader reads: the character data of each `text` element with
// a non-empty `tid`, "\n" standing for a line break.
class Reader : public engine::SAXDelegate {
public:
    explicit Reader(std::map<std::string, std::string>& out) : m_out(out) {}

    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override {
        // Inside an entry child elements only raise the depth, so their text joins the entry and
        // their own ids are ignored.
        if (m_depth > 0) {
            ++m_depth;
            return;
        }
        if (name != "text") return;
        const char* id = attributes.find("tid");
        if (!id || !*id) return;
        m_id = id;
        m_text.clear();
        m_depth = 1;
    }
    void characters(std::string_view text) override {
        if (m_depth > 0) m_text.append(text);
    }
    void endElement(std::string_view /*name*/) override {
        if (m_depth == 0 || --m_depth > 0) return;
        // A blank entry is dropped, so it never overwrites an earlier text with the same id;
        // otherwise the last duplicate wins.
        if (m_text.find_first_not_of(" \t\n") != std::string::npos) {
            std::string text;
            for (std::size_t i = 0; i < m_text.size(); ++i) {
                if (m_text[i] == '\\' && i + 1 < m_text.size() && m_text[i + 1] == 'n') {
                    text += '\n';
                    ++i;
                } else {
                    text += m_text[i];
                }
            }
            m_out[m_id] = text;
        }
    }

private:
    std::map<std::string, std::string>& m_out;
    std::string m_id;
    std::string m_text;
    int m_depth = 0;
};

}  // namespace

bool TextTable::load(const std::string& path) {
    std::map<std::string, std::string> texts;
    Reader reader(texts);
    engine::SAXParser parser(&reader);
    if (!parser.parseFile(path)) return fail(path, "cannot read the text table: " + parser.error());
    // A failed parse returns before this, keeping the old texts; success discards them, including
    // those added by set().
    m_texts = std::move(texts);
    return true;
}

// The pointer refers into the map, so a later successful load() invalidates it.
const std::string* TextTable::find(const std::string& id) const {
    auto it = m_texts.find(id);
    return it == m_texts.end() ? nullptr : &it->second;
}

}  // namespace artgen
