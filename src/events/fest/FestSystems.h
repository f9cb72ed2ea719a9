/*
 * Runs a fest on the home screen as a chain of ECS systems that pass work on through components
 * and tags. The start places the icon and queues the popup; the fill step builds rung buttons and
 * chest stops; a tap becomes a request that the purchase step turns into a success tag, which sets
 * off the list change and the bar movement. Progress itself is in the save record, and the views
 * are built or moved from it afterwards. Most steps first collect entities and change the pools
 * after the query loop, and the systems rely on running in their group order within a frame.
 */
#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemsSave.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/Log.h"
#include "events/fest/FestComponents.h"
#include "events/fest/FestProviders.h"
#include "events/fest/FestSave.h"
#include "events/framework/GameEventComponents.h"
#include "events/framework/GameEventKit.h"
#include "services/session/SessionComponents.h"
#include "services/shop/IAPManager.h"
#include "services/shop/ShopEvents.h"
#include "ui/rewardpopup/RewardPopupComponents.h"
#include "ui/rewardpopup/RewardUIObject.h"
#include "ui/tooltip/TooltipComponents.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// A fest's home-screen systems, written once over the twin's traits, in their group order:
// the home start (group 1), then icon, close button, popup fill, taking a rung, the list after a
// rung, the bar, the bar's start after a rung, and the chest tooltip (group 2).
namespace GameEvents::Fest {

namespace detail {

using Game::ManagerSystem::DestroyComponent;

// Turns saved items into displayable reward lines. An item whose type has no asset is dropped, and
// a null holder gives an empty list, so the result can be shorter than the input.
inline std::vector<Reward::RewardData> Lines(const std::vector<Ravi::PendingItem>& items,
                                             const Reward::RewardHolder* rewards) {
    std::vector<Reward::RewardData> lines;
    for (const Ravi::PendingItem& item : items)
        if (const Reward::RewardSO* asset = rewards ? rewards->Get(item.type) : nullptr)
            lines.push_back({asset, item.amount});
    return lines;
}

// The chest index a pending chest's name carries ("<prefix>chest-<i>-<key>"); -1 when none.
inline int ChestIndexOf(const PendingNames& names, const std::string& id) {
    // The 6 is the length of "chest-". With the prefix "p-" and the id "p-chest-12-free-7",
    // reading starts at index 8, takes 1 and 2, and stops at the next dash, giving 12.
    const std::size_t at = names.prefix.size() + 6;
    if (id.size() <= at) return -1;
    int value = 0;
    for (std::size_t i = at; i < id.size() && id[i] != '-'; ++i) {
        // A character that is not a digit before the dash means the name does not have the
        // expected form, so the whole index is refused.
        if (id[i] < '0' || id[i] > '9') return -1;
        value = value * 10 + (id[i] - '0');
    }
    return value;
}

// The chest popups of every reached chest still pending, each shown once in the process; the
// claim grants it, and a start of the game grants what was never claimed.
inline void ShowPendingChests(ecs::World& w, Ravi::DataManager& dataManager, const PendingNames& names,
                              const CatFestChestRewardHolder& track, const Reward::RewardHolder* rewards,
                              const Reward::ChestHolder* chests) {
    // One set serves both twins, because this function is not a template; the ids carry the twin's
    // prefix. It lets several systems call this freely without a chest popping up twice.
    static std::set<std::string> shown;
    for (const Ravi::PendingReward& reward : dataManager.GameData.pendingRewards) {
        // The order of the two tests matters: the id is inserted only after it is known to be a
        // chest, and a failed insert means it was shown before.
        if (!names.IsChest(reward.id) || !shown.insert(reward.id).second) continue;
        const int i = ChestIndexOf(names, reward.id);
        // An index that cannot be read, or lies beyond the track, leaves the chest asset null. The
        // request is still made, so the player can still be shown the reward lines and the pending
        // id.
        const Reward::ChestSO* chest =
            chests && i >= 0 && i < track.ChestCount()
                ? chests->Get(track.chestDataList[static_cast<std::size_t>(i)].chest)
                : nullptr;
        w.GetPool<ui::RewardPopupRequestWithChestComponent>().Set(
            w.CreateEntity(), {chest, Lines(reward.items, rewards), reward.id});
    }
}

// Grants every rung reward still pending (a rung taken in the other scene, or before a kill).
inline void ClaimPendingRungs(Ravi::DataManager& dataManager, const PendingNames& names,
                              const std::string& source) {
    // The ids are copied out first, so the walk over pendingRewards is finished before
    // ClaimPending works on the pending rewards.
    std::vector<std::string> ids;
    for (const Ravi::PendingReward& reward : dataManager.GameData.pendingRewards)
        if (names.IsRung(reward.id)) ids.push_back(reward.id);
    for (const std::string& id : ids)
        dataManager.Items().ClaimPending(id, source);
}

// Works for a handle to any object with an interactable member, and does nothing when that object
// is gone.
template <class H> void SetInteractable(const engine::Handle<H>& button, bool on) {
    if (auto* b = button.Get()) b->interactable = on;
}

} // namespace detail

// Does its whole job once, in OnAwake: claims rung rewards left pending, then acts on the event's
// status. The first event entity with a fest asset decides; later ones are passed over.
template <class T> class FestEventSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>, Ravi::GameEventStatusComponent> events{this};
    Ravi::Ecs::Query<services::SessionStartComponent> sessionStarts{this};

