#pragma once

#include <string>
#include <string_view>

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/platform/SAXParser.h"

/// One loaded text table: the texts of the `text` elements of a language file, by their
/// `tid` attribute. Every other element and attribute is ignored.
class XMLParser : public engine::Object, private engine::SAXDelegate {
public:
    /// Reads a language file (asset name or full path). Returns the table, autoreleased, or
    /// null (logged) when the file cannot be read or is not well-formed: never half a table.
    static XMLParser* parseWithFile(const std::string& path);

    /// The text stored under `id`, or null.
    [[nodiscard]] engine::String* getString(const std::string& id) const;
    /// Number of ids held.
    [[nodiscard]] std::size_t count() const { return m_texts.count(); }

    /// `text` with every occurrence of `from` replaced by `to`, left to right; inserted text
    /// is not scanned again. An empty `from` changes nothing.
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);

private:
    XMLParser() = default;
    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override;
    void endElement(std::string_view name) override;
    void characters(std::string_view text) override;

    engine::Dictionary m_texts;  // id -> String
    std::string m_currentId;     // id of the open `text` element; empty outside one
    std::string m_currentText;   // its character data so far
    int m_textDepth = 0;         // elements open inside (and including) that `text` element
};

/// The game's text table: every text shown to the player is fetched here by its id.
class TextManager {
public:
    /// The one manager, created on first use and never destroyed.
    static TextManager* getInstance();

    /// Drops the current table and loads `path` (normally "language/language.xml"). When the
    /// file cannot be loaded no table remains and every lookup gives "".
    void initConfig(const std::string& path);

    /// The text of `id`, or "" when the id is absent or no table is loaded.
    [[nodiscard]] std::string getTextByTid(const std::string& id) const;
    /// The boxed text of `id`, or null.
    [[nodiscard]] engine::String* getTextByTidCC(const std::string& id) const;
    /// The placeholder of a text that holds one integer.
    static constexpr const char* INT_PLACEHOLDER = "{0}";
    /// The text of `id` with its first INT_PLACEHOLDER replaced by `value` (a text without
    /// one gets the number appended).
    [[nodiscard]] std::string getTextByTid(const std::string& id, int value) const;

private:
    TextManager() = default;
    XMLParser* m_parser = nullptr;  // retained
};
