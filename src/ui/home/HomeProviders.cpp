/*
 * Turns button presses into one-frame events and scene-file fields into component values. A press
 * runs from the object's Button through Play to SendFrom, which puts the event into the provider's
 * world for the home systems to read. The registration at the end ties provider names to the code
 * that fills their values.
 */
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/home/HomeComponents.h"
#include "ui/home/HomeEvents.h"

namespace ui {
namespace {

// The caller names only the event type E; P is deduced from the provider. Without a world there is
// nowhere to send, so the press is logged and dropped.
template <class E, class P> void SendFrom(P& provider) {
    if (ecs::World* w = provider.world())
        Ravi::Ecs::SendEvent(*w, E{});
    else
        engine::Log::Warning("'" + provider.gameObject().name() + "' pressed without a world; ignored");
}

// Does nothing for a reference that resolves to null or an object already in the wanted state, so
// a container may leave buttons unset.
void SetActive(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace

void PlayButtonContainerComponent::SetPlayButtons(bool isOneShot, const Ravi::DataManager& dataManager,
                                                  bool isBalloonRaceFinish) const {
    if (isOneShot) {
        SetActive(playButton.Get(), false);
        SetActive(playBalloonButton.Get(), false);
        SetActive(playOneShotButton.Get(), true);
        return;
    }
    const bool joined = dataManager.GameData.balloonRaceData.isJoined;
    SetActive(playOneShotButton.Get(), false);
    // This condition and the next are exact opposites, so one of the two buttons is on. Joined
    // with the race unfinished gives false here and true below; joined and finished gives true
    // here and false below.
    SetActive(playButton.Get(), !joined || isBalloonRaceFinish);
    SetActive(playBalloonButton.Get(), joined && !isBalloonRaceFinish);
}

void PlayButtonProvider::Play() {
    SendFrom<PlayLevelEvent>(*this);
}
void PlayButtonProvider::Start() {
    common::BindOwnButton(*this, &PlayButtonProvider::Play);
}

void OneShotPlayButtonProvider::Play() {
    SendFrom<PlayOneShotLevelEvent>(*this);
}
void OneShotPlayButtonProvider::Start() {
    common::BindOwnButton(*this, &OneShotPlayButtonProvider::Play);
}

void RegisterHomeTypes() {
    using engine::Fields;
    using Ravi::Ecs::RegisterProvider;
    RegisterProvider<HomeCloseAnimObjectProvider>(
        "HomeCloseAnimObjectProvider", [](const Fields& f, HomeCloseAnimObjectProvider& p) {
            // The laid-out place is where the object stands in the file, unless the file says otherwise.
            engine::Vec2 laidOut{};
            if (engine::RectTransform* rect = p.gameObject().rectTransform())
                laidOut = rect->anchoredPosition;
            const engine::Vec2 start = f.Vector2("startPosition", laidOut);
            // The target also falls back to the laid-out place, not to startPosition. With neither
            // field in the file both ends are equal and the part's slide goes nowhere.
            const engine::Vec2 target = f.Vector2("targetPosition", laidOut);
            p.value.startPosition = {start.x, start.y, 0};
            p.value.targetPosition = {target.x, target.y, 0};
        });
    RegisterProvider<HomeUICloseProvider>("HomeUICloseProvider");
    RegisterProvider<PlayButtonProvider>("PlayButtonProvider", [](const Fields& f, PlayButtonProvider& p) {
        common::RefComponent(f, "levelText", p.value.levelText);
    });
    RegisterProvider<OneShotPlayButtonProvider>("OneShotPlayButtonProvider");
    RegisterProvider<PlayButtonContainerProvider>("PlayButtonContainerProvider",
                                                  [](const Fields& f, PlayButtonContainerProvider& p) {
                                                      f.Ref("playButton", p.value.playButton);
                                                      f.Ref("playBalloonButton", p.value.playBalloonButton);
                                                      f.Ref("playOneShotButton", p.value.playOneShotButton);
                                                  });
}

} // namespace ui
