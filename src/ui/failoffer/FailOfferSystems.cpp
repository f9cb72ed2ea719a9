/*
 * Runs the offer carousel as a set of per-frame systems that hand work to each other through tags,
 * request components and one event. Cards are numbered from the left, and card 0 gives the width
 * from which the row's margins are set. The focus system picks a card, moves the row towards it
 * and sends an event; the auto-advance restarts its countdown on that event and, when time is up,
 * asks for the next card. The dots follow the countdown's progress and the row's in-position tag.
 * Auto-advance and dots need at least two cards, and a single card switches the view to its larger
 * layout.
 */
#include "ui/failoffer/FailOfferSystems.h"

#include "common/haptics/HapticSystem.h"
#include "common/removal/Removal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

using Ravi::Ecs::ViewRef;

namespace {

// Falls back to default-built settings when none are injected, so callers can read the result
// without a check; the static keeps the returned reference valid.
const OfferSliderSetting& Slider(const Ravi::Ecs::Inject<Setting>& setting) {
    static const OfferSliderSetting kDefaults;
    return setting ? setting->offerSliderSetting : kDefaults;
}

bool Finger(const Ravi::Ecs::Inject<Game::ManagerSystem::InputData>& input) {
    return input && input->mouseButton;
}

} // namespace

// Side margin that leaves a card centred in the viewport: width 1000 with a card of 301 gives
// 349.5, so 349. The result is negative when the card is wider than the viewport. A value that is
// not finite or does not fit an int returns the smallest int, because casting it would be
// undefined behaviour; the bounds lie one beyond the int range since truncation still brings, say,
// max + 0.5 back inside.
int CarouselPadding(float viewportWidth, float cardWidth) {
    const double pad = static_cast<double>(viewportWidth) * 0.5 - static_cast<double>(cardWidth) * 0.5;
    if (!std::isfinite(pad) || pad >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
        pad <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(pad); // truncates toward zero
}

// --- inner margins -----------------------------------------------------------------------------

void ContentSliderSetSystem::OnAwake() {
    // Margins are set once per row: a tagged row drops out of this query, and with it the forced
    // layout rebuild below stops.
    rows.Without<LayoutSetComponent>();
}

void ContentSliderSetSystem::OnUpdate(float) {
    ecs::World& w = *world();
    rows.ForEach([&](ecs::Entity e, FailOfferContentComponent& row, ViewRef<engine::RectTransform>& rect) {
        const FailOfferItemComponent* first = nullptr;
        cards.ForEach(
            [&](ecs::Entity, FailOfferItemComponent& card, OfferReadyComponent&, OrderSetComponent&) {
                // A card's order is 0 from the start, so 0 means the leftmost card only together
                // with the OrderSet tag that the query asks for.
                if (!first && card.order == 0) first = &card;
            });
        if (first) {
            const float viewport = row.viewport.Get() ? row.viewport.Get()->size().x : 0;
            const auto pad = static_cast<float>(CarouselPadding(viewport, first->size.x));
            if (engine::HorizontalLayoutGroup* group = row.layoutGroup.Get()) {
                engine::RectOffset padding = group->padding();
                padding.left = pad;
                padding.right = pad;
                group->SetPadding(padding);
                group->SetSpacing(Slider(setting).spacing);
            }
            w.GetPool<LayoutSetComponent>().Add(e);
        }
        // Also runs while no card is numbered yet, so that the cards have laid-out positions for
        // the numbering, which sorts by local x, and again right after the margins change.
        if (engine::RectTransform* r = rect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    });
}

// --- numbering ---------------------------------------------------------------------------------

void FailOfferOrderSetSystem::OnAwake() {
    unseen.Without<OfferReadyComponent>();
    toNumber.Without<OrderSetComponent>();
}

// Numbers one card per update, the leftmost of those still without a number. With cards at x 300,
// 100 and 200, the first update tags the one at 100 as 0, the next the one at 200 as 1, and the
// third the one at 300 as 2.
void FailOfferOrderSetSystem::OnUpdate(float) {
    ecs::World& w = *world();
    unseen.AddComponentForAll<OfferReadyComponent>();

    const int readyCount = ready.GetLengthSlow();
    // Once a pass is complete, lastOrder equals the card count, so a difference means that cards
    // came or went. All numbers are then dropped, and the new pass starts on a later update.
    if (ordersSet && lastOrder != readyCount) {
        ready.RemoveComponentForAll<OrderSetComponent>();
        lastOrder = 0;
        ordersSet = false;
        return;
    }
    // Past this point at least one card is waiting, so pick is a real entity when it is tagged
    // below.
    if (toNumber.IsEmpty()) return;

    ecs::Entity pick{};
    float pickX = 0;
    toNumber.ForEach([&](ecs::Entity e, FailOfferItemComponent& card, OfferReadyComponent&,
                         ViewRef<engine::Transform>& t) {
        // Every waiting card gets the current number, but only the leftmost is tagged; the others
        // are overwritten in later updates. Read order only on cards that have OrderSet.
        card.order = lastOrder;
        const float x = t.Get() ? t.Get()->localPosition().x : 0;
        if (pick.IsNull() || x < pickX) {
            pick = e;
            pickX = x;
        }
    });
    w.GetPool<OrderSetComponent>().Add(pick);
    ++lastOrder;
    if (lastOrder == readyCount) ordersSet = true;
}

// --- focus and snapping ------------------------------------------------------------------------

void FailOfferFocusSystem::OnAwake() {
    rowsOutOfPlace.Without<ContentInPositionComponent>();
}

bool FailOfferFocusSystem::FingerDown() const {
    return Finger(inputData);
}

// Tags the numbered card of this order and announces it; if no card has that order, there is
// neither tag nor event. It does not clear an earlier focus, so callers make sure that none is
// left.
void FailOfferFocusSystem::Focus(int order, bool interrupted) {
    ecs::World& w = *world();
    auto& focusedPool = w.GetPool<FocusedOffer>();
    numbered.ForEach(
        [&](ecs::Entity e, FailOfferItemComponent& card, OfferReadyComponent&, OrderSetComponent&) {
            if (card.order != order) return;
            focusedPool.Add(e);
            Ravi::Ecs::SendEvent(w, FocusedOfferChangedEvent{{}, order, interrupted});
        });
}

// Works out the row's local x that brings the focused card to the middle. A card 300 wide at local
// x 820 with a left margin of 350 gives 150 - 820 + 350 = -320. It needs a focused card, since the
// first loop sets the target and the second only adds the margin to it.
void FailOfferFocusSystem::RefreshTarget() {
    focused.ForEach(
        [&](ecs::Entity, FailOfferItemComponent& card, FocusedOffer&, ViewRef<engine::Transform>& t) {
            contentTargetPos = card.size.x * 0.5f - (t.Get() ? t.Get()->localPosition().x : 0);
        });
    rows.ForEach([&](ecs::Entity, FailOfferContentComponent& row, ViewRef<engine::RectTransform>&) {
        if (const engine::HorizontalLayoutGroup* group = row.layoutGroup.Get())
            contentTargetPos += group->padding().left;
    });
}

void FailOfferFocusSystem::HandleRequests() {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity e, FocusNewOfferComponent& request) {
        allCards.RemoveComponentForAll<FocusedOffer>();
        Focus(request.index, false);
        // RefreshTarget finds the card through the focused query, so the tag changes are committed
        // first.
        w.Commit();
        RefreshTarget();
        w.GetPool<FocusNewOfferComponent>().Remove(e);
    });
}

void FailOfferFocusSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // The popup whose scroll view it held is gone: the next one's view is taken afresh.
    if (centerReceived && !scrollRect_.Get()) centerReceived = false;
    // The update that takes the view only stores its centre and scroll rect, and snapping begins
    // on a later one. While the scroll rect is not alive, this is tried again each update.
    if (!centerReceived) {
        const ecs::Entity view = views.FirstOrDefault();
        if (view.IsNull()) return;
        const auto& rect = w.GetPool<ViewRef<engine::RectTransform>>().Get(view);
        if (rect.Get()) centerPos = rect.Get()->position();
        scrollRect_ = w.GetPool<FailOffersParentComponent>().Get(view).scrollRect;
        centerReceived = scrollRect_.Get() != nullptr;
        return;
    }

    // With nothing in focus, the card nearest the stored centre takes it.
    if (focused.IsEmpty() && !numbered.IsEmpty()) {
        int order = 0;
        bool found = false;
        float best = 0;
        allCards.ForEach([&](ecs::Entity, FailOfferItemComponent& card, ViewRef<engine::Transform>& t) {
            if (!t.Get()) return;
            const float d = std::abs(t.Get()->position().x - centerPos.x);
            if (!found || d < best) {
                found = true;
                best = d;
                order = card.order;
            }
        });
        if (found) {
            // init is false for the very first pick, which therefore gets the normal waiting time;
            // later picks made here count as interrupted. Requested focus changes go through
            // HandleRequests and never do.
            Focus(order, init);
            init = true;
            w.Commit();
            RefreshTarget();
        }
    }

    const engine::ScrollRect* scroll = scrollRect_.Get();
    const float speed = scroll ? std::hypot(scroll->velocity().x, scroll->velocity().y) : 0;
    // The row is pulled only when the finger is up and the view has nearly stopped, otherwise the
    // snap would work against the player's swipe.
    if (!FingerDown() && speed < Slider(setting).takeOverVelocityLimit) {
        // The share of the remaining distance covered in this update: at 0.1, a row 200 away moves
        // 20. The cap at 1 keeps a long frame from overshooting the target.
        const float step = std::clamp(deltaTime * Slider(setting).moveSpeed, 0.f, 1.f);
        bool arrived = false;
        rows.ForEach([&](ecs::Entity, FailOfferContentComponent& row, ViewRef<engine::RectTransform>& rect) {
            engine::RectTransform* r = rect.Get();
            if (!r) return;
            const engine::Vec3 old = r->localPosition();
            row.localPos = old;
            row.targetPos = {contentTargetPos, old.y, old.z};
            r->SetLocalPosition(old + (row.targetPos - old) * step);
            // Measured from the position before this update's move, so a row counts as arrived one
            // update after it comes within 10 units.
            const engine::Vec3 d = old - row.targetPos;
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 10) arrived = true;
        });
        // Within this system only the swipe branch below takes the tag off again, so it stays on
        // while an auto-advance moves the row to its next card.
        if (arrived) rowsOutOfPlace.AddComponentForAll<ContentInPositionComponent>();
        // Handled after the move, so a new target first pulls the row on the next update.
        HandleRequests();
    } else {
        // Dropping the focus while the row is dragged or still coasting makes the nearest-card
        // search above run again, so focus follows the swipe. Requests come after the clearing, or
        // their focus would be lost.
        allCards.RemoveComponentForAll<FocusedOffer>();
        rows.RemoveComponentForAll<ContentInPositionComponent>();
        HandleRequests();
    }
}

