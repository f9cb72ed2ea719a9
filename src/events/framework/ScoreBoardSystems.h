#pragma once
#include "board/level/LevelFlowComponents.h"
#include "common/data/DataManager.h"
#include "common/events/GameEventHolderSO.h"
#include "common/items/ItemsSave.h"
#include "common/level/LevelEvents.h"
#include "common/profile/ProfileDatabases.h"
#include "common/templates/PrefabHolder.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/ScoreBoardKit.h"
#include "events/framework/ScoreBoardMenu.h"
#include "ui/notification/InGameNotificationComponents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "services/session/SessionComponents.h"
#include "ui/home/HomeEvents.h"

#include <string>
#include <vector>

// The score-board events' systems that run the board, as templates over an event's traits:
//   Asset, EventComponent (its entity's component, AssetOf(component) gives the asset),
//   kType, Record(dataManager), Join(dataManager, finishTime),
//   SendNote, NoteComponent, NoteInit, NotePrefab(prefabs), ShowsNote(record) and
//   FillNote(note, asset, record) (the in-level note).
// Each event names its own systems by deriving from these.
namespace Ravi::ScoreBoard {

// The event's asset and status from its entity; null and Closed when it has none.
template <class T, class Q> std::pair<const typename T::Asset*, GameEventStatus> FindEvent(Q& events) {
    const typename T::Asset* asset = nullptr;
    GameEventStatus status = GameEventStatus::Closed;
    events.ForEach([&](ecs::Entity, typename T::EventComponent& own, GameEventStatusComponent& s) {
        if (asset) return;
        asset = T::AssetOf(own);
        status = s.status;
    });
    return {asset, status};
}

// Both scenes: a level left unwon loses the streak at the next scene's start (whatever the state
// of the event); a won level scores while the round runs, joining with the first scoring win.
template <class T> class DataUpdaterSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<GameEventHolderSO> gameEventHolder{this};
    Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ecs::Query<Game::ManagerSystem::LastLevelGiveUpComponent> giveUps{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};

    void OnAwake() override {
        if (!dataManager || giveUps.IsEmpty()) return;
        ApplyLoss(T::Record(*dataManager));
        dataManager->Save();
    }
    void OnUpdate(float) override {
        if (!dataManager || !Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
        auto& record = T::Record(*dataManager);
        if (!record.isStarted) return;
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        const GameEventStatus status = found.second;
        // No join and no score once the round is over, even before the status catches up.
        const DateTime finish = gameEventHolder ? gameEventHolder->GetFinishTime(T::kType) : DateTime();
        const bool running = asset && status == GameEventStatus::Started && RaviDateTime::Now() < finish;
        bool* firstTry = FirstTryFlag(record);
        if (!running) {
            if (firstTry && !*firstTry) {
                *firstTry = true; // the re-arm is not a score: it follows the player's play
                dataManager->Save();
            }
            return;
        }
        ApplyWin(
            *dataManager, *asset, record, [&] { T::Join(*dataManager, finish); }, nicknames.get(),
            avatars.get());
    }
};

// Home scene: while the round runs, users arrive on their saved times and every simulated user
// plays its due levels.
template <class T> class DummyPlayerSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};

    void OnUpdate(float) override {
        if (!dataManager) return;
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        const GameEventStatus status = found.second;
        if (!asset || status != GameEventStatus::Started) return;
        auto& record = T::Record(*dataManager);
        const DateTime now = RaviDateTime::Now();
        AddDueUsers(*dataManager, *asset, record, now, nicknames.get(), avatars.get());
        PlayDueUsers(*dataManager, *asset, record, now);
    }
};

