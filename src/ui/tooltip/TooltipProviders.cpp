/*
 * Builds, places, times and removes a tooltip. Show fills the bubble with text or icons, settles
 * its size, places it and hands the pop-up to a tween; Update then waits for the time to run out
 * or a press and calls ScaleDown, whose tween ends by marking the entity for destruction. The
 * order inside Show matters, since the screen check measures the bubble as the earlier steps left
 * it. Icons size themselves first, and FlowLayoutFitter then sizes its panel from them.
 */
#include "ui/tooltip/TooltipProviders.h"

#include "common/removal/Removal.h"
#include "common/rewards/RewardUtility.h"
#include "common/setting/Setting.h"
#include "common/templates/ProviderFields.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace ui {

namespace Tw = Ravi::Ecs::Tween;

namespace {

// Looked up anew at each call, so a tooltip shrinks by the settings current at that moment, not by
// those it was shown with.
const Setting::GameEventSettings& EventSettings() {
    return (Setting::currentSetting ? *Setting::currentSetting : Setting::Defaults()).gameEventSettings;
}

void ShowArrow(engine::RectTransform* arrow) {
    if (arrow) arrow->gameObject().SetActive(true);
}

// The size a text takes on one line per "\n", measured by the renderer when there is one, else
// the label's own rectangle.
engine::Vec2 TextExtent(const engine::Text& label) {
    const engine::RectTransform* rect = label.gameObject().rectTransform();
    engine::Engine* running = engine::Engine::Current();
    engine::Renderer2D* out = running ? running->renderer() : nullptr;
    if (!out) return rect ? rect->size() : engine::Vec2{};
    engine::Vec2 extent{};
    std::string_view rest = label.text;
    // The widest line gives the width and the line heights add up: two lines of 100 x 20 and 140 x
    // 20 give 140 x 40. The last line has no break after it, so the loop ends only after measuring
    // it.
    while (true) {
        const auto cut = rest.find('\n');
        const engine::Vec2 line = out->MeasureText(rest.substr(0, cut), label.fontSize, label.font);
        extent.x = std::max(extent.x, line.x);
        extent.y += line.y;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return extent;
}

} // namespace

// ---- FlowLayoutFitter ----

std::vector<int> FlowLayoutFitter::RowSizes(int count, int singleRowMaxElementCount, int rowCount) {
    if (count <= 0) return {};
    // A count equal to the maximum still fits one row; with a maximum of 2, two children take one
    // row and three take rowCount rows.
    const int rows = count > singleRowMaxElementCount ? std::max(1, rowCount) : 1;
    std::vector<int> sizes(static_cast<std::size_t>(rows), 0);
    for (int i = 0; i < count; ++i)
        ++sizes[static_cast<std::size_t>(i % rows)];
    // Four read better as three and one than as two and two.
    if (count == 4 && rows >= 2) {
        std::fill(sizes.begin(), sizes.end(), 0);
        sizes[0] = 3;
        sizes[1] = 1;
    }
    // Rows without children are dropped, or PanelSize would add spacing for them: 3 children dealt
    // into 5 rows give 1, 1, 1, 0, 0 and end as three rows.
    std::erase(sizes, 0);
    return sizes;
}

// With spacing 10, rows of 2 and 1 and children of 50 x 50, the wider row takes 2 * 60 = 120 and
// the two rows 2 * 60 = 120 down; the closing spacing makes the panel 130 x 130.
engine::Vec2 FlowLayoutFitter::PanelSize(std::span<const engine::Vec2> childSizes, std::span<const int> rows,
                                         float spacing) {
    float widest = 0, height = 0;
    std::size_t next = 0;
    for (int count : rows) {
        float width = 0, tallest = 0;
        // next runs on across the rows, so each row takes the children after the previous row's;
        // the second test stops rows that ask for more children than there are.
        for (int k = 0; k < count && next < childSizes.size(); ++k, ++next) {
            width += spacing + childSizes[next].x;
            tallest = std::max(tallest, childSizes[next].y);
        }
        widest = std::max(widest, width);
        height += spacing + tallest;
    }
    return {spacing + widest, spacing + height};
}

void FlowLayoutFitter::AdjustSize() {
    engine::RectTransform* panel = gameObject().rectTransform();
    if (!panel) return;
    if (rowCount < 1) {
        engine::Log::Warning("FlowLayoutFitter '" + gameObject().name() +
                             "': rowCount below 1 is taken as 1");
        rowCount = 1;
    }
    const auto* flow = gameObject().GetComponent<engine::FlowLayoutGroup>();
    const float spacing = flow ? flow->spacing() : 0;
    std::vector<engine::Vec2> sizes;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject& child = *gameObject().child(i);
        engine::RectTransform* rect = child.rectTransform();
        if (!rect || child.isDestroyed() || engine::IgnoresLayout(*rect)) continue;
        sizes.push_back(rect->size());
    }
    const auto rows = RowSizes(static_cast<int>(sizes.size()), singleRowMaxElementCount, rowCount);
    panel->sizeDelta = PanelSize(sizes, rows, spacing);
    // Only the panel's size is written here; placing the children inside it is left to the layout
    // rebuild.
    engine::LayoutRebuilder::MarkLayoutForRebuild(*panel);
}

