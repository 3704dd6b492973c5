#pragma once

#include <array>
#include <cstddef>

#include "data/BasicInfo.h"
#include "data/RecordReader.h"

/// Base of the records that are a plain run of N ints filled from elements 0 to N - 1: the
/// event, training-ground and small courtship records. Int i is read only when element i is a
/// boxed int; otherwise it keeps its value (0 after construction).
template <std::size_t N>
class IntRecord : public BasicInfo {
public:
    /// Number of ints the record holds.
    static constexpr std::size_t INT_COUNT = N;

    /// Int i; 0 for an index past the run.
    [[nodiscard]] int getInt(std::size_t i) const { return i < N ? m_ints[i] : 0; }
    /// Sets int i; an index past the run changes nothing.
    void setInt(std::size_t i, int value) {
        if (i < N) m_ints[i] = value;
    }

protected:
    /// Fills the run from a server array; false (and nothing changed) when `data` is no array.
    bool fillInts(const engine::Object* data) {
        RecordReader reader(data);
        if (!reader.valid()) return false;
        for (std::size_t i = 0; i < N; ++i) reader.read(i, m_ints[i]);
        return true;
    }

private:
    std::array<int, N> m_ints{};
};