// Game scene: half a second into a level, a note shows what the next scoring win is worth.
template <class T> class InGameNotificationSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<PrefabHolder> prefabHolder{this};
    Ecs::Query<typename T::SendNote> sends{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};
    Ecs::Query<typename T::NoteComponent, typename T::NoteInit> inits{this};

    void OnAwake() override {
        ecs::World& w = *world();
        w.GetPool<typename T::SendNote>().Set(w.CreateEntity(), {0.5f});
    }
    void OnUpdate(float deltaTime) override {
        if (!dataManager || !prefabHolder) return;
        ecs::World& w = *world();
        due_.clear();
        sends.ForEach([&](ecs::Entity e, typename T::SendNote& send) {
            if (send.delay > 0) {
                send.delay -= deltaTime;
                return;
            }
            due_.push_back(e);
        });
        for (ecs::Entity e : due_) {
            w.RemoveEntity(e);
            const auto& record = T::Record(*dataManager);
            if (record.isStarted && T::ShowsNote(record))
                w.GetPool<ui::RequestInGameNotificationComponent>().Set(w.CreateEntity(),
                                                                        {T::NotePrefab(*prefabHolder)});
        }
        due_.clear();
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        inits.ForEach([&](ecs::Entity e, typename T::NoteComponent& note, typename T::NoteInit&) {
            if (asset) T::FillNote(note, *asset, T::Record(*dataManager));
            due_.push_back(e);
        });
        for (ecs::Entity e : due_)
            w.GetPool<typename T::NoteInit>().Remove(e);
    }

private:
    std::vector<ecs::Entity> due_;
};

// ---- the home screen ----

// The icon's looks, shared by both events' icon components: a locked icon takes no taps.
template <class Icon> void SetIconLocked(const Icon& icon, bool locked) {
    if (engine::Button* b = icon.iconButton.Get()) b->interactable = !locked;
    if (engine::GameObject* o = icon.lockedParent.Get()) o->SetActive(locked);
    if (engine::GameObject* o = icon.unlockedParent.Get()) o->SetActive(!locked);
}
template <class Icon> void HideRankArea(const Icon& icon, bool hide) {
    if (engine::GameObject* o = icon.rankArea.Get()) o->SetActive(!hide);
}
template <class Icon> void ShowRank(const Icon& icon, int rank) {
    if (engine::Text* t = icon.rankTMP.Get()) t->text = std::to_string(rank);
}

// The menu, queued at the event's priority (Open for the automatic openings, TempOpen for a tap).
inline void RequestMenu(ecs::World& world, const TemplateRef& popup, const GameEventSO& gameEvent,
                        Ecs::PopupRequestType type) {
    if (!popup) {
        engine::Log::Warning(gameEvent.LogName() + ": no menu template; nothing opens");
        return;
    }
    Ecs::PopupUtility::PopupOpenRequest(world, popup, type, gameEvent.priority);
}

