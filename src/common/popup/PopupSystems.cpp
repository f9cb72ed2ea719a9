/*
 * Serves popups from a single list kept in one entity's PopupRequestListComponent.
 * PopupRequestSystem turns request entities into entries, PopupResponseSystem pops one and tags
 * its entity with PopupOpenComponent or PopupShowComponent, and the create and show systems act on
 * that tag. A popup told to hide goes from PopupHideComponent through PopupHideStartedComponent to
 * PopupHiddenComponent, and counts as open until it has the last. The systems work together
 * through these components, so their running order matters: PopupClearSystem must remove a granted
 * request before PopupCreateSystem runs again, or its template would be instantiated twice.
 */
#include "common/popup/PopupSystems.h"

#include "common/popup/PopupProviders.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Ravi::Ecs {
namespace {

// A hide delay counted up from frame times leaves rounding crumbs (0.1 + 0.1 + 0.1 stays under
// 0.3), which would cost a whole extra frame; what is left under 10 microseconds counts as done.
constexpr float kRunOut = 1e-5f;

// Null when no entity holds the list; callers look the queue up again on each update instead of
// keeping the pointer.
PopupRequestListComponent* QueueOf(Query<PopupRequestListComponent>& listQuery) {
    const ecs::Entity queue = listQuery.FirstOrDefault();
    return queue ? &listQuery.World()->GetPool<PopupRequestListComponent>().Get(queue) : nullptr;
}

ecs::Entity MakeQueue(ecs::World& world) {
    const ecs::Entity queue = world.CreateEntity();
    world.GetPool<PopupRequestListComponent>().Add(queue);
    return queue;
}

} // namespace

void SortRequestList(std::vector<RequestData>& requestDataList) {
    auto& list = requestDataList;
    if (list.empty()) return;
    long long best = std::numeric_limits<long long>::min(); // below every int
    // Walks from the back and swaps each higher priority into the last place: 7, 2, 4 becomes 4,
    // 2, 7. The comparison is strict, so an equal entry further forward does not displace the one
    // already at the back.
    for (std::size_t i = list.size(); i-- > 0;) {
        // Entries in front of a Show entry are not compared at all; a Show entry already at the
        // back is served as it stands.
        if (list[i].requestType == RequestType::Show) break;
        if (list[i].priority > best) {
            std::swap(list[i], list.back());
            best = list.back().priority;
        }
    }
}

// ---- PopupRequestSystem ----

void PopupRequestSystem::OnAwake() {
    // The tag marks requests already in the list; without these filters a waiting request would be
    // listed again every frame.
    immediateQuery.Without<PopupRequestAddedListTag>();
    openQuery.Without<PopupRequestAddedListTag>();
    tempQuery.Without<PopupRequestAddedListTag>();
    openPopupQuery.Without<PopupHiddenComponent>();
    MakeQueue(*world());
}

void PopupRequestSystem::OnUpdate(float) {
    ecs::World& w = *world();
    PopupRequestListComponent* queue = QueueOf(listQuery);
    if (!queue) {
        // Only code outside the queue could have removed it; the requests it held are lost.
        engine::Log::Error(
            "PopupRequestSystem: the popup queue's entity is gone; a new, empty queue is made");
        queue = &w.GetPool<PopupRequestListComponent>().Get(MakeQueue(w));
    }
    auto& list = queue->requestList;
    auto& listed = w.GetPool<PopupRequestAddedListTag>();
    // Show entries must go in before the immediate requests below, so that those end up behind
    // them and are served first.
    if (!immediateQuery.IsEmpty()) {
        auto& hide = w.GetPool<PopupHideComponent>();
        openPopupQuery.ForEach([&](ecs::Entity popup, PopupComponent&) {
            hide.Add(popup);
            list.push_back({popup, RequestType::Show, 0});
        });
    }
    immediateQuery.ForEach(
        [&](ecs::Entity request, PopupImmediateOpenRequestComponent&, PopupPriorityComponent&) {
            // The request's own priority is ignored here; its PopupPriorityComponent is only
            // needed for the query to match.
            list.push_back({request, RequestType::Open, std::numeric_limits<int>::max()});
            listed.Add(request);
        });
    openQuery.ForEach([&](ecs::Entity request, PopupOpenRequestComponent&, PopupPriorityComponent& priority) {
        list.insert(list.begin(), {request, RequestType::Open, priority.priority});
        listed.Add(request);
    });
    tempQuery.ForEach(
        [&](ecs::Entity request, PopupTempOpenRequestComponent&, PopupPriorityComponent& priority) {
            // Tested for each request after the other kinds are listed, so an Open request from
            // the same frame wins, and of several temporary requests only the first can get in.
            if (list.empty() && openPopupQuery.IsEmpty()) {
                list.push_back({request, RequestType::Open, priority.priority});
                listed.Add(request);
            } else {
                w.RemoveEntity(request);
            }
        });
}

// ---- PopupHideAnimSystem ----

void PopupHideAnimSystem::OnUpdate(float) {
    hideQuery.ForEach(
        [](ecs::Entity, PopupAnimationComponent& animation, PopupHideComponent&) { animation.Hide(); });
}

// ---- PopupClearSystem ----