    void OnAwake() override {
        if (!dataManager) return;
        ecs::World& w = *world();
        FestSaveOps<T> save(*dataManager);
        // This comes before the status is looked at, so a reward already earned is granted even
        // when the event has since closed or finished.
        detail::ClaimPendingRungs(*dataManager, save.Names(), T::kSource);
        // Entities that need a status update are gathered here and marked after the loop, so no
        // component is added while the query is being walked.
        std::vector<ecs::Entity> updates;
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity e, FestEventComponent<T>& own,
                           Ravi::GameEventStatusComponent& status) {
            if (asset || !own.fest) return;
            // The asset is remembered before the status returns below, so chests still pending are
            // shown for a closed or finished event too.
            asset = own.fest;
            const auto s = status.status;
            if (s == Ravi::GameEventStatus::Closed) return;
            if (s == Ravi::GameEventStatus::Finished) {
                // A finished event resets the record to its defaults; Clear skips the write when
                // it already has them.
                save.Clear();
                return;
            }
            auto& record = save.Record();
            // Once the purchase index has reached the ladder's length there is nothing left to
            // take, so neither icon nor popup is requested.
            if (record.purchaseIndex < asset->GetRewardHolder().RewardCount()) {
                Ravi::GameEventKit::PlaceIcon(w, asset->iconPrefab, *asset);
                const bool open = s == Ravi::GameEventStatus::Ready || s == Ravi::GameEventStatus::Started;
                // The popup opens by itself if this record has not had it open yet, or if a
                // session start is present. Otherwise the player reaches it through the icon.
                if (open && (!record.popupOpened || !sessionStarts.IsEmpty())) RequestPopup(w, *asset, true);
            }
            if (s == Ravi::GameEventStatus::Ready) {
                Ravi::GameEventKit::StartRecord(record);
                dataManager->Save();
                updates.push_back(e);
            }
        });
        for (const ecs::Entity e : updates)
            w.GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
        if (asset)
            detail::ShowPendingChests(w, *dataManager, save.Names(), asset->chestRewardHolder,
                                      rewardHolder ? &*rewardHolder : nullptr,
                                      chestHolder ? &*chestHolder : nullptr);
    }
    void OnUpdate(float) override {}

    // The popup through the queue: Open marks the record (saved) once the popup is made.
    void RequestPopup(ecs::World& w, const FestAssetBase& asset, bool open) {
        // The callback runs later, when the popup is made, so it captures the manager directly
        // instead of this system. The manager must therefore outlive the queued request.
        Ravi::DataManager* data = &*dataManager;
        if (!open) {
            Ravi::Ecs::PopupUtility::PopupOpenRequest(w, asset.popupProvider,
                                                      Ravi::Ecs::PopupRequestType::TempOpen, asset.priority);
            return;
        }
        Ravi::Ecs::PopupUtility::PopupOpenRequest(
            w, asset.popupProvider, Ravi::Ecs::PopupRequestType::Open,
            [data](ecs::Entity) {
                T::Record(data->GameData).popupOpened = true;
                data->Save();
            },
            asset.priority);
    }
};

// Handles taps on the fest's icon and removes the icon when the event finishes. Taps arrive as a
// tag that FestIconProvider puts on the icon's entity.
template <class T> class FestIconSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<FestIconComponent<T>, FestIconClickComponent<T>> clicks{this};
    Ravi::Ecs::Query<FestIconComponent<T>> icons{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestEventComponent<T>, Ravi::GameEventStatusChangeComponent> changes{this};

    void OnUpdate(float) override {
        if (!dataManager) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        clicked_.clear();
        clicks.ForEach(
            [&](ecs::Entity e, FestIconComponent<T>&, FestIconClickComponent<T>&) { clicked_.push_back(e); });
        for (const ecs::Entity e : clicked_) {
            // The tag goes whether or not a popup follows, so one tap is answered once and does
            // not come back on the next frame.
            w.GetPool<FestIconClickComponent<T>>().Remove(e);
            // A completed ladder opens nothing. Opening by tap passes no callback, so it leaves
            // the record's popupOpened flag alone.
            if (asset &&
                T::Record(dataManager->GameData).purchaseIndex < asset->GetRewardHolder().RewardCount())
                Ravi::Ecs::PopupUtility::PopupOpenRequest(
                    w, asset->popupProvider, Ravi::Ecs::PopupRequestType::TempOpen, asset->priority);
        }
        bool finished = false;
        changes.ForEach([&](ecs::Entity, FestEventComponent<T>&, Ravi::GameEventStatusChangeComponent& c) {
            // Flags are combined, so one change to Finished among several status changes is
            // enough.
            finished |= c.newStatus == Ravi::GameEventStatus::Finished;
        });
        if (finished) DestroyIcons(w, icons);
    }

    // Static and given its query, because FestPopUpAnimSystem calls it too when the last rung's
    // bar has finished.
    static void DestroyIcons(ecs::World& w, Ravi::Ecs::Query<FestIconComponent<T>>& icons) {
        std::vector<ecs::Entity> all;
        icons.ForEach([&](ecs::Entity e, FestIconComponent<T>&) { all.push_back(e); });
        for (const ecs::Entity e : all)
            w.GetPool<detail::DestroyComponent>().Set(e, {0.f});
    }

private:
    std::vector<ecs::Entity> clicked_;
};