// The icon, the automatic menu, the score flying in, the multiplier change and the rank change on
// the home screen, and the end of a round found finished at the home start. The traits add:
//   IconComponent, IconClickEvent, RankAnimComponent, MultiplierAnimProvider, MenuPrefab(prefabs),
//   ParticlePrefab, RankArrowPrefab, MultiplierAnimPrefab (prefabs), Cooldown(setting),
//   StartEvent(dm), ClearData(dm), KeepsMenuWhenFinished(asset, record) (the menu settles the
//   round), CloseAtHomeStart(dm, asset, record) (ends a round that has nothing to show),
//   IconCreated(world, iconEntity, asset, record).
template <class T> class HomeScreenHandlerSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<PrefabHolder> prefabHolder{this};
    Ecs::Inject<::Setting> setting{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusChangeComponent> changes{this};
    Ecs::Query<typename T::IconComponent> icons{this};
    Ecs::Query<typename T::RankAnimComponent> rankAnims{this};
    Ecs::Query<services::SessionStartComponent> sessionStarts{this};
    Ecs::Query<GameEventCanvasComponent> canvases{this};
    Ecs::Query<GameEventKit::GameEventIconFlightArrivedComponent> arrivals{this};

    void OnAwake() override {
        if (!dataManager || !prefabHolder) return;
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        const GameEventStatus status = found.second;
        asset_ = asset;
        if (!asset) {
            // Not active: the round is gone, without any event.
            if (!(record == typename T::Asset::Record{})) T::ClearData(*dataManager);
            return;
        }
        const auto type = Ecs::PopupRequestType::Open;
        GameEventKit::RunHomeHandler(status, {.settleAndClear =
                                                  [&] {
                                                      if (T::KeepsMenuWhenFinished(*asset, record))
                                                          RequestMenu(w, T::MenuPrefab(*prefabHolder), *asset,
                                                                      type);
                                                      else
                                                          T::CloseAtHomeStart(*dataManager, *asset, record);
                                                  },
                                              .startRecord = [&] { T::StartEvent(*dataManager); },
                                              .placeIcon = [&] { PlaceIcon(status); }});
    }

    void OnUpdate(float) override {
        if (!dataManager || !prefabHolder || !asset_) return;
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        if (Ecs::HasEvent<HomeEvent::HomeSceneReadyEvent>(w)) {
            if (record.spawnParticleWhenReturnedToHomeScreen) FlyScore();
            ShowMultiplierChange();
            sceneReady_ = true;
        }
        if (Ecs::HasEvent<typename T::IconClickEvent>(w))
            RequestMenu(w, T::MenuPrefab(*prefabHolder), *asset_, Ecs::PopupRequestType::TempOpen);
        UpdateRank();
        changes.ForEach([&](ecs::Entity, typename T::EventComponent&,
                            GameEventStatusChangeComponent& change) {
            if (change.newStatus == GameEventStatus::Finished && !T::KeepsMenuWhenFinished(*asset_, record))
                DestroyIcons();
        });
        arrived_.clear();
        arrivals.ForEach([&](ecs::Entity e, GameEventKit::GameEventIconFlightArrivedComponent& a) {
            if (a.eventType == T::kType) arrived_.push_back(e);
        });
        for (ecs::Entity e : arrived_) {
            GameEventKit::SettleIconFlight(w, e);
            movingParticle_ = false;
        }
    }

private:
    void PlaceIcon(GameEventStatus status) {
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        engine::GameObject* icon = GameEventKit::PlaceIcon(w, asset_->iconPrefab, *asset_);
        if (status != GameEventStatus::Locked && !record.didShowReadyPopup) {
            if (sessionStarts.IsEmpty() || (record.isJoined && !record.didShowPopUpAfterJoined))
                RequestMenu(w, T::MenuPrefab(*prefabHolder), *asset_, Ecs::PopupRequestType::Open);
        } else if (record.isJoined && !record.didShowPopUpAfterJoined) {
            RequestMenu(w, T::MenuPrefab(*prefabHolder), *asset_, Ecs::PopupRequestType::Open);
        }
        // Only a re-sort since the last visit is animated; otherwise the icon shows the rank now.
        if (!record.updateRankWhenReturnedToHome) record.displayedUserRank = record.UserRank();
        dataManager->Save();
        w.Commit();
        icons.ForEach([&](ecs::Entity e, typename T::IconComponent& view) {
            SetIconLocked(view, status == GameEventStatus::Locked);
            HideRankArea(view, !record.isJoined);
            ShowRank(view, record.displayedUserRank);
            T::IconCreated(w, e, *asset_, record);
        });
        (void)icon;
    }

    void DestroyIcons() {
        ecs::World& w = *world();
        icons.ForEach([&](ecs::Entity e, typename T::IconComponent&) {
            w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(e, {0.f});
        });
    }

    void FlyScore() {
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        if (setting)
            canvases.ForEach([&](ecs::Entity, GameEventCanvasComponent& canvas) {
                engine::Transform* parent = canvas.particleParent.Get();
                if (!parent) return;
                icons.ForEach([&](ecs::Entity e, typename T::IconComponent& icon) {
                    auto& links = w.GetPool<Ecs::ObjectLink>();
                    engine::GameObject* iconObject = links.Has(e) ? links.Get(e).object.Get() : nullptr;
                    engine::Transform* from = icon.particleSpawnPoint.Get();
                    if (!iconObject || !from) return;
                    movingParticle_ |= GameEventKit::StartIconFlight(
                                           w, T::ParticlePrefab(*prefabHolder), *parent, from->position(),
                                           iconObject->transform(), T::kType, record.earnedScore,
                                           setting->gameEventSettings) != nullptr;
                });
            });
        record.spawnParticleWhenReturnedToHomeScreen = false;
        dataManager->Save();
    }

    // "x2" becoming "x4" over the icon after a scoring win; the last step only.
    void ShowMultiplierChange() {
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        if (WinStreak(record) == record.previousWinStreak) return;
        const std::string before = "x" + std::to_string(asset_->GetMultiplier(record.previousWinStreak));
        const std::string after = "x" + std::to_string(asset_->GetMultiplier(WinStreak(record)));
        icons.ForEach([&](ecs::Entity e, typename T::IconComponent&) {
            auto& links = w.GetPool<Ecs::ObjectLink>();
            engine::GameObject* iconObject = links.Has(e) ? links.Get(e).object.Get() : nullptr;
            const auto& effect = T::MultiplierAnimPrefab(*prefabHolder);
            engine::GameObject* made =
                iconObject && effect ? effect->Instantiate(&iconObject->transform()) : nullptr;
            auto* anim = made ? made->GetComponent<typename T::MultiplierAnimProvider>() : nullptr;
            if (!anim) return;
            // Over a column icon by the screen's edge, under the title: lifted and kept on screen.
            ShowWholeOnScreen(*made);
            const auto& view = anim->Get();
            if (engine::Text* t = view.previousMultiplier.Get()) t->text = before;
            if (engine::Text* t = view.currentMultiplier.Get()) t->text = after;
            if (w.IsAlive(anim->entity()))
                w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(anim->entity(), {view.clip});
        });
        record.previousWinStreak = WinStreak(record);
        dataManager->Save();
    }

    // After the flight: the rank shown moves to the board's rank, with the arrow up or down.
    void UpdateRank() {
        auto& record = T::Record(*dataManager);
        if (!record.isJoined || !sceneReady_ || movingParticle_ || !record.updateRankWhenReturnedToHome)
            return;
        record.updateRankWhenReturnedToHome = false;
        dataManager->Save();
        const int rank = record.UserRank();
        if (record.displayedUserRank == rank || !rankAnims.IsEmpty()) return;
        ecs::World& w = *world();
        const ecs::Entity lock = w.CreateEntity();
        w.GetPool<typename T::RankAnimComponent>().Set(lock, {});
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(
            lock, {T::Cooldown(setting.get()) + 2 * kRankFadeSeconds + kRankArrowSeconds});
        const bool down = record.displayedUserRank < rank; // the number grew
        record.displayedUserRank = rank;
        dataManager->Save();
        for (auto& old : arrows_)
            if (engine::GameObject* o = old.Get()) engine::GameObject::Destroy(o);
        arrows_.clear();
        icons.ForEach([&](ecs::Entity, typename T::IconComponent& icon) {
            engine::Transform* at = icon.rankUpdateArrowSpawnPoint.Get();
            const auto& arrow = T::RankArrowPrefab(*prefabHolder);
            engine::GameObject* made = at && arrow ? arrow->Instantiate(at) : nullptr;
            if (made) {
                made->transform().SetLocalPosition({0, 0, 0});
                arrows_.emplace_back(made);
            }
            AnimateRank(icon.rankTMP, made, rank, down);
        });
    }

    // The rank fades out, the arrow's "Up" or "Down" clip plays in its place, and the new rank
    // fades back in once the clip is over.
    static void AnimateRank(const engine::Handle<engine::Text>& label, engine::GameObject* arrow, int rank,
                            bool down) {
        engine::Handle<engine::GameObject> played(arrow);
        auto play = [played, down] {
            engine::GameObject* o = played.Get();
            if (auto* anim = o ? o->GetComponent<engine::Animator>() : nullptr)
                anim->SetTrigger(down ? "Down" : "Up");
        };
        engine::Text* text = label.Get();
        if (!text) {
            play();
            return;
        }
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Fade(*text, 0.f, kRankFadeSeconds))
            .AppendCallback([label, rank, play] {
                play();
                if (engine::Text* t = label.Get()) t->text = std::to_string(rank);
            })
            .AppendInterval(kRankArrowSeconds)
            .Append(engine::Tweens::Fade(*text, 1.f, kRankFadeSeconds))
            .SetLink(text->gameObject());
    }

    static constexpr float kRankFadeSeconds = 0.3f;
    static constexpr float kRankArrowSeconds = 1.75f;

    const typename T::Asset* asset_ = nullptr;
    bool sceneReady_ = false;
    bool movingParticle_ = false;
    std::vector<ecs::Entity> arrived_;
    std::vector<engine::Handle<engine::GameObject>> arrows_;
};

