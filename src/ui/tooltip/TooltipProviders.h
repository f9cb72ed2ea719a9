#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "ui/tooltip/TooltipComponents.h"

#include <memory>
#include <span>
#include <vector>

namespace ui {

// Beside a FlowLayoutGroup: sizes the panel to the rows its children will take. More than
// singleRowMaxElementCount children go into rowCount rows, dealt so the first rows hold one
// more when the count does not divide evenly (4 children: 3 and 1).
class FlowLayoutFitter final : public engine::Behaviour {
public:
    int singleRowMaxElementCount = 2;
    int rowCount = 2;

    // How many of count children each row holds; rowCount below 1 is taken as 1.
    static std::vector<int> RowSizes(int count, int singleRowMaxElementCount, int rowCount);
    // The panel size for children of these sizes, in order, spacing apart: spacing plus the widest
    // row (each child with its spacing) across, spacing plus every row (its tallest child with its
    // spacing) down.
    static engine::Vec2 PanelSize(std::span<const engine::Vec2> childSizes, std::span<const int> rows,
                                  float spacing);

    // Resizes the panel to its counted children: every direct child that a LayoutElement does not
    // keep out of the layout, hidden ones included.
    void AdjustSize();
};

// One reward icon of a tooltip row.
class TooltipRewardDisplayProvider final : public Ravi::Ecs::Provider<TooltipRewardDisplayComponent> {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> rewardText;

    // Shows one reward line at the given height (0: the object's own), as wide as the reward's icon.
    void SetView(const Reward::RewardData& rewardData, float height);
    float Height() const;
    float Width() const;
};

// The tooltip template's root. Show fills and places it from a request; it then pops up to its
// scale, and goes away after its time or at the next press anywhere, shrinking to nothing.
class TooltipProvider final : public Ravi::Ecs::Provider<GameEventTooltipComponent> {
public:
    engine::Handle<engine::RectTransform> leftArrow, rightArrow, upArrow, downArrow;
    float textHorizontalSpacing = 40;
    float textVerticalSpacing = 30;
    float bubbleOffset = 20;
    engine::Handle<engine::RectTransform> backgroundRectTransform;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::RectTransform> arrowPivot;
    engine::Handle<FlowLayoutFitter> flowLayoutFitter;

    // rewardDisplayPrefab: the reward icon's template (a TooltipRewardDisplayProvider on its root).
    void Show(TooltipSpawnComponent request,
              const std::shared_ptr<const engine::Template>& rewardDisplayPrefab);
    // Shows the arrow of that side and anchors the bubble there; an arrow is never hidden.
    void SetDirection(TooltipDirection direction);
    // A bubble that would cross the screen's edge at its final scale turns to the other side of
    // the point when it fits there, and slides along its side until it shows whole; the arrow
    // keeps marking the point.
    void KeepOnScreen(TooltipDirection direction, float scale);
    void ScaleDown();
    void Update() override;

    bool isBeingDestroyed() const { return _isBeingDestroyed; }
    float selfDestroyDuration() const { return _tooltipSelfDestroyDuration; }

private:
    // The arrow shown for a bubble lying that way of the point.
    engine::RectTransform* ArrowTowards(TooltipDirection direction) const;

    float _tooltipSelfDestroyDuration = 0;
    double _startTime = 0;
    bool _isBeingDestroyed = false;
};

// Scene-file names of the tooltip behaviours.
void RegisterTooltipTypes();

} // namespace ui
