#pragma once

#include <string>

/// Names of panels the main UI hub opens by name.
class UiCode {
public:
    inline static const std::string BEIBAO = "beibao";
    inline static const std::string SHOP = "shop";
    inline static const std::string MIJI = "miji";
    inline static const std::string XINXI = "xinxi";
};
