#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Animator;
class Image;
} // namespace engine

// The studio's plain settings behaviours (not ECS), for screens that want a single switch or
// button rather than the settings popup.
namespace Ravi::UI::Setting {

// A haptics switch drawn as one image.
class HapticSettingUI final : public engine::Behaviour {
public:
    engine::Handle<engine::Image> hapticImage;
    std::string hapticOn, hapticOff; // sprites

    void Start() override;
    // Flips the haptics flag, saves, shows it, and gives a taste when haptics are now on.
    void Button();

private:
    void Show();
};

class PrivacySettingUI final : public engine::Behaviour {
public:
    // Opens the publisher's privacy and settings view.
    void Button();
};

class SettingUI final : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> animator;
    void Open();
    void Close();
    void Privacy() {}
};

} // namespace Ravi::UI::Setting
