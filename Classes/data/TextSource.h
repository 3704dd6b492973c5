#pragma once

#include <functional>
#include <string>

/// Where the data layer takes display texts from: the text table is plugged in at start-up.
/// Until a source is set every text id reads as "", as an id the table lacks does.
class TextSource {
public:
    using Lookup = std::function<std::string(const std::string& tid)>;

    /// Uses `lookup` for every later text; an empty function restores the empty source.
    static void set(Lookup lookup);
    /// The text of `tid`, or "" when the source has none.
    [[nodiscard]] static std::string text(const std::string& tid);

private:
    static Lookup& lookup();
};
