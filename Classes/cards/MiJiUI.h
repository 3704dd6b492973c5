#pragma once

#include <string>

#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}
class MaskImage;
class MiJiHeChengKaiShiUI;
class MiJiHeChengUI;
class MiJiTieBuShanUI;
class MiJiTopBarUI;

/// The secret-manual screen: the bar of every manual, the synthesis panel of the chosen one
/// and the truce popups. It asks the server for its opening state ("CO.MIJI_HECHENG_INFO") and
/// posts "MiJiUI.initOKEvent" once the first manual shows; a failed opening removes the page,
/// lowers the screen mask and floats "tqd_134".
///
/// Starting a synthesis sends "CO.HECHENG_CARDS" (no answer) and then asks the state: the
/// countdown and the start popup show only when the server has a synthesis running.
class MiJiUI : public FullScreenUI {
public:
    static constexpr const char* EXPORT_JSON = "animate/bingshu/bingshuhecheng.ExportJson";
    static constexpr int ATLAS_PAGES = 2;

    /// The screen selecting the manual at `position` (negative: the default manual),
    /// opening the truce popup at once with `openTrucePopup`. Autoreleased.
    static MiJiUI* create(int position, bool openTrucePopup);
    ~MiJiUI() override;
    void wqviewinit() override;
    void setVisible(bool visible) override;

    /// Back from the snatch screen: the top bar recounts and the cell of `partIndex` gains `n`.
    void refreshCaiLiao(int partIndex, int n);
    void showMask(engine::Object* object);
    void hideMask(engine::Object* object);

    void resLoadOk(engine::Object* path);
    void GetMijiInfoCallBack(engine::Object* data);
    void onStartState(engine::Object* data);

    [[nodiscard]] MiJiTopBarUI* getTopBar() const { return m_topBar; }
    [[nodiscard]] MiJiHeChengUI* getHeCheng() const { return m_heCheng; }
    [[nodiscard]] MiJiHeChengKaiShiUI* getStartPopup() const { return m_startPopup; }
    [[nodiscard]] MiJiTieBuShanUI* getTrucePopup() const { return m_trucePopup; }
    [[nodiscard]] MaskImage* getMask() const { return m_mask; }
    /// The manual the opening request asks about and a negative position opens on: 14009, or
    /// the first of the bar when the table has none.
    [[nodiscard]] static int defaultBookId();

private:
    MiJiUI() = default;
    void observe();
    void failOpening(const char* why);
    void openTrucePopup(bool running);
    void removeStartPopup();
    void removeTrucePopup();

    void onClickMiJi(engine::Object* event);
    void onClickSuiPian(engine::Object* event);
    void onClickYongYou(engine::Object* event);
    void onClickHeCheng(engine::Object* event);
    void onStartPopupClose(engine::Object* event);
    void onStartPopupShiYong(engine::Object* event);
    void onRefresh(engine::Object* event);
    void onClickMianZhan(engine::Object* event);
    void onClickMianZhanZhong(engine::Object* event);
    void onTruceClose(engine::Object* event);
    void onTruceShiYong(engine::Object* event);
    void onTruceCheXiao(engine::Object* event);
    void onShowTieBuShan(engine::Object* event);

    bool m_armatureLoaded = false;
    MiJiTopBarUI* m_topBar = nullptr;
    MiJiHeChengUI* m_heCheng = nullptr;
    MiJiHeChengKaiShiUI* m_startPopup = nullptr;
    MiJiTieBuShanUI* m_trucePopup = nullptr;
    int m_position = -1;
    bool m_openTrucePopup = false;
    MaskImage* m_mask = nullptr;
};