// --- auto-advance ------------------------------------------------------------------------------

void FailOfferSliderSystem::OnAwake() {
    // Countdown and progress share one entity made at start-up, which does not depend on a popup
    // being open. Focus requests are set on it too, so at most one from here is pending.
    const ecs::Entity e = world()->CreateEntity();
    world()->GetPool<OfferSlideComponent>().Set(e, {});
    world()->GetPool<FailOfferDisplayProgressComponent>().Set(e, {});
}

void FailOfferSliderSystem::OnUpdate(float deltaTime) {
    if (popups.IsEmpty()) return;
    ecs::World& w = *world();
    const int n = cards.GetLengthSlow();
    const OfferSliderSetting& s = Slider(setting);
    auto& enabledPool = w.GetPool<SliderEnabledComponent>();
    const auto changes = Ravi::Ecs::ListenEvent<FocusedOfferChangedEvent>(w);
    slides.ForEach([&](ecs::Entity e, OfferSlideComponent& slide,
                       FailOfferDisplayProgressComponent& progress) {
        if (enabledPool.Has(e)) {
            // Each focus change restarts the countdown, and the last event of the update decides
            // the card and the waiting time.
            for (const FocusedOfferChangedEvent& change : changes) {
                slide.timer = 0;
                slide.index = change.newIndex;
                progress.from = 0;
                progress.value = 0;
                progress.to = change.interrupted ? s.interruptedWaitDuration : s.waitDuration;
                progress.activeOrder = change.newIndex;
            }
            if (n < 2) {
                enabledPool.Remove(e);
                slide.timer = 0;
                progress.value = 0;
            } else if (!Finger(inputData) && !inPosition.IsEmpty()) {
                slide.timer += deltaTime;
                // With a wait of 4 seconds, 3 seconds give 0.75. A wait of zero or less counts as
                // finished at once, which also avoids dividing by zero.
                progress.value = progress.to > 0 ? slide.timer / progress.to : 1;
                // Wraps round at the end: with 3 cards, index 2 is followed by 0. The timer is not
                // reset here but by the focus event that answers the request.
                if (progress.value >= 1)
                    w.GetPool<FocusNewOfferComponent>().Set(e, {slide.index + 1 >= n ? 0 : slide.index + 1});
            } else {
                // A finger on the screen or a row out of place starts the wait over instead of
                // pausing it.
                slide.timer = 0;
                progress.value = 0;
            }
        } else if (n >= 2) {
            enabledPool.Add(e);
            slide.timer = 0;
            progress.value = 0;
            progress.to = s.waitDuration;
        }
    });
}