// Closes the popup on its close tag and announces it with FestPopUpClosedEvent. It also brings
// forward a chest popup that would otherwise wait for the bar, since that bar ends with the popup.
template <class T> class FestPopupButtonSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPopupComponent<T>, FestCloseClickComponent<T>> closes{this};

    void OnUpdate(float) override {
        if (closes.IsEmpty()) return;
        ecs::World& w = *world();
        std::vector<ecs::Entity> closing;
        closes.ForEach([&](ecs::Entity e, FestPopupComponent<T>&, FestCloseClickComponent<T>&) {
            closing.push_back(e);
        });
        for (const ecs::Entity e : closing) {
            w.GetPool<FestCloseClickComponent<T>>().Remove(e);
            if (w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Has(e))
                w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Get(e).Hide();
            // The popup is marked with kDestroyTime rather than the 0 used for icons and requests,
            // so the hide animation started above has time to play.
            w.GetPool<detail::DestroyComponent>().Set(e, {T::kDestroyTime});
            Ravi::Ecs::SendEvent(w, FestPopUpClosedEvent<T>{});
        }
        // A chest reached just before the popup closed shows now instead of after its bar.
        const FestAssetBase* asset = nullptr;
        // The first event entity with an asset is used; once asset is set, later entities leave it
        // unchanged.
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        if (asset && dataManager)
            detail::ShowPendingChests(w, *dataManager, FestSaveOps<T>::Names(), asset->chestRewardHolder,
                                      rewardHolder ? &*rewardHolder : nullptr,
                                      chestHolder ? &*chestHolder : nullptr);
    }
};

