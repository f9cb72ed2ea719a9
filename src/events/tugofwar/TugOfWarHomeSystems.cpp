#include "events/tugofwar/TugOfWarHomeSystems.h"

#include "common/data/DataEvents.h"
#include "common/events/GameEventHolderSO.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/ui/SkeletonTrackControl.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/EasingFunction.h"
#include "engine/Log.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SkeletonGraphic.h"
#include "events/framework/GameEventKit.h"
#include "events/tugofwar/TugOfWarProviders.h"
#include "events/tugofwar/TugOfWarSave.h"
#include "services/shop/ShopEvents.h"
#include "ui/home/HomeEvents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace GameEvents::TugOfWar {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Ravi::GameEventStatus;
using Ravi::TugOfWarBattleStatus;
using Result = Ravi::TugOfWarData::BattleResult;
namespace Tw = ::Ravi::Ecs::Tween;

constexpr float kDigitStep = 128;   // one digit of a roller strip
constexpr float kSearchStep = -239; // one avatar of the search strip

void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
void SetButtonShown(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->gameObject().SetActive(on);
}
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}
ecs::Entity EntityOf(const engine::Handle<engine::GameObject>& o) {
    engine::GameObject* g = o.Get();
    return g ? Ravi::Ecs::EntityProvider::EntityOf(*g) : ecs::Entity{};
}
template <class T> void Tag(ecs::World& w, ecs::Entity e, T value = {}) {
    if (!e.IsNull() && w.IsAlive(e)) w.GetPool<T>().Set(e, std::move(value));
}
void SetAnchored(engine::RectTransform* rect, float y) {
    if (rect) rect->anchoredPosition = {0, y};
}

} // namespace

void RequestTugOfWarMenu(ecs::World& world, const Ravi::PrefabHolder& prefabs, const TugOfWar& tugOfWar,
                         Ravi::Ecs::PopupRequestType type) {
    const auto& menu = prefabs.gameEventPrefabs.tugOfWarPopUpPrefab;
    if (!menu) {
        engine::Log::Warning("TugOfWar: no menu template; nothing opens");
        return;
    }
    Ravi::Ecs::PopupUtility::PopupOpenRequest(world, menu, type, tugOfWar.priority);
}

// ---- menu ----

void TugOfWarUISystem::ShowFinishedState(ecs::World&, const TugOfWarMenuComponent& menu) {
    const Result result = Ravi::GetBattleResult(dataManager->GameData.tugOfWarData);
    SetActive(menu.playParent, false);
    SetButtonShown(menu.infoButton, false);
    SetButtonShown(menu.closeButton, false);
    SetActive(menu.continueParent, result == Result::Lose);
    SetActive(menu.collectParent, result != Result::Lose);
    SetActive(menu.normalTextParent, false);
    SetActive(menu.winTextParent, result == Result::Win);
    SetActive(menu.loseTextParent, result == Result::Lose);
    SetActive(menu.drawTextParent, result == Result::Draw);
}

void TugOfWarUISystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const TugOfWar* tugOfWar = FindTugOfWar(events);
    if (!tugOfWar) return;
    auto& record = dataManager->GameData.tugOfWarData;
    auto& finishing = w.GetPool<UpdatePanelToFinishedStateComponent>();
    auto& collects = w.GetPool<CollectTugOfWarRewardComponent>();
    auto& closes = w.GetPool<Ravi::GameEventCloseWindowComponent>();
    auto& inits = w.GetPool<InitTugOfWarMenuComponent>();
    auto& opponentViews = w.GetPool<SetTugOfWarOpponentViewComponent>();
    auto& playParents = w.GetPool<EnableTugOfWarPlayParentComponent>();
    auto& infos = w.GetPool<Ravi::OpenInfoWindowComponent>();
    auto& destroys = w.GetPool<DestroyComponent>();

    menus.ForEach([&](ecs::Entity e, TugOfWarMenuComponent& menu) {
        const ecs::Entity scene = EntityOf(menu.battleAnimProvider);
        const ecs::Entity battlePanel = EntityOf(menu.battlePanelProvider);
        if (finishing.Has(e)) {
            ShowFinishedState(w, menu);
            Tag<SetTugOfWarMenuAnimComponent>(w, scene, {record.battleStatus});
            finishing.Remove(e);
        }
        if (collects.Has(e)) {
            collects.Remove(e);
            // The payout is pending in the same save that clears the battle: paid once.
            const int amount = BattlePayout(record, *tugOfWar);
            const std::string pending = CollectBattle(*dataManager, *tugOfWar);
            if (!pending.empty()) {
                ui::RewardPopupRequestComponent request;
                request.rewardDataList.push_back(
                    {rewardHolder ? rewardHolder->Get(Ravi::ItemType::Coin) : nullptr, amount});
                request.pendingId = pending;
                w.GetPool<ui::RewardPopupRequestComponent>().Set(w.CreateEntity(), std::move(request));
            }
            Tag<Ravi::GameEventCloseWindowComponent>(w, e);
        }
        if (opponentViews.Has(e)) {
            Tag<SetTugOfWarOpponentViewComponent>(w, battlePanel, opponentViews.Get(e));
            opponentViews.Remove(e);
        }
        if (playParents.Has(e)) {
            SetActive(menu.playParent, playParents.Get(e).enabled);
            playParents.Remove(e);
        }
        if (infos.Has(e)) {
            auto& info = infos.Get(e);
            info.delay -= deltaTime;
            if (info.delay <= 0) {
                infos.Remove(e);
                // The small info window lives in the menu's template; the request shows it.
                engine::GameObject* parent = menu.parent.Get();
                for (std::size_t i = 0; parent && i < parent->transform().childCount(); ++i)
                    if (engine::Transform* child = parent->transform().GetChild(i);
                        child && child->gameObject().name() == "InfoWindow")
                        child->gameObject().SetActive(true);
            }
        }
        if (closes.Has(e) && !destroys.Has(e)) {
            closes.Remove(e);
            if (record.battleStatus != TugOfWarBattleStatus::Started) {
                if (initialStatus_ == GameEventStatus::Finished) {
                    dataManager->TugOfWar().ClearTugOfWarData();
                    icons.ForEach(
                        [&](ecs::Entity icon, TugOfWarIconComponent&) { destroys.Set(icon, {0.f}); });
                } else if (record.battleStatus == TugOfWarBattleStatus::Finished) {
                    dataManager->TugOfWar().ClearBattleData();
                    dataManager->Save();
                }
            }
            auto& anims = w.GetPool<Ravi::Ecs::PopupAnimationComponent>();
            if (anims.Has(e)) anims.Get(e).Hide();
            destroys.Set(e, {Ravi::Ecs::DestroyTime::TugOfWarPopup});
        }
        if (inits.Has(e)) {
            inits.Remove(e);
            events.ForEach([&](ecs::Entity, TugOfWarComponent&, Ravi::GameEventStatusComponent& s) {
                initialStatus_ = s.status;
            });
            record.didShowReadyPopUp = true;
            dataManager->Save();
            SetActive(menu.parent, true);
            Tag<SetTugOfWarUserViewComponent>(w, battlePanel);
            SetText(menu.normalPrizeTMP, std::to_string(tugOfWar->prize));
            SetText(menu.winPrizeTMP, std::to_string(tugOfWar->prize));
            SetText(menu.drawTMP, std::to_string(tugOfWar->entryFee));
            Tag<SetTugOfWarMenuAnimComponent>(w, scene, {record.battleStatus});
            const bool ready = record.battleStatus == TugOfWarBattleStatus::Ready;
            if (!ready && record.opponentData) {
                SetTugOfWarOpponentViewComponent view;
                if (nicknames) view.nickname = nicknames->Get(record.opponentData->userId).nickname;
                if (avatars) view.avatar = avatars->GetAvatar(record.opponentData->avatarId).avatar;
                Tag<SetTugOfWarOpponentViewComponent>(w, battlePanel, std::move(view));
            }
            if (record.battleStatus == TugOfWarBattleStatus::Finished) ShowFinishedState(w, menu);
            if (engine::GameObject* readyPanel = menu.battleReadyPanelProvider.Get()) {
                readyPanel->SetActive(ready);
                const ecs::Entity panel = Ravi::Ecs::EntityProvider::EntityOf(*readyPanel);
                if (ready && !panel.IsNull() && w.GetPool<TugOfWarBattleReadyPanelComponent>().Has(panel))
                    w.GetPool<TugOfWarBattleReadyPanelComponent>().Get(panel).menuEntity = e;
            }
            if (ready)
                SetActive(menu.playParent, false);
            else if (record.battleStatus == TugOfWarBattleStatus::Started)
                SetActive(menu.playParent, true);
        }
    });
}

