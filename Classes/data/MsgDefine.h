/*
 * Supplies the keys that tell message box buttons apart. Since each value repeats its constant's
 * name, a logged key can be searched for directly in the code.
 */
#pragma once

#include <string>

/// Button names of the message boxes; each holds its own name.
class MsgDefine {
public:
    inline static const std::string BTN_AGREE_HAOYOU = "BTN_AGREE_HAOYOU";
    inline static const std::string BTN_UNAGREE_HAOYOU = "BTN_UNAGREE_HAOYOU";
    inline static const std::string BTN_OK = "BTN_OK";
    // Mixed case, unlike the other keys; an exact comparison with "BTN_CANCEL" fails.
    inline static const std::string BTN_Cancel = "BTN_Cancel";
    inline static const std::string BTN_SENDAGAIN = "BTN_SENDAGAIN";
    inline static const std::string BTN_SILIAO = "BTN_SILIAO";
    // The three BAOCHOU keys differ only in their last part, so compare the whole string.
    inline static const std::string BTN_BAOCHOU_BIWU = "BTN_BAOCHOU_BIWU";
    inline static const std::string BTN_BAOCHOU_DUOJING = "BTN_BAOCHOU_DUOJING";
    inline static const std::string BTN_BAOCHOU_JINGJI = "BTN_BAOCHOU_JINGJI";
    inline static const std::string BTN_RENLE = "BTN_RENLE";
    inline static const std::string BTN_AGREE_BAISHI = "BTN_AGREE_BAISHI";
    inline static const std::string BTN_UNAGREE_BAISHI = "BTN_UNAGREE_BAISHI";
};