// Builds rung buttons and chest stops; shared by the fill and the list step.
template <class T> class FestPopupBuilder {
public:
    // Builds one button for the rung at rungIndex. Gives null when the grid, the prefab or the
    // index is not usable. A button without a FestRewardUi is returned bare and is not added to
    // rungButtons. The fill step passes priceByText as false, the list step passes true for the
    // rung it appends.
    static engine::GameObject* AddRung(FestPopupComponent<T>& popup, const FestAssetBase& asset,
                                       int rungIndex, bool locked, bool priceByText,
                                       const Reward::RewardHolder* rewards, ecs::World& w) {
        auto* grid = popup.purchaseButtonParentGrid.Get();
        engine::Transform* parent = grid ? &grid->transform() : nullptr;
        const auto& ladder = asset.GetRewardHolder();
        if (!parent || !asset.rewardUIObject || rungIndex < 0 || rungIndex >= ladder.RewardCount())
            return nullptr;
        engine::GameObject* button = asset.rewardUIObject->Instantiate(parent);
        auto* ui = button ? button->GetComponent<FestRewardUi<T>>() : nullptr;
        if (!ui) return button;
        FestRewardUiComponent<T>& view = ui->Get();
        const ButtonRewardData& rung = ladder.rewardDataList[static_cast<std::size_t>(rungIndex)];
        // RewardButtonClick copies this rung into the request, so it decides which product is
        // bought as well as what the button displays.
        view.rungData = rung;
        const auto lines = detail::Lines(rung.rewardList, rewards);
        // The count is taken from the lines that have an asset, not from the rung's list, so an
        // item without one leaves no gap in the layout.
        const std::size_t k = lines.size();
        engine::Transform* rewardParent = view.rewardParent.Get();
        // Twins without reward slots leave this null and use the row below; a twin with slots also
        // falls back to the row when no layout fits. Slot j takes reward j, so a chosen layout
        // must have at least k slots.
        const ChildPosHolder* slots = T::kRewardSlots ? view.GetChildPosHolder(k) : nullptr;
        if (T::kRewardSlots && !slots && k > 0)
            engine::Log::Warning(std::string(T::kName) + ": a rung button has no layout for " +
                                 std::to_string(k) + " rewards; they stand in a row");
        for (std::size_t j = 0; j < k && rewardParent && asset.rewardWidget; ++j) {
            engine::GameObject* widget = asset.rewardWidget->Instantiate(rewardParent);
            if (!widget) continue;
            if (auto* reward = widget->GetComponent<ui::RewardUIObject>()) reward->SetView(lines[j]);
            if (engine::Transform* slot = slots ? slots->posList[j].Get() : nullptr) {
                // Reparenting with true keeps the widget where it stands, so the local position is
                // then zeroed to bring it onto the slot, and the slot's own scale is applied.
                widget->transform().SetParent(slot, true);
                widget->transform().SetLocalPosition({0, 0, 0});
                widget->transform().SetLocalScale({slots->childSize, slots->childSize, 1});
                continue;
            }
            const float size = T::RewardScale(asset.popupSettings, k);
            widget->transform().SetLocalScale({size, size, 1});
            // The row is centred on its parent with 80 units, scaled, between neighbours. Three
            // rewards at size 1 stand at -80, 0 and 80; two at size 0.5 stand at -20 and 20.
            if (auto* rect = widget->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {
                    (static_cast<float>(j) - (static_cast<float>(k) - 1) / 2.f) * 80.f * size, 0};
        }
        // A rung built with the popup asks the price-text system (its placeholder until the store
        // answers); one appended later reads the store's text at once.
        engine::Text* cost = view.costText.Get();
        if (rung.isFree) {
            if (cost) cost->text = priceByText ? T::kAppendedFreeText : "FREE";
        } else if (priceByText || !services::AskPrice(w, view.iAPTextProvider.Get(), rung.iAPProductID)) {
            if (cost) cost->text = ::IAPManager::GetInstance().GetPriceText(rung.iAPProductID);
        }
        if (locked)
            SetLocked(view);
        else
            SetUnlockedImmediate(view);
        // The list keeps ladder order, with new rungs at the back. The grid system depends on this
        // when it takes the first button not leaving as the rung just taken.
        popup.rungButtons.push_back(button);
        return button;
    }

    // Puts a button in its waiting look: not clickable, lock visible and held still, image greyed.
    // SetUnlockedImmediate undoes the parts that would block or dim the button.
    static void SetLocked(FestRewardUiComponent<T>& view) {
        detail::SetInteractable(view.rewardButton, false);
        if (engine::GameObject* lock = view.lockObject.Get()) lock->SetActive(true);
        if (engine::SkeletonGraphic* lock = view.lockSkeletalView.Get()) lock->freeze = true;
        if (engine::Image* image = view.buttonImage.Get())
            image->color = engine::Color{0.62f, 0.62f, 0.62f, 1};
    }
    // The lock plays its opening; the button becomes usable after that opening's length times
    // delayTimeRate (a lock without an animation counts T::kUnlockSeconds).
    static void SetUnLocked(FestRewardUiComponent<T>& view, float delayTimeRate) {
        // This is the fallback; a lock with at least one animation replaces it with the length of
        // its first one, which is also the one played, without looping.
        float length = T::kUnlockSeconds;
        if (engine::SkeletonGraphic* lock = view.lockSkeletalView.Get()) {
            lock->freeze = false;
            if (const engine::SkeletonData* data = lock->skeletonData();
                data && !data->animations().empty()) {
                lock->AnimationState().SetAnimation(0, data->animations().front().name, false);
                length = data->animations().front().duration;
            }
        }
        // This does not enable the button. It arms a countdown that FestPopUpGridSystem advances;
        // an opening of 1.2 with a rate of 0.5 gives a delay of 0.6.
        view.startDelay = true;
        view.time = 0;
        view.delayTime = length * delayTimeRate;
    }
    static void SetUnlockedImmediate(FestRewardUiComponent<T>& view) {
        // Clearing the flag ends the countdown, otherwise the grid system would unlock this button
        // again on later frames.
        view.startDelay = false;
        detail::SetInteractable(view.rewardButton, true);
        if (engine::GameObject* lock = view.lockObject.Get()) lock->SetActive(false);
        if (engine::Image* image = view.buttonImage.Get()) image->color = engine::Color{1, 1, 1, 1};
    }

    // Cat Fest stacks its rungs top down; Burger Fest lays them along its grid's snake.
    static void Layout(FestPopupComponent<T>& popup) {
        if (auto* grid = popup.purchaseButtonParentGrid.Get()) T::FixLayout(*grid);
    }
};

// Fills a newly made popup from the saved progress: the next few rungs, the chest stops, and a bar
// that runs up from zero. FestCreatedTag keeps a popup from being filled twice.
template <class T> class FestPopUpCreateSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPopupComponent<T>> popups{this};
    void OnAwake() override { popups.template Without<FestCreatedTag<T>>(); }

    void OnUpdate(float) override {
        if (!dataManager || popups.IsEmpty()) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        std::vector<ecs::Entity> filled;
        popups.ForEach([&](ecs::Entity e, FestPopupComponent<T>&) { filled.push_back(e); });
        const Reward::RewardHolder* rewards = rewardHolder ? &*rewardHolder : nullptr;
        for (const ecs::Entity e : filled) {
            // The tag is set before the asset check, so a popup met without an event asset is also
            // counted as handled.
            w.GetPool<FestCreatedTag<T>>().Set(e, {});
            if (!asset) continue;
            FestPopupComponent<T>& popup = w.GetPool<FestPopupComponent<T>>().Get(e);
            const auto& record = T::Record(dataManager->GameData);
            const int p = record.purchaseIndex;
            // Near the end fewer rungs remain than fit. With 12 rungs, a purchase index of 10 and
            // a show count of 5, n is 2 and rungs 10 and 11 are built. With none left, the loop
            // does not run.
            const int n =
                std::min(asset->popupSettings.maxShowCount, asset->GetRewardHolder().RewardCount() - p);
            // The rung at the purchase index is the one that can be taken now, so it is built
            // unlocked and those after it locked.
            for (int r = p; r < p + n; ++r)
                FestPopupBuilder<T>::AddRung(popup, *asset, r, r != p, false, rewards, w);
            FestPopupBuilder<T>::Layout(popup);
            FillStops(popup, *asset);
            // The opening run has no delay before or after it and goes from rate 0 to the rate
            // that the saved chest counters give, over barAnimStartTime.
            w.GetPool<FestPopUpAnimStartedComponent<T>>().Set(
                e, {false, 0, 0, 0, asset->popupSettings.barAnimStartTime,
                    asset->GetRewardProgressBarRate(record.chestIndex, record.chestLocalIndex), 0, false});
            Ravi::Ecs::SendEvent(w, FestPopUpOpenedEvent<T>{});
        }
    }

private:
    // Places one stop for each chest along the bar and fills it with the chest's cost, icon and
    // rewards. Without a bar or a prefab the popup simply has no stops.
    void FillStops(FestPopupComponent<T>& popup, const FestAssetBase& asset) {
        engine::RectTransform* bar = popup.progressBarStepParent.Get();
        if (!bar || !asset.progressPiece) return;
        const float width = bar->size().x;
        for (const ChestRewardData& chest : asset.chestRewardHolder.chestDataList) {
            engine::GameObject* stop = asset.progressPiece->Instantiate(bar);
            if (!stop) continue;
            // The stop's x is measured from the middle of the bar. On a bar 600 wide, a rate of
            // 0.25 gives 150 - 300 = -150. The prefab's own y is kept.
            if (auto* rect = stop->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = {width * chest.progressRateValue - width / 2,
                                          rect->anchoredPosition.y};
            if (auto* piece = stop->GetComponent<FestProgressPiece<T>>()) {
                FestProgressPieceComponent<T>& view = piece->Get();
                view.rewardList = chest.rewardList;
                if (engine::Text* text = view.progressBarStepText.Get())
                    text->text = std::to_string(chest.rewardCost);
                const Reward::ChestSO* look = chestHolder ? chestHolder->Get(chest.chest) : nullptr;
                if (engine::Image* icon = view.rewardIcon.Get(); icon && look) icon->image = look->icon;
                // The tick stays hidden until FestPopUpAnimSystem sees the bar reach this stop.
                if (engine::GameObject* tick = view.tickAnim.Get()) tick->SetActive(false);
            }
            // Stops are added in the order of the chest list, because the bar system pairs stop i
            // with chest i.
            popup.progressPieceList.push_back(stop);
        }
    }
};

// Moves a request through its states by tags: fresh, then waiting, then success or destruction. A
// free rung goes through in one update. A paid one waits for the store's event, and the rung
// itself is taken by the purchase handler that FestSaveOps registers.
template <class T> class FestPurchaseSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPurchaseRequestComponent<T>> fresh{this};
    Ravi::Ecs::Query<FestPurchaseRequestComponent<T>, FestPurchaseRequestWaitingTag<T>> waiting{this};
    Ravi::Ecs::Query<FestPopupComponent<T>> popups{this};
    void OnAwake() override { fresh.template Without<FestPurchaseRequestWaitingTag<T>>(); }

    void OnUpdate(float) override {
        if (!dataManager) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        FestSaveOps<T> save(*dataManager);
        if (!fresh.IsEmpty()) {
            std::vector<ecs::Entity> started;
            fresh.ForEach([&](ecs::Entity e, FestPurchaseRequestComponent<T>&) { started.push_back(e); });
            for (const ecs::Entity e : started) {
                // Taken by copy, so the values stay usable while the steps below add components to
                // the same entity.
                FestPurchaseRequestComponent<T> request = w.GetPool<FestPurchaseRequestComponent<T>>().Get(e);
                // Disabled at once, so a second tap cannot create another request while this one
                // is pending.
                detail::SetInteractable(request.rewardButton, false);
                // The waiting tag takes the entity out of the fresh query; without it the purchase
                // would be started again on the next frame.
                w.GetPool<FestPurchaseRequestWaitingTag<T>>().Set(e, {});
                if (!request.buttonRewardData.isFree) {
                    ::IAPManager::GetInstance().BuyProduct(request.buttonRewardData.iAPProductID);
                    continue;
                }
                const RungOutcome outcome =
                    asset ? save.TakeFreeRung(asset->GetRewardHolder(), asset->chestRewardHolder)
                          : RungOutcome{};
                if (!outcome.taken) {
                    // Not the next rung (a stale button): nothing moves, the request goes.
                    w.GetPool<detail::DestroyComponent>().Set(e, {0.f});
                    continue;
                }
                // TakeFreeRung has already saved the rewards as pending, so if the game stops
                // before this claim, FestEventSystem claims them at the next start.
                detail::ClaimPendingRungs(*dataManager, save.Names(), T::kSource);
                // The success tag is the signal for both FestPopUpGridSystem, which moves the
                // list, and FestChestIndexSystem, which starts the bar.
                w.GetPool<FestPurchaseSuccessTag<T>>().Set(e, {});
            }
        }
        for (const services::IAPPurchaseEvent& bought :
             Ravi::Ecs::ListenEvent<services::IAPPurchaseEvent>(w)) {
            // The event stream carries purchases of other features too; those outside the twin's
            // own range are left to them.
            if (!IsOwnProduct(bought.productId)) continue;
            // The fulfilment took the rung; its rewards are granted here, once.
            detail::ClaimPendingRungs(*dataManager, save.Names(), T::kSource);
            // Stays false when no waiting request belongs to the purchase, as with a delivery
            // after a restart. The chest popup then has no bar to wait for.
            bool matched = false;
            waiting.ForEach(
                [&](ecs::Entity e, FestPurchaseRequestComponent<T>& r, FestPurchaseRequestWaitingTag<T>&) {
                    if (r.buttonRewardData.isFree || r.buttonRewardData.iAPProductID != bought.productId)
                        return;
                    // A request that already succeeded may still exist for a while, so it must not
                    // be matched a second time.
                    if (w.GetPool<FestPurchaseSuccessTag<T>>().Has(e)) return;
                    matched = true;
                    successes_.push_back(e);
                });
            // Delivered with its popup closed: a reached chest shows now.
            if ((!matched || popups.IsEmpty()) && asset)
                detail::ShowPendingChests(w, *dataManager, save.Names(), asset->chestRewardHolder,
                                          rewardHolder ? &*rewardHolder : nullptr,
                                          chestHolder ? &*chestHolder : nullptr);
        }
        for (const ecs::Entity e : successes_)
            w.GetPool<FestPurchaseSuccessTag<T>>().Set(e, {});
        // The list is emptied here because the failure loop below reuses it for the requests it
        // will destroy.
        successes_.clear();
        for (const services::IAPFailedEvent& failed : Ravi::Ecs::ListenEvent<services::IAPFailedEvent>(w)) {
            waiting.ForEach(
                [&](ecs::Entity e, FestPurchaseRequestComponent<T>& r, FestPurchaseRequestWaitingTag<T>&) {
                    if (r.buttonRewardData.isFree || r.buttonRewardData.iAPProductID != failed.productId)
                        return;
                    // The player can try again: the button is usable once more, and the old
                    // request is destroyed so that a new tap starts a fresh one.
                    detail::SetInteractable(r.rewardButton, true);
                    successes_.push_back(e);
                });
            for (const ecs::Entity e : successes_)
                w.GetPool<detail::DestroyComponent>().Set(e, {0.f});
            successes_.clear();
        }
    }

    // The twin's products are five consecutive ids. If the first were 10, then 10 to 14 would
    // belong to it. RegisterHandlers walks the same five, so the two must be changed together.
    static bool IsOwnProduct(IAPProductID id) {
        const int first = static_cast<int>(T::kFirstProduct), value = static_cast<int>(id);
        return value >= first && value < first + 5;
    }

private:
    std::vector<ecs::Entity> successes_;
};