// ---- TooltipRewardDisplayProvider ----

float TooltipRewardDisplayProvider::Height() const {
    const engine::RectTransform* rect = gameObject().rectTransform();
    return rect ? rect->size().y : 0;
}

float TooltipRewardDisplayProvider::Width() const {
    const engine::RectTransform* rect = gameObject().rectTransform();
    return rect ? rect->size().x : 0;
}

void TooltipRewardDisplayProvider::SetView(const Reward::RewardData& rewardData, float height) {
    // Height() has to be read before sizeDelta is overwritten below. An aspect ratio of 1.5 at
    // height 80 gives 120 x 80; a line without a reward counts as square.
    const float h = height != 0 ? height : Height();
    const float w = (rewardData.reward ? rewardData.reward->IconAspectRatio() : 1.f) * h;
    if (engine::RectTransform* rect = gameObject().rectTransform()) rect->sizeDelta = {w, h};
    // Minimum and preferred size are both set to the rect's size, so a layout group that goes by
    // the LayoutElement arrives at the same size.
    if (auto* element = gameObject().GetComponent<engine::LayoutElement>()) {
        element->SetMinWidth(w);
        element->SetPreferredWidth(w);
        element->SetMinHeight(h);
        element->SetPreferredHeight(h);
    }
    if (engine::Text* label = rewardText.Get())
        label->text = Reward::RewardUtility::GetRewardText(rewardData);
    if (engine::Image* image = icon.Get()) {
        image->image = rewardData.reward ? rewardData.reward->icon : std::string();
        if (engine::RectTransform* iconRect = image->gameObject().rectTransform())
            iconRect->sizeDelta = {height, height};
    }
}

// ---- TooltipProvider ----

void TooltipProvider::SetDirection(TooltipDirection direction) {
    // The arrow shown is the one on the bubble's edge nearest the point, so a bubble lying left
    // uses the right arrow. With bubbleOffset 20, Left anchors the middle of the bubble's right
    // edge and moves it 20 units further left.
    engine::Vec2 anchor{0, 0}, offset{0, 0};
    switch (direction) {
    case TooltipDirection::Left:
        ShowArrow(rightArrow.Get());
        anchor = {1, 0.5f};
        offset = {-bubbleOffset, 0};
        break;
    case TooltipDirection::Right:
        ShowArrow(leftArrow.Get());
        anchor = {0, 0.5f};
        offset = {bubbleOffset, 0};
        break;
    case TooltipDirection::Up:
        ShowArrow(downArrow.Get());
        anchor = {0.5f, 0};
        offset = {0, bubbleOffset};
        break;
    case TooltipDirection::Down:
        ShowArrow(upArrow.Get());
        anchor = {0.5f, 1};
        offset = {0, -bubbleOffset};
        break;
    }
    if (engine::RectTransform* pivot = arrowPivot.Get()) pivot->anchoredPosition = offset;
    if (engine::RectTransform* bubble = backgroundRectTransform.Get()) {
        // Equal anchors keep the bubble from stretching with its parent, so sizeDelta alone sets
        // its size. The pivot sits on the edge facing the point, so a bubble widened later grows
        // away from it.
        bubble->anchorMin = bubble->anchorMax = bubble->pivot = anchor;
        bubble->anchoredPosition = offset;
    }
}

