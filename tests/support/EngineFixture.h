#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace testing_support {

/// Collects log lines while alive (and keeps them off stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    /// Number of lines containing `text`.
    [[nodiscard]] int count(const std::string& text) const;
    [[nodiscard]] bool contains(const std::string& text) const { return count(text) > 0; }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

/// Base fixture: fresh notification centre and scheduler, a manual clock on the director,
/// and a check that the test leaves no engine object alive once the pool is drained.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Ends a frame by hand: drains the autorelease pool.
    static void endFrame();
    /// Objects alive beyond those alive when the test started.
    [[nodiscard]] long liveDelta() const;
    /// Set false in a test that deliberately keeps objects (singletons created lazily).
    bool m_checkLeaks = true;

private:
    long m_liveAtStart = 0;
};

}  // namespace testing_support
