#pragma once

#include <string>

#include "cards/ManualCountdown.h"

class WQImage;

/// The synthesis countdown of the synthesis panel: the time left on the grey plate
/// "btn_gray.png" (its hit area is the plate). Posts "MiJiDaoJiShiBtnUI_SHIJIANDAO" (empty
/// array) when the time is up; made with none left, it posts at once and again 0.01 s after it
/// is placed, and shows no text.
class MiJiDaoJiShiBtnUI : public ManualCountdown {
public:
    static inline const std::string SHIJIANDAO = "MiJiDaoJiShiBtnUI_SHIJIANDAO";

    static MiJiDaoJiShiBtnUI* create(int start, int now);
    [[nodiscard]] WQImage* getBackground() const { return m_background; }

protected:
    WQLabel* makeLabel() override;
    void expiredAtStart() override;
    void timeUp() override;

private:
    MiJiDaoJiShiBtnUI() = default;
    void postAgain(float dt);

    WQImage* m_background = nullptr;
};
