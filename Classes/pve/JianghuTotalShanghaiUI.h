#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

namespace engine {
class Armature;
class Bone;
}  // namespace engine

/// The total damage of a strike ("zongshanghai" at (320, 730)): the grade (10 shows as 0) on
/// "zhongwenshuzi", the value's digits on "shiwan" ... "ge"; calls back with the boxed kind at
/// its frame event "N_zongshanghai".
class JianghuTotalShanghaiUI : public WQLayer {
public:
    static constexpr const char* VALUE_BONES[] = {"shiwan", "wan", "qian", "bai", "shi", "ge"};

    static JianghuTotalShanghaiUI* create();
    ~JianghuTotalShanghaiUI() override;
    void wqviewinit() override;
    void playTotalShanghai(int grade, int value, engine::Object* target, engine::SelCallFuncO selector, int kind);

    [[nodiscard]] int getGrade() const { return m_grade; }
    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    /// The frame shown on a bone ("" when cleared).
    [[nodiscard]] std::string frameOn(const std::string& bone) const;
    void onFrameEvent(engine::Bone* bone, const std::string& event, int keyFrame, int frame);

private:
    JianghuTotalShanghaiUI() = default;
    void put(const std::string& bone, const std::string& frame);

    int m_grade = 0;
    int m_value = 0;
    int m_kind = 0;
    engine::Armature* m_armature = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