// ---- the menu ----

// Marks a panel's play button: it starts the next level at once, the menu still open.
inline void BindPlay(engine::GameObject& object, ecs::World& world) {
    if (object.name() == "Play")
        if (engine::Button* b = object.GetComponent<engine::Button>()) {
            ecs::World* w = &world;
            b->onClick.AddListener([w] { Ecs::SendEvent(*w, ui::PlayLevelImmediatelyEvent{}); });
        }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        BindPlay(*object.child(i), world);
}

// The menu's build by the event's status, its info window, and its close, which ends a finished
// round. The traits add: MenuComp, InitMenu, ReadyPanelPrefab, StartedPanelPrefab,
// FinishedPanelPrefab, InfoWindowPrefab (prefabs),
// Prize(asset, record, rank), Zones(asset, record, row), Header(menu, asset, record) and
// EndRound(dataManager, asset) (sends the round's end and resets the record, without saving).
template <class T> class MenuSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<PrefabHolder> prefabHolder{this};
    Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ecs::Inject<Reward::ChestHolder> chests{this};
    Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};
    Ecs::Query<typename T::MenuComp, typename T::InitMenu> inits{this};
    Ecs::Query<typename T::MenuComp, GameEventCloseWindowComponent> closing{this};
    Ecs::Query<typename T::MenuComp, OpenInfoWindowComponent> infos{this};
    Ecs::Query<typename T::IconComponent> icons{this};

    void OnUpdate(float deltaTime) override {
        if (!dataManager || !prefabHolder) return;
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        const GameEventStatus status = found.second;
        done_.clear();
        inits.ForEach([&](ecs::Entity e, typename T::MenuComp& menu, typename T::InitMenu&) {
            done_.push_back(e);
            if (asset) Build(menu, *asset, status);
        });
        for (ecs::Entity e : done_)
            w.GetPool<typename T::InitMenu>().Remove(e);
        done_.clear();
        infos.ForEach([&](ecs::Entity e, typename T::MenuComp& menu, OpenInfoWindowComponent& info) {
            if (info.delay > 0) {
                info.delay -= deltaTime;
                return;
            }
            done_.push_back(e);
            OpenInfoWindow(menu, asset);
        });
        for (ecs::Entity e : done_)
            w.GetPool<OpenInfoWindowComponent>().Remove(e);
        done_.clear();
        auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
        closing.ForEach([&](ecs::Entity e, typename T::MenuComp&, GameEventCloseWindowComponent&) {
            done_.push_back(e);
            if (destroy.Has(e)) return;
            // A finished round ends with its menu, however it is closed; a collect ended it already.
            if (initialStatus_ == GameEventStatus::Finished && record.isStarted && asset) {
                T::EndRound(*dataManager, *asset);
                dataManager->Save();
                icons.ForEach(
                    [&](ecs::Entity icon, typename T::IconComponent&) { destroy.Set(icon, {0.f}); });
            }
            auto& anims = w.GetPool<Ecs::PopupAnimationComponent>();
            if (anims.Has(e)) anims.Get(e).Hide();
            destroy.Set(e, {0.25f});
        });
        for (ecs::Entity e : done_)
            w.GetPool<GameEventCloseWindowComponent>().Remove(e);
    }

