#pragma once

/// Fixed values of exchanges and one-touch synthesis.
class ResValueSetting {
public:
    static constexpr int DUIHUAN_BASEKEDE = 1000;
    static constexpr int DUIHUAN_ADDPERLEVEL = 60;
    static constexpr int YIJIAN_HECHENG_COST = 50;
};
