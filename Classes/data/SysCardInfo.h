#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "data/RowFields.h"
#include "data/SortableRecord.h"

/// Configuration row of a card, the base of the five card kinds (heroes, weapons, armour,
/// horses, books). Cards sort by their rarity whatever the key.
class SysCardInfo : public SortableRecord {
public:
    RECORD_CREATE_FUNC(SysCardInfo)

    /// Fills the row from one card object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;
    /// The rarity, boxed, for any key.
    [[nodiscard]] engine::Object* getValue(const std::string& key) const override;

    /// Card id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Card name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Big picture id.
    [[nodiscard]] const std::string& getImageid() const { return m_imageid; }
    /// Icon id.
    [[nodiscard]] const std::string& getIconid() const { return m_iconid; }
    /// Rarity in stars, 1 to 7.
    [[nodiscard]] int getRarelevel() const { return m_rarelevel; }
    /// Base attack range, low end.
    [[nodiscard]] int getLowerAtkBase() const { return m_lowerAtkBase; }
    /// Base attack range, high end.
    [[nodiscard]] int getUpperAtkBase() const { return m_upperAtkBase; }
    /// Base defence range, low end.
    [[nodiscard]] int getLowerDefBase() const { return m_lowerDefBase; }
    /// Base defence range, high end.
    [[nodiscard]] int getUpperDefBase() const { return m_upperDefBase; }
    /// 1 for the cards listed in the collection book and the hero lists.
    [[nodiscard]] int getSubtype() const { return m_subtype; }
    /// Card kind: 5 hero, 6 weapon, 7 armour, 8 horse, 9 book (set by the kind's class).
    [[nodiscard]] int getCardtype() const { return m_cardtype; }

protected:
    /// The card keys followed by a kind's own keys, so that a row is read in one pass.
    template <class Card>
    static std::vector<typename RowFields<Card>::Field> cardFields(
        std::initializer_list<typename RowFields<Card>::Field> own);
    /// The kind a subclass stands for.
    void setCardtype(int cardtype) { m_cardtype = cardtype; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_imageid;
    std::string m_iconid;
    int m_rarelevel = 0;
    int m_lowerAtkBase = 0;
    int m_upperAtkBase = 0;
    int m_lowerDefBase = 0;
    int m_upperDefBase = 0;
    int m_subtype = 0;
    int m_cardtype = 0;
};

/// A weapon card ("weapon"): cardtype 6.
class SysWeaponInfo : public SysCardInfo {
public:
    RECORD_CREATE_FUNC(SysWeaponInfo)
    /// Reads the card keys; the kind is always 6.
    void loadFromJson(const JsonNode& node) override;
};

/// An armour card ("armor"): cardtype 7.
class SysArmorInfo : public SysCardInfo {
public:
    RECORD_CREATE_FUNC(SysArmorInfo)
    /// Reads the card keys; the kind is always 7.
    void loadFromJson(const JsonNode& node) override;
};

/// A horse card ("horse"): cardtype 8.
class SysHorseInfo : public SysCardInfo {
public:
    RECORD_CREATE_FUNC(SysHorseInfo)
    /// Reads the card keys; the kind is always 8.
    void loadFromJson(const JsonNode& node) override;
};

template <class Card>
std::vector<typename RowFields<Card>::Field> SysCardInfo::cardFields(
    std::initializer_list<typename RowFields<Card>::Field> own) {
    std::vector<typename RowFields<Card>::Field> fields{
        {"id", &SysCardInfo::m_id},
        {"name", &SysCardInfo::m_name},
        {"desc", &SysCardInfo::m_desc},
        {"imageid", &SysCardInfo::m_imageid},
        {"iconid", &SysCardInfo::m_iconid},
        {"rarelevel", &SysCardInfo::m_rarelevel},
        {"lowerAtkBase", &SysCardInfo::m_lowerAtkBase},
        {"upperAtkBase", &SysCardInfo::m_upperAtkBase},
        {"lowerDefBase", &SysCardInfo::m_lowerDefBase},
        {"upperDefBase", &SysCardInfo::m_upperDefBase},
        {"subtype", &SysCardInfo::m_subtype},
        {"cardtype", &SysCardInfo::m_cardtype},
    };
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}
