#pragma once

#include "ui/WQLayer.h"

/// The sharing page of the event hub: empty (it shows nothing and asks nothing).
class FengxiangUI : public WQLayer {
public:
    static FengxiangUI* create() { return finishCreate(new FengxiangUI()); }

private:
    FengxiangUI() = default;
};