private:
    // Over the panel and its board, under the ribbon's buttons drawn after them.
    void OpenInfoWindow(const typename T::MenuComp& menu, const typename T::Asset* asset) {
        const TemplateRef& window = T::InfoWindowPrefab(*prefabHolder);
        engine::GameObject* parent = menu.parent.Get();
        engine::GameObject* made = window && parent ? window->Instantiate(&parent->transform()) : nullptr;
        if (!made) {
            engine::Log::Warning((asset ? asset->LogName() : std::string("score board")) +
                                 ": no info window template; the info button does nothing");
            return;
        }
        made->SetSiblingIndex(2);
    }

    void Build(const typename T::MenuComp& menu, const typename T::Asset& asset, GameEventStatus status) {
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        initialStatus_ = status;
        record.didShowReadyPopup = true;
        if (record.isJoined) record.didShowPopUpAfterJoined = true;
        dataManager->Save();
        if (engine::GameObject* o = menu.parent.Get()) o->SetActive(true);
        T::Header(menu, asset, record);
        const TemplateRef* panel = &T::ReadyPanelPrefab(*prefabHolder);
        if (record.isJoined && status == GameEventStatus::Finished) {
            panel = &T::FinishedPanelPrefab(*prefabHolder);
            for (const auto* b : {&menu.closeButton, &menu.infoButton})
                if (engine::Button* button = b->Get()) button->gameObject().SetActive(false);
        } else if (record.isJoined && status == GameEventStatus::Started) {
            panel = &T::StartedPanelPrefab(*prefabHolder);
        }
        engine::GameObject* made = *panel ? (*panel)->Instantiate(menu.panel.Get()) : nullptr;
        if (!made) {
            engine::Log::Warning(asset.LogName() + ": no panel template for the menu");
            return;
        }
        BindPlay(*made, w);
        if (auto* bar = made->template GetComponentInChildren<MultiplierBar>(true))
            bar->Show(WinStreak(record), asset.multipliers);
        if (auto* board = made->template GetComponentInChildren<Leaderboard>(true)) {
            const auto& player = dataManager->GameData.playerData;
            board->Build(
                BuildRows(
                    record, player.name, player.avatarID, nicknames.get(), avatars.get(),
                    [&](int rank) -> const BalloonRacePrizeData& { return T::Prize(asset, record, rank); },
                    [&](CardData& row) { T::Zones(asset, record, row); }),
                record.UserRank(), chests.get(), rewards.get());
        }
    }

    GameEventStatus initialStatus_ = GameEventStatus::Closed;
    std::vector<ecs::Entity> done_;
};

