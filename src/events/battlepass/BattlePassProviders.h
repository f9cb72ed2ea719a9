#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Ease.h"
#include "engine/tween/Tweens.h"
#include "events/battlepass/BattlePassComponents.h"

#include <string>
#include <vector>

// The battle pass's scene behaviours on its templates.
namespace GameEvents::BattlePass {

class BattlePassIconProvider final : public Ravi::Ecs::Provider<BattlePassIconComponent> {
public:
    void ClickHandler();
    // A locked icon does not take taps, shows its locked look and no badge.
    void SetLocked(bool isLocked);
    void Start() override;
};

class BattlePassHomeScreenParticleProvider final
    : public Ravi::Ecs::Provider<BattlePassHomeScreenParticleComponent> {
public:
    // The coin look once coins are banked after the last step, else the fuel drop.
    void ShowLook(bool coin);
};

class BattlePassMenuProvider final : public Ravi::Ecs::Provider<BattlePassMenuComponent> {
public:
    void Start() override;
};

class RewardItemProvider final : public Ravi::Ecs::Provider<RewardItemComponent> {
public:
    void SetProperties(bool isGoldenPass, int passLevelIndex);
    // The cell's look: its background, the reward's icon and text (none for a chest, which shows
    // its question mark instead).
    void UpdateView(const std::string& background, const std::string& icon, const std::string& text,
                    bool isChest);
    void SetCollected();
    void SetLocked(bool isGoldenPassLock);
    // Animated, the lock goes at once and the collect label pops in a moment later.
    void SetUnlocked(bool shouldAnimate = false);
    void Start() override;
};

class BattlePassScrollItemProvider final : public Ravi::Ecs::Provider<BattlePassScrollItemComponent> {
public:
    // The step marker: its number, or the unlocked mark.
    void SetLevel(int step, bool unlocked);
    // The row's stretch of the track: its look, filled.
    void SetSeparator(const std::string& sprite);
};

class BattlePassScrollHeaderProvider final : public Ravi::Ecs::Provider<BattlePassScrollHeaderComponent> {
public:
    void Start() override;
};

class GoldPassPurchaseWindowProvider final : public Ravi::Ecs::Provider<GoldPassPurchaseWindowComponent> {
public:
    // The three step numbers from the unlocked steps and the ladder's length.
    void ShowSteps(int unlockedSteps, int stepCount);
    void Start() override;
};

class BattlePassActivateButtonProvider final : public Ravi::Ecs::Provider<BattlePassActivateButtonComponent> {
public:
    void Start() override;
};

class BattlePassOfferWindowProvider final : public Ravi::Ecs::Provider<BattlePassOfferWindowComponent> {
public:
    void Start() override;
};

class FullScreenInfoWindowProvider final : public Ravi::Ecs::Provider<FullScreenInfoWindowComponent> {
public:
    float delayBetweenElements = 0.1f;
    float scaleDuration = 0.3f;
    engine::Ease easeType = engine::Ease::EaseOutBack;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Tween> tweens_;
};

class AreYouSureWindowProvider final : public Ravi::Ecs::Provider<AreYouSureWindowComponent> {
public:
    void DestroyBattlePassMenu();
    void DestroySelf();
    void Start() override;
};

// What the purchase window shows for the unlocked steps: three numbers, the middle mark and the
// skip text, and whether the ultimate grade may be bought.
struct PurchaseWindowSteps {
    int first = 0, second = 0, third = 0;
    bool middleMark = true;
    bool ultimateEnabled = true;
    std::string skipText = "Skip 2 Steps Instantly";
};
PurchaseWindowSteps GetPurchaseWindowSteps(int unlockedSteps, int stepCount);

// The behaviour P on the scene object of entity e, or null.
template <class P> P* ProviderOf(ecs::World& w, ecs::Entity e) {
    auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
    if (!w.IsAlive(e) || !links.Has(e)) return nullptr;
    engine::GameObject* o = links.Get(e).object.Get();
    return o ? o->GetComponent<P>() : nullptr;
}

// Scene-file names of the battle pass's behaviours.
void RegisterBattlePassProviderTypes();

} // namespace GameEvents::BattlePass