// ---- the tug scene ----

void TugOfWarMenuAnimSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    if (filling_) {
        fillTime_ += deltaTime;
        const float t = fillDuration_ > 0 ? std::min(1.f, fillTime_ / fillDuration_) : 1.f;
        const float fill =
            engine::EasingFunction::GetEasingFunction(engine::Ease::EaseOutQuad)(fillFrom_, fillTo_, t);
        scenes.ForEach([&](ecs::Entity, TugOfWarMenuAnimComponent& scene) { scene.SetFlagFill(fill); });
        if (t >= 1.f) filling_ = false;
    }
    const auto& record = dataManager->GameData.tugOfWarData;
    ecs::Entity handled;
    requests.ForEach(
        [&](ecs::Entity e, TugOfWarMenuAnimComponent& scene, SetTugOfWarMenuAnimComponent& request) {
            handled = e;
            const float target = FlagFill(record.score, record.opponentData ? record.opponentData->score : 0);
            fillFrom_ = scene.currentFill;
            fillTo_ = target;
            fillTime_ = 0;
            fillDuration_ = std::abs(fillTo_ - fillFrom_); // one fill unit a second
            filling_ = true;
            scene.currentFill = target;

            common::SkeletonTrackControl* control = scene.skeletonTrackControl.Get();
            engine::SkeletonGraphic* graphic = control ? control->skeletalView : nullptr;
            const Result result = Ravi::GetBattleResult(record);
            auto loop = [&](const std::string& name) {
                if (!graphic || name == scene.currentAnim) return;
                graphic->AnimationState().SetAnimation(0, name, true);
                scene.currentAnim = name;
            };
            auto playThenLoop = [&](const std::string& once, const std::string& then, float delay) {
                if (!control || once == scene.currentAnim) return;
                control->startAnimName = once;
                control->animationList.assign(1, {then, 0, true, delay});
                control->Play();
                scene.currentAnim = once;
            };
            switch (request.battleStatus) {
            case TugOfWarBattleStatus::Finished:
                if (result == Result::Win)
                    playThenLoop(scene.successAnim, scene.successLoopAnim, 1.1667f);
                else if (result == Result::Lose)
                    playThenLoop(scene.failAnim, scene.failLoopAnim, 2.9667f);
                else
                    loop(scene.drawAnim);
                break;
            case TugOfWarBattleStatus::Started:
                loop(result == Result::Win    ? scene.startedWinAnim
                     : result == Result::Lose ? scene.startedLoseAnim
                                              : scene.drawAnim);
                break;
            case TugOfWarBattleStatus::Ready:
                loop(scene.readyAnim);
                break;
            }
        });
    if (!handled.IsNull()) w.GetPool<SetTugOfWarMenuAnimComponent>().Remove(handled);
}

// ---- digit rollers ----

void TugOfWarDigitAnimationSystem::OnUpdate(float) {
    ecs::World& w = *world();
    ecs::Entity handled;
    starts.ForEach([&](ecs::Entity e, TugOfWarScoreDigitComponent& digit,
                       TugOfWarDigitAnimStartComponent& roll) {
        handled = e;
        if (engine::VerticalLayoutGroup* layout = digit.layoutGroup.Get())
            layout->SetReverseArrangement(roll.reverse);
        if (engine::RectTransform* strip = digit.parentRectTransform.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*strip);
        const float start = static_cast<float>(roll.reverse ? 9 - roll.startDigit : roll.startDigit);
        const float target = static_cast<float>(roll.reverse ? 9 - roll.targetDigit : roll.targetDigit);
        const ecs::Entity strip = EntityOf(digit.parent);
        if (strip.IsNull()) return;
        Tw::TweenExtension::AddOrSetRectTransformTween(
            w, strip,
            Tw::MakeTweenList(Tw::TweenLib::AnchoredPositionTween(engine::AnimationCurveDatabase::Linear(),
                                                                  roll.duration, {0, start * kDigitStep, 0},
                                                                  {0, target * kDigitStep, 0})));
    });
    if (!handled.IsNull()) w.GetPool<TugOfWarDigitAnimStartComponent>().Remove(handled);
}

