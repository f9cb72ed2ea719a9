#pragma once
#include "common/data/DataManager.h"
#include "common/popup/PopupUtility.h"
#include "common/profile/ProfileDatabases.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/GameEventKit.h"
#include "services/ads/AdsWrapper.h"
#include "ui/home/HomeEvents.h"

#include <string>
#include <vector>

// The start popup of a race-like event: it opens once per run, offers the joins left or their
// refill by a video, and Start runs the staged search for opponents, after which the event joins
// and the next level starts at once. The event describes its popup with a type Event holding:
//   Own, Asset, ownAsset                  its own component and the asset that component points to
//   View                                  the popup (closeButton, startButton, refillButton,
//                                         availabilityTMP, searchCountTMP, idleParent, searchingParent)
//   Init, RefillClick, StartClick, Search its tags and its running search (a member `search`)
//   record                                its save record in Data (didShowReadyPopup, eventTryCount,
//                                         isJoined)
//   refillPlacement, closeDelay           the refill video's placement, the closed popup's removal delay
//   Opponents(asset), SearchEndDelay(setting), Join(dataManager, asset, nicknames, avatars)
namespace Ravi::GameEventKit {

// Reads a View's fields from the popup's template, under the names above.
template <class View> void RefStartPopUpFields(const engine::Fields& f, View& v) {
    common::RefComponent(f, "closeButton", v.closeButton);
    common::RefComponent(f, "startButton", v.startButton);
    common::RefComponent(f, "refillButton", v.refillButton);
    common::RefComponent(f, "availabilityTMP", v.availabilityTMP);
    common::RefComponent(f, "searchCountTMP", v.searchCountTMP);
    f.Ref("idleParent", v.idleParent);
    f.Ref("searchingParent", v.searchingParent);
}

template <class Event> class StartPopUpSystem : public Ecs::UpdateSystem {
public:
    using Asset = typename Event::Asset;
    using View = typename Event::View;

    Ecs::Inject<DataManager> dataManager{this};
    Ecs::Inject<services::AdsWrapper> ads{this};
    Ecs::Inject<::Setting> setting{this};
    Ecs::Inject<common::NicknameDatabaseSO> nicknames{this};
    Ecs::Inject<common::AvatarDatabaseSO> avatars{this};
    Ecs::Query<typename Event::Own> events{this};
    Ecs::Query<View> popups{this};
    Ecs::Query<View, GameEventCloseWindowComponent> closing{this};
    Ecs::Query<View, typename Event::Init> inits{this};
    Ecs::Query<View, typename Event::RefillClick> refills{this};
    Ecs::Query<View, typename Event::StartClick> starts{this};
    Ecs::Query<View, typename Event::Search> searches{this};

    void OnUpdate(float deltaTime) override;

protected:
    // The event's own step after the join, before the level starts.
    virtual void OnJoined() {}

private:
    const Asset* EventAsset() { return FirstEventAsset(events, Event::ownAsset); }
    auto& Record() { return dataManager->GameData.*Event::record; }
    void ShowAvailability(const View& popup);
    std::vector<ecs::Entity> done_; // reused, so a frame at rest allocates nothing
};

namespace StartPopUpDetail {

inline void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
inline void SetButton(const engine::Handle<engine::Button>& b, bool shown, bool interactable = true) {
    if (engine::Button* button = b.Get()) {
        button->gameObject().SetActive(shown);
        button->interactable = interactable;
    }
}
inline void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

} // namespace StartPopUpDetail

template <class Event> void StartPopUpSystem<Event>::ShowAvailability(const View& popup) {
    using namespace StartPopUpDetail;
    const Asset* asset = EventAsset();
    if (!asset) return;
    const auto a = GetAvailability(asset->maxAvailable, Record().eventTryCount);
    SetButton(popup.startButton, a.showStart);
    SetButton(popup.refillButton, a.showRefill);
    SetButton(popup.closeButton, true);
    SetText(popup.availabilityTMP, a.text);
}

template <class Event> void StartPopUpSystem<Event>::OnUpdate(float deltaTime) {
    using namespace StartPopUpDetail;
    if (!dataManager) return;
    ecs::World& w = *world();
    auto& record = Record();
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();

    done_.clear();
    closing.ForEach([&](ecs::Entity e, View&, GameEventCloseWindowComponent&) {
        done_.push_back(e);
        if (destroy.Has(e)) return;
        auto& anims = w.GetPool<Ecs::PopupAnimationComponent>();
        if (anims.Has(e)) anims.Get(e).Hide();
        destroy.Set(e, {Event::closeDelay});
    });
    for (ecs::Entity e : done_)
        w.GetPool<GameEventCloseWindowComponent>().Remove(e);

    done_.clear();
    inits.ForEach([&](ecs::Entity e, View& popup, typename Event::Init&) {
        record.didShowReadyPopup = true;
        dataManager->Save();
        ShowAvailability(popup);
        SetActive(popup.idleParent, true);
        SetActive(popup.searchingParent, false);
        done_.push_back(e);
    });
    for (ecs::Entity e : done_)
        w.GetPool<typename Event::Init>().Remove(e);

    done_.clear();
    refills.ForEach([&](ecs::Entity e, View& popup, typename Event::RefillClick&) {
        done_.push_back(e);
        if (!ads) return;
        ecs::World* live = &w;
        DataManager* data = dataManager.get();
        auto again = [live, e, this](bool watched) {
            if (!live->IsAlive(e) || !live->GetPool<View>().Has(e)) return;
            const View& view = live->GetPool<View>().Get(e);
            if (watched) ShowAvailability(view);
            SetButton(view.refillButton, !watched, true);
            SetButton(view.closeButton, true, true);
        };
        const bool shown = RequestRefillVideo(
            *ads, Event::refillPlacement,
            [data, again] {
                (data->GameData.*Event::record).eventTryCount = 0;
                data->Save();
                again(true);
            },
            [again] { again(false); });
        if (shown) {
            SetButton(popup.refillButton, true, false);
            SetButton(popup.closeButton, true, false);
        }
    });
    for (ecs::Entity e : done_)
        w.GetPool<typename Event::RefillClick>().Remove(e);

    done_.clear();
    starts.ForEach([&](ecs::Entity e, View& popup, typename Event::StartClick&) {
        done_.push_back(e);
        const Asset* asset = EventAsset();
        auto& searching = w.GetPool<typename Event::Search>();
        if (!asset || searching.Has(e) || record.isJoined) return;
        if (GetAvailability(asset->maxAvailable, record.eventTryCount).remaining == 0) return;
        const float endDelay = setting ? Event::SearchEndDelay(*setting) : 0.f;
        searching.Set(
            e, {OpponentSearch::Begin(Event::Opponents(*asset), asset->GetRandomSearchInterval(), endDelay)});
        SetActive(popup.idleParent, false);
        SetActive(popup.searchingParent, true);
        SetButton(popup.startButton, false);
    });
    for (ecs::Entity e : done_)
        w.GetPool<typename Event::StartClick>().Remove(e);

    bool joined = false;
    searches.ForEach([&](ecs::Entity, View& popup, typename Event::Search& s) {
        if (joined) return;
        const int before = s.search.foundCount;
        const bool finished = s.search.Advance(deltaTime);
        if (s.search.foundCount != before) SetText(popup.searchCountTMP, s.search.CounterText());
        if (finished) joined = true;
    });
    if (!joined) return;
    const Asset* asset = EventAsset();
    if (!asset) return;
    popups.ForEach([&](ecs::Entity e, View&) { destroy.Set(e, {0.f}); });
    Event::Join(*dataManager, *asset, nicknames.get(), avatars.get());
    OnJoined();
    Ecs::SendEvent(w, ::ui::PlayLevelImmediatelyEvent{});
}

} // namespace Ravi::GameEventKit
