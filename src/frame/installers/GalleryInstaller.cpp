#include "frame/installers/GalleryInstaller.h"

#include "common/input/InputData.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

#include <algorithm>
#include <memory>
#include <span>

namespace frame {
namespace {

using enum ecs::SystemPhase;

// The popup queue's systems, consecutive as the home screen's interface group holds them.
std::span<const GroupEntry> PopupQueueSystems() {
    const std::span<const GroupEntry> home(lists::kHomeKey2);
    const auto first = std::find_if(home.begin(), home.end(),
                                    [](const GroupEntry& e) { return e.name == "PopupRequestSystem"; });
    const auto last = std::find_if(first, home.end(),
                                   [](const GroupEntry& e) { return e.name == "PopupHiddenClearSystem"; });
    return last == home.end() ? std::span<const GroupEntry>{} : std::span<const GroupEntry>(first, last + 1);
}

constexpr GroupEntry kInput[] = {{"InputSystem"}};
constexpr GroupEntry kBannersAndOffers[] = {
    {"InGameNotificationSystem"},     {"ContentSliderSetSystem"}, {"FailOfferOrderSetSystem"},
    {"FailOfferFocusSystem"},         {"FailOfferSliderSystem"},  {"FailOfferDotsSpawnDestroySystem"},
    {"FailOfferDotsAnimationSystem"}, {"FailOfferScaleSystem"},
};
constexpr GroupEntry kTimedRemoval[] = {{"DestroySystem", Cleanup}};
constexpr GroupEntry kTooltips[] = {{"TooltipSystem"}, {"ChestUISystem"}};

} // namespace

void GalleryInstaller::InjectInit() {
    AddInjection(std::make_unique<Game::ManagerSystem::InputData>());
    AddInjection(&assets().Get<Ravi::PrefabHolder>(prefabHolder, "GalleryInstaller.prefabHolder"));
    RegisterCurrentSetting(assets().Get<Setting>(setting, "GalleryInstaller.setting"));
    AddInjection(&assets().Get<Reward::RewardHolder>(rewardHolder, "GalleryInstaller.rewardHolder"));
}

void GalleryInstaller::SystemsInit() {
    auto group = World()->CreateSystemsGroup();
    // What its popups need and nothing of the game.
    AddListed(*group, kInput);
    AddListed(*group, PopupQueueSystems());
    AddListed(*group, kTooltips);
    AddListed(*group, kBannersAndOffers);
    AddListed(*group, kTimedRemoval);
    World()->AddSystemsGroup(0, std::move(group));
    LogGroupsBuilt("GalleryInstaller");
}

} // namespace frame
