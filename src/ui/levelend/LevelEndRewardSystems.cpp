/*
 * Pays the coins for a won level and shows what the multiplier would make of them.
 * NeedleOscilateSystem stores the current multiplier and label in the needle component;
 * RewardMultiplyUiSystem draws the panel from it and RewardMultiplySystem takes its factor from it
 * after a video. The plain and the multiplied reward both end in Grant, whose marker entity blocks
 * a second payment. Grant either creates the flying coins itself or leaves their number for
 * WaitingCoinRewardCheckSystem on the home screen.
 */
#include "ui/levelend/LevelEndRewardSystems.h"

#include "board/level/LevelFlowComponents.h"
#include "common/items/ItemsSave.h"
#include "common/remote/RemoteManager.h"
#include "common/rewards/RewardParticles.h"
#include "engine/Log.h"
#include "ui/levelend/LevelEndSave.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ui {

using Ravi::ItemType;

// Sectors are tried in list order, so the first match wins where two overlap. With from = 30 and
// to = 10, the angle 30 matches and 10 does not; 10 needs a neighbour whose from is 10 or more.
NeedleReading ReadNeedle(const RewardNeedleComponent& needle, float signedAngle) {
    for (const auto& m : needle.intervalModules)
        if (m.to < signedAngle && signedAngle <= m.from) return {m.value, m.index, true};
    return {};
}

// A fraction becomes a whole coin: 1.5 times 25 is 37.5 and gives 38. NaN is caught before the
// clamp, which would let it through, and the clamp keeps the cast to int within range.
int MultipliedCoins(float multiplier, int reward) {
    const float product = multiplier * static_cast<float>(reward);
    const float up = std::ceil(product);
    if (std::isnan(up)) return 0;
    constexpr float kMax = 2147483520.f; // the largest float below 2^31
    return static_cast<int>(std::clamp(up, -kMax, kMax));
}

// The product is written unrounded and without padding: 1.5 times 25 reads 37.5, and 2 times 25
// reads 50. The result points into buffer, so it must not be used after buffer is gone; a number
// that does not fit gives "0".
std::string_view MultipliedRewardText(float multiplier, int reward, RewardTextBuffer& buffer) {
    const float product = multiplier * static_cast<float>(reward);
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), product, std::chars_format::fixed);
    return ec == std::errc() ? std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()))
                             : std::string_view("0");
}

// ---- NeedleOscilateSystem ----

void NeedleOscilateSystem::OnAwake() {
    // During a video the needle is left out, so its multiplier and label stay as they were and
    // Watched pays what the panel shows.
    needles.Without<RewardedCalledComponent>();
    if (!setting) engine::Log::Warning("NeedleOscilateSystem: no Setting injected; needles swing at speed 1");
}

void NeedleOscilateSystem::OnUpdate(float deltaTime) {
    needles.ForEach([&](ecs::Entity, RewardNeedleComponent& needle,
                        Ravi::Ecs::ViewRef<engine::RectTransform>& view) {
        // A ping-pong: r is the time wrapped into 0 to 2, and p climbs from 0 to 1 and comes back.
        // Time 0.5 gives p = 0.5, time 1 gives 1, time 1.75 gives 0.25.
        const float r = needle.time - 2.f * std::floor(needle.time / 2.f);
        const float p = 1.f - std::fabs(r - 1.f);
        const float angle = needle.minAngle + (needle.maxAngle - needle.minAngle) * std::clamp(p, 0.f, 1.f);
        if (engine::RectTransform* t = view.Get()) t->SetLocalRotation(angle);
        // The curve is read at p, so the speed depends on where the needle stands in its swing and
        // not on how long it has been swinging.
        needle.time += deltaTime * (setting ? setting->needleSpeedCurve.Evaluate(p) : 1.f);
        // As the engine would report the rotation (0 to 360), made signed again.
        float z = std::fmod(angle, 360.f);
        // fmod keeps the sign of the angle, so negatives are lifted first: -30 becomes 330 and
        // then -30 again, 270 becomes -90, and 180 stays 180.
        if (z < 0) z += 360.f;
        const float a = z > 180.f ? z - 360.f : z;
        const NeedleReading reading = ReadNeedle(needle, a);
        needle.rewardMultiplier = reading.multiplier;
        needle.rewardIndex = reading.index;
        if (!reading.inSector && !warned_) {
            warned_ = true;
            engine::Log::Error(
                "NeedleOscilateSystem: the needle at " + std::to_string(a) +
                " degrees stands in no sector of the dial (a designer error); it multiplies by 1");
        }
    });
}