// ---- home handler ----

void TugOfWarHomeScreenHandlerSystem::CheckBattleEnd() {
    if (!tugOfWar_ || status_ == GameEventStatus::Locked || status_ == GameEventStatus::Closed) return;
    const auto result = FinishBattleIfOver(*dataManager, *tugOfWar_, Ravi::RaviDateTime::Now());
    if (!result) return;
    ecs::World& w = *world();
    if (menus.IsEmpty())
        RequestTugOfWarMenu(w, *prefabHolder, *tugOfWar_, Ravi::Ecs::PopupRequestType::Open);
    else
        menus.ForEach(
            [&](ecs::Entity e, TugOfWarMenuComponent&) { Tag<UpdatePanelToFinishedStateComponent>(w, e); });
    Ravi::Ecs::SendEvent(
        w, Ravi::TugOfWarBattleEndedEvent{{}, dataManager->GameData.tugOfWarData.score, *result});
    icons.ForEach(
        [&](ecs::Entity e, TugOfWarIconComponent&) { Tag<SetTugOfWarIconTimeAreaComponent>(w, e); });
    engine::Log::Info("TugOfWar: the battle ended, " + std::to_string(static_cast<int>(*result)) +
                      " (0 win, 1 lose, 2 draw)");
}

void TugOfWarHomeScreenHandlerSystem::RemoveIcons() {
    ecs::World& w = *world();
    icons.ForEach(
        [&](ecs::Entity e, TugOfWarIconComponent&) { w.GetPool<DestroyComponent>().Set(e, {0.f}); });
}

void TugOfWarHomeScreenHandlerSystem::OnAwake() {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.tugOfWarData;
    bool any = false;
    events.ForEach([&](ecs::Entity, TugOfWarComponent& own, Ravi::GameEventStatusComponent& status) {
        if (any || !own.tugOfWar) return;
        any = true;
        tugOfWar_ = own.tugOfWar;
        status_ = status.status;
    });
    if (!any) {
        if (!(record == Ravi::TugOfWarData{})) dataManager->TugOfWar().ClearTugOfWarData();
        return;
    }
    CheckBattleEnd();
    if (record.battleStatus == TugOfWarBattleStatus::Finished)
        RequestTugOfWarMenu(w, *prefabHolder, *tugOfWar_, Ravi::Ecs::PopupRequestType::Open);
    switch (status_) {
    case GameEventStatus::Ready:
        dataManager->TugOfWar().StartEvent();
        dataManager->Save();
        break;
    case GameEventStatus::Closed:
        return;
    case GameEventStatus::Finished:
        if (record.battleStatus == TugOfWarBattleStatus::Ready) {
            if (!(record == Ravi::TugOfWarData{})) dataManager->TugOfWar().ClearTugOfWarData();
            RemoveIcons();
            return;
        }
        break;
    default:
        break;
    }
    if (!record.didShowReadyPopUp && status_ != GameEventStatus::Locked && sessionStarts.IsEmpty())
        RequestTugOfWarMenu(w, *prefabHolder, *tugOfWar_, Ravi::Ecs::PopupRequestType::Open);
    engine::GameObject* icon = Ravi::GameEventKit::PlaceIcon(w, tugOfWar_->iconPrefab, *tugOfWar_);
    if (!icon) return;
    w.Commit();
    const ecs::Entity iconEntity = Ravi::Ecs::EntityProvider::EntityOf(*icon);
    Tag<SetTugOfWarIconTimeAreaComponent>(w, iconEntity);
    if (auto* provider = icon->GetComponent<TugOfWarIconProvider>())
        provider->SetLocked(status_ == GameEventStatus::Locked);
}

