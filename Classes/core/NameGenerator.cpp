#include "core/NameGenerator.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/PropertyList.h"

namespace {

// Element (next number modulo the count) of a list; "" for a missing or empty list, so that a
// bad list can never divide by zero.
std::string pick(const engine::Array* names, unsigned short state[3]) {
    if (!names || names->empty()) return "";
    const long next = nrand48(state);
    const auto* name = engine::as<engine::String>(names->objectAt(static_cast<std::size_t>(next) % names->count()));
    return name ? name->getString() : "";
}

}  // namespace

NameGenerator::~NameGenerator() { clear(); }

engine::Array* NameGenerator::initFromFile(const std::string& path) {
    engine::Dictionary* dict = engine::PropertyList::dictionaryFromFile(path);
    if (!dict) return nullptr;
    auto* names = new engine::Array();
    for (const engine::Dictionary::Entry& entry : *dict) {
        if (engine::as<engine::String>(entry.value))
            names->add(entry.value);
        else
            engine::log("NameGenerator: %s holds a value that is not a name; skipped", path.c_str());
    }
    return names;
}

bool NameGenerator::initFromFile() {
    clear();
    engine::Array** lists[] = {&m_surnames, &m_maleNames, &m_femaleNames};
    const char* files[] = {SURNAME_FILE, MALE_NAME_FILE, FEMALE_NAME_FILE};
    for (int i = 0; i < 3; ++i) {
        engine::Array* names = initFromFile(files[i]);
        *lists[i] = names;
        if (!names || names->empty()) {
            engine::log("NameGenerator: no names in %s", files[i]);
            clear();
            return false;
        }
    }
    return true;
}

std::string NameGenerator::createName(int gender) const {
    return createName(gender, static_cast<long>(std::time(nullptr)));
}

std::string NameGenerator::createName(int gender, long seed) const {
    // The state srand48(seed) would set, kept private so no other user of the C generator is
    // disturbed: the seed's low 32 bits above the fixed low word 0x330E.
    unsigned short state[3] = {0x330E, static_cast<unsigned short>(seed & 0xffff),
                               static_cast<unsigned short>((seed >> 16) & 0xffff)};
    const std::string surname = pick(m_surnames, state);
    return surname + pick(gender == 1 ? m_maleNames : m_femaleNames, state);
}

void NameGenerator::clear() {
    engine::safeRelease(m_surnames);
    engine::safeRelease(m_maleNames);
    engine::safeRelease(m_femaleNames);
}