// The finished panel: its collect pays the rank's prize once (the prize is pending and the round
// ended in one save, so a stop at any frame pays it exactly once), its continue closes the menu.
// The traits add: FinishedPanelComp, InitFinishedPanel, CollectClicked, ContinueClicked and
// SetUpFinishedPanel(panel, asset, record).
template <class T> class FinishedPanelSystem : public Ecs::UpdateSystem {
public:
    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<Reward::RewardHolder> rewards{this};
    Ecs::Inject<Reward::ChestHolder> chests{this};
    Ecs::Query<typename T::EventComponent, GameEventStatusComponent> events{this};
    Ecs::Query<typename T::FinishedPanelComp, typename T::InitFinishedPanel> inits{this};
    Ecs::Query<typename T::CollectClicked> collects{this};
    Ecs::Query<typename T::ContinueClicked> continues{this};
    Ecs::Query<typename T::MenuComp> menus{this};
    Ecs::Query<typename T::IconComponent> icons{this};

    void OnUpdate(float) override {
        if (!dataManager) return;
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        const auto found = FindEvent<T>(events); // plain names: lambdas capture them
        const auto* const asset = found.first;
        done_.clear();
        inits.ForEach(
            [&](ecs::Entity e, typename T::FinishedPanelComp& panel, typename T::InitFinishedPanel&) {
                done_.push_back(e);
                if (asset) T::SetUpFinishedPanel(panel, *asset, record);
            });
        for (ecs::Entity e : done_)
            w.GetPool<typename T::InitFinishedPanel>().Remove(e);
        done_.clear();
        bool close = false;
        collects.ForEach([&](ecs::Entity e, typename T::CollectClicked&) {
            done_.push_back(e);
            if (asset && record.isStarted && record.isJoined) Collect(*asset);
            close = true;
        });
        continues.ForEach([&](ecs::Entity e, typename T::ContinueClicked&) {
            done_.push_back(e);
            close = true;
        });
        for (ecs::Entity e : done_)
            w.RemoveEntity(e);
        if (!close) return;
        menus.ForEach([&](ecs::Entity e, typename T::MenuComp&) {
            w.GetPool<GameEventCloseWindowComponent>().Set(e, {});
        });
    }

private:
    void Collect(const typename T::Asset& asset) {
        ecs::World& w = *world();
        auto& record = T::Record(*dataManager);
        const BalloonRacePrizeData prize = T::Prize(asset, record, record.UserRank());
        std::vector<Reward::RewardData> lines = GameEventKit::PrizeLines(prize, rewards.get());
        std::vector<PendingItem> items;
        for (const auto& line : lines)
            if (line.reward) items.push_back({line.reward->type, line.rewardAmount});
        T::EndRound(*dataManager, asset);
        const std::string pendingId = dataManager->Items().AddPending(items); // saves the end with it
        if (pendingId.empty()) dataManager->Save();
        w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(
            w.CreateEntity(),
            ui::RewardPopupRequestWithChestComponent{GameEventKit::PrizeChest(prize, chests.get()),
                                                     std::move(lines), pendingId});
        auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
        icons.ForEach([&](ecs::Entity icon, typename T::IconComponent&) { destroy.Set(icon, {0.f}); });
    }

    std::vector<ecs::Entity> done_;
};

} // namespace Ravi::ScoreBoard
