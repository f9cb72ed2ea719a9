/*
 * Turns reward requests into popups and carries each popup from opening to claim, with components
 * as the link between the systems. A request's lines become a RewardDataListComponent, which the
 * open callback puts on the popup's entity; RewardPopupSystem then builds the widgets and starts
 * two countdowns. The timer trades the claim countdown for RewardPopupCanClaimComponent, and a tap
 * trades that for RewardPopupClaimTag, which the claim consumes. Each step removes or adds a
 * component so that it runs once per popup. The pending id travels with the lines, because the
 * grant goes by that id and not by the list.
 */
#include "ui/rewardpopup/RewardPopupSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/items/ItemsSave.h"
#include "common/popup/PopupUtility.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticles.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutRebuilder.h"
#include "services/shop/ShopEvents.h"
#include "ui/rewardpopup/RewardUIObject.h"

#include <string>
#include <utility>

namespace ui {

using Reward::RewardData;

namespace {

// Each call posts its request on a fresh entity, so two haptics asked for in one update do not
// overwrite each other.
void Haptic(ecs::World& w, common::HapticPreset preset, float interval) {
    w.GetPool<Game::ManagerSystem::HapticComponent>().Set(
        w.CreateEntity(), Game::ManagerSystem::HapticComponent{preset, interval});
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A row of more rewards than its width holds is widened to the rewards' own width, so they stay
// centred and packed, and shrunk as a whole back into its width, so none passes the panel's edge.
void FitRewardRow(engine::RectTransform& row) {
    const auto* group = row.gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    if (!group) return;
    // Adds up the width the group needs: padding, child widths and the gaps between them. For
    // example, three widgets of 200 with a spacing of 20 and 40 of padding need 40 + 600 + 40 =
    // 680.
    float needed = group->padding().horizontal();
    int laidOut = 0;
    for (std::size_t i = 0; i < row.gameObject().childCount(); ++i) {
        const engine::GameObject* child = row.gameObject().child(i);
        const engine::RectTransform* rect = child->rectTransform();
        // Counts just the children the layout group places; an inactive or ignored child would
        // make the row look wider than it is and shrink it for nothing.
        if (!child->activeSelf() || !rect || engine::IgnoresLayout(*rect)) continue;
        needed += rect->rect().w;
        ++laidOut;
    }
    if (laidOut > 1) needed += group->spacing() * static_cast<float>(laidOut - 1);
    const float room = row.rect().w;
    // A row that fits keeps its size and scale. The test on room also keeps a row without width
    // from getting a zero or negative scale.
    if (needed <= room || room <= 0) return;
    // Widening and scaling cancel out on screen: with 680 needed and a room of 510, the row grows
    // by 170 and is scaled by 0.75, and 680 * 0.75 is 510 again. The room must be read before this
    // line, since the change alters the row's width.
    row.sizeDelta.x += needed - room;
    const float scale = room / needed;
    row.SetLocalScale({scale, scale, 1});
    // The children were placed for the old width, so the group has to lay them out again.
    engine::LayoutRebuilder::MarkLayoutForRebuild(row);
}

} // namespace

// ---- BundlePurchasedSystem ----

void BundlePurchasedSystem::OnUpdate(float) {
    ecs::World& w = *world();
    bundles.ForEach([&](ecs::Entity e, services::BundlePurchasedComponent& bundle) {
        RewardPopupRequestComponent request;
        // Passing the id on keeps the request system from recording the same rewards a second
        // time; an empty id makes it record them.
        request.pendingId = bundle.pendingId;
        for (const auto& item : bundle.itemList)
            request.rewardDataList.push_back(
                {rewardHolder ? rewardHolder->Get(item.type) : nullptr, item.amount});
        w.GetPool<RewardPopupRequestComponent>().Set(w.CreateEntity(), std::move(request));
        // The event is taken off its entity once the request exists; left there, it would open
        // another popup on the next update.
        w.GetPool<services::BundlePurchasedComponent>().Remove(e);
    });
}

// ---- RewardPopupRequestSystem ----

void RewardPopupRequestSystem::OnAwake() {
    if (!dataManager || !prefabHolder)
        engine::Log::Error(
            "RewardPopupRequestSystem: no DataManager or PrefabHolder injected; no reward popup opens");
}

// Builds the list to show and the list to save side by side, so the popup shows exactly the lines
// that were recorded. It uses dataManager unchecked; OnUpdate returns early when that is null.
RewardDataListComponent RewardPopupRequestSystem::Pending(const std::vector<RewardData>& lines) {
    RewardDataListComponent kept;
    std::vector<Ravi::PendingItem> items;
    for (const RewardData& line : lines) {
        if (!line.reward) {
            engine::Log::Error(
                "RewardPopupRequestSystem: a reward line names no reward asset; it is left out");
            continue;
        }
        items.push_back({line.reward->type, line.rewardAmount});
        kept.rewardDataList.push_back(line);
    }
    kept.pendingId = dataManager->Items().AddPending(items);
    return kept;
}

void RewardPopupRequestSystem::OnUpdate(float) {
    // Requests are not dropped here: they stay on their entities until both injections are
    // present.
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    using Ravi::Ecs::PopupRequestType;
    namespace Popup = Ravi::Ecs::PopupUtility;
    const auto& templates = prefabHolder->rewardPopupPrefabs;
    plain.ForEach([&](ecs::Entity e, RewardPopupRequestComponent& request) {
        // Lines that come with an id are taken as they are, without the filter in Pending, so a
        // line with a null reward can still reach the popup.
        auto lines = request.pendingId.empty()
                         ? Pending(request.rewardDataList)
                         : RewardDataListComponent{request.rewardDataList, request.pendingId};
        // The request is a reference into the component being removed, so everything needed from
        // it is copied out before this line. The same order holds for the chest and city requests
        // below.
        w.GetPool<RewardPopupRequestComponent>().Remove(e);
        ecs::World* live = &w;
        // The callback gets the popup's entity and may run after this update, so it owns its copy
        // of the lines and holds the world by pointer; the world must outlive the queued request.
        Popup::PopupOpenRequest(
            w, templates.rewardPopupProvider, PopupRequestType::ImmediateOpen,
            [live, lines = std::move(lines)](ecs::Entity popup) {
                live->GetPool<RewardDataListComponent>().Set(popup, lines);
            },
            -1);
    });
    chests.ForEach([&](ecs::Entity e, RewardPopupRequestWithChestComponent& request) {
        auto lines = request.pendingId.empty()
                         ? Pending(request.rewardDataList)
                         : RewardDataListComponent{request.rewardDataList, request.pendingId};
        const Reward::ChestSO* chest = request.chest;
        w.GetPool<RewardPopupRequestWithChestComponent>().Remove(e);
        ecs::World* live = &w;
        Popup::PopupOpenRequest(
            w, templates.rewardPopupWithChestProvider, PopupRequestType::ImmediateOpen,
            [live, chest, lines = std::move(lines)](ecs::Entity popup) {
                live->GetPool<RewardDataListComponent>().Set(popup, lines);
                // The holder joins the chest template's own RewardPopupChestComponent on the
                // entity; RewardPopupSystem makes the chest only where it finds both.
                live->GetPool<RewardPopupChestHolderComponent>().Set(popup, {chest});
            },
            -1);
    });
    cities.ForEach([&](ecs::Entity e, RewardPopupRequestCityCompletedComponent& request) {
        // A city request has no id field, so its rewards are recorded here each time.
        auto lines = Pending(request.rewardDataList);
        std::string city = request.cityName;
        w.GetPool<RewardPopupRequestCityCompletedComponent>().Remove(e);
        ecs::World* live = &w;
        Popup::PopupOpenRequest(
            w, templates.rewardPopupCityCompleteProvider, PopupRequestType::ImmediateOpen,
            [live, city = std::move(city), lines = std::move(lines)](ecs::Entity popup) {
                live->GetPool<RewardDataListComponent>().Set(popup, lines);
                auto& names = live->GetPool<RewardPopupCityCompletedComponent>();
                if (names.Has(popup))
                    if (engine::Text* text = names.Get(popup).text.Get()) text->text = city;
            },
            -1);
    });
}

// ---- RewardPopupSystem ----

void RewardPopupSystem::OnAwake() {
    // OnUpdate adds the set component to each popup it builds, so this filter is what keeps the
    // widgets from being made again every update.
    newPopups.Without<RewardPopupSetComponent>();
}

void RewardPopupSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const auto widget = prefabHolder ? prefabHolder->rewardPopupPrefabs.rewardUIObject : nullptr;
    auto& chestPopups = w.GetPool<RewardPopupChestComponent>();
    // This pass has to come before the chest pass, which removes the RewardPopupChestComponent
    // that the test inside relies on.
    newPopups.ForEach([&](ecs::Entity popup, RewardPopupComponent& view, RewardDataListComponent& list) {
        RewardPopupSetComponent set;
        for (const RewardData& line : list.rewardDataList) {
            engine::GameObject* made = widget ? widget->Instantiate(view.rewardParent.Get()) : nullptr;
            RewardUIObject* ui = made ? made->GetComponent<RewardUIObject>() : nullptr;
            if (!ui) {
                engine::Log::Error("RewardPopupSystem: no reward widget template with a RewardUIObject");
                // An empty handle holds the place of the missing widget. The claim pairs widgets
                // and lines by index, so skipping the slot would shift all later rewards onto the
                // wrong widget.
                set.rewardUIObjects.emplace_back();
                continue;
            }
            ui->SetView(line);
            // In a chest popup the widgets skip the grow-in and keep their template's scale; they
            // appear when the timer activates rewardParent.
            if (!chestPopups.Has(popup)) ui->Open(view.rewardDelay);
            set.rewardUIObjects.emplace_back(ui);
        }
        // Runs after the loop because it measures the widgets just added, and once per popup
        // because the scaling changes the row.
        if (engine::RectTransform* row = view.rewardParent.Get()) FitRewardRow(*row);
        w.GetPool<RewardPopupSetComponent>().Set(popup, std::move(set));
        w.GetPool<RewardPopupClaimDelayComponent>().Set(popup, {view.claimDelay});
        w.GetPool<RewardPopupOpenDelayComponent>().Set(popup, {view.rewardDelay});
    });
    // Applies the component changes made above before the next query runs.
    w.Commit();
    chests.ForEach(
        [&](ecs::Entity popup, RewardPopupChestHolderComponent& holder, RewardPopupChestComponent& chest) {
            // Counts down in the component itself. A delay of 0.5 with steps of 0.25 goes to 0.25
            // and then 0, and the chest is made on that second update.
            chest.delay -= deltaTime;
            if (chest.delay > 0) return;
            engine::Transform* point = chest.chestCreatePoint.Get();
            if (holder.chest && holder.chest->chestUIObject && point)
                if (engine::GameObject* made = holder.chest->chestUIObject->Instantiate(point)) {
                    // Puts the chest exactly on the point and upright, whatever offset or rotation
                    // its template has.
                    made->transform().SetPosition(point->position());
                    made->transform().SetRotation(0);
                }
            // With both components gone the popup leaves this query, so there is one attempt at a
            // chest per popup, also when the template or the point is missing.
            w.GetPool<RewardPopupChestHolderComponent>().Remove(popup);
            w.GetPool<RewardPopupChestComponent>().Remove(popup);
        });
}

// ---- RewardPopupTimerSystem ----

void RewardPopupTimerSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // The two countdowns are independent. With the defaults the rewards show after 0.3 seconds and
    // the claim opens after 0.8, which leaves half a second to see them. Neither query leaves out
    // hidden popups, so time runs for those too.
    claimDelays.ForEach(
        [&](ecs::Entity popup, RewardPopupComponent& view, RewardPopupClaimDelayComponent& claim) {
            claim.delay -= deltaTime;
            if (claim.delay > 0) return;
            SetActive(view.tapToClaim.Get(), true);
            // This marker is what lets a tap reach the popup; earlier taps find nothing claimable
            // and are not remembered.
            w.GetPool<RewardPopupCanClaimComponent>().Add(popup);
            w.GetPool<RewardPopupClaimDelayComponent>().Remove(popup);
        });
    openDelays.ForEach(
        [&](ecs::Entity popup, RewardPopupComponent& view, RewardPopupOpenDelayComponent& open) {
            open.delay -= deltaTime;
            if (open.delay > 0) return;
            if (engine::RectTransform* parent = view.rewardParent.Get()) parent->gameObject().SetActive(true);
            Haptic(w, common::HapticPreset::MediumImpact, 0);
            w.GetPool<RewardPopupOpenDelayComponent>().Remove(popup);
        });
}

