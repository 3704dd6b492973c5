#pragma once

#include <string>

#include "data/BasicInfo.h"

namespace engine {
class Array;
}

/// Random character names: a surname followed, without a separator, by a given name of the
/// chosen gender, drawn from the three name lists shipped with the game.
class NameGenerator : public BasicInfo {
public:
    RECORD_CREATE_FUNC(NameGenerator)
    ~NameGenerator() override;

    static constexpr const char* SURNAME_FILE = "name/firstname.xml";
    static constexpr const char* MALE_NAME_FILE = "name/malename.xml";
    static constexpr const char* FEMALE_NAME_FILE = "name/femalename.xml";

    /// Loads the surnames, male and female given names; true when all three loaded. When any
    /// list is missing, unreadable or empty, releases whatever was loaded and gives false.
    bool initFromFile();
    /// A new array (retained for the caller) of the text values of the property-list
    /// dictionary in `path`, in its order; null when the file cannot be read.
    [[nodiscard]] static engine::Array* initFromFile(const std::string& path);

    /// A name for `gender` (1 male, anything else female), the generator seeded with the
    /// current second: two calls within one second give the same name.
    [[nodiscard]] std::string createName(int gender) const;
    /// The same with the 48-bit generator seeded with `seed`.
    [[nodiscard]] std::string createName(int gender, long seed) const;

    /// Releases the three lists.
    void clear();

    [[nodiscard]] engine::Array* getSurnames() const { return m_surnames; }
    [[nodiscard]] engine::Array* getMaleNames() const { return m_maleNames; }
    [[nodiscard]] engine::Array* getFemaleNames() const { return m_femaleNames; }

private:
    engine::Array* m_surnames = nullptr;
    engine::Array* m_maleNames = nullptr;
    engine::Array* m_femaleNames = nullptr;
};
