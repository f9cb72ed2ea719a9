/*
 * Runs the city meta as a chain of small systems that hand work on by adding and removing
 * components. A won level adds meta screws to the save; holding a finger down turns time into
 * screws to throw, which count as in flight until they land, and landing charges the save and
 * fills the active buildable. A full buildable is finished, completed and held for a moment before
 * the next is activated. The last one flags the city's reward, and closing the popup after that
 * reward was requested brings the next city. The save and the in-flight count are shared by most
 * steps.
 */
#include "ui/meta/MetaSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/level/LevelEvents.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/tween/Tween.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "ui/meta/CitySave.h"
#include "ui/meta/MetaThrow.h"
#include "ui/rewardpopup/RewardPopupComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui {

namespace {

// Does nothing when the object is gone or was never set.
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// The entity of a city's buildable at place i; null when the provider is gone.
ecs::Entity BuildableAt(const MetaCityComponent& city, std::size_t i) {
    // A place past the end also gives a null entity. Find accepts that and returns null, so
    // callers need a single test for a bad place, a lost provider and a missing component.
    if (i >= city.buildableProviders.size()) return {};
    MetaBuildableProvider* p = city.buildableProviders[i].Get();
    return p ? p->entity() : ecs::Entity{};
}

// Looks the component up without adding it. Use the pointer at once and don't store it, because it
// points at the pool's own component.
template <class T> T* Find(ecs::World& w, ecs::Entity e) {
    if (e.IsNull() || !w.IsAlive(e)) return nullptr;
    auto& pool = w.GetPool<T>();
    return pool.Has(e) ? &pool.Get(e) : nullptr;
}

// The in-flight count sits on the meta world's entity, where MetaInitSystem puts it. The result is
// null until that has run.
SentScrewsComponent* FirstSent(Ravi::Ecs::Query<SentScrewsComponent>& sent) {
    SentScrewsComponent* found = nullptr;
    sent.ForEach([&](ecs::Entity, SentScrewsComponent& s) {
        if (!found) found = &s;
    });
    return found;
}

} // namespace

// The first meta world decides alone: if its list is missing or refused the result is null, even
// when a second world has a valid one. That is why seen is kept apart from found. The pointer is
// borrowed from the component's shared list.
const MetaCityListSO* UsableCityList(Ravi::Ecs::Query<MetaWorldComponent>& worlds) {
    const MetaCityListSO* found = nullptr;
    bool seen = false;
    worlds.ForEach([&](ecs::Entity, MetaWorldComponent& m) {
        if (seen) return;
        seen = true;
        if (m.citiList && m.citiList->valid) found = m.citiList.get();
    });
    return found;
}

// ---- earning ----

void MetaScrewCountSystem::OnAwake() {
    // Leaves out levels that already have a count, so a later load event does not overwrite it.
    levels.Without<ScrewCountComponent>();
}

void MetaScrewCountSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (!Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelLoadedEvent>(w) || !Ravi::RemoteManager::HomeEnabled())
        return;
    // The number is taken once, at load, and does not follow what happens to the screws during
    // play. With home disabled no count is stored, and a win then pays no meta screws.
    const int count = screws.GetLengthSlow();
    levels.ForEach([&](ecs::Entity e, Game::ManagerSystem::LevelDataComponent&) {
        w.GetPool<ScrewCountComponent>().Set(e, {count});
    });
}

