#pragma once
#include "common/input/InputData.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "ui/failmenu/FailMenuComponents.h"
#include "ui/failoffer/FailOfferComponents.h"

#include <climits>

// The fail-offer carousel, in this order at the end of the game's interface group: each system
// reads what the ones before it wrote this frame or the last.
namespace ui {

// The left inner margin that lets the first card stand in the middle of the viewport: half the
// viewport less half the card, truncated toward zero (INT_MIN for a value out of range).
int CarouselPadding(float viewportWidth, float cardWidth);

// Gives the row its inner margins and spacing once the left-most card is known; rebuilds the
// row's layout every frame.
class ContentSliderSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<FailOfferContentComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> rows{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent, OrderSetComponent> cards{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Numbers the shown cards 0, 1, 2 ... from the left, one card per frame, and starts again when a
// card comes or goes.
class FailOfferOrderSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<FailOfferItemComponent> unseen{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent> ready{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent, Ravi::Ecs::ViewRef<engine::Transform>>
        toNumber{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    int lastOrder = 0;
    bool ordersSet = false;
};

// Focuses the card nearest the middle once the player lets go and the view has slowed down, glides
// the row to show the focused card in the middle, and takes focus requests. It holds the scroll
// view through a handle: when the popup it belonged to is gone, it takes the next popup's.
class FailOfferFocusSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<FailOffersParentComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> views{this};
    Ravi::Ecs::Query<FailOfferItemComponent, Ravi::Ecs::ViewRef<engine::Transform>> allCards{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent, OrderSetComponent> numbered{this};
    Ravi::Ecs::Query<FailOfferItemComponent, FocusedOffer, Ravi::Ecs::ViewRef<engine::Transform>> focused{
        this};
    Ravi::Ecs::Query<FailOfferContentComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> rows{this};
    Ravi::Ecs::Query<FailOfferContentComponent> rowsOutOfPlace{this};
    Ravi::Ecs::Query<FocusNewOfferComponent> requests{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    bool init = false;
    bool centerReceived = false;
    float contentTargetPos = 0;
    engine::Vec3 centerPos;
    engine::ScrollRect* scrollView() const { return scrollRect_.Get(); }

private:
    void Focus(int order, bool interrupted);
    void RefreshTarget();
    void HandleRequests();
    bool FingerDown() const;

    engine::Handle<engine::ScrollRect> scrollRect_;
};

// Advances the carousel to the next card (after the last, the first) once the row has stood in
// place, untouched, for the wait; the dots show how far the wait has run.
class FailOfferSliderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    Ravi::Ecs::Query<FailOfferItemComponent> cards{this};
    Ravi::Ecs::Query<OfferSlideComponent, FailOfferDisplayProgressComponent> slides{this};
    Ravi::Ecs::Query<ContentInPositionComponent> inPosition{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// One page dot per shown card while there are two or more; a change renumbers cards and dots.
class FailOfferDotsSpawnDestroySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::PrefabHolder> prefabHolder{this};
    Ravi::Ecs::Query<FailMenuComponent> popups{this};
    Ravi::Ecs::Query<DotsChangedComponent> changes{this};
    Ravi::Ecs::Query<OrderSetComponent> numberedAny{this};
    Ravi::Ecs::Query<FillDotComponent, Ravi::Ecs::ViewRef<engine::Transform>> dots{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent> readyCards{this};
    Ravi::Ecs::Query<FillDotsParentComponent, Ravi::Ecs::ViewRef<engine::Transform>> rows{this};
    Ravi::Ecs::Query<FillDotComponent, Ravi::Ecs::ViewRef<engine::Transform>> unnumberedDots{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool warned_ = false; // no dot template
};

// The active dot opens and fills with the auto-advance progress; the one that lost focus shrinks,
// or closes when it had filled.
class FailOfferDotsAnimationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Game::ManagerSystem::InputData> inputData{this};
    Ravi::Ecs::Query<FailOfferDisplayProgressComponent> progress{this};
    Ravi::Ecs::Query<FillDotComponent, OrderSetComponent> toEnlarge{this};
    Ravi::Ecs::Query<FillDotComponent, OrderSetComponent, DotEnlargedComponent> toEnable{this};
    Ravi::Ecs::Query<FillDotComponent, OrderSetComponent, DotEnlargedComponent, DotEnabledComponent> enabled{
        this};
    Ravi::Ecs::Query<FillDotComponent, OrderSetComponent, DotEnlargedComponent> enlarged{this};
    Ravi::Ecs::Query<ContentInPositionComponent> inPosition{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// One shown card: the view is scaled 1.2 and lowered 40 units; two or more: back as it was.
class FailOfferScaleSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<FailOffersParentComponent, Ravi::Ecs::ViewRef<engine::RectTransform>> fresh{this};
    Ravi::Ecs::Query<FailOfferItemComponent, OfferReadyComponent> readyCards{this};
    Ravi::Ecs::Query<FailOffersParentComponent, FailOfferDefaultPositionComponent, FailOfferMultipleSetTag,
                     Ravi::Ecs::ViewRef<engine::RectTransform>>
        multiple{this};
    Ravi::Ecs::Query<FailOffersParentComponent, FailOfferDefaultPositionComponent, FailOfferOneSetTag,
                     Ravi::Ecs::ViewRef<engine::RectTransform>>
        one{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
