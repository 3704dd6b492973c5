#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQImage;

/// The meal page (event hub and trials screen): at the midday and evening meal the player may
/// eat once to refill stamina and inner energy ("HD.GET_CHIFANSTATE", "HD.CHIFAN").
class EatUI : public WQLayer {
public:
    static constexpr int kNotOpenCode = 53;
    static constexpr int kEatenCode = 54;
    static constexpr int kLunchHour = 12;
    static constexpr int kSupperHour = 18;

    static EatUI* create();
    ~EatUI() override;
    void wqviewinit() override;

    void onGetChifanState(engine::Object* data);
    void onEat(engine::Object* sender, engine::ControlEvents event);
    /// The confirmation's answer: [0 confirmed / 1 cancelled, ...].
    void onConfirm(engine::Object* answer);
    void onChifanResult(engine::Object* data);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isEaten() const { return m_eaten; }
    [[nodiscard]] int getHour() const { return m_hour; }
    [[nodiscard]] WQButton* getEatButton() const { return m_eat; }
    [[nodiscard]] WQImage* getLunch() const { return m_lunch; }
    [[nodiscard]] WQImage* getSupper() const { return m_supper; }
    /// The frame names of the two pictures shown.
    [[nodiscard]] const char* getLunchFrame() const;
    [[nodiscard]] const char* getSupperFrame() const;

private:
    EatUI() = default;
    void eat();
    void showPictures();

    WQImage* m_lunch = nullptr;
    WQImage* m_supper = nullptr;
    WQButton* m_eat = nullptr;
    bool m_open = false;
    bool m_eaten = false;
    int m_hour = 0;
};