void TooltipProvider::Show(TooltipSpawnComponent request,
                           const std::shared_ptr<const engine::Template>& rewardDisplayPrefab) {
    const auto& settings = EventSettings();
    _tooltipSelfDestroyDuration =
        request.selfDestroyTime != 0 ? request.selfDestroyTime : settings.tooltipSelfDestroyDuration;
    SetDirection(request.direction);
    // The stay is counted from here, so the scale-up time is part of it.
    _startTime = engine::Time::time();
    engine::RectTransform* bubble = backgroundRectTransform.Get();
    if (!request.tooltipText.empty()) {
        engine::Text* label = text.Get();
        if (label && bubble) {
            label->text = request.tooltipText;
            const engine::Vec2 textSize = TextExtent(*label);
            const engine::Vec2 bubbleSize = bubble->size();
            // Text 300 wide with spacing 40 in a bubble 200 wide gives 340 / 200 = 1.7, and the
            // width grows 1.7 times. Text 100 wide gives 0.7 and changes nothing; a bubble without
            // width gets 0 and also stays as it is.
            const float ratio = bubbleSize.x > 0 ? (textSize.x + textHorizontalSpacing) / bubbleSize.x : 0;
            // The bubble only grows, and only for a text too wide; its height then follows the text.
            if (ratio > 1)
                bubble->sizeDelta = {ratio * bubble->sizeDelta.x,
                                     bubble->sizeDelta.y * (textSize.y + textVerticalSpacing) / bubbleSize.y};
        } else {
            engine::Log::Warning("TooltipProvider '" + gameObject().name() + "': no text label or bubble");
        }
    } else {
        if (request.rewards.empty()) return; // stays as the template made it until its time runs out
        const auto& iconTemplate = rewardDisplayPrefab;
        for (const Reward::RewardData& line : request.rewards) {
            engine::GameObject* made = iconTemplate && bubble ? iconTemplate->Instantiate(bubble) : nullptr;
            auto* view = made ? made->GetComponent<TooltipRewardDisplayProvider>() : nullptr;
            // One failure ends the loop, since the following lines would use the same template and
            // bubble. The tooltip is still placed and timed, with the icons made so far.
            if (!view) {
                engine::Log::Error(
                    "TooltipProvider: no reward icon template with a TooltipRewardDisplayProvider");
                break;
            }
            view->SetView(line, 80);
        }
        // Has to follow the loop: it reads the sizes that SetView gave the icons.
        if (FlowLayoutFitter* fitter = flowLayoutFitter.Get()) fitter->AdjustSize();
    }
    // Content and position must be final before KeepOnScreen, which judges the bubble by its
    // rectangle on the screen.
    transform().SetPosition(request.spawnPosition);
    KeepOnScreen(request.direction, request.scale);
    // KeepOnScreen leaves the root at its final scale for measuring; the pop-up has to start from
    // nothing.
    transform().SetLocalScale({0, 0, 0});
    ecs::World* w = world();
    if (!w || entity().IsNull()) return;
    const float s = request.scale;
    // ScaleDown sets this same component on the entity, so growing and shrinking share one tween
    // slot.
    w->GetPool<Tw::RectTransformTweenComponent>().Set(
        entity(),
        Tw::RectTransformTweenComponent(Tw::MakeTweenList(Tw::TweenLib::ScaleTween(
            engine::AnimationCurveDatabase::EaseOutBack(), settings.tooltipScaleUpDuration, {s, s, s}))));
}