void MetaScrewRewardSystem::OnUpdate(float) {
    if (!dataManager || !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
    // The query asks for both components, so a level without a stored count is passed over.
    levels.ForEach([&](ecs::Entity, Game::ManagerSystem::LevelDataComponent&, ScrewCountComponent& count) {
        dataManager->City().AddMetaScrew(count.amount);
    });
}

// ---- set-up ----

void MetaInitSystem::OnAwake() {
    worlds.Without<WorldInitComponent>();
}

void MetaInitSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    worlds.ForEach([&](ecs::Entity e, MetaWorldComponent& meta) {
        // Both components are set before the list is tested, so a world with a refused list is
        // also marked as done and not visited again. The in-flight count starts at 0 because
        // throws are not resumed from an earlier session.
        w.GetPool<SentScrewsComponent>().Set(e, {0});
        w.GetPool<WorldInitComponent>().Set(e, {});
        if (!meta.citiList || !meta.citiList->valid) return; // refused at load (logged there)
        const int count = static_cast<int>(meta.citiList->list.size());
        // With 3 cities, a saved index of 7 spawns city 2 and one of -1 spawns city 0. The saved
        // index itself is not rewritten here.
        const int index = std::clamp(dataManager->GameData.metaData.currentCityIndex, 0, count - 1);
        w.GetPool<MetaCitySpawnComponent>().Set(w.CreateEntity(), {meta.citiList->list[index].cityPrefab});
    });
}

void MetaCitySpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    engine::Transform* parent = nullptr;
    worlds.ForEach([&](ecs::Entity, MetaWorldComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
        // The new city is placed under the first meta world's transform.
        if (!parent) parent = t.Get();
    });
    requests.ForEach([&](ecs::Entity e, MetaCitySpawnComponent& request) {
        engine::GameObject* made =
            request.cityPrefab && parent ? request.cityPrefab->Instantiate(parent) : nullptr;
        if (made) {
            const ecs::Entity city = Ravi::Ecs::EntityProvider::EntityOf(*made);
            // The city's component has to be on the template's root, since that is the object
            // whose entity is looked up. OpenCityComponent then starts the open and init steps.
            if (Find<MetaCityComponent>(w, city))
                w.GetPool<OpenCityComponent>().Set(city, {});
            else
                engine::Log::Error(
                    "MetaCitySpawnSystem: the city template has no MetaCityProvider on its root");
        } else {
            engine::Log::Error("MetaCitySpawnSystem: no city template or no meta world to put it in");
        }
        // The request goes on failure too, so a broken template is logged once and not on each
        // update.
        w.RemoveEntity(e);
    });
}

void MetaCityDestroySystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, MetaCityDestroyComponent& request) {
        // The city may already be gone by now; the request is used up either way.
        if (w.IsAlive(request.cityEntity))
            w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(request.cityEntity, {request.delay});
        w.RemoveEntity(e);
    });
}

void MetaCityOpenSystem::OnUpdate(float) {
    ecs::World& w = *world();
    cities.ForEach([&](ecs::Entity e, MetaCityComponent& city, OpenCityComponent&) {
        // Hides the city's buildables first. MetaCityInitSystem, which waits for the
        // ActiveCityComponent set below, then shows the completed ones and the current one.
        for (std::size_t i = 0; i < city.buildableProviders.size(); ++i)
            if (auto* b = Find<MetaBuildableComponent>(w, BuildableAt(city, i))) SetActive(b->parent, false);
        w.GetPool<OpenCityComponent>().Remove(e);
        w.GetPool<ActiveCityComponent>().Set(e, {});
    });
}

void MetaCityCloseSystem::OnUpdate(float) {
    auto& pool = world()->GetPool<CloseCityComponent>();
    // The closing mark lasts until this runs, so a system that reacts to it has to run before this
    // one.
    cities.ForEach([&](ecs::Entity e, CloseCityComponent&) { pool.Remove(e); });
}

void MetaCityInitSystem::OnAwake() {
    // Each city is set up once; the component added at the end of the update keeps it out
    // afterwards.
    cities.Without<CityInitComponent>();
}

void MetaCityInitSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    cities.ForEach([&](ecs::Entity e, MetaCityComponent& city, ActiveCityComponent&) {
        const int count = static_cast<int>(city.buildableProviders.size());
        auto& meta = dataManager->GameData.metaData;
        // A save from a longer city (or a damaged one) resumes at this city's last buildable.
        if (count > 0 && meta.currentBuildableIndex > count - 1) {
            engine::Log::Warning("MetaCityInitSystem: saved buildable " +
                                 std::to_string(meta.currentBuildableIndex) + " is past the city's " +
                                 std::to_string(count) + "; resumed at the last one");
            // A saved index of 5 in a city of 4 becomes 3 with the spent amount passed along, and
            // activation then limits that amount to the buildable's value. The meta reference
            // reads the save directly, so the clamp below sees the corrected index.
            dataManager->City().RestoreMetaBuildable(count - 1, meta.amountSpentForCurrentBuildable);
        }
        // The upper bound is count, not count - 1, so that an empty city gives the valid range 0 …
        // 0. Neither step below then does anything.
        const int current = std::clamp(meta.currentBuildableIndex, 0, count);
        for (int i = 0; i < current; ++i) {
            const ecs::Entity b = BuildableAt(city, static_cast<std::size_t>(i));
            MetaBuildableComponent* buildable = Find<MetaBuildableComponent>(w, b);
            if (!buildable) continue;
            // With current at 2, places 0 and 1 become full with nothing left. They get
            // CompletedComponent directly and skip FinishedComponent, so an old buildable does not
            // replay its particle or its hold.
            w.GetPool<BuildableProgressComponent>().Set(b, {buildable->value, 0});
            w.GetPool<CompletedComponent>().Set(b, {});
            SetActive(buildable->parent, true);
        }
        if (current < count) {
            const ecs::Entity b = BuildableAt(city, static_cast<std::size_t>(current));
            if (MetaBuildableComponent* buildable = Find<MetaBuildableComponent>(w, b)) {
                // Just a request: MetaBuildableActivateSystem works out the progress from the
                // save.
                w.GetPool<ActivateBuildableComponent>().Set(b, {});
                SetActive(buildable->parent, true);
            }
        }
        w.GetPool<CityInitComponent>().Set(e, {});
    });
}

void MetaBuildableActivateSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    const auto& meta = dataManager->GameData.metaData;
    // The city's count, to tell its last buildable.
    int count = 0;
    cities.ForEach([&](ecs::Entity, MetaCityComponent& city, ActiveCityComponent&) {
        count = static_cast<int>(city.buildableProviders.size());
    });
    requests.ForEach([&](ecs::Entity e, MetaBuildableComponent& b, ActivateBuildableComponent&) {
        BuildableProgressComponent progress{0, 0};
        // The saved spent amount belongs to the buildable at the saved index, so b.id has to be
        // its place in the city.
        if (b.id == meta.currentBuildableIndex) {
            // For a value of 20, a saved 8 gives 8 done and 12 left, while a saved 35 gives 20
            // done and 0 left.
            const int spent = std::clamp(meta.amountSpentForCurrentBuildable, 0, b.value);
            progress = {spent, b.value - spent};
        }
        dataManager->City().SetMetaValueLeft(progress.valueLeft);
        SetActive(b.parent, true);
        w.GetPool<BuildableProgressComponent>().Set(e, progress);
        // A full buildable goes through the finish path (its hold, then the next buildable or the
        // city's reward): the app may have closed after its last screw arrived. Only the last
        // buildable of a city whose reward is flagged or paid already stays simply complete.
        const bool rewardDone =
            meta.cityRewardAvailable || meta.cityRewardGivenIndex == meta.currentCityIndex;
        // In a city of 4 whose reward is paid, a full buildable 3 is settled. A full buildable 2
        // is not, and still has to open the next one.
        const bool settled = progress.currentValue >= b.value && b.id + 1 >= count && rewardDone;
        if (!settled) {
            // These two components let the buildable take screws; MetaBuildableDeactivateSystem
            // removes them together.
            w.GetPool<ActiveBuildableComponent>().Set(e, {});
            w.GetPool<ReceivedScrewsComponent>().Set(e, {0});
        } else {
            w.GetPool<CompletedComponent>().Set(e, {});
        }
        w.GetPool<ActivateBuildableComponent>().Remove(e);
    });
}

void MetaBuildableDeactivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, DeactivateBuildableComponent&) {
        // Progress and CompletedComponent stay, so the buildable still counts as full after it
        // stops taking screws.
        w.GetPool<ActiveBuildableComponent>().Remove(e);
        w.GetPool<ReceivedScrewsComponent>().Remove(e);
        w.GetPool<DeactivateBuildableComponent>().Remove(e);
    });
}

// ---- spending ----

void MetaValueAddSystem::OnAwake() {
    // One entity carries the number of screws asked for: MetaValueAddSystem adds to it and
    // MetaScrewSendSystem empties it.
    world()->GetPool<AddMetaValue>().Set(world()->CreateEntity(), {0});
}

void MetaValueAddSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !inputData || popups.GetLengthSlow() == 0) return;
    AddMetaValue* add = nullptr;
    adds.ForEach([&](ecs::Entity, AddMetaValue& a) {
        if (!add) add = &a;
    });
    if (!inputData->mouseButton) {
        // Letting go drops the fraction collected so far, so short taps do not add up to a screw.
        accumulator_ = 0;
    } else {
        const SentScrewsComponent* sentScrews = FirstSent(sent);
        const int inFlight = sentScrews ? sentScrews->amount : 0;
        // The save is charged when a screw lands, not when it is thrown, so those in flight must
        // be taken off here. With 10 owned and 4 in flight, 6 can still be thrown.
        if (dataManager->GameData.metaScrewAmount - inFlight > 0) {
            int value = 0;
            active.ForEach(
                [&](ecs::Entity, MetaBuildableComponent& b, ActiveBuildableComponent&) { value = b.value; });
            const float duration = setting ? setting->metaVisualSetting.buildingCompleteDuration : 5.f;
            // The rate fills a whole buildable in the set duration, whatever its value. A value of
            // 50 over 5 seconds gives 10 screws a second, or 0.16 per frame of 0.016 seconds: the
            // seventh frame reaches 1.12, asks for one screw and keeps 0.12. A duration of 0 or
            // less is replaced by 5 to avoid dividing by it.
            accumulator_ += static_cast<float>(value) / (duration > 0 ? duration : 5.f) * deltaTime;
            if (accumulator_ >= 1 && add) {
                const int whole = static_cast<int>(accumulator_);
                add->value += whole;
                accumulator_ -= static_cast<float>(whole);
            }
        }
    }
#if KNOT_DEBUG_TOOLS
    if (engine::Input::GetKeyDown('m')) dataManager->City().AddMetaScrew(10);
#endif
}

void MetaScrewSendSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    int taken = 0;
    adds.ForEach([&](ecs::Entity, AddMetaValue& a) {
        taken += a.value;
        // Emptied on each run, even when nothing can be thrown, so a demand that exceeds the
        // limits below is dropped and not saved up.
        a.value = 0;
    });
    if (taken == 0) return;
    SentScrewsComponent* sentScrews = FirstSent(sent);
    if (!sentScrews) return;
    engine::Transform* parent = nullptr;
    worlds.ForEach([&](ecs::Entity, MetaWorldComponent&, Ravi::Ecs::ViewRef<engine::Transform>& t) {
        if (!parent) parent = t.Get();
    });
    bool thrown = false;
    active.ForEach([&](ecs::Entity, MetaBuildableComponent&, ActiveBuildableComponent&,
                       BuildableProgressComponent& progress, Ravi::Ecs::ViewRef<engine::Transform>& t) {
        // One buildable takes the whole batch; further active ones are passed over.
        if (thrown) return;
        thrown = true;
        const int owned = dataManager->GameData.metaScrewAmount - sentScrews->amount;
        // Screws in flight already claim room in the buildable, so they are taken off what is left
        // as well as off what is owned. With 6 left, 4 in flight, 5 asked for and 10 in the save,
        // this is the least of 2, 5 and 6, so 2 are thrown.
        const int n = std::min({progress.valueLeft - sentScrews->amount, taken, owned});
        if (n <= 0 || !t.Get()) return;
        const Setting::MetaVisualSetting* look = setting ? &setting->metaVisualSetting : nullptr;
        const engine::Vec3 target = t.Get()->position();
        for (int i = 0; i < n; ++i) {
            if (look && prefabHolder)
                ThrowMetaScrew(w, parent, prefabHolder->throwableScrewParticlePrefab, *look, target);
            w.GetPool<Game::ManagerSystem::HapticComponent>().Set(
                w.CreateEntity(), {common::HapticPreset::MediumImpact, 0.05f});
        }
        // Raised in the same update as the throw, so the next one no longer counts these screws as
        // available.
        sentScrews->amount += n;
    });
}

void ScrewReceiveSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    SentScrewsComponent* sentScrews = FirstSent(sent);
    bool any = false;
    // Each arrival entity stands for one landed screw. It is removed here so that it is not
    // counted twice.
    arrivals.ForEach([&](ecs::Entity e, ScrewReachedComponent&) {
        active.ForEach([](ecs::Entity, MetaBuildableComponent&, ActiveBuildableComponent&,
                          ReceivedScrewsComponent& received,
                          BuildableProgressComponent&) { ++received.amount; });
        // Taken out of flight even when no buildable is active to receive it. Such a screw is not
        // charged, so it stays owned.
        if (sentScrews) sentScrews->amount -= 1;
        w.RemoveEntity(e);
        any = true;
    });
    if (any) w.Commit();
    const float wobble = setting ? setting->metaVisualSetting.wobbleDuration : 0.1f;
    active.ForEach([&](ecs::Entity e, MetaBuildableComponent& b, ActiveBuildableComponent&,
                       ReceivedScrewsComponent& received, BuildableProgressComponent& progress) {
        if (received.amount <= 0) return;
        // Takes no more than the buildable still needs: at 18 of 20 with 5 received, 2 are used
        // and charged and the other 3 stay in the save's balance.
        const int k = std::min(received.amount, b.value - progress.currentValue);
        received.amount = 0;
        // Set before the test on k, so a screw that lands on a full buildable still makes it
        // wobble.
        w.GetPool<WobbleComponent>().Set(e, {wobble});
        if (k <= 0) return;
        progress.currentValue += k;
        progress.valueLeft = b.value - progress.currentValue;
        // The three save calls belong together: what is spent on the buildable, what it still
        // needs and what the player owns must change by the same k.
        dataManager->City().AddValueToCurrentBuildable(k);
        dataManager->City().SetMetaValueLeft(progress.valueLeft);
        dataManager->City().AddMetaScrew(-k);
    });
}

// ---- completion ----

void FinishCheckSystem::OnAwake() {
    // Leaving out finished and completed entries means each buildable and city is marked once, not
    // on every update after it is full.
    buildables.Without<CompletedComponent>().Without<FinishedComponent>();
    cities.Without<CompletedComponent>().Without<FinishedComponent>();
    unfinished.Without<CompletedComponent>();
}

void FinishCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    buildables.ForEach([&](ecs::Entity e, MetaBuildableComponent& b, ActiveBuildableComponent&,
                           BuildableProgressComponent& progress) {
        if (progress.currentValue >= b.value) w.GetPool<FinishedComponent>().Set(e, {});
    });
    // A buildable gets CompletedComponent from OnFinishActionsSystem, after this system has marked
    // it finished. The city therefore follows in a later run than its last buildable.
    if (unfinished.GetLengthSlow() > 0) return;
    cities.ForEach([&](ecs::Entity e, MetaCityComponent&, ActiveCityComponent&) {
        w.GetPool<FinishedComponent>().Set(e, {});
    });
}

void OnFinishActionsSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // FinishedComponent is a short step that plays the particle once. The buildable keeps
    // ActiveBuildableComponent, and the delay set here starts the hold before
    // OpenNextBuildableSystem may act on it. A city gets no such hold.
    buildables.ForEach([&](ecs::Entity e, MetaBuildableComponent& b, FinishedComponent&) {
        if (b.hasOnCompleteParticle) SetActive(b.onCompleteParticle, true);
        w.GetPool<FinishedComponent>().Remove(e);
        w.GetPool<CompletedComponent>().Set(e, {});
        w.GetPool<UpdateDelayComponent>().Set(e, {0});
    });
    cities.ForEach([&](ecs::Entity e, MetaCityComponent& city, FinishedComponent&) {
        if (city.hasOnFinishParticle) SetActive(city.onFinishParticle, true);
        w.GetPool<FinishedComponent>().Remove(e);
        w.GetPool<CompletedComponent>().Set(e, {});
    });
}

void DelayCountSystem::OnUpdate(float deltaTime) {
    const float hold = setting ? setting->metaVisualSetting.buildableHoldDuration : 1.f;
    auto& pool = world()->GetPool<UpdateDelayComponent>();
    delays.ForEach([&](ecs::Entity e, UpdateDelayComponent& delay) {
        delay.time += deltaTime;
        // Removing the component is the signal that the hold is over. With a hold of 1 second and
        // frames of 0.25, that happens on the fourth.
        if (delay.time >= hold) pool.Remove(e);
    });
}

void OpenNextBuildableSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    cities.ForEach([&](ecs::Entity, MetaCityComponent& city, ActiveCityComponent&) {
        const int count = static_cast<int>(city.buildableProviders.size());
        for (int place = 0; place < count; ++place) {
            const ecs::Entity b = BuildableAt(city, static_cast<std::size_t>(place));
            // Handles a buildable that is active and completed with its hold over. The test for
            // DeactivateBuildableComponent keeps it from being handled again, and the index from
            // moving twice, should this run before the deactivation does.
            if (!Find<ActiveBuildableComponent>(w, b) || !Find<CompletedComponent>(w, b) ||
                Find<UpdateDelayComponent>(w, b) || Find<DeactivateBuildableComponent>(w, b))
                continue;
            const int i = dataManager->GameData.metaData.currentBuildableIndex;
            w.GetPool<DeactivateBuildableComponent>().Set(b, {});
            // The last buildable leaves the saved index where it is. On the next start that
            // buildable is activated again, and MetaBuildableActivateSystem uses the reward state
            // to tell whether it is settled.
            if (i + 1 >= count) {
                Ravi::Ecs::SendEvent(w, HideMetaUiElement{});
                CityCompletedEvent done;
                done.index = dataManager->GameData.metaData.currentCityIndex;
                Ravi::Ecs::SendEvent(w, done);
                // Flags the reward in the save; MetaCityRewardSystem asks for the popup later.
                dataManager->City().SetMetaCityReward();
                continue;
            }
            const ecs::Entity next = BuildableAt(city, static_cast<std::size_t>(i + 1));
            if (MetaBuildableComponent* nb = Find<MetaBuildableComponent>(w, next)) {
                w.GetPool<ActivateBuildableComponent>().Set(next, {});
                if (setting) {
                    const auto& look = setting->metaVisualSetting;
                    namespace Tw = Ravi::Ecs::Tween::TweenLib;
                    // The next buildable grows from nothing to full size. Without settings it
                    // appears at once, and its activation goes ahead all the same.
                    Ravi::Ecs::Tween::TweenExtension::AddOrSetTransformTween(
                        w, next,
                        Ravi::Ecs::Tween::MakeTweenList(Tw::ScaleTween(look.unlockCurve, look.unlockDuration,
                                                                       engine::Vec3{0, 0, 0},
                                                                       engine::Vec3{1, 1, 1})));
                }
                dataManager->City().SetMetaValueLeft(nb->value);
            }
            // Done in the same update as the activation request, because
            // MetaBuildableActivateSystem compares the buildable's id with the saved index to find
            // its progress.
            dataManager->City().IncreaseBuildableIndex();
        }
    });
}

void OpenNextCitySystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    worlds.ForEach([&](ecs::Entity e, MetaWorldComponent& meta, UpdateCityComponent&) {
        // A missing list counts as 0 cities, so the test below also returns for it and the list is
        // not read through a null pointer further down.
        const int count = meta.citiList ? static_cast<int>(meta.citiList->list.size()) : 0;
        const int index = dataManager->GameData.metaData.currentCityIndex;
        if (index >= count - 1) return; // the last city stays for good
        cities.ForEach([&](ecs::Entity city, MetaCityComponent&, ActiveCityComponent&) {
            // The old city stops being active at once, so systems that look for the active city
            // pass it over while it waits to be destroyed.
            w.GetPool<ActiveCityComponent>().Remove(city);
            w.GetPool<CloseCityComponent>().Set(city, {});
            w.GetPool<MetaCityDestroyComponent>().Set(w.CreateEntity(), {city, 0});
        });
        // The template comes from the index read at the top, before LevelUpCity changes the save.
        w.GetPool<MetaCitySpawnComponent>().Set(w.CreateEntity(),
                                                {meta.citiList->list[index + 1].cityPrefab});
        dataManager->City().LevelUpCity();
        w.GetPool<UpdateCityComponent>().Remove(e);
    });
}

void MetaCityRewardSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& meta = dataManager->GameData.metaData;
    // Acts on an active city that is completed. While the reward is flagged it counts down to the
    // popup request; otherwise it waits for the popup to close and then asks for the next city.
    cities.ForEach([&](ecs::Entity, MetaCityComponent&, ActiveCityComponent&, CompletedComponent&) {
        if (!meta.cityRewardAvailable) {
            timer_ = 0;
            // Moving on only once this city's reward was asked for: a popup closed during the last
            // buildable's hold must not skip the reward.
            if (Ravi::Ecs::HasEvent<CloseMetaUiEvent>(w) &&
                meta.cityRewardGivenIndex == meta.currentCityIndex)
                worlds.ForEach([&](ecs::Entity e, MetaWorldComponent&) {
                    // Asks once: OpenNextCitySystem removes the component when it moves on, and a
                    // request still waiting is left as it is.
                    if (!w.GetPool<UpdateCityComponent>().Has(e)) w.GetPool<UpdateCityComponent>().Set(e, {});
                });
            return;
        }
        timer_ += deltaTime;
        // The reward popup is requested after the flag has been up for a full second.
        if (timer_ < 1.f) return;
        timer_ = 0;
        RewardPopupRequestCityCompletedComponent request;
        const MetaCityListSO* list = UsableCityList(worlds);
        const int index = meta.cityRewardIndex;
        // An index outside the list still sends a request, with no city name and no rewards, and
        // the flag is cleared as usual.
        if (list && index >= 0 && index < static_cast<int>(list->list.size())) {
            const CityModule& city = list->list[static_cast<std::size_t>(index)];
            request.cityName = city.name;
            for (const CityRewardLine& line : city.rewardDataList)
                request.rewardDataList.push_back(
                    {rewardHolder ? rewardHolder->Get(line.type) : nullptr, line.amount});
        }
        w.GetPool<RewardPopupRequestCityCompletedComponent>().Set(w.CreateEntity(), std::move(request));
        // Clearing the flag in the same update keeps the reward from being requested again a
        // second later. It also records the city as paid, which the close check above needs before
        // the next city can come.
        dataManager->City().ResetMetaCityReward();
    });
}

} // namespace ui
