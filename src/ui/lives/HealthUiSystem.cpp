/*
 * Turns the health entity, the save's dates and the clock into one HealthDisplay per frame and
 * copies it to the widgets. OnUpdate gathers the inputs, LivesDisplay picks the countdown from
 * them alone, and Show and SetShown touch a widget only where it differs. The countdown is a view
 * that may point into OnUpdate's local buffer, so it has to be used up before that call returns.
 */
#include "ui/lives/HealthUiSystem.h"

#include "common/lives/LivesSave.h"
#include "common/rewards/RewardParticles.h"
#include "common/templates/ProviderFields.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EntityProvider.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ui {

using Ravi::DateTime;
using Ravi::TimeSpan;
namespace {

constexpr std::string_view kMaxText = "MAX";

// Writes the text only when it changes, so a steady widget keeps its layout.
void Show(engine::Text* text, std::string_view shown) {
    if (text && text->text != shown) text->text.assign(shown);
}

void SetShown(engine::Graphic* graphic, bool shown) {
    if (graphic && graphic->enabled() != shown) graphic->SetEnabled(shown);
}

} // namespace

HealthDisplay LivesDisplay(int lives, int maxLives, bool infinite, TimeSpan infiniteLeft,
                           DateTime periodStart, int periodSeconds, DateTime now,
                           Ravi::DurationTextBuffer& buffer) {
    HealthDisplay shown;
    shown.infinite = infinite;
    shown.lives = lives;
    if (infinite) {
        shown.countdown = Ravi::DurationText(std::max(infiniteLeft, TimeSpan()), buffer);
    } else if (lives >= maxLives) {
        shown.countdown = kMaxText;
    } else {
        // A negative period would put the upper bound of the clamp below its lower one, which
        // std::clamp does not allow, so it counts as 0.
        const TimeSpan period = TimeSpan::FromSeconds(std::max(periodSeconds, 0));
        // With a period of 1800 seconds begun 600 seconds ago, 1200 are left. A start 60 seconds
        // ahead of now would give 1860 and is held at 1800; a period that ended 5 seconds ago
        // gives 0.
        const TimeSpan left = std::clamp(periodStart + period - now, TimeSpan(), period);
        shown.countdown = Ravi::DurationText(left, buffer);
    }
    return shown;
}

void HealthUiSystem::OnUpdate(float) {
    if (!dataManager || !setting) return;
    if (Ravi::GameExtensions::HasItemType(blockers, Ravi::ItemType::Health) ||
        Ravi::GameExtensions::HasItemType(blockers, Ravi::ItemType::InfiniteHealth))
        return;
    const ecs::Entity e = health.FirstOrDefault();
    if (!e) return;
    ecs::World& w = *world();
    const int lives = w.GetPool<CurrentHealthComponent>().Get(e).amount;
    const int max = w.GetPool<MaxHealthComponent>().Get(e).amount;
    const bool infinite = w.GetPool<InfiniteHealthComponent>().Has(e);
    const DateTime now = Ravi::RaviDateTime::Now();
    // The dates are read only when shown: at full lives the refill clock may have none.
    const TimeSpan infiniteLeft = infinite ? dataManager->Lives().InfiniteHealthDuration() : TimeSpan();
    // In the other two cases now is a mere filler: LivesDisplay does not look at periodStart while
    // lives are infinite or full.
    const DateTime periodStart = !infinite && lives < max ? dataManager->Lives().LastRewardTime() : now;
    Ravi::DurationTextBuffer buffer;
    const HealthDisplay shown = LivesDisplay(lives, max, infinite, infiniteLeft, periodStart,
                                             setting->healthRewardDuration, now, buffer);

    std::array<char, 16> number{};
    // to_chars writes no terminating zero, so the view's length comes from end; a failed
    // conversion gives an empty text.
    const auto [end, ec] = std::to_chars(number.data(), number.data() + number.size(), shown.lives);
    const std::string_view numberText(number.data(), ec == std::errc() ? end - number.data() : 0);
    numbers.ForEach([&](ecs::Entity, CurrentHealthDisplayComponent& display) {
        engine::Text* text = display.healthText.Get();
        SetShown(text, !shown.infinite);
        // A hidden number keeps its old text and is rewritten in the same pass that shows it
        // again.
        if (!shown.infinite) Show(text, numberText);
    });
    symbols.ForEach([&](ecs::Entity, InfiniteHealthSymbolComponent& symbol) {
        SetShown(symbol.symbol.Get(), shown.infinite);
    });
    countdowns.ForEach([&](ecs::Entity, HealthRewardDisplayComponent& display) {
        Show(display.rewardText.Get(), shown.countdown);
    });
}

void RegisterHealthDisplayTypes() {
    using engine::Fields;
    Ravi::Ecs::RegisterProvider<CurrentHealthDisplayProvider>(
        "CurrentHealthDisplayProvider", [](const Fields& f, CurrentHealthDisplayProvider& p) {
            common::RefComponent(f, "healthText", p.value.healthText);
        });
    Ravi::Ecs::RegisterProvider<HealthRewardDisplayProvider>(
        "HealthRewardDisplayProvider", [](const Fields& f, HealthRewardDisplayProvider& p) {
            common::RefComponent(f, "rewardText", p.value.rewardText);
        });
    Ravi::Ecs::RegisterProvider<InfiniteHealthSymbolProvider>(
        "InfiniteHealthSymbolProvider", [](const Fields& f, InfiniteHealthSymbolProvider& p) {
            common::RefComponent(f, "symbol", p.value.symbol);
        });
}

} // namespace ui