void TugOfWarHomeScreenHandlerSystem::FlyPoints() {
    ecs::World& w = *world();
    auto& record = dataManager->GameData.tugOfWarData;
    if (setting)
        canvases.ForEach([&](ecs::Entity, Ravi::GameEventCanvasComponent& canvas) {
            engine::Transform* parent = canvas.particleParent.Get();
            if (!parent) return;
            icons.ForEach([&](ecs::Entity e, TugOfWarIconComponent& icon) {
                auto& links = w.GetPool<Ravi::Ecs::ObjectLink>();
                engine::GameObject* iconObject = links.Has(e) ? links.Get(e).object.Get() : nullptr;
                engine::Transform* from = icon.particleSpawnPoint.Get();
                if (!iconObject || !from) return;
                // The last pass's points, not the sum since the last visit.
                Ravi::GameEventKit::StartIconFlight(w, prefabHolder->tugOfWarPrefabs.homeScreenParticle,
                                                    *parent, from->position(), iconObject->transform(),
                                                    Ravi::GameEventType::TugOfWar, record.lastEarnedScore,
                                                    setting->gameEventSettings);
            });
        });
    record.spawnParticleWhenReturnedToHomeScreen = false;
    dataManager->Save();
}

void TugOfWarHomeScreenHandlerSystem::OnUpdate(float) {
    if (!dataManager || !prefabHolder || !tugOfWar_) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.tugOfWarData;
    events.ForEach(
        [&](ecs::Entity, TugOfWarComponent&, Ravi::GameEventStatusComponent& s) { status_ = s.status; });
    CheckBattleEnd();
    if (Ravi::Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w) &&
        record.spawnParticleWhenReturnedToHomeScreen)
        FlyPoints();
    if (Ravi::Ecs::HasEvent<TugOfWarIconClickEvent>(w))
        RequestTugOfWarMenu(w, *prefabHolder, *tugOfWar_, Ravi::Ecs::PopupRequestType::TempOpen);
    changes.ForEach([&](ecs::Entity, TugOfWarComponent&, Ravi::GameEventStatusChangeComponent& change) {
        if (change.newStatus == GameEventStatus::Finished &&
            record.battleStatus == TugOfWarBattleStatus::Ready)
            RemoveIcons();
    });
    ecs::Entity arrived;
    arrivals.ForEach([&](ecs::Entity e, Ravi::GameEventKit::GameEventIconFlightArrivedComponent& a) {
        if (a.eventType == Ravi::GameEventType::TugOfWar) arrived = e;
    });
    if (!arrived.IsNull()) Ravi::GameEventKit::SettleIconFlight(w, arrived);
    const bool battle = record.battleStatus == TugOfWarBattleStatus::Started;
    timeAreas.ForEach([&](ecs::Entity, TugOfWarIconComponent& icon, SetTugOfWarIconTimeAreaComponent&) {
        icon.SetEventTimeArea(battle);
    });
    if (record.isBattleStarted)
        battleTimes.ForEach([&](ecs::Entity, TugOfWarBattleTimeTextComponent& time) {
            if (engine::Text* t = time.timeText.Get())
                t->text = Ravi::TimeTextUtility::GetTimeText(BattleEndTime(record, *tugOfWar_));
        });
}

// ---- ready panel ----

int TugOfWarBattleReadyPanelSystem::DrawAvatarOtherThan(int avatarId) const {
    if (!avatars || avatars->count() == 0) return 0;
    if (avatarId < 0 || avatars->count() < 2) return avatars->GetRandomAvatar().id;
    // Bounded: a database of one picture repeats it rather than drawing for ever.
    for (int i = 0; i < 64; ++i) {
        const int drawn = avatars->GetRandomAvatar().id;
        if (drawn != avatarId) return drawn;
    }
    return (avatarId + 1) % avatars->count();
}