// ---- RewardPopupClaimSystem ----

void RewardPopupClaimSystem::OnAwake() {
    // Only a popup on screen takes the claim: not one hidden behind another, nor one leaving.
    claimable.Without<Ravi::Ecs::PopupHiddenComponent>()
        .Without<Ravi::Ecs::PopupHideComponent>()
        .Without<Ravi::Ecs::PopupHideStartedComponent>();
}

void RewardPopupClaimSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (inputData && inputData->mouseButtonDown && !claimable.IsEmpty()) {
        // One tap tags every claimable popup, not just one. Removing the marker keeps a second tap
        // from claiming the same popup again while it closes.
        claimable.AddComponentForAll<RewardPopupClaimTag>();
        claimable.RemoveComponentForAll<RewardPopupCanClaimComponent>();
        // Makes the new tags visible to the claimed query, so the claim happens in the same update
        // as the tap.
        w.Commit();
    }
    claimed.ForEach([&](ecs::Entity popup, RewardPopupSetComponent& set, RewardDataListComponent& list,
                        RewardPopupClaimTag&, Ravi::Ecs::PopupAnimationComponent& animation) {
        for (std::size_t i = 0; i < list.rewardDataList.size(); ++i) {
            const RewardData& line = list.rewardDataList[i];
            if (!line.reward) continue; // left out when it was requested
            RewardUIObject* widget = i < set.rewardUIObjects.size() ? set.rewardUIObjects[i].Get() : nullptr;
            if (widget) widget->Close();
            const Ravi::ItemType type = line.reward->type;
            // Close has only started a scale tween, so the position is still the widget's own.
            // Without a widget the particles start from a zero position, and the reward is granted
            // all the same.
            const engine::Vec3 from = widget ? widget->transform().position() : engine::Vec3{};
            Ravi::GameExtensions::CreateRewardParticle(
                w, Reward::RewardParticleAmount::Get(line.rewardAmount, type), line.rewardAmount, from, type,
                Reward::ParticleType::Normal);
        }
        // The popup's own pending reward: whatever else was granted meanwhile takes none of it.
        if (dataManager && !list.pendingId.empty()) dataManager->Items().ClaimPending(list.pendingId);
        animation.Hide();
        // Without this the popup would match again on the next update and repeat its particles and
        // refreshes.
        w.GetPool<RewardPopupClaimTag>().Remove(popup);
        w.GetPool<Game::ManagerSystem::DestroyComponent>().Set(popup, {Ravi::Ecs::DestroyTime::RewardPopup});
        // The refresh requests go on new entities because the popup's entity is about to be
        // destroyed.
        w.GetPool<services::ShopRefreshComponent>().Add(w.CreateEntity());
        w.GetPool<services::RemoveAdsRefreshComponent>().Add(w.CreateEntity());
        Haptic(w, common::HapticPreset::LightImpact, 0.1f);
    });
}

} // namespace ui
