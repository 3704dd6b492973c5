#pragma once

#include <string>

/// Button names of the team-tower team panel.
class ZuduiTeamBtnDefine {
public:
    inline static const std::string JIESAN = "jiesan";
    inline static const std::string YAOQING = "yaoqing";
    inline static const std::string TIAOZHAN = "tiaozhan";
    inline static const std::string LIKAI = "likai";
};