// ---- LevelEndRewardBase ----

int LevelEndRewardBase::LevelReward() const {
    // Without a price list or data the reward is 0, which the panel can show without failing.
    return priceList && dataManager ? priceList->GetLevelReward(dataManager->GameData.level) : 0;
}

bool LevelEndRewardBase::Rewarded() const {
    return !granted.IsEmpty();
}

void LevelEndRewardBase::SetButtons(bool interactable) {
    panels.ForEach([&](ecs::Entity, RewardMultiplyNumbersComponent& panel) {
        if (engine::Button* b = panel.rewardedButton.Get()) b->interactable = interactable;
        if (engine::Button* b = panel.continueButtonButton.Get()) b->interactable = interactable;
    });
}

// Callers must have checked dataManager and Rewarded() first; neither is tested here.
void LevelEndRewardBase::Grant(int coins, bool fromRewardedButton) {
    ecs::World& w = *world();
    SetButtons(false);
    w.GetPool<LevelRewardGrantedComponent>().Add(w.CreateEntity());
    w.Commit(); // a second request in this frame already sees the level rewarded
    dataManager->Items().AddItem(ItemType::Coin, coins, "LevelEndReward");
    // The comparison is strict: with a first home level of 5, level 5 stays on this path's other
    // side and level 6 goes to the home screen.
    if (Ravi::RemoteManager::HomeEnabled() &&
        Ravi::RemoteManager::FirstHomeOpenLevel() < dataManager->GameData.level) {
        // The home screen opens next; the coins fly there.
        w.GetPool<Game::ManagerSystem::LevelEndInstantComponent>().Add(w.CreateEntity());
        dataManager->LevelEnd().SetWaitingCoinRewardParticle(coins);
        return;
    }
    w.GetPool<Game::ManagerSystem::LevelEndDelayedComponent>().Add(w.CreateEntity());
    // The coins start at the origin when no success menu supplies the pressed button's transform.
    engine::Vec3 start{};
    successMenus.ForEach([&](ecs::Entity, SuccessMenuComponent& menu) {
        const auto& from = fromRewardedButton ? menu.rewardedButtonTransform : menu.continueButtonTransform;
        if (const engine::Transform* t = from.Get()) start = t->position();
    });
    Ravi::GameExtensions::CreateRewardParticle(w, coins, coins, start, ItemType::Coin,
                                               Reward::ParticleType::Normal);
}

// ---- LevelRewardSystem ----

void LevelRewardSystem::OnAwake() {
    if (!dataManager || !priceList)
        engine::Log::Error("LevelRewardSystem: no DataManager or PriceList injected; won levels pay nothing");
}

void LevelRewardSystem::OnUpdate(float) {
    if (!dataManager || !priceList) return;
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelRewardEvent>(*world())) {
        (void)e;
        // Of two requests in one frame the first pays and commits its marker, and the second ends
        // here.
        if (Rewarded()) {
            engine::Log::Warning("LevelRewardSystem: the level's reward was granted already; nothing more");
            continue;
        }
        Grant(LevelReward(), false);
    }
}

// ---- RewardMultiplySystem ----

void RewardMultiplySystem::OnAwake() {
    if (!dataManager || !priceList || !adsWrapper)
        engine::Log::Error("RewardMultiplySystem: no DataManager, PriceList or AdsWrapper injected; "
                           "the rewarded button does nothing");
}

void RewardMultiplySystem::OnUpdate(float) {
    if (!dataManager || !priceList || !adsWrapper) return;
    for (const auto& e : Ravi::Ecs::ListenEvent<LevelRewardMultiplyEvent>(*world())) {
        (void)e;
        if (Rewarded()) {
            engine::Log::Warning("RewardMultiplySystem: the level's reward was granted already; no video");
            continue;
        }
        // The callbacks may run after OnUpdate has returned. Each tests this weak copy before it
        // touches the system, so it does nothing once alive_ has been released.
        std::weak_ptr<int> alive = alive_;
        const bool shown = adsWrapper->ShowRewarded(
            [this, alive] {
                if (!alive.expired()) Watched();
            },
            [this, alive] {
                if (!alive.expired()) Skipped();
            },
            BrekkRewardedAd::RewardedAdCategory::Income, BrekkRewardedAd::RewardedAdSource::Other,
            services::RewardImpressionType::rw_claim_3x);
        if (!shown) continue; // no video: the panel stays as it is
        // From here the needle stands and both buttons are off; Skipped undoes both, while Watched
        // goes on to the payment.
        needles.AddComponentForAll<RewardedCalledComponent>();
        SetButtons(false);
        world()->Commit();
    }
}

