#pragma once

#include <string>

#include "data/SysCardInfo.h"

/// A book (secret manual) card ("book"): cardtype 9, with the pictures and count of its
/// fragments.
class SysBookInfo : public SysCardInfo {
public:
    RECORD_CREATE_FUNC(SysBookInfo)

    /// Reads the card keys, then "partimageid", "particonid" and "partnumber"; the kind is
    /// always 9 whatever the row says.
    void loadFromJson(const JsonNode& node) override;

    /// Picture of the book's fragments.
    [[nodiscard]] const std::string& getPartimageid() const { return m_partimageid; }
    /// Icon of the book's fragments.
    [[nodiscard]] const std::string& getParticonid() const { return m_particonid; }
    /// Fragments needed to make the book.
    [[nodiscard]] int getPartnumber() const { return m_partnumber; }

private:
    std::string m_partimageid;
    std::string m_particonid;
    int m_partnumber = 0;
};

/// One secret-manual fragment: the book id and the fragment's number. Made by the screens that
/// show a fragment; it has no loader.
class SysBookPartInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysBookPartInfo)
    /// A fragment row for `bookId` and `part`, autoreleased.
    static SysBookPartInfo* create(int bookId, int part);

    /// Card id of the book.
    [[nodiscard]] int getBookId() const { return m_bookId; }
    /// Number of the fragment (from 0).
    [[nodiscard]] int getPart() const { return m_part; }
    /// Sets the book id / the fragment number.
    void setBookId(int bookId) { m_bookId = bookId; }
    void setPart(int part) { m_part = part; }

private:
    int m_bookId = 0;
    int m_part = 0;
};