// --- dots --------------------------------------------------------------------------------------

void FailOfferDotsSpawnDestroySystem::OnAwake() {
    unnumberedDots.Without<OrderSetComponent>();
}

void FailOfferDotsSpawnDestroySystem::OnUpdate(float) {
    if (popups.IsEmpty()) return;
    ecs::World& w = *world();
    // Handles the request left by an earlier update that added or removed dots. Their places in
    // the row may have shifted, so the OrderSet tags are cleared and the dots numbered afresh
    // below.
    changes.ForEach([&](ecs::Entity e, DotsChangedComponent&) {
        w.GetPool<DotsChangedComponent>().Remove(e);
        w.RemoveEntity(e);
        numberedAny.RemoveComponentForAll<OrderSetComponent>();
    });

    const int dotCount = dots.GetLengthSlow();
    const int cardCount = readyCards.GetLengthSlow();
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
    if (cardCount >= 2 && cardCount != dotCount) {
        if (dotCount > cardCount) {
            // With 5 dots and 3 cards, 2 dots are marked; those already marked are passed over and
            // do not use up the count.
            int extra = dotCount - cardCount;
            dots.ForEach([&](ecs::Entity e, FillDotComponent&, ViewRef<engine::Transform>&) {
                if (extra > 0 && !destroy.Has(e)) {
                    destroy.Set(e, {0});
                    --extra;
                }
            });
        } else {
            const auto& dotTemplate = prefabHolder ? prefabHolder->failOfferPrefabs.fillDotPrefab : nullptr;
            engine::Transform* parent = nullptr;
            rows.ForEach([&](ecs::Entity, FillDotsParentComponent&, ViewRef<engine::Transform>& t) {
                if (!parent) parent = t.Get();
            });
            if (!dotTemplate || !parent) {
                // The counts still differ on the next update, so without this flag the error would
                // be logged every frame.
                if (!warned_)
                    engine::Log::Error(
                        std::string("FailOfferDotsSpawnDestroySystem: no ") +
                        (dotTemplate ? "dots row" : "dot template (failOfferPrefabs.fillDotPrefab)") +
                        "; the carousel shows no dots");
                warned_ = true;
            } else {
                for (int i = dotCount; i < cardCount; ++i)
                    dotTemplate->Instantiate(parent);
            }
        }
        w.GetPool<DotsChangedComponent>().Add(w.CreateEntity());
    }
    if (cardCount < 2 && dotCount > 0)
        dots.ForEach(
            [&](ecs::Entity e, FillDotComponent&, ViewRef<engine::Transform>&) { destroy.Set(e, {0}); });

    // A dot's order is its child index, counted from 0 like the card orders, which is how the two
    // are matched. Any other object placed in the same row would shift the numbers.
    unnumberedDots.ForEach([&](ecs::Entity e, FillDotComponent& dot, ViewRef<engine::Transform>& t) {
        int index = 0;
        if (const engine::Transform* self = t.Get())
            if (const engine::Transform* parent = self->parent())
                for (std::size_t i = 0; i < parent->childCount(); ++i)
                    if (parent->GetChild(i) == self) index = static_cast<int>(i);
        dot.order = index;
        w.GetPool<OrderSetComponent>().Add(e);
    });
}

