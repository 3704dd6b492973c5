#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/WQLayer.h"

class ImageSlot;
class ProgressBar;
class ResLoader;
class SysXiaLvLevelInfo;
class UserXiaLvListDataInfo;
class WQButton;
class WQImage;
class WQLabel;

/// The intimacy tab: the player's couple, its partner level and luck, its heart stones, its
/// ring, and six interactions whose gains it computes from the tables. It waits for its sheet
/// group and the couple before building anything, then posts DATA_INIT.
class QiangQinQinMiUI : public WQLayer {
public:
    static inline const std::string QINMI = "QiangQinQinMiUI_qinmi";
    static inline const std::string LEVELBTNCLICK = "QiangQinQinMiUI_LEVELBTNCLICK";
    static inline const std::string DAZAO = "QiangQinQinMiUI_DAZAO";
    static inline const std::string DATA_INIT = "QiangQinQinMiUI_DATA_INIT";
    static inline const std::string SHEET_GROUP = "qiangqin";
    static constexpr std::size_t kInteractions = 6;

    static QiangQinQinMiUI* create();
    ~QiangQinQinMiUI() override;
    void wqviewinit() override;
    void onExit() override;

    void onSheet(engine::Object* path);
    void onData(engine::Object* data);
    /// The reply of an interaction, handed over by the hub.
    void updateHuDong(engine::Object* reply);
    /// The reply of a ring forging, handed over by the hub.
    void updateHunJie(engine::Object* reply);
    /// The tap on interaction `index` (0 to 5: the left column, then the right).
    void interact(std::size_t index);
    void onInteraction(engine::Object* sender, engine::ControlEvents event);
    void onLevelButton(engine::Object* sender, engine::ControlEvents event);
    void onForgeButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);

    /// Panels alive that hold the sheet group (it goes when the last one does).
    [[nodiscard]] static int sheetUsers() { return s_sheetUsers; }

    [[nodiscard]] UserXiaLvListDataInfo* getCouple() const { return m_couple.get(); }
    [[nodiscard]] const SysXiaLvLevelInfo* getCurrentLevel() const { return m_current.get(); }
    [[nodiscard]] const SysXiaLvLevelInfo* getNextLevel() const { return m_next.get(); }
    [[nodiscard]] bool isBuilt() const { return m_built; }
    [[nodiscard]] WQButton* getInteractionButton(std::size_t index) const;
    [[nodiscard]] const std::string& getInteractionName(std::size_t index) const;
    [[nodiscard]] WQButton* getLevelButton() const { return m_levelButton; }
    [[nodiscard]] WQButton* getForgeButton() const { return m_forgeButton; }
    [[nodiscard]] WQImage* getRingImage() const { return m_ringImage; }
    [[nodiscard]] WQLabel* getStonesLabel() const { return m_stones; }
    [[nodiscard]] WQLabel* getBonusLabel() const { return m_bonus; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_count; }
    [[nodiscard]] WQLabel* getLuckLabel() const { return m_luck; }
    [[nodiscard]] WQLabel* getLevelNameLabel() const { return m_levelName; }
    [[nodiscard]] WQLabel* getLevelNumberLabel() const { return m_levelNumber; }
    [[nodiscard]] WQLabel* getRingNameLabel() const { return m_ringName; }
    [[nodiscard]] WQLabel* getAttackLabel() const { return m_attack; }
    [[nodiscard]] WQLabel* getDefenceLabel() const { return m_defence; }
    [[nodiscard]] ProgressBar* getLuckBar() const { return m_luckBar; }

private:
    QiangQinQinMiUI() = default;
    void build();
    void buildInteractions();
    void showLevel();
    void showLuck();
    void showRing();
    void showCount();

    static inline int s_sheetUsers = 0;

    ResLoader* m_loader = nullptr;
    bool m_holdsSheet = false;
    bool m_built = false;
    RetainPtr<UserXiaLvListDataInfo> m_couple;
    RetainPtr<SysXiaLvLevelInfo> m_current;
    RetainPtr<SysXiaLvLevelInfo> m_next;
    ImageSlot* m_wifeHead = nullptr;
    ImageSlot* m_husbandHead = nullptr;
    std::array<WQButton*, kInteractions> m_buttons{};
    std::array<std::string, kInteractions> m_names;
    WQButton* m_levelButton = nullptr;
    WQButton* m_forgeButton = nullptr;
    WQImage* m_ringImage = nullptr;
    WQLabel* m_stones = nullptr;
    WQLabel* m_bonus = nullptr;
    WQLabel* m_count = nullptr;
    WQLabel* m_luck = nullptr;
    WQLabel* m_levelName = nullptr;
    WQLabel* m_levelNumber = nullptr;
    WQLabel* m_ringName = nullptr;
    WQLabel* m_attack = nullptr;
    WQLabel* m_defence = nullptr;
    ProgressBar* m_luckBar = nullptr;
};

/// Asks before an interaction: what it costs and what each partner gains.
class QiangQinQinMiTiShiUI : public PopUI {
public:
    static inline const std::string QUEDING = "QiangQinQinMiTiShiUI_QUEDING";
    static inline const std::string CLOSE = "QiangQinQinMiTiShiUI_close";

    static QiangQinQinMiTiShiUI* create(const std::string& name, const std::string& husband, const std::string& wife,
                                        int cost, int luck, int heartStones, int experience, int coins, int husbandId,
                                        int wifeId);
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    /// The text lines in order, top first.
    [[nodiscard]] const std::array<WQLabel*, 5>& getLines() const { return m_lines; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }

private:
    QiangQinQinMiTiShiUI() = default;

    std::string m_name;
    std::string m_husband;
    std::string m_wife;
    int m_cost = 0;
    int m_luck = 0;
    int m_heartStones = 0;
    int m_experience = 0;
    int m_coins = 0;
    int m_husbandId = 0;
    int m_wifeId = 0;
    WQButton* m_ok = nullptr;
    WQButton* m_close = nullptr;
    std::array<WQLabel*, 5> m_lines{};
    WQImage* m_picture = nullptr;
};
