#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

namespace engine {
class Array;
}
class WQButton;
class WQCallbackContainer;
class WQImage;
class WQLabel;

/// The popup that announces a feature opened at a new level: the feature's pictures, the
/// row's description and a go button that takes the player there. Rows are those of
/// `FuncUnlockDef`: [level, picture names, title, description, go-to target, close button].
/// The close button calls the opener back (once) and closes; the go button leads to the
/// feature and closes without calling back. Either way "FunctionUnlockUI.close" is posted and
/// the dialog hub removes the popup.
class FunctionUnlockUI : public PopUI {
public:
    static inline const std::string CLOSE = "FunctionUnlockUI.close";

    /// Autoreleased; `object` is handed to the callback.
    static FunctionUnlockUI* create(int kind, engine::Array* row, engine::Object* target, engine::SelCallFuncO callback,
                                    engine::Object* object);
    ~FunctionUnlockUI() override;

    void wqviewinit() override;
    /// The close button.
    void returnHandler() override;
    /// The go button: leads to the row's target, then closes.
    void btnGoClickFunc(engine::Object* sender, engine::ControlEvents event);
    /// Leads to go-to target `target` (see the table in the source).
    static void goTo(int target);

    [[nodiscard]] engine::Array* getRow() const { return m_row; }
    [[nodiscard]] WQButton* getGoButton() const { return m_goButton; }
    [[nodiscard]] WQLabel* getDescription() const { return m_description; }
    /// The pictures and arrows in the order laid out.
    [[nodiscard]] const std::vector<WQImage*>& getPictures() const { return m_pictures; }

private:
    FunctionUnlockUI();
    void onSheet(engine::Object* path);
    void initshow();

    int m_kind = 0;
    engine::Array* m_row = nullptr;  // retained
    WQCallbackContainer* m_callback = nullptr;
    WQButton* m_goButton = nullptr;
    WQLabel* m_description = nullptr;
    std::vector<WQImage*> m_pictures;
    bool m_shown = false;
    bool m_closed = false;
};