void TugOfWarBattleReadyPanelSystem::StartMove(ecs::World& w, ecs::Entity search) {
    const auto& s = w.GetPool<TugOfWarOpponentSearchComponent>().Get(search);
    const ecs::Entity strip = EntityOf(s.imageParentProvider);
    if (strip.IsNull()) return;
    Tw::TweenExtension::AddOrSetRectTransformTween(
        w, strip,
        Tw::MakeTweenList(Tw::TweenExtension::OnEndSetComponent<TugOfWarSearchAvatarMoveCompleteComponent>(
            Tw::TweenLib::AnchoredPositionTween(engine::AnimationCurveDatabase::Linear(), s.moveDuration,
                                                {0, 0, 0}, {0, kSearchStep, 0}),
            {})));
    (void)search;
}

void TugOfWarBattleReadyPanelSystem::StartBattleFound(ecs::World& w, const TugOfWar& tugOfWar,
                                                      ecs::Entity panel) {
    ecs::Entity menu = w.GetPool<TugOfWarBattleReadyPanelComponent>().Get(panel).menuEntity;
    int avatarId = 0;
    ecs::Entity searchEntity;
    searches.ForEach([&](ecs::Entity e, TugOfWarOpponentSearchComponent& s) {
        searchEntity = e;
        avatarId = std::max(0, s.topAvatarId);
    });
    Tag<StopOpponentSearchComponent>(w, searchEntity);
    const int nicknameId = nicknames ? nicknames->GetRandomID() : 0;
    const int profile = tugOfWar.GetRandomProfileIndex();
    if (!StartBattle(*dataManager, tugOfWar,
                     {.avatarId = avatarId, .userId = nicknameId, .playerProfileIndex = profile})) {
        // The coins went elsewhere during the search: the shop, as at the start button.
        Ravi::Ecs::SendEvent(w, services::OpenShopEvent{{}, services::ShopOpenCommands::None});
        return;
    }
    icons.ForEach(
        [&](ecs::Entity e, TugOfWarIconComponent&) { Tag<SetTugOfWarIconTimeAreaComponent>(w, e); });
    SetTugOfWarOpponentViewComponent view;
    if (nicknames) view.nickname = nicknames->Get(nicknameId).nickname;
    if (avatars) view.avatar = avatars->GetAvatar(avatarId).avatar;
    Tag<SetTugOfWarOpponentViewComponent>(w, menu, std::move(view));
    // The found opponent's picture jumps up and settles.
    battlePanels.ForEach([&](ecs::Entity, TugOfWarBattlePanelComponent& battle) {
        engine::RectTransform* avatar = battle.opponentAvatarParent.Get();
        if (!avatar) return;
        const ecs::Entity target = Ravi::Ecs::EntityProvider::Of(avatar->gameObject()).Ensure();
        if (target.IsNull()) return;
        Tw::TweenExtension::AddOrSetTransformTween(
            w, target,
            Tw::MakeTweenList(Tw::TweenLib::PunchPositionTween(engine::AnimationCurveDatabase::Linear(), 0.3f,
                                                               {0, 35, 0}, 10, 1, 1)));
    });
    Tag<EnableTugOfWarPlayParentComponent>(w, menu, {true});
    SetActive(w.GetPool<TugOfWarBattleReadyPanelComponent>().Get(panel).searchParent, false);
    if (engine::GameObject* self = w.GetPool<Ravi::Ecs::ObjectLink>().Has(panel)
                                       ? w.GetPool<Ravi::Ecs::ObjectLink>().Get(panel).object.Get()
                                       : nullptr)
        self->SetActive(false);
}

void TugOfWarBattleReadyPanelSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const TugOfWar* tugOfWar = FindTugOfWar(events);
    if (!tugOfWar) return;
    auto& record = dataManager->GameData.tugOfWarData;

    ecs::Entity handled;
    moved.ForEach(
        [&](ecs::Entity e, TugOfWarOpponentSearchComponent& s, TugOfWarSearchAvatarMoveCompleteComponent&) {
            handled = e;
            s.bottomAvatarId = s.topAvatarId;
            s.topAvatarId = DrawAvatarOtherThan(s.bottomAvatarId);
            TugOfWarOpponentSearchProvider::UpdateImages(s, avatars.get());
        });
    if (!handled.IsNull()) {
        w.GetPool<TugOfWarSearchAvatarMoveCompleteComponent>().Remove(handled);
        if (w.GetPool<TugOfWarOpponentSearchComponent>().Get(handled).isSearching) StartMove(w, handled);
    }

    handled = {};
    inits.ForEach(
        [&](ecs::Entity e, TugOfWarBattleReadyPanelComponent& panel, TugOfWarInitBattleReadyPanelComponent&) {
            handled = e;
            SetText(panel.priceText, std::to_string(tugOfWar->entryFee));
            SetActive(panel.freeParent, record.isFirstPlay);
            SetActive(panel.priceParent, !record.isFirstPlay);
            SetActive(panel.searchParent, false);
        });
    if (!handled.IsNull()) w.GetPool<TugOfWarInitBattleReadyPanelComponent>().Remove(handled);

    ecs::Entity found;
    timers.ForEach(
        [&](ecs::Entity e, TugOfWarBattleReadyPanelComponent& panel, TugOfWarSearchTimerComponent& timer) {
            if (timer.time <= timer.endTime) {
                found = e;
                return;
            }
            char text[16];
            std::snprintf(text, sizeof text, "%.0f", static_cast<double>(timer.time));
            if (engine::Text* t = panel.searchTimeTMP.Get(); t && t->text != text) t->text = text;
            timer.time -= deltaTime;
        });
    if (!found.IsNull()) {
        w.GetPool<TugOfWarSearchTimerComponent>().Remove(found);
        StartBattleFound(w, *tugOfWar, found);
    }

    handled = {};
    clicks.ForEach([&](ecs::Entity e, TugOfWarPlayClickedComponent&) { handled = e; });
    if (!handled.IsNull()) {
        w.RemoveEntity(handled);
        if (dataManager->GameData.money < NextEntryFee(record, *tugOfWar)) {
            // Short of the fee: the shop opens and nothing else happens.
            engine::Log::Info("TugOfWar: the entry fee is not covered; the shop opens");
            Ravi::Ecs::SendEvent(w, services::OpenShopEvent{{}, services::ShopOpenCommands::None});
        } else if (!record.isBattleStarted && anyTimer.IsEmpty()) {
            const int r = tugOfWar->GetRandomSearchTime();
            const float d = static_cast<float>(tugOfWar->searchDuration);
            panels.ForEach([&](ecs::Entity e, TugOfWarBattleReadyPanelComponent& panel) {
                w.GetPool<TugOfWarSearchTimerComponent>().Set(e, {d, d - static_cast<float>(r)});
                SetActive(panel.searchParent, true);
                SetButtonShown(panel.startButton, false);
                // The search takes the price's place.
                SetActive(panel.freeParent, false);
                SetActive(panel.priceParent, false);
            });
            searches.ForEach([&](ecs::Entity e, TugOfWarOpponentSearchComponent&) {
                Tag<StartOpponentSearchComponent>(w, e);
            });
        }
    }

    handled = {};
    searchStarts.ForEach(
        [&](ecs::Entity e, TugOfWarOpponentSearchComponent& s, StartOpponentSearchComponent&) {
            handled = e;
            SetActive(s.imageParentProvider, true);
            s.isSearching = true;
            s.topAvatarId = DrawAvatarOtherThan(s.topAvatarId);
            s.bottomAvatarId = DrawAvatarOtherThan(s.topAvatarId);
            TugOfWarOpponentSearchProvider::UpdateImages(s, avatars.get());
        });
    if (!handled.IsNull()) {
        w.GetPool<StartOpponentSearchComponent>().Remove(handled);
        StartMove(w, handled);
    }

    handled = {};
    searchStops.ForEach([&](ecs::Entity e, TugOfWarOpponentSearchComponent& s, StopOpponentSearchComponent&) {
        handled = e;
        s.isSearching = false;
    });
    if (!handled.IsNull()) w.GetPool<StopOpponentSearchComponent>().Remove(handled);
}

// ---- battle panel ----

void TugOfWarBattlePanelSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& record = dataManager->GameData.tugOfWarData;
    auto shownScore = [&](const TugOfWarScorePanelComponent& panel) {
        if (panel.isUser) return record.lastDisplayedScore;
        return record.opponentData ? record.opponentData->lastDisplayedScore : 0;
    };
    auto digitOf = [&](const TugOfWarScorePanelComponent& panel,
                       std::size_t i) -> TugOfWarScoreDigitComponent* {
        const ecs::Entity e = EntityOf(panel.scoreDigitProviders[i]);
        auto& pool = w.GetPool<TugOfWarScoreDigitComponent>();
        return !e.IsNull() && pool.Has(e) ? &pool.Get(e) : nullptr;
    };

    ecs::Entity handled;
    inits.ForEach([&](ecs::Entity e, TugOfWarScorePanelComponent& panel, InitScorePanelComponent&) {
        handled = e;
        const auto digits = ScoreDigits(shownScore(panel));
        for (std::size_t i = 0; i < 3; ++i)
            if (auto* digit = digitOf(panel, i))
                SetAnchored(digit->parentRectTransform.Get(), static_cast<float>(digits[i]) * kDigitStep);
    });
    if (!handled.IsNull()) w.GetPool<InitScorePanelComponent>().Remove(handled);
    w.Commit();

    handled = {};
    opponentViews.ForEach(
        [&](ecs::Entity e, TugOfWarBattlePanelComponent& panel, SetTugOfWarOpponentViewComponent& v) {
            handled = e;
            SetActive(panel.opponentQuestionMark, false);
            if (engine::Image* image = panel.opponentAvatar.Get()) {
                image->image = v.avatar;
                image->gameObject().SetActive(true);
            }
            SetActive(panel.opponentNicknameContainer, true);
            SetText(panel.opponentNickname, v.nickname);
        });
    if (!handled.IsNull()) w.GetPool<SetTugOfWarOpponentViewComponent>().Remove(handled);

    handled = {};
    userViews.ForEach([&](ecs::Entity e, TugOfWarBattlePanelComponent& panel, SetTugOfWarUserViewComponent&) {
        handled = e;
        if (engine::Image* image = panel.userAvatar.Get(); image && avatars)
            image->image = avatars->GetAvatar(dataManager->GameData.playerData.avatarID).avatar;
        SetText(panel.userNickname, dataManager->GameData.playerData.name);
    });
    if (!handled.IsNull()) w.GetPool<SetTugOfWarUserViewComponent>().Remove(handled);

    handled = {};
    updates.ForEach(
        [&](ecs::Entity e, TugOfWarBattlePanelComponent& panel, UpdateTugOfWarBattlePanelScoreComponent& u) {
            if (u.delay > 0) {
                u.delay -= deltaTime;
                return;
            }
            handled = e;
            Tag<SetScorePanelComponent>(w, EntityOf(panel.userScorePanelProvider), {0.f});
            Tag<SetScorePanelComponent>(w, EntityOf(panel.opponentScorePanelProvider), {0.f});
        });
    if (!handled.IsNull()) w.GetPool<UpdateTugOfWarBattlePanelScoreComponent>().Remove(handled);
    w.Commit();

    handled = {};
    rolls.ForEach([&](ecs::Entity e, TugOfWarScorePanelComponent& panel, SetScorePanelComponent& roll) {
        if (roll.delay > 0) {
            roll.delay -= deltaTime;
            return;
        }
        handled = e;
        if (!panel.isUser && !record.opponentData) return;
        int& shown = panel.isUser ? record.lastDisplayedScore : record.opponentData->lastDisplayedScore;
        const int now = panel.isUser ? record.score : record.opponentData->score;
        std::array<DigitRoll, 3> out{};
        const int n = ScoreRolls(shown, now, out);
        for (int i = 0; i < n; ++i) {
            const auto& r = out[static_cast<std::size_t>(i)];
            const ecs::Entity digit = EntityOf(panel.scoreDigitProviders[static_cast<std::size_t>(r.digit)]);
            Tag<TugOfWarDigitAnimStartComponent>(w, digit, r.anim);
        }
        if (shown == now) return;
        shown = now;
        dataManager->Save();
    });
    if (!handled.IsNull()) w.GetPool<SetScorePanelComponent>().Remove(handled);
}

} // namespace GameEvents::TugOfWar