void PopupClearSystem::OnAwake() {
    delayStartQuery.Without<PopupWaitDelayComponent>();
    hiddenQuery.Without<PopupWaitDelayComponent>();
}

void PopupClearSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    grantedQuery.RemoveAllEntities();

    auto& started = w.GetPool<PopupHideStartedComponent>();
    auto& hide = w.GetPool<PopupHideComponent>();
    // Restarts the count at zero and takes the hide order away, so the hide animation is not
    // triggered again next frame.
    hideQuery.ForEach([&](ecs::Entity popup, PopupHideComponent&) {
        hide.Remove(popup);
        started.Set(popup, PopupHideStartedComponent{0});
    });
    // The commits between the steps let each query see the changes of the one before, so a popup
    // can pass through several stages in one update.
    w.Commit();

    delayStartQuery.AddComponentForAll<PopupWaitDelayComponent>();
    w.Commit();

    auto& waiting = w.GetPool<PopupWaitDelayComponent>();
    delayQuery.ForEach([&](ecs::Entity popup, PopupHideDelayComponent& delay,
                           PopupHideStartedComponent& hiding, PopupWaitDelayComponent&) {
        // The frame in which the hide began counts too: with a delay of 0.2 and frames of 0.1
        // seconds, the popup is hidden in the second frame.
        hiding.time += deltaTime;
        if (hiding.time >= delay.delay - kRunOut) waiting.Remove(popup);
    });
    w.Commit();

    auto& hidden = w.GetPool<PopupHiddenComponent>();
    hiddenQuery.ForEach([&](ecs::Entity popup, PopupHideStartedComponent&) {
        hidden.Add(popup);
        // Without this the popup would match delayStartQuery again next frame and start another
        // wait.
        started.Remove(popup);
    });
}

// ---- PopupResponseSystem ----

void PopupResponseSystem::OnAwake() {
    openPopupQuery.Without<PopupHiddenComponent>();
}

void PopupResponseSystem::OnUpdate(float) {
    // A popup still counting out its hide delay has no PopupHiddenComponent yet, so it also holds
    // the queue.
    if (!blockerQuery.IsEmpty() || !openPopupQuery.IsEmpty()) return;
    PopupRequestListComponent* queue = QueueOf(listQuery);
    if (!queue || queue->requestList.empty()) return;
    auto& list = queue->requestList;
    SortRequestList(list);
    const RequestData next = list.back();
    list.pop_back();
    ecs::World& w = *world();
    // The entry is already popped, so a dead one is dropped and uses up this update's turn; the
    // next entry waits for the next update.
    if (!w.IsAlive(next.entity)) return; // a popup closed while hidden, or a request removed
    switch (next.requestType) {
    case RequestType::Show:
        w.GetPool<PopupShowComponent>().Add(next.entity);
        return;
    case RequestType::Open:
        w.GetPool<PopupOpenComponent>().Add(next.entity);
        return;
    }
    throw std::out_of_range("requestType: " + std::to_string(static_cast<int>(next.requestType)) +
                            " is not a RequestType");
}

// ---- PopupCreateSystem ----

void PopupCreateSystem::OnUpdate(float) {
    auto& inits = world()->GetPool<PopupInitComponent>();
    grantedQuery.ForEach([&](ecs::Entity request, PopupPrefabHolderComponent& holder, PopupOpenComponent&) {
        if (!holder.popupProvider) {
            engine::Log::Error("PopupCreateSystem: a granted popup request has no template; it is dropped");
            return;
        }
        const auto prefab = holder.popupProvider; // the initialiser may change the request
        engine::GameObject* root = prefab->Instantiate();
        if (!root) return; // logged by the template
        const PopupProvider* provider = root->GetComponent<PopupProvider>();
        const ecs::Entity popup = provider ? provider->entity() : ecs::Entity{};
        if (!popup)
            engine::Log::Error("PopupCreateSystem: the root of popup template " + prefab->source() +
                               " has no active PopupProvider; it does not count as a popup");
        // A request without an initialiser is finished here, whether or not the popup got an
        // entity.
        if (!inits.Has(request) || !inits.Get(request).onInit) return;
        if (!popup) {
            engine::Log::Error("PopupCreateSystem: the initialiser of " + prefab->source() +
                               " is not called: the popup has no entity");
            return;
        }
        // Copied so that the function stays alive during the call even if the initialiser changes
        // or removes its own request.
        const auto onInit = inits.Get(request).onInit;
        onInit(popup);
    });
}

// ---- PopupShowAnimSystem ----

void PopupShowAnimSystem::OnUpdate(float) {
    // The popup must still carry PopupHiddenComponent here, so this has to run before
    // PopupHiddenClearSystem takes both tags off.
    showQuery.ForEach([](ecs::Entity, PopupAnimationComponent& animation, PopupShowComponent&,
                         PopupHiddenComponent&) { animation.Show(); });
}

// ---- PopupHiddenClearSystem ----

void PopupHiddenClearSystem::OnUpdate(float) {
    shownQuery.RemoveComponentForAll<PopupShowComponent>();
    // This call must still find the popups matched by the one above, so the commit comes only
    // after both removals.
    shownQuery.RemoveComponentForAll<PopupHiddenComponent>();
    world()->Commit();
}

} // namespace Ravi::Ecs
