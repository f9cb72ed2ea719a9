/*
 * Takes a won level through to the announcement of a feature. In the frame of a win the check puts
 * the feature ahead on a new entity, the unlock check completes it and saves the unlock, and the
 * prep copies it into the progress bars, which the render system then animates from their own
 * fields. That order matters, as the found feature is dropped at the check's next step. The popup
 * system works apart from this, from the saved data, when a level has loaded.
 */
#include "board/newfeature/NewFeatureSystems.h"

#include "common/level/LevelEvents.h"
#include "common/popup/PopupUtility.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <charconv>

namespace board {

using namespace Game::ManagerSystem;

FeatureProgress FeatureBarProgress(int fromLevel, int unlockLevel, int currentLevel, bool unlocked,
                                   float time, float fillDuration) {
    FeatureProgress p;
    // Both counts include fromLevel itself. For a window of 5 to 8 with level 6 won, n = 4 and k =
    // 2, so the fill runs from 0.25 to 0.5 and stands at 0.375 half way through.
    p.n = unlockLevel - (fromLevel - 1);
    p.k = currentLevel - (fromLevel - 1);
    if (unlocked) {
        p.fill = 1;
    } else if (p.n > 0) {
        const float from = static_cast<float>(p.k - 1) / static_cast<float>(p.n);
        const float to = static_cast<float>(p.k) / static_cast<float>(p.n);
        // The clamp holds the bar at its end value, since the caller's time keeps growing; without
        // a positive duration the bar is at its end at once.
        const float t = fillDuration > 0 ? std::clamp(time / fillDuration, 0.f, 1.f) : 1.f;
        p.fill = from + t * (to - from);
    }
    return p;
}

void NewFeatureCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // Comes before the early return, so that last frame's feature goes even when there is no new
    // win.
    exists.RemoveComponentForAll<NewFeatureExistsComponent>();
    if (!Ravi::Ecs::HasEvent<LevelSuccessEvent>(w) || !gameFeatures || !dataManager) return;
    const auto& data = dataManager->GameData;
    // The feature is copied into the component, not pointed to. It starts as not unlocked; the
    // next system decides that.
    if (const GameFeature* f = gameFeatures->Next(data.lastPlayedLevelCount, data.lastFeatureUnlockedLevel))
        w.GetPool<NewFeatureExistsComponent>().Set(w.CreateEntity(), {*f, false, 0});
}

void NewFeatureUnlockedCheckSystem::OnUpdate(float) {
    if (!dataManager) return;
    auto& data = dataManager->GameData;
    exists.ForEach([&](ecs::Entity, NewFeatureExistsComponent& found) {
        if (found.newFeature.level != data.lastPlayedLevelCount) return;
        found.unlocked = true;
        // The previous unlock level has to be taken before it is overwritten below.
        found.lastUnlockedLevelBefore = data.lastFeatureUnlockedLevel;
        // A feature with a hidden popup still moves lastFeatureUnlockedLevel on, so it counts as
        // unlocked and is not found again.
        data.newFeatureUnlocked = !found.newFeature.hidePopUpOnNextLevel;
        data.unlockedType = found.newFeature.type;
        data.lastFeatureUnlockedLevel = found.newFeature.level;
        dataManager->Save();
    });
}

void NewFeatureDisplayPrepSystem::OnUpdate(float) {
    const int p = dataManager ? dataManager->GameData.lastPlayedLevelCount : 0;
    exists.ForEach([&](ecs::Entity, NewFeatureExistsComponent& found) {
        displays.ForEach([&](ecs::Entity, NewFeatureDisplayComponent& d) {
            if (engine::GameObject* parent = d.parent.Get()) parent->SetActive(true);
            if (engine::Image* icon = d.icon.Get()) icon->image = found.newFeature.icon;
            d.beforeUnlockLevel = found.lastUnlockedLevelBefore;
            d.unlockLevel = found.newFeature.level;
            d.fromLevel = found.newFeature.fromLevel;
            d.currentLevel = p;
            // Restarts the fill animation for this win.
            d.time = 0;
            d.unlocked = found.unlocked;
            if (engine::Animator* a = d.animator.Get()) a->Play(found.unlocked ? "unlock" : "open");
        });
    });
}

void NewFeatureDisplayRenderSystem::OnUpdate(float deltaTime) {
    const float duration = setting ? setting->newFeatureFillDuration : 0.5f;
    displays.ForEach([&](ecs::Entity, NewFeatureDisplayComponent& d) {
        d.time += deltaTime;
        const FeatureProgress p =
            FeatureBarProgress(d.fromLevel, d.unlockLevel, d.currentLevel, d.unlocked, d.time, duration);
        if (engine::Image* bar = d.fillBar.Get()) bar->fillAmount = p.fill;
        if (engine::Text* label = d.message.Get()) {
            char buffer[32];
            // An int takes at most 11 characters with its sign, so 14 are enough for k and the
            // rest of the buffer holds the slash and n.
            char* end = std::to_chars(buffer, buffer + 14, p.k).ptr;
            *end++ = '/';
            end = std::to_chars(end, buffer + sizeof buffer, p.n).ptr;
            // The label is written only when its text differs, not on each frame.
            if (std::string_view(label->text) != std::string_view(buffer, end)) {
                text_.assign(buffer, end);
                label->text = text_;
            }
        }
    });
}

void NewFeaturePopUpSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (!Ravi::Ecs::HasEvent<LevelLoadedEvent>(w) || !dataManager) return;
    auto& data = dataManager->GameData;
    if (!data.newFeatureUnlocked) return;
    const GameFeature* feature = gameFeatures ? gameFeatures->ByType(data.unlockedType) : nullptr;
    // Cleared and saved before anything below can fail, so an unlock is announced at most once: a
    // missing feature or template logs an error now and is not retried at the next level.
    data.newFeatureUnlocked = false;
    dataManager->Save();
    if (!feature) {
        engine::Log::Error(
            "NewFeaturePopUpSystem: no feature of the unlocked type " +
            std::string(Ravi::kGameFeatureTypeNames[static_cast<std::size_t>(data.unlockedType)]) +
            " in the feature list; no popup");
        return;
    }
    const auto prefab = prefabHolder ? prefabHolder->newFeaturePopUpProvider : nullptr;
    if (!prefab) {
        engine::Log::Error("NewFeaturePopUpSystem: no newFeaturePopUpProvider template; no popup");
        return;
    }
    // Copies for the callback, which then does not depend on the feature list whenever it runs.
    const std::string icon = feature->popUpIcon;
    const std::string message = feature->message;
    Ravi::Ecs::PopupUtility::PopupOpenRequest(
        w, prefab, Ravi::Ecs::PopupRequestType::Open,
        [&w, icon, message](ecs::Entity popup) {
            // The popup may be gone by then, or its template may lack the component; in both cases
            // there is nothing to fill in.
            if (!w.IsAlive(popup)) return;
            auto& pool = w.GetPool<NewFeaturePopUpComponent>();
            if (!pool.Has(popup)) return;
            NewFeaturePopUpComponent& c = pool.Get(popup);
            if (engine::Image* image = c.icon.Get()) image->image = icon;
            if (engine::Text* text = c.message.Get()) text->text = message;
        },
        0);
}

} // namespace board
