#pragma once
#include "common/level/GameMode.h"
#include "frame/groups/SystemFactory.h"

#include <span>
#include <vector>

// Every system group of both scenes, written down once (SystemGroupLists.cpp). Each list is its
// group's order: a system reads what the ones before it wrote this frame. An entry names the
// system's type, from which its name, pass and factory come, so adding a system is its one line
// here; the builders add from these lists and --list-groups prints them whole.
namespace frame {

namespace lists {

// The lists of MainGroup, GameMechanicsGroup, EventGroup and GameUiGroup, then each scene's own.
extern const std::span<const GroupEntry> kMainSystems;
extern const std::span<const GroupEntry> kMechanicsSystems;
extern const std::span<const GroupEntry> kEventSystems;
extern const std::span<const GroupEntry> kUiSystems;
extern const std::span<const GroupEntry> kHomeKey0;
extern const std::span<const GroupEntry> kHomeKey1;
extern const std::span<const GroupEntry> kHomeKey2;
extern const std::span<const GroupEntry> kGameKey0Head;
extern const std::span<const GroupEntry> kGameKey1Tail;
extern const std::span<const GroupEntry> kGameKey3Tail;
extern const std::span<const GroupEntry> kOneShotKey0Head;
extern const std::span<const GroupEntry> kOneShotKey3Tail;

} // namespace lists

// One keyed group of a scene as the builders make it, the shared builders' lists in place.
struct ListedGroup {
    int key;
    std::vector<GroupEntry> entries;
};

// The keyed groups of a scene, in ascending key order: home 0, 1, 2; game 0, 1, 2, 3 in normal
// mode and 0, 1, 3 in one-shot mode. GameGroupList throws std::out_of_range for any other mode.
const std::vector<ListedGroup>& HomeGroupList();
const std::vector<ListedGroup>& GameGroupList(GameModeType mode);

} // namespace frame
