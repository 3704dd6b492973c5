/*
 * Holds the publishing channels' ids as compile-time texts, with one test for the family whose ids
 * differ only in their last digit. Render and HostExports choose a channel's path by comparing
 * Global::PLATFORM_ID with these texts, so an id has to match exactly, letter case included. The
 * constants are plain character pointers: compare them through a std::string or std::string_view,
 * as == between two pointers compares addresses.
 */
#pragma once

#include <string_view>

/// Publishing-channel ids. `Global::PLATFORM_ID` holds one of them; it selects the channel's
/// login and payment path, goes with every request and prefixes the per-account settings.
class PlatformDefine {
public:
    PlatformDefine() = delete;

    static constexpr const char* OP_OWN = "appstore";
    // Render logs this channel out through HostCalls::logoutDjGame().
    static constexpr const char* OP_91 = "91";
    static constexpr const char* OP_ANZHI = "anzhi";
    static constexpr const char* OP_ANZHUOWNAG = "anzhuonet";
    static constexpr const char* OP_APPHUI = "apphui";
    static constexpr const char* OP_LESHOP = "leshop";
    static constexpr const char* OP_LIQU = "liqu";
    static constexpr const char* OP_MAOPAO = "maopao";
    static constexpr const char* OP_MUMAYI = "mumayi";
    static constexpr const char* OP_NDUONET = "nduonet";
    static constexpr const char* OP_SHIZIMAO = "shizimao";
    static constexpr const char* OP_SHOUYOUHUI = "shouyouhui";
    static constexpr const char* OP_SINAMEDIA = "sinamedia";
    // The text can differ from the constant's name, as here, so search for both when changing an
    // id.
    static constexpr const char* OP_WEIBO = "sina_weibo";
    static constexpr const char* OP_SOUHU = "souhu";
    // Written in capitals: "uc" would not match.
    static constexpr const char* OP_UC = "UC";
    static constexpr const char* OP_WANDOUJIA = "wandoujia";
    // A further id in this family also needs a wider digit range in isTremalin(), and a two-digit
    // number a different length test.
    static constexpr const char* OP_TREMALIN_1 = "tremalin1";
    static constexpr const char* OP_TREMALIN_2 = "tremalin2";
    static constexpr const char* OP_TREMALIN_3 = "tremalin3";
    static constexpr const char* OP_TREMALIN_4 = "tremalin4";
    static constexpr const char* OP_TREMALIN_5 = "tremalin5";
    static constexpr const char* OP_TREMALIN_6 = "tremalin6";
    static constexpr const char* OP_WANGYI = "wangyi";
    static constexpr const char* OP_WO = "wo";
    static constexpr const char* OP_XIAOMI = "xiaomi";
    static constexpr const char* OP_YIDONGMM = "yidongmm";
    static constexpr const char* OP_YIYOU = "yiyou";
    static constexpr const char* OP_YOUYI = "youyi";
    // The leading zero is part of the id, so it must stay text and never pass through a number.
    static constexpr const char* OP_07073 = "07073";
    static constexpr const char* OP_SHOUYOU = "shouyou";
    static constexpr const char* OP_18183 = "18183";
    static constexpr const char* OP_KOUDAIBUS = "koudaibus";
    static constexpr const char* OP_AISHOUYOU = "aishouyou";
    static constexpr const char* OP_BUFANNET = "bufannet";
    static constexpr const char* OP_TAPJOY = "tapjoy";
    static constexpr const char* OP_DUOKU = "duoku";
    static constexpr const char* OP_QIHU360 = "qihu360";
    // The three ids that begin with "vaspel" are separate channels; no helper groups them, so code
    // that means several must name each one.
    static constexpr const char* OP_VASPEL = "vaspel";
    static constexpr const char* OP_VASPEL_360 = "vaspel_360";
    static constexpr const char* OP_VASPEL_91 = "vaspel_91";

    /// True for "tremalin1" ... "tremalin6", the channels that share one SDK path.
    [[nodiscard]] static constexpr bool isTremalin(std::string_view id) {
        // Eight letters and one digit make nine characters. Testing the size first keeps id[8] in
        // range: "tremalin7" fails on the digit, "tremalin10" on the length.
        return id.size() == 9 && id.substr(0, 8) == "tremalin" && id[8] >= '1' && id[8] <= '6';
    }
};
