#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "engine/widget/EditBox.h"
#include "ui/WQLayer.h"

class FocusChain;
class NameGenerator;
class PortraitSelUI;
class ResLoader;
class WQButton;

/// The character-creation screen: gender buttons, the portrait carousel, a name box filled
/// with a random name (typed or drawn again), and the create button, which sends
/// "SS.CREATE_C". A created character fills the player state and posts "dataCreated".
/// Refusals float a text and leave the screen as it is.
class BodySelectUI : public WQLayer, public engine::EditBoxDelegate {
public:
    static constexpr const char* SHEET_GROUP = "selectbody";
    static constexpr int MALE = 1;
    static constexpr int FEMALE = 0;
    /// Longest name sent, in bytes.
    static constexpr std::size_t MAX_NAME_BYTES = 12;
    /// Longest name the box takes, in characters.
    static constexpr int MAX_NAME_CHARS = 12;

    // Button names, by which the shared tap handler tells them apart.
    static constexpr const char* BTN_MALE = "male";
    static constexpr const char* BTN_FEMALE = "female";
    static constexpr const char* BTN_RANDOM = "random";
    static constexpr const char* BTN_CREATE = "create";

    /// The screen, autoreleased; its controls appear once "selectbody" is loaded.
    static BodySelectUI* create();
    ~BodySelectUI() override;

    /// Reads the name lists and loads the sheet group.
    void wqviewinit() override;
    /// The sheet group is there: builds the controls.
    void onResLoadComplete(engine::Object* path);
    /// Builds the background, carousel, buttons and name box, and lowers the screen mask.
    void initControls();

    /// Shared tap handler of the four buttons.
    void touchHandler(engine::Object* sender, engine::ControlEvents event);
    /// Reply of "SS.CREATE_C".
    void onCharCreated(engine::Object* reply);
    /// "portraitSelected": remembers element 0; releases the event.
    void onPortraitSelected(engine::Object* event);
    /// Floats the text of a creation error code; codes without a text float nothing.
    static void floatingErrorInfo(int code);
    /// The text id of a creation error code; "" for a code without a text.
    [[nodiscard]] static std::string errorTextId(int code);

    // EditBoxDelegate: nothing to do.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    [[nodiscard]] int getGender() const { return m_gender; }
    [[nodiscard]] int getPortraitId() const { return m_portraitId; }
    [[nodiscard]] PortraitSelUI* getPortraitSelUI() const { return m_portraits; }
    [[nodiscard]] engine::EditBox* getNameBox() const { return m_nameBox; }
    [[nodiscard]] WQButton* getMaleButton() const { return m_maleButton; }
    [[nodiscard]] WQButton* getFemaleButton() const { return m_femaleButton; }
    [[nodiscard]] WQButton* getRandomButton() const { return m_randomButton; }
    [[nodiscard]] WQButton* getCreateButton() const { return m_createButton; }

private:
    BodySelectUI();
    void chooseGender(int gender);
    [[nodiscard]] std::string randomName() const;
    void sendCreate(const std::string& name);
    WQButton* addButton(const std::string& name, const std::string& frame, float x, float y);

    std::string m_name;
    ResLoader* m_loader = nullptr;
    NameGenerator* m_nameGenerator = nullptr;
    WQButton* m_maleButton = nullptr;
    WQButton* m_femaleButton = nullptr;
    engine::EditBox* m_nameBox = nullptr;
    WQButton* m_randomButton = nullptr;
    WQButton* m_createButton = nullptr;
    PortraitSelUI* m_portraits = nullptr;
    int m_gender = MALE;
    int m_portraitId = 0;
    WQLayer* m_container = nullptr;
    FocusChain* m_focus = nullptr;  // Return in the name box presses create
};