// Changes the rung list after a success, in two phases. First a new rung is appended and the taken
// button is sent off; when the grid's animation reports its end, the entry is dropped and the next
// button begins to unlock. The unlock countdowns also run here.
template <class T> class FestPopUpGridSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPurchaseRequestComponent<T>, FestPurchaseSuccessTag<T>> successes{this};
    Ravi::Ecs::Query<FestPurchaseButtonAnimEndTag<T>> animEnds{this};
    Ravi::Ecs::Query<FestPopupComponent<T>> popups{this};
    Ravi::Ecs::Query<FestRewardUiComponent<T>> buttons{this};
    // A handled success is marked for destruction below, so leaving out marked entities keeps one
    // success from moving the list twice.
    void OnAwake() override { successes.template Without<detail::DestroyComponent>(); }

    void OnUpdate(float deltaTime) override {
        if (!dataManager) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        if (asset && !successes.IsEmpty()) {
            std::vector<ecs::Entity> done;
            successes.ForEach([&](ecs::Entity e, FestPurchaseRequestComponent<T>&,
                                  FestPurchaseSuccessTag<T>&) { done.push_back(e); });
            // The counters moved when the rung was taken: the rung just taken is purchaseIndex - 1.
            const int taken = T::Record(dataManager->GameData).purchaseIndex - 1;
            // The appended rung is the one just past those on show. With a show count of 5 and an
            // index now at 4, the taken rung is 3, rungs 3 to 7 are on show, and 8 is next. Beyond
            // the ladder's end nothing is appended and the list shortens.
            const int next = taken + asset->popupSettings.maxShowCount;
            const FestPopupSettings& s = asset->popupSettings;
            popups.ForEach([&](ecs::Entity, FestPopupComponent<T>& popup) {
                if (next < asset->GetRewardHolder().RewardCount()) {
                    FestPopupBuilder<T>::AddRung(popup, *asset, next, true, true,
                                                 rewardHolder ? &*rewardHolder : nullptr, w);
                    FestPopupBuilder<T>::Layout(popup);
                }
                // The rung taken is the first not already leaving: its token flies to the paw,
                // and the grid moves it out while the others take its place.
                for (const auto& handle : popup.rungButtons) {
                    engine::GameObject* o = handle.Get();
                    auto* ui = o ? o->GetComponent<FestRewardUi<T>>() : nullptr;
                    // A button stays in the list while it animates out, so when rungs are taken in
                    // quick succession the search has to step over those already on their way.
                    if (!ui || ui->Get().leaving) continue;
                    ui->Get().leaving = true;
                    engine::Transform* target = popup.pawAnimTarget.Get();
                    if (CatFestPawAnimControl* token = ui->Get().catFestPawAnimControl.Get();
                        token && target) {
                        // The callback keeps its own copy of the paw handle and the duration, not
                        // the popup reference, because it runs after the flight, when the popup
                        // may be gone.
                        token->OnAnimEnd = [paw = popup.pawImage, duration = s.pawScaleAnimTime] {
                            StartPawScaleAnim(paw, duration);
                        };
                        token->StartPawAnim(*target, s.pawMoveAnimTime, s.pawScaleAnimTime,
                                            s.pawScaleAnimCurve);
                    }
                    if (auto* grid = popup.purchaseButtonParentGrid.Get())
                        T::DeleteFirst(*grid, s, [] {
                            // The world is looked up when the animation ends and nothing is
                            // captured, so a late callback does not depend on this system still
                            // being there.
                            if (ecs::World* home = ecs::World::Default())
                                home->GetPool<FestPurchaseButtonAnimEndTag<T>>().Set(home->CreateEntity(),
                                                                                     {});
                        });
                    break;
                }
            });
            // Marked rather than removed on the spot: FestChestIndexSystem comes later in the
            // group order and still has to find these requests to start the bar.
            for (const ecs::Entity e : done)
                w.GetPool<detail::DestroyComponent>().Set(e, {0.f});
        }
        if (!animEnds.IsEmpty()) {
            std::vector<ecs::Entity> ends;
            animEnds.ForEach([&](ecs::Entity e, FestPurchaseButtonAnimEndTag<T>&) { ends.push_back(e); });
            popups.ForEach([&](ecs::Entity, FestPopupComponent<T>& popup) {
                // The grid destroyed the button that left; the next one unlocks.
                if (!popup.rungButtons.empty()) {
                    engine::GameObject* left = popup.rungButtons.front().Get();
                    auto* ui = left ? left->GetComponent<FestRewardUi<T>>() : nullptr;
                    // The front entry is dropped if its object is gone or it is marked as leaving.
                    // The check protects a front button that is still in use.
                    if (!ui || ui->Get().leaving) popup.rungButtons.erase(popup.rungButtons.begin());
                }
                // An empty list means the last rung has left, so there is nothing to unlock.
                if (popup.rungButtons.empty() || !asset) return;
                engine::GameObject* first = popup.rungButtons.front().Get();
                auto* ui = first ? first->GetComponent<FestRewardUi<T>>() : nullptr;
                if (!ui) return;
                // Despite its name, unlockDelayTime is passed as the rate that multiplies the
                // length of the lock's opening, not as a time.
                FestPopupBuilder<T>::SetUnLocked(ui->Get(), asset->popupSettings.unlockDelayTime);
            });
            for (const ecs::Entity e : ends)
                w.RemoveEntity(e);
        }
        // This runs on frames without a purchase too, since an unlock takes longer than the frame
        // that starts it.
        buttons.ForEach([&](ecs::Entity, FestRewardUiComponent<T>& view) {
            if (!view.startDelay) return;
            view.time += deltaTime;
            // A delay of zero or less unlocks on the first pass, and the test order also keeps the
            // division from using it.
            if (view.delayTime <= 0 || view.time / view.delayTime > 1)
                FestPopupBuilder<T>::SetUnlockedImmediate(view);
        });
    }
};

