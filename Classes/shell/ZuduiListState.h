#pragma once

/// The first element of a "zuduiTeamnumChangeNotify" payload: how the list of open teams
/// changed.
class ZuduiListState {
public:
    ZuduiListState() = delete;

    /// A team was added; the second element is its team record.
    static constexpr int ZENGJIA = 0;
    /// A team was removed; the second element is its team id (a boxed int).
    static constexpr int JIANSHAO = 1;
};