namespace {

TooltipDirection Opposite(TooltipDirection d) {
    switch (d) {
    case TooltipDirection::Left:
        return TooltipDirection::Right;
    case TooltipDirection::Right:
        return TooltipDirection::Left;
    case TooltipDirection::Up:
        return TooltipDirection::Down;
    case TooltipDirection::Down:
        return TooltipDirection::Up;
    }
    return d;
}

// The bubble crosses the screen's edge on the side it lies to.
bool PastItsSide(TooltipDirection d, const engine::RectF& r) {
    // Only the side the bubble lies to is tested; overshoot along the other axis is left to the
    // slide in KeepOnScreen. Touching the edge is allowed: on a screen 540 wide, a right edge at
    // 540 passes and one at 541 does not.
    switch (d) {
    case TooltipDirection::Left:
        return r.x < 0;
    case TooltipDirection::Right:
        return r.x + r.w > static_cast<float>(engine::Screen::width);
    case TooltipDirection::Up:
        return r.y < 0;
    case TooltipDirection::Down:
        return r.y + r.h > static_cast<float>(engine::Screen::height);
    }
    return false;
}

} // namespace

// Must pair sides and arrows exactly as SetDirection does, or KeepOnScreen would hide the wrong
// arrow.
engine::RectTransform* TooltipProvider::ArrowTowards(TooltipDirection direction) const {
    switch (direction) {
    case TooltipDirection::Left:
        return rightArrow.Get();
    case TooltipDirection::Right:
        return leftArrow.Get();
    case TooltipDirection::Up:
        return downArrow.Get();
    case TooltipDirection::Down:
        return upArrow.Get();
    }
    return nullptr;
}

// Works in two steps: first the turn to the opposite side, then the slide along the free axis. It
// expects the bubble filled and the root already placed.
void TooltipProvider::KeepOnScreen(TooltipDirection direction, float scale) {
    engine::RectTransform* bubble = backgroundRectTransform.Get();
    if (!bubble) return;
    // Measured at the final scale, because the tween ends there; at any other scale the screen
    // rectangle would not be the one the player sees.
    transform().SetLocalScale({scale, scale, scale});
    engine::RectF at = bubble->ScreenRect();
    if (PastItsSide(direction, at)) {
        const TooltipDirection other = Opposite(direction);
        SetDirection(other);
        // SetDirection has just moved the bubble, so the earlier rectangle no longer holds for the
        // new side.
        const engine::RectF flipped = bubble->ScreenRect();
        const bool fits = !PastItsSide(other, flipped);
        // SetDirection shows arrows but hides none, so after the turn the arrows of both sides are
        // on. The one for the side that is not used goes off here.
        if (engine::RectTransform* arrow = ArrowTowards(fits ? direction : other))
            arrow->gameObject().SetActive(false);
        if (fits) {
            direction = other;
            at = flipped;
        } else {
            // The rectangle in at was measured with this direction, so it holds again and needs no
            // new reading.
            SetDirection(direction); // no room either way: as asked
        }
    }
    const engine::Vec2 size = bubble->size();
    // A bubble above or below the point slides sideways, one beside it slides up or down; its
    // distance from the point stays the same.
    const bool alongX = direction == TooltipDirection::Up || direction == TooltipDirection::Down;
    // Screen pixels over the bubble's own units along the free axis, and the overshoot there.
    const float pixels = alongX ? at.w : at.h;
    const float units = alongX ? size.x : size.y;
    const float start = alongX ? at.x : at.y;
    const float room = static_cast<float>(alongX ? engine::Screen::width : engine::Screen::height);
    // Keeps the division below from a zero and leaves alone a bubble as long as the screen or
    // longer, which no slide could show whole.
    if (pixels <= 0 || units <= 0 || pixels >= room) return;
    float shift = 0; // in screen pixels, y down
    // With 540 pixels of room, a start of -30 shifts by 30, and a start of 400 with 200 pixels
    // shifts by 540 - 600 = -60. Being shorter than the screen, the bubble can overshoot at one
    // end only.
    if (start < 0)
        shift = -start;
    else if (start + pixels > room)
        shift = room - (start + pixels);
    if (shift == 0) return;
    // The shift is in pixels but anchoredPosition is in local units: -60 pixels for a bubble of
    // 100 units drawn over 200 pixels becomes -30.
    const float local = shift * units / pixels;
    if (alongX)
        bubble->anchoredPosition.x += local;
    else
        bubble->anchoredPosition.y -= local; // local y runs up
}