// Moves the progress bar and changes the chest stops it passes. A popup with a started component
// is moving; the finished tag switches it to a closing wait, after which chests are shown, a
// completed fest is closed, and both components are removed.
template <class T> class FestPopUpAnimSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Inject<Reward::ChestHolder> chestHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPopupComponent<T>, FestPopUpAnimStartedComponent<T>> moving{this};
    Ravi::Ecs::Query<FestPopupComponent<T>, FestPopUpAnimStartedComponent<T>, FestPopUpAnimFinishedTag<T>>
        arrived{this};
    Ravi::Ecs::Query<FestIconComponent<T>> icons{this};
    // The two states must not overlap: without this a popup in its closing wait would go on being
    // moved and finished again.
    void OnAwake() override { moving.template Without<FestPopUpAnimFinishedTag<T>>(); }

    void OnUpdate(float deltaTime) override {
        if (!dataManager) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        if (!asset) return;
        std::vector<std::pair<ecs::Entity, float>> finished;
        moving.ForEach(
            [&](ecs::Entity e, FestPopupComponent<T>& popup, FestPopUpAnimStartedComponent<T>& anim) {
                if (!anim.isStarted) {
                    anim.isStarted = true;
                    // The delay is stored as negative time. With a delay of 0.5 the clock starts
                    // at -0.5, and t stays below zero, leaving the bar untouched, until that much
                    // time has passed.
                    anim.time -= anim.delayTime;
                    return;
                }
                anim.time += deltaTime;
                // An animation time of zero or less gives 2, so the bar goes to its target on this
                // pass.
                float t = anim.animTime > 0 ? anim.time / anim.animTime : 2.f;
                if (t > 1) {
                    // The popup is noted for the finished tag and t is set to 1, so the last pose
                    // lands exactly on the target rate even if the frame overshot it.
                    finished.emplace_back(e, anim.finishdelayTime);
                    t = 1;
                } else if (t < 0) {
                    return;
                }
                const float rate = anim.currentRate + t * (anim.targetRate - anim.currentRate);
                // The bar's animation is not played but posed at a moment that matches the rate.
                // Going from 0.2 to 0.6, t = 0.5 gives a rate of 0.4, which in a 2 second
                // animation is the pose at 0.8.
                if (engine::SkeletonGraphic* bar = popup.barSkeletalView.Get(); bar && bar->skeletonData())
                    if (const engine::SkeletonAnimation* fill =
                            bar->skeletonData()->FindAnimation(popup.barAnimRef))
                        bar->PoseAt(popup.barAnimRef, rate * fill->duration);
                const auto& chests = asset->chestRewardHolder.chestDataList;
                for (std::size_t i = 0; i < chests.size() && i < popup.progressPieceList.size(); ++i) {
                    // The test is against the rate reached so far, so when a popup opens with
                    // saved progress, stops passed earlier change one after another as the bar
                    // runs up.
                    if (rate < chests[i].progressRateValue) continue;
                    engine::GameObject* stop = popup.progressPieceList[i].Get();
                    auto* piece = stop ? stop->GetComponent<FestProgressPiece<T>>() : nullptr;
                    if (!piece || piece->Get().isChanged) continue;
                    // Marks the stop as done, since the rate stays above its value on later frames
                    // and the change would otherwise restart each time.
                    piece->Get().isChanged = true;
                    if (engine::SkeletonGraphic* change = piece->Get().skeletalAnimation.Get()) {
                        change->freeze = false;
                        change->AnimationState().SetAnimation(0, piece->Get().changeAnim, false);
                    }
                    if (engine::GameObject* tick = piece->Get().tickAnim.Get()) tick->SetActive(true);
                }
            });
        // The tag carries the finish delay, which for a bar after a purchase is
        // chestOpenDelayTime, the pause before the chest popup.
        for (const auto& [e, delay] : finished)
            w.GetPool<FestPopUpAnimFinishedTag<T>>().Set(e, {delay});
        std::vector<ecs::Entity> ended;
        arrived.ForEach([&](ecs::Entity e, FestPopupComponent<T>&, FestPopUpAnimStartedComponent<T>&,
                            FestPopUpAnimFinishedTag<T>& tag) {
            tag.delayTime -= deltaTime;
            if (tag.delayTime > 0) return;
            ended.push_back(e);
        });
        for (const ecs::Entity e : ended) {
            FestSaveOps<T> save(*dataManager);
            // Every reached chest shows, also one whose own bar was replaced by a later rung's.
            detail::ShowPendingChests(w, *dataManager, save.Names(), asset->chestRewardHolder,
                                      rewardHolder ? &*rewardHolder : nullptr,
                                      chestHolder ? &*chestHolder : nullptr);
            // With no rung left the fest is over for the player, so the icons go and the popup
            // closes in the same way as by its close button, including the closed event.
            if (save.PurchaseIndex() >= asset->GetRewardHolder().RewardCount()) {
                FestIconSystem<T>::DestroyIcons(w, icons);
                if (w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Has(e))
                    w.GetPool<Ravi::Ecs::PopupAnimationComponent>().Get(e).Hide();
                w.GetPool<detail::DestroyComponent>().Set(e, {T::kDestroyTime});
                Ravi::Ecs::SendEvent(w, FestPopUpClosedEvent<T>{});
            }
            // With both gone the popup is at rest, and it matches neither query until a new rung
            // gives it another started component.
            w.GetPool<FestPopUpAnimStartedComponent<T>>().Remove(e);
            w.GetPool<FestPopUpAnimFinishedTag<T>>().Remove(e);
        }
    }
};