void RewardMultiplySystem::Watched() {
    // Asked again because time has passed since the request: the world may have ended or the
    // reward may have been granted.
    if (!ecs::World::IsLive(world()) || Rewarded()) return;
    // Without a needle the factor stays 1 and the plain reward is paid; with a multiplier of 3, a
    // reward of 25 pays 75.
    float multiplier = 1;
    if (const ecs::Entity needle = needles.FirstOrDefault())
        multiplier = world()->GetPool<RewardNeedleComponent>().Get(needle).rewardMultiplier;
    Grant(MultipliedCoins(multiplier, LevelReward()), true);
}

void RewardMultiplySystem::Skipped() {
    if (!ecs::World::IsLive(world())) return;
    // Nothing was granted, so both buttons work again and the needle swings on from its stored
    // time.
    SetButtons(true);
    needles.RemoveComponentForAll<RewardedCalledComponent>();
    world()->Commit();
}

// ---- RewardMultiplyUiSystem ----

void RewardMultiplyUiSystem::OnUpdate(float) {
    float multiplier = 0;
    // Without a needle no label is enlarged, as -1 equals no position in the list, and the text
    // shows a product of 0.
    int index = -1;
    needles.ForEach([&](ecs::Entity, RewardNeedleComponent& needle) {
        multiplier = needle.rewardMultiplier;
        index = needle.rewardIndex;
    });
    const int reward = priceList && dataManager ? priceList->GetLevelReward(dataManager->GameData.level) : 0;
    const float focused = setting ? setting->focusedMultiplierScale : 2.f;
    panels.ForEach([&](ecs::Entity, RewardMultiplyNumbersComponent& panel) {
        if (engine::Text* text = panel.multipliedRewardText.Get()) {
            RewardTextBuffer buffer;
            const std::string_view shown = MultipliedRewardText(multiplier, reward, buffer);
            if (text->text != shown) text->text.assign(shown); // its layout is kept while it stays
        }
        for (std::size_t i = 0; i < panel.multiplyNumbers.size(); ++i)
            if (engine::Transform* label = panel.multiplyNumbers[i].Get()) {
                // All labels are scaled on each update, which brings the one the needle has just
                // left back to 1.
                const float s = static_cast<int>(i) == index ? focused : 1.f;
                label->SetLocalScale({s, s, s});
            }
    });
}

// ---- WaitingCoinRewardCheckSystem ----

void WaitingCoinRewardCheckSystem::OnAwake() {
    // This single entity is the request for one check; OnUpdate takes the component off, and later
    // frames find nothing to do.
    world()->GetPool<RewardParticleCheckComponent>().Add(world()->CreateEntity());
}

void WaitingCoinRewardCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    checks.ForEach([&](ecs::Entity e, RewardParticleCheckComponent&) {
        if (dataManager && dataManager->GameData.coinRewardParticleWaiting) {
            // Grant has already added these coins to the balance, so only the particles are
            // created here.
            const int n = dataManager->GameData.waitingCoinRewardAmount;
            points.ForEach([&](ecs::Entity, WaitingCoinParticleSpawnPointComponent&,
                               Ravi::Ecs::ViewRef<engine::RectTransform>& point) {
                const engine::Vec3 at = point.Get() ? point->position() : engine::Vec3{};
                Ravi::GameExtensions::CreateRewardParticle(w, n, n, at, ItemType::Coin,
                                                           Reward::ParticleType::Normal);
            });
            dataManager->LevelEnd().SetWaitingCoinRewardParticle(0);
        }
        // Removed even when no coins were waiting, so the look is not repeated on every frame.
        w.GetPool<RewardParticleCheckComponent>().Remove(e);
    });
}

} // namespace ui