void FailOfferDotsAnimationSystem::OnAwake() {
    toEnlarge.Without<DotEnlargedComponent>();
    toEnable.Without<DotEnabledComponent>();
}

// Takes each dot through its stages in order: enlarge, enable, fill, then shrink or close. Every
// stage finds its dots by tags set in the one before, hence the commits in between.
void FailOfferDotsAnimationSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    int activeOrder = 0;
    float value = 0;
    progress.ForEach([&](ecs::Entity, FailOfferDisplayProgressComponent& p) {
        activeOrder = p.activeOrder;
        value = p.value;
    });
    auto& enlargedPool = w.GetPool<DotEnlargedComponent>();
    auto& enabledPool = w.GetPool<DotEnabledComponent>();
    auto& filledPool = w.GetPool<DotFilledComponent>();
    auto& startedPool = w.GetPool<FillStartedComponent>();

    bool changed = false;
    toEnlarge.ForEach([&](ecs::Entity e, FillDotComponent& dot, OrderSetComponent&) {
        if (dot.order != activeOrder) return;
        enlargedPool.Set(e, {0});
        // Must come before SetAnimation: SetFill clears the track and would stop the opening clip
        // just started.
        dot.SetFill(0);
        dot.SetAnimation(dot.openAnimation);
        // Only a change made with the finger down gives a haptic tap; an auto-advance stays
        // silent.
        if (Finger(inputData))
            w.GetPool<Game::ManagerSystem::HapticComponent>().Set(w.CreateEntity(),
                                                                  {common::HapticPreset::LightImpact, 0});
        changed = true;
    });
    if (changed) w.Commit();

    changed = false;
    toEnable.ForEach([&](ecs::Entity e, FillDotComponent&, OrderSetComponent&, DotEnlargedComponent& big) {
        big.timer += deltaTime;
        // The timer starts at 0, so this holds from the first pass; a negative start value would
        // hold the fill back by that many seconds.
        if (big.timer >= 0) {
            enabledPool.Add(e);
            changed = true;
        }
    });
    if (changed) w.Commit();

    changed = false;
    const bool placed = !inPosition.IsEmpty();
    enabled.ForEach([&](ecs::Entity e, FillDotComponent& dot, OrderSetComponent&, DotEnlargedComponent&,
                        DotEnabledComponent&) {
        if (dot.order != activeOrder) {
            // A dot that got past 0.85 closes from its full look, while one left at 0.5, say, just
            // shrinks. Removing the enlarged tag as well keeps the dot out of the last loop.
            dot.SetAnimation(filledPool.Has(e) ? dot.closeAnimation : dot.shrinkAnimation);
            enabledPool.Remove(e);
            enlargedPool.Remove(e);
            filledPool.Remove(e);
            startedPool.Remove(e);
            changed = true;
        } else if (placed) {
            // Sets the fill clip as the current one, which SetFill then poses from the countdown;
            // the clip does not play at its own speed.
            dot.SetAnimation(dot.fillAnimation);
            dot.SetFill(value);
            if (value > 0.85f && !filledPool.Has(e)) filledPool.Add(e), changed = true;
            if (!startedPool.Has(e)) startedPool.Add(e), changed = true;
        } else if (startedPool.Has(e)) {
            // The row has left its place: the dot is emptied once, and dropping the started tag
            // keeps this from repeating until a fill is shown again.
            dot.SetFill(0);
            startedPool.Remove(e);
            changed = true;
        }
    });
    if (changed) w.Commit();

    changed = false;
    // Catches dots that still have the enlarged tag although another order is active, such as one
    // that was never enabled.
    enlarged.ForEach([&](ecs::Entity e, FillDotComponent& dot, OrderSetComponent&, DotEnlargedComponent&) {
        if (dot.order == activeOrder) return;
        enlargedPool.Remove(e);
        dot.AddAnimation(dot.shrinkAnimation, 0);
        dot.AddIdle();
        changed = true;
    });
    if (changed) w.Commit();
}