// Starts the bar's movement for a rung just taken. It reads the result from the saved counters and
// changes none of them; its own tag marks the successes it has dealt with.
template <class T> class FestChestIndexSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestPurchaseRequestComponent<T>, FestPurchaseSuccessTag<T>> successes{this};
    Ravi::Ecs::Query<FestPopupComponent<T>> popups{this};
    void OnAwake() override { successes.template Without<FestChestIndexUpdatedTag<T>>(); }

    void OnUpdate(float) override {
        if (!dataManager || successes.IsEmpty()) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        std::vector<ecs::Entity> done;
        successes.ForEach([&](ecs::Entity e, FestPurchaseRequestComponent<T>&, FestPurchaseSuccessTag<T>&) {
            done.push_back(e);
        });
        // Tagged before the asset check, and all in one go: several successes in a frame lead to
        // one bar movement, for the latest rung.
        for (const ecs::Entity e : done)
            w.GetPool<FestChestIndexUpdatedTag<T>>().Set(e, {});
        if (!asset) return;
        // The bar of the rung taken last, read back from the counters the taking moved.
        const RungOutcome bar = LastRungBar(T::Record(dataManager->GameData), asset->chestRewardHolder);
        const auto& s = asset->popupSettings;
        std::vector<ecs::Entity> open;
        popups.ForEach([&](ecs::Entity e, FestPopupComponent<T>&) { open.push_back(e); });
        for (const ecs::Entity e : open) {
            // The popup may still be in the closing wait of an earlier bar. With the finished tag
            // left on, the new movement would be kept out of the moving query.
            w.GetPool<FestPopUpAnimFinishedTag<T>>().Remove(e);
            // Replaces whatever movement was there, so a second rung taken quickly cuts the first
            // bar short and runs from its own starting rate, after barAnimDelayTime.
            w.GetPool<FestPopUpAnimStartedComponent<T>>().Set(e, {false, 0, s.barAnimDelayTime,
                                                                  s.chestOpenDelayTime, s.barAnimTime, bar.to,
                                                                  bar.from, bar.chestReached});
        }
    }
};

