#pragma once

/// Event ids of the timed-event pages.
class HuodongDefine {
public:
    /// The event id shown at a position: 4 and 15 are their own ids, any other position 0.
    [[nodiscard]] static constexpr int getHuodongId(int position) {
        return position == 4 || position == 15 ? position : 0;
    }
};
