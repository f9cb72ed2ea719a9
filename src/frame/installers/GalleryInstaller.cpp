/*
 * Sets up a scene that can show popups, banners, offers and tooltips without running the game. One
 * half registers the shared objects, the other fills a single systems group under key 0. The popup
 * part of that group is not listed here but cut out of the home scene's key 2 list, so a system
 * added there between the two boundary names turns up here as well.
 */
#include "frame/installers/GalleryInstaller.h"

#include "common/input/InputData.h"
#include "common/input/InputSystem.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardTypes.h"
#include "common/setting/Setting.h"
#include "common/templates/PrefabHolder.h"
#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"
#include "ui/chest/ChestUISystem.h"
#include "ui/failoffer/FailOfferSystems.h"
#include "ui/notification/InGameNotificationSystem.h"
#include "ui/tooltip/TooltipSystem.h"

#include <algorithm>
#include <memory>
#include <span>

namespace frame {
namespace {

// The popup queue's systems, consecutive as the home screen's interface group holds them.
std::span<const GroupEntry> PopupQueueSystems() {
    const std::span<const GroupEntry> home(lists::kHomeKey2);
    const auto first = std::find_if(home.begin(), home.end(),
                                    [](const GroupEntry& e) { return e.name == "PopupRequestSystem"; });
    // The search starts at first, so a closing entry placed before the opening one is not found.
    // If the opening name is missing, first is already the end and this search ends there too.
    const auto last = std::find_if(first, home.end(),
                                   [](const GroupEntry& e) { return e.name == "PopupHiddenClearSystem"; });
    // The + 1 keeps the closing system in the span: with the names at indexes 4 and 9, entries 4
    // to 9 come back, six in all. A renamed or removed boundary system gives an empty span, so the
    // gallery loses its popup systems without an error here. The span is a view into the home
    // list, not a copy.
    return last == home.end() ? std::span<const GroupEntry>{} : std::span<const GroupEntry>(first, last + 1);
}

constexpr GroupEntry kInput[] = {Listed<Game::ManagerSystem::InputSystem>()};
constexpr GroupEntry kBannersAndOffers[] = {
    Listed<ui::InGameNotificationSystem>(),     Listed<ui::ContentSliderSetSystem>(),
    Listed<ui::FailOfferOrderSetSystem>(),      Listed<ui::FailOfferFocusSystem>(),
    Listed<ui::FailOfferSliderSystem>(),        Listed<ui::FailOfferDotsSpawnDestroySystem>(),
    Listed<ui::FailOfferDotsAnimationSystem>(), Listed<ui::FailOfferScaleSystem>(),
};
constexpr GroupEntry kTimedRemoval[] = {Listed<Game::ManagerSystem::DestroySystem>()};
constexpr GroupEntry kTooltips[] = {Listed<ui::TooltipSystem>(), Listed<ui::ChestUISystem>()};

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
    // Follows the input list because a system reads what the ones before it wrote this frame;
    // placed earlier, the popup systems would see the previous frame's pointer state.
    AddListed(*group, PopupQueueSystems());
    AddListed(*group, kTooltips);
    AddListed(*group, kBannersAndOffers);
    AddListed(*group, kTimedRemoval);
    // The move gives the group away, so every list has to be added before this line.
    World()->AddSystemsGroup(0, std::move(group));
    LogGroupsBuilt("GalleryInstaller");
}

} // namespace frame
