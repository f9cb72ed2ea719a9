/*
 * Does the work the live events share: prizes, the home handler's start, icons, popups, rewarded
 * videos, the opponent search and the particle flight. The functions keep no state between calls;
 * what must outlast a call is left on world entities as components, or in the OpponentSearch its
 * caller holds. Checking and resolving a prize both go through ChestTypeNamed, so they agree on
 * which chest names exist. StartIconFlight and SettleIconFlight are two halves of one flight,
 * joined by GameEventIconFlightArrivedComponent, which carries the popup blocker from the first to
 * the second.
 */
#include "events/framework/GameEventKit.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/Ease.h"
#include "engine/Random.h"

#include "engine/Log.h"
#include "events/framework/GameEventComponents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include <algorithm>
#include <optional>

namespace Ravi::GameEventKit {

const Reward::ChestSO* PrizeChest(const BalloonRacePrizeData& prize, const Reward::ChestHolder* chests) {
    if (prize.chest.empty() || !chests) return nullptr;
    const auto type = ChestTypeNamed(prize.chest);
    return type ? chests->Get(*type) : nullptr;
}

std::vector<Reward::RewardData> PrizeLines(const BalloonRacePrizeData& prize,
                                           const Reward::RewardHolder* rewards) {
    std::vector<Reward::RewardData> lines;
    for (const auto& line : prize.rewards) {
        // Without a holder every line counts as having no asset, so each is logged and the result
        // is empty. Kept lines stay in the prize's order, which ResolvePrize relies on.
        const Reward::RewardSO* asset = rewards ? rewards->Get(line.type) : nullptr;
        if (!asset) {
            engine::Log::Error("GameEventKit: a prize names an item kind without a reward asset; left out");
            continue;
        }
        lines.push_back({asset, line.amount});
    }
    return lines;
}

void ValidatePrize(GameEventValidation& validation, const std::string& field,
                   const BalloonRacePrizeData& prize) {
    if (!prize.chest.empty() && !ChestTypeNamed(prize.chest))
        validation.Refuse(field + ".chest", "names no chest look: " + prize.chest);
    if (prize.rewards.empty()) validation.Refuse(field + ".rewards", "pays nothing");
    // Each bad line is refused separately: amounts 0, 5 and -1 give two refusals. Whether a kind
    // has a reward asset is not checked here but when PrizeLines resolves it.
    for (const auto& line : prize.rewards)
        if (line.amount <= 0) validation.Refuse(field + ".rewards", "an amount is not positive");
}

int DrawSearchSeconds(const std::array<int, 2>& interval) {
    const int x = interval[0], y = interval[1];
    // {3, 7} draws from 3 to 6, {5, 5} gives 5 and {-2, -2} gives 0.
    return y > x ? engine::Random::Range(x, y) : std::max(0, x);
}

void RunHomeHandler(GameEventStatus status, const HomeHandlerSteps& steps) {
    switch (status) {
    case GameEventStatus::Closed:
        return;
    case GameEventStatus::Finished:
        // Returns before placeIcon, so a run that is over gets no icon.
        if (steps.settleAndClear) steps.settleAndClear();
        return;
    case GameEventStatus::Ready:
        if (steps.startRecord) steps.startRecord();
        break;
    case GameEventStatus::Locked:
    case GameEventStatus::Started:
        break;
    }
    if (steps.placeIcon) steps.placeIcon();
}

engine::GameObject* PlaceIcon(ecs::World& world, const common::JsonTemplateRef& iconPrefab,
                              const GameEventSO& gameEvent) {
    if (!iconPrefab) {
        engine::Log::Warning("GameEventKit: " + gameEvent.LogName() + " has no icon template; no icon shows");
        return nullptr;
    }
    engine::GameObject* icon = iconPrefab->Instantiate();
    if (!icon) return nullptr;
    const ecs::Entity e = world.CreateEntity();
    // The request sits on an entity of its own, not the icon's, and points at the asset, which
    // must stay alive until the request is answered. The returned icon is not yet in its column.
    world.GetPool<GameEventIconPlacementComponent>().Set(e, {&icon->transform(), &gameEvent});
    return icon;
}

void RequestEventPopup(ecs::World& world, const common::JsonTemplateRef& popup, const GameEventSO& gameEvent,
                       Ecs::PopupRequestType type, std::function<void()> opened) {
    if (!popup) {
        engine::Log::Warning("GameEventKit: " + gameEvent.LogName() +
                             " has no popup template; nothing opens");
        return;
    }
    namespace Popup = Ecs::PopupUtility;
    // Only Open can report back; with another type a given opened is dropped and never runs.
    if (type != Ecs::PopupRequestType::Open || !opened) {
        Popup::PopupOpenRequest(world, popup, type, gameEvent.priority);
        return;
    }
    Popup::PopupOpenRequest(
        world, popup, type, [opened = std::move(opened)](ecs::Entity) { opened(); }, gameEvent.priority);
}

void SetButtonsInteractable(bool interactable, const engine::Handle<engine::Button>& first,
                            const engine::Handle<engine::Button>& second) {
    if (engine::Button* b = first.Get()) b->interactable = interactable;
    if (engine::Button* b = second.Get()) b->interactable = interactable;
}

bool ShowEventVideo(services::AdsWrapper& ads, services::RewardImpressionType placement,
                    std::function<void()> watched, std::function<void()> skipped,
                    const engine::Handle<engine::Button>& first,
                    const engine::Handle<engine::Button>& second) {
    // Off before the call: an answer that comes at once turns them back on.
    SetButtonsInteractable(false, first, second);
    if (ads.ShowRewarded(std::move(watched), std::move(skipped), BrekkRewardedAd::RewardedAdCategory::Gatcha,
                         BrekkRewardedAd::RewardedAdSource::LiveEvent, placement))
        return true;
    // No video was shown, so neither callback will come to turn the buttons back on.
    SetButtonsInteractable(true, first, second);
    return false;
}

void RequestPendingRewardPopup(ecs::World& world, const Reward::RewardData& reward,
                               const std::string& pendingId) {
    if (pendingId.empty()) {
        engine::Log::Warning("GameEventKit: the reward pays nothing; no reward popup");
        return;
    }
    ecs::World* target = ecs::World::Default() ? ecs::World::Default() : &world;
    target->GetPool<ui::RewardPopupRequestComponent>().Set(target->CreateEntity(), {{reward}, pendingId});
}

// The position in kChestTypeNames is taken as the enum value, so the table must stay in the order
// of ChestType. The match is exact, letter case included.
std::optional<Reward::ChestType> ChestTypeNamed(const std::string& name) {
    for (std::size_t i = 0; i < Reward::kChestTypeNames.size(); ++i)
        if (Reward::kChestTypeNames[i] == name) return static_cast<Reward::ChestType>(i);
    return std::nullopt;
}

Availability GetAvailability(int maxAvailable, int tryCount) {
    Availability a;
    // With 3 joins, 5 tries leave 0 instead of -2, and -1 tries count as none, leaving 3 instead
    // of 4.
    a.remaining = std::max(0, maxAvailable - std::max(0, tryCount));
    a.showStart = a.remaining != 0;
    a.showRefill = !a.showStart;
    a.text = std::to_string(a.remaining) + "/" + std::to_string(maxAvailable) + " Available";
    return a;
}

bool RequestRefillVideo(services::AdsWrapper& ads, services::RewardImpressionType placement,
                        std::function<void()> watched, std::function<void()> skipped) {
    return ads.ShowRewarded(std::move(watched), std::move(skipped),
                            BrekkRewardedAd::RewardedAdCategory::Other,
                            BrekkRewardedAd::RewardedAdSource::LiveEvent, placement);
}

// The whole interval is the last time, so the search does not end early when the draws fall low.
// With 4 opponents and 10 seconds, draws of 7, 2 and 5 give 2, 5, 7, 10. Sorting is required
// because Advance looks only at the next time. Without opponents the list is empty and only the
// end delay runs.
OpponentSearch OpponentSearch::Begin(int opponents, int searchSeconds, float endDelay) {
    OpponentSearch search;
    search.endDelay = endDelay;
    const float t = static_cast<float>(std::max(0, searchSeconds));
    for (int i = 0; i + 1 < opponents; ++i)
        search.times.push_back(engine::Random::Range(0.f, t));
    if (opponents > 0) search.times.push_back(t);
    std::sort(search.times.begin(), search.times.end());
    return search;
}

bool OpponentSearch::Advance(float deltaTime) {
    const int n = static_cast<int>(times.size());
    if (foundCount < n) {
        // Compared before this frame's time is added. Opponents due together are found over
        // successive calls, and the call that finds the last one still returns false; the end
        // delay starts with the next.
        if (times[static_cast<std::size_t>(foundCount)] <= elapsed) ++foundCount;
        elapsed += deltaTime;
        return false;
    }
    endDelay -= deltaTime;
    return endDelay <= 0;
}

std::string OpponentSearch::CounterText() const {
    // The player adds one to both numbers: nine opponents start at "1/10" and end at "10/10".
    return std::to_string(foundCount + 1) + "/" + std::to_string(times.size() + 1);
}

engine::GameObject* StartIconFlight(ecs::World& world, const common::JsonTemplateRef& particle,
                                    engine::Transform& parent, engine::Vec3 from, engine::Transform& icon,
                                    GameEventType eventType, int count,
                                    const ::Setting::GameEventSettings& settings) {
    if (!particle) return nullptr;
    engine::GameObject* made = particle->Instantiate(&parent);
    if (!made) return nullptr;
    made->transform().SetPosition(from);
    const ecs::Entity blocker = world.CreateEntity();
    world.GetPool<Ecs::PopupBlockerComponent>().Set(blocker, {});
    const ecs::Entity e = Ecs::EntityProvider::EntityOf(*made);
    if (e.IsNull()) return made;
    world.GetPool<GameEventProgressNotificationScaleUpComponent>().Set(e, {count});
    namespace Tw = ::Ravi::Ecs::Tween;
    // The end of the move puts the arrival mark on the particle's entity, where SettleIconFlight
    // looks for it. The mark carries the blocker so that the arrival can release the popup queue.
    Tw::TweenExtension::AddOrSetTransformTween(
        world, e,
        Tw::MakeTweenList(Tw::TweenExtension::OnEndSetComponent<GameEventIconFlightArrivedComponent>(
            Tw::TweenLib::MoveTween(engine::AnimationCurveDatabase::EaseOutQuad(),
                                    settings.iconProgressNotificationMovementDuration, icon.position(),
                                    settings.iconProgressNotificationMovementDelay),
            {blocker, &icon, eventType})));
    return made;
}

void SettleIconFlight(ecs::World& world, ecs::Entity particle) {
    auto& arrivals = world.GetPool<GameEventIconFlightArrivedComponent>();
    if (!arrivals.Has(particle)) return;
    // A copy, since the mark is removed before its values are used. With the mark gone, a second
    // call does nothing.
    const GameEventIconFlightArrivedComponent arrived = arrivals.Get(particle);
    arrivals.Remove(particle);
    if (world.IsAlive(arrived.blocker))
        world.GetPool<Game::ManagerSystem::DestroyComponent>().Set(arrived.blocker, {0.65f});
    world.GetPool<GameEventProgressNotificationScaleDownComponent>().Set(particle, {});
    // The icon may be gone by now; then only its punch and particle are skipped, as the blocker
    // and the flying particle are already dealt with.
    if (engine::Transform* icon = arrived.icon.Get()) {
        const ecs::Entity iconEntity = Ecs::EntityProvider::EntityOf(icon->gameObject());
        if (!iconEntity.IsNull())
            world.GetPool<GameEventIconParticleSpawnComponent>().Set(iconEntity, {arrived.eventType});
    }
}

Reward::RewardDataHolder ResolvePrize(const BalloonRacePrizeData& prize, const Reward::ChestHolder* chests,
                                      const Reward::RewardHolder* rewards) {
    Reward::RewardDataHolder holder;
    holder.chest = PrizeChest(prize, chests);
    holder.chestRewards = PrizeLines(prize, rewards);
    // The first kept line, not always the prize's first: if that one has no asset, the next takes
    // its place. With no line kept, rewardData stays at its default.
    if (!holder.chestRewards.empty()) holder.rewardData = holder.chestRewards.front();
    return holder;
}

} // namespace Ravi::GameEventKit
