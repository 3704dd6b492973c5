#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The attributes of one start tag, in document order. A view: valid only during the call
/// that receives it.
class SAXAttributes {
public:
    /// Wraps the reader's list of alternating names and values, ended by a null.
    explicit SAXAttributes(const char** pairs);

    [[nodiscard]] std::size_t count() const { return m_count; }
    /// Name of attribute `index`; empty when out of range.
    [[nodiscard]] std::string_view name(std::size_t index) const;
    /// Value of attribute `index`; empty when out of range.
    [[nodiscard]] std::string_view value(std::size_t index) const;
    /// Value of the first attribute called `name`, or null when the tag has none.
    [[nodiscard]] const char* find(std::string_view name) const;

private:
    const char** m_pairs;
    std::size_t m_count = 0;
};

/// Receives the events of a SAX parse. Texts are UTF-8 and valid only during the call.
class SAXDelegate {
public:
    virtual ~SAXDelegate() = default;
    virtual void startElement(std::string_view name, const SAXAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    /// Character data, entities already resolved. One run of text may arrive in several
    /// pieces (at line breaks, entities and buffer ends): accumulate until the element ends.
    virtual void characters(std::string_view text) = 0;
};

/// Streaming XML reader (expat). External entities are never loaded. A parse that fails
/// stops at the error; events already delivered stay delivered, so a delegate that must not
/// keep half a document discards its result when the parse returns false.
class SAXParser {
public:
    /// `delegate` must outlive every parse call.
    explicit SAXParser(SAXDelegate* delegate) : m_delegate(delegate) {}
    SAXParser(const SAXParser&) = delete;
    SAXParser& operator=(const SAXParser&) = delete;

    /// Parses an asset name or full path (FileUtils). False, with the reason logged and kept
    /// in `error()`, when the file cannot be read or is not well-formed XML.
    bool parseFile(const std::string& name);
    /// Parses a whole document held in memory; `sourceName` only labels the messages.
    bool parseString(std::string_view xml, std::string_view sourceName = "<string>");

    /// Why the last parse failed ("" after a success).
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    SAXDelegate* m_delegate;
    std::string m_error;
};

}  // namespace engine