// Turns taps on chest stops into tooltip requests, placed at the stop's tooltip parent and styled
// by the popup settings.
template <class T> class FestToolTipSystem : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<FestEventComponent<T>> events{this};
    Ravi::Ecs::Query<FestToolTipClickComponent<T>> clicks{this};

    void OnUpdate(float) override {
        if (clicks.IsEmpty()) return;
        ecs::World& w = *world();
        const FestAssetBase* asset = nullptr;
        events.ForEach([&](ecs::Entity, FestEventComponent<T>& own) { asset = asset ? asset : own.fest; });
        std::vector<ecs::Entity> done;
        clicks.ForEach([&](ecs::Entity e, FestToolTipClickComponent<T>& click) {
            // Noted before the checks below, so a click whose parent is gone is used up without a
            // tooltip instead of being tried again each frame.
            done.push_back(e);
            engine::Transform* parent = click.parentTransform.Get();
            if (!parent || !asset) return;
            ui::TooltipSpawnComponent spawn;
            spawn.rewards = detail::Lines(click.rewardList, rewardHolder ? &*rewardHolder : nullptr);
            spawn.spawnPosition = parent->position();
            spawn.parent = parent;
            spawn.direction = asset->popupSettings.tooltipDirection;
            spawn.scale = asset->popupSettings.chestToolTipScale;
            tooltips_.push_back(std::move(spawn));
        });
        // New entities are created after the click loop has ended, so the query is not walked
        // while the world gains entities. The member list is only a buffer and is empty between
        // updates.
        for (auto& spawn : tooltips_)
            w.GetPool<ui::TooltipSpawnComponent>().Set(w.CreateEntity(), std::move(spawn));
        tooltips_.clear();
        for (const ecs::Entity e : done)
            w.GetPool<FestToolTipClickComponent<T>>().Remove(e);
    }

private:
    std::vector<ui::TooltipSpawnComponent> tooltips_;
};

} // namespace GameEvents::Fest