// --- one card or several -----------------------------------------------------------------------

void FailOfferScaleSystem::OnAwake() {
    // Matches a view only before it has a stored position, so the home position is read once,
    // before this system moves the view.
    fresh.Without<FailOfferDefaultPositionComponent>()
        .Without<FailOfferOneSetTag>()
        .Without<FailOfferMultipleSetTag>();
}

void FailOfferScaleSystem::OnUpdate(float) {
    ecs::World& w = *world();
    fresh.ForEach([&](ecs::Entity e, FailOffersParentComponent&, ViewRef<engine::RectTransform>& rect) {
        w.GetPool<FailOfferDefaultPositionComponent>().Set(
            e, {rect.Get() ? rect.Get()->localPosition() : engine::Vec3{}});
        // A new view counts as the several-card layout, so a single card is then handled by the
        // same switch as any later change.
        w.GetPool<FailOfferMultipleSetTag>().Add(e);
    });
    const int cards = readyCards.GetLengthSlow();
    // With no cards the view keeps the layout it has.
    if (cards == 0) return;
    if (cards == 1) {
        multiple.ForEach([&](ecs::Entity e, FailOffersParentComponent&,
                             FailOfferDefaultPositionComponent& home, FailOfferMultipleSetTag&,
                             ViewRef<engine::RectTransform>& rect) {
            if (engine::RectTransform* r = rect.Get()) {
                r->SetLocalScale({1.2f, 1.2f, 1.2f});
                // Offset from the stored home, not from the current position, so repeated switches
                // do not drift: home y 100 gives 60 here and 100 again on the way back. Swapping
                // the tags makes each switch run once.
                r->SetLocalPosition(home.position - engine::Vec3{0, 40, 0});
            }
            w.GetPool<FailOfferMultipleSetTag>().Remove(e);
            w.GetPool<FailOfferOneSetTag>().Add(e);
        });
    } else {
        one.ForEach([&](ecs::Entity e, FailOffersParentComponent&, FailOfferDefaultPositionComponent& home,
                        FailOfferOneSetTag&, ViewRef<engine::RectTransform>& rect) {
            if (engine::RectTransform* r = rect.Get()) {
                r->SetLocalScale({1, 1, 1});
                r->SetLocalPosition(home.position);
            }
            w.GetPool<FailOfferOneSetTag>().Remove(e);
            w.GetPool<FailOfferMultipleSetTag>().Add(e);
        });
    }
}

} // namespace ui