void TooltipProvider::ScaleDown() {
    // Set ahead of the early return, so Update stops asking even when there is no live entity to
    // tween.
    _isBeingDestroyed = true;
    ecs::World* w = world();
    if (!w || entity().IsNull() || !w->IsAlive(entity())) return;
    // Nothing is destroyed here: the tween adds DestroyComponent when it ends, so the tooltip
    // exists until it has shrunk to nothing.
    w->GetPool<Tw::RectTransformTweenComponent>().Set(
        entity(), Tw::RectTransformTweenComponent(Tw::MakeTweenList(
                      Tw::TweenExtension::OnEndAddComponent<Game::ManagerSystem::DestroyComponent>(
                          Tw::TweenLib::ScaleTween(engine::AnimationCurveDatabase::Linear(),
                                                   EventSettings().tooltipScaleDownDuration, {0, 0, 0})))));
}

// The time is checked before the press, and the flag is tested again between them so that one
// frame cannot start the shrinking twice.
void TooltipProvider::Update() {
    if (_isBeingDestroyed) return;
    if (engine::Time::time() - _startTime > _tooltipSelfDestroyDuration) ScaleDown();
    if (_isBeingDestroyed) return;
    // Not held back during the pop-up: a press then swaps the growing for the shrinking.
    if (engine::Input::pointer().down) ScaleDown();
}

// ---- scene-file names ----

void RegisterTooltipTypes() {
    using engine::Fields;
    using engine::GameObject;
    // The callback writes straight into the provider's field through the captured reference, so
    // the provider must still exist when Ref calls it.
    auto rect = [](const Fields& f, const char* key, engine::Handle<engine::RectTransform>& slot) {
        f.Ref(key, [&slot](GameObject* o) { slot = o ? o->rectTransform() : nullptr; });
    };
    // rect is captured by copy, because this lambda can run after RegisterTooltipTypes has
    // returned and its local is gone.
    Ravi::Ecs::RegisterProvider<TooltipProvider>(
        "TooltipProvider", [rect](const Fields& f, TooltipProvider& p) {
            rect(f, "leftArrow", p.leftArrow);
            rect(f, "rightArrow", p.rightArrow);
            rect(f, "upArrow", p.upArrow);
            rect(f, "downArrow", p.downArrow);
            rect(f, "backgroundRectTransform", p.backgroundRectTransform);
            rect(f, "arrowPivot", p.arrowPivot);
            common::RefComponent(f, "text", p.text);
            common::RefComponent(f, "flowLayoutFitter", p.flowLayoutFitter);
            // The field's current value is passed as the fallback, so the class's own 40, 30 and
            // 20 serve when the scene file gives none.
            p.textHorizontalSpacing = f.Float("textHorizontalSpacing", p.textHorizontalSpacing);
            p.textVerticalSpacing = f.Float("textVerticalSpacing", p.textVerticalSpacing);
            p.bubbleOffset = f.Float("bubbleOffset", p.bubbleOffset);
        });
    Ravi::Ecs::RegisterProvider<TooltipRewardDisplayProvider>(
        "TooltipRewardDisplayProvider", [](const Fields& f, TooltipRewardDisplayProvider& p) {
            common::RefComponent(f, "icon", p.icon);
            common::RefComponent(f, "rewardText", p.rewardText);
        });
    // A plain behaviour without a component of its own, so it goes into the type registry directly
    // and adds itself to the object here.
    engine::TypeRegistry::Register("FlowLayoutFitter", [](GameObject& o, const Fields& f) {
        auto& fitter = o.AddComponent<FlowLayoutFitter>();
        fitter.singleRowMaxElementCount = f.Int("singleRowMaxElementCount", fitter.singleRowMaxElementCount);
        fitter.rowCount = f.Int("rowCount", fitter.rowCount);
    });
}

} // namespace ui
