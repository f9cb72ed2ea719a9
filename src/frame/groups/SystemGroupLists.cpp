#include "frame/groups/SystemGroupLists.h"

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>

namespace frame {
namespace {

std::vector<GroupEntry> Join(std::initializer_list<std::span<const GroupEntry>> parts) {
    std::vector<GroupEntry> all;
    for (std::span<const GroupEntry> p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

// These put the parts together the way MakeHomeGroups and MakeGameGroups do; the group order
// tests keep the two in step.
const std::vector<ListedGroup>& HomeGroupList() {
    static const std::vector<ListedGroup> groups{
        {0, Join({lists::kHomeKey0})},
        {1, Join({lists::kHomeKey1})},
        {2, Join({lists::kHomeKey2})},
    };
    return groups;
}

const std::vector<ListedGroup>& GameGroupList(GameModeType mode) {
    static const std::vector<ListedGroup> normal{
        {0, Join({lists::kGameKey0Head, lists::kMainSystems})},
        {1, Join({lists::kMechanicsSystems, lists::kGameKey1Tail})},
        {2, Join({lists::kEventSystems})},
        {3, Join({lists::kUiSystems, lists::kGameKey3Tail})},
    };
    static const std::vector<ListedGroup> oneShot{
        {0, Join({lists::kOneShotKey0Head, lists::kMainSystems})},
        {1, Join({lists::kMechanicsSystems})},
        {3, Join({lists::kUiSystems, lists::kOneShotKey3Tail})},
    };
    if (mode == GameModeType::Normal) return normal;
    if (mode == GameModeType::OneShot) return oneShot;
    throw std::out_of_range("game mode out of range: " + std::to_string(static_cast<int>(mode)));
}

} // namespace frame
