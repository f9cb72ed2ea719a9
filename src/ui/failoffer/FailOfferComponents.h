#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"

#include <string>

// The fail popup's offer cards in a horizontal scroll view: with two or more shown they form a
// carousel that snaps the card nearest the middle into focus, advances by itself and shows page
// dots; a single card is shown larger and lower instead.
namespace ui {

// The carousel's scroll view; its world position is the carousel's centre.
struct FailOffersParentComponent {
    engine::Handle<engine::ScrollRect> scrollRect;
};

// The row that holds the cards; localPos and targetPos record the last step of the snap motion.
struct FailOfferContentComponent {
    engine::Vec3 localPos;
    engine::Vec3 targetPos;
    engine::Handle<engine::HorizontalLayoutGroup> layoutGroup;
    engine::Handle<engine::RectTransform> viewport;
};

// One offer card: its size as set on the template, and its place from the left (from 0).
struct FailOfferItemComponent {
    engine::Vec2 size;
    int order = 0;
};

struct FillDotsParentComponent {}; // the row of page dots

// One page dot, drawn by a skeleton whose clips show it opening, shrinking, filling and closing.
struct FillDotComponent {
    std::string openAnimation, shrinkAnimation, fillAnimation, closeAnimation, idleAnimation;
    int order = 0;
    engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
    std::string currentAnimation;

    // Plays clip once from its start, unless it is the clip already set.
    void SetAnimation(const std::string& clip);
    // Queues clip once after delay seconds, unless it is the clip already set.
    void AddAnimation(const std::string& clip, float delay);
    // Poses the current clip at fill (0..1) of its length, with nothing playing.
    void SetFill(float fill);
    void AddIdle();
};

struct OfferReadyComponent {};        // the card was seen by the numbering
struct OrderSetComponent {};          // card: its order is final; dot: its order was read
struct LayoutSetComponent {};         // the row's inner margins are set
struct FocusedOffer {};               // the card in focus
struct ContentInPositionComponent {}; // the row reached its snap target
struct FocusNewOfferComponent {       // request: focus the card of this order
    int index = 0;
};
// The focus moved; interrupted when the player's own swipe caused it.
struct FocusedOfferChangedEvent : Ravi::Ecs::IEvent {
    int newIndex = 0;
    bool interrupted = false;
};
struct OfferSlideComponent { // on the one slide entity: time waited and the focused order
    float timer = 0;
    int index = 0;
};
struct FailOfferDisplayProgressComponent { // the auto-advance progress the dots show
    float value = 0;
    float from = 0;
    float to = 0;
    int activeOrder = 0;
};
struct SliderEnabledComponent {}; // auto-advance runs
struct DotsChangedComponent {};   // request: the dots were added or removed
struct DotEnlargedComponent {     // the active dot
    float timer = 0;
};
struct DotEnabledComponent {};  // the active dot may show the fill
struct DotFilledComponent {};   // its fill passed 0.85
struct FillStartedComponent {}; // its fill is being shown
struct FailOfferDefaultPositionComponent {
    engine::Vec3 position; // the scroll view's local position as first seen
};
struct FailOfferOneSetTag {};      // one card: the view is shown larger and lower
struct FailOfferMultipleSetTag {}; // several (or, at first, none)

class FailOffersParentProvider final : public Ravi::Ecs::Provider<FailOffersParentComponent> {
public:
    using Provider::Provider;
};
class FailOfferContentProvider final : public Ravi::Ecs::Provider<FailOfferContentComponent> {
public:
    using Provider::Provider;
};
// A card counts only while its object is active: switching it off takes it out of the carousel
// (with its number and focus), switching it on brings it back as a new card.
class FailOfferItemProvider final : public Ravi::Ecs::Provider<FailOfferItemComponent> {
public:
    using Provider::Provider;
    void OnDisable() override;
};
class FillDotsParentProvider final : public Ravi::Ecs::Provider<FillDotsParentComponent> {
public:
    using Provider::Provider;
};
class FillDotProvider final : public Ravi::Ecs::Provider<FillDotComponent> {
public:
    using Provider::Provider;
    void Test(const std::string& clip) { Get().SetAnimation(clip); }
    void Set(float t) { Get().SetFill(t); }
};

// Scene-file names: FailOffersParentProvider "scrollRect" {"ref"}; FailOfferContentProvider
// "layoutGroup" and "viewport" {"ref"}; FailOfferItemProvider "size" [w, h]; FillDotsParentProvider;
// FillDotProvider the five clip names ("openAnimation" ...) and "skeletonGraphic" {"ref"}.
void RegisterFailOfferTypes();

} // namespace ui
