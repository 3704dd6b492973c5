/*
 * Supplies the string keys that tell the card bag's buttons apart. The prefix of a key is the
 * state the button belongs to and the rest is the button, so the same button has a different key
 * in each state, and one comparison settles both. As inline statics, the strings are defined in
 * the header itself, yet the program holds a single object for each.
 */
#pragma once

#include <string>

/// Button names of the card bag and its picking states.
class BeibaoBtnTypeDefine {
public:
    inline static const std::string NORMAL_CHUSHOU = "normal_chushou";
    // The value is shorter than the constant's name, so comparisons must use the constant, not
    // text rebuilt from its name.
    inline static const std::string NORMAL_ADDBEIBAO = "normal_add";
    inline static const std::string CHUSHOU_QUANXUAN = "chushou_quanxuan";
    inline static const std::string CHUSHOU_QINGCHU = "chushou_qingchu";
    inline static const std::string CHUSHOU_QUEDING = "chushou_queding";
    inline static const std::string CHUSHOU_FANHUI = "chushou_fanhui";
    inline static const std::string XISHOU_QUANXUAN = "xishou_quanxuan";
    inline static const std::string XISHOU_QINGCHU = "xishou_qingchu";
    inline static const std::string XISHOU_FANHUI = "xishou_fanhui";
    inline static const std::string XISHOU_QUEDING = "xishou_queding";
    inline static const std::string TIHUAN_CHAKAN = "tihuan_chakan";
    inline static const std::string TIHUAN_FANHUI = "tihuan_fanhui";
    inline static const std::string TIHUAN_QUEDING = "tihuan_queding";
    inline static const std::string XUANZE_CHAKAN = "xuanze_chakan";
    inline static const std::string XUANZE_FANHUI = "xuanze_fanhui";
    inline static const std::string XUANZE_QUEDING = "xuanze_queding";
    // Kept distinct from "xishou_fanhui", so a handler can tell the two ways back apart.
    inline static const std::string ZHUANSHENG_XISHOU_FANHUI = "zhuansheng_xishou_fanhui";
};
