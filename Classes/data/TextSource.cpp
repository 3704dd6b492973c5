/*
 * Holds one replaceable lookup function for the whole process and answers each text request
 * through it.
 */
#include "data/TextSource.h"

TextSource::Lookup& TextSource::lookup() {
    static Lookup current;
    return current;
}

void TextSource::set(Lookup lookup) { TextSource::lookup() = std::move(lookup); }

std::string TextSource::text(const std::string& tid) {
    const Lookup& current = lookup();
    // Calling an empty std::function throws, so an unset source is tested first.
    return current ? current(tid) : std::string();
}
