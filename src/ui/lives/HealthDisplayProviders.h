#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

// The lives widgets: the number of lives, the countdown beside it ("MAX" at full lives) and the
// infinity sign that stands in for the number while infinite lives run. Any screen may hold them;
// HealthUiSystem fills every one from the health entity.
namespace ui {

struct CurrentHealthDisplayComponent {
    engine::Handle<engine::Text> healthText;
};
struct HealthRewardDisplayComponent {
    engine::Handle<engine::Text> rewardText;
};
struct InfiniteHealthSymbolComponent {
    engine::Handle<engine::Image> symbol;
};

// {"type": "CurrentHealthDisplayProvider", "healthText": {"ref": id}}
class CurrentHealthDisplayProvider final : public Ravi::Ecs::Provider<CurrentHealthDisplayComponent> {
public:
    using Provider::Provider;
};
// {"type": "HealthRewardDisplayProvider", "rewardText": {"ref": id}}
class HealthRewardDisplayProvider final : public Ravi::Ecs::Provider<HealthRewardDisplayComponent> {
public:
    using Provider::Provider;
};
// {"type": "InfiniteHealthSymbolProvider", "symbol": {"ref": id}}
class InfiniteHealthSymbolProvider final : public Ravi::Ecs::Provider<InfiniteHealthSymbolComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the lives widgets' providers.
void RegisterHealthDisplayTypes();

} // namespace ui
