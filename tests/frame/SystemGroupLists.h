#pragma once
#include "ecs/framework/System.h"

#include <string_view>
#include <vector>

// Every system group of both scenes, written down as data: what the group builders must
// produce, system by system, so a test can hold any built group against it.
namespace frametest {

struct ListedSystem {
    std::string_view name;                             // class name as written
    ecs::SystemPhase phase = ecs::SystemPhase::Update; // pass it runs in
    std::string_view arg = {};                         // constructor argument, as text
    bool debugToolsOnly = false;                       // absent from builds without debug tools
};
using SystemList = std::vector<ListedSystem>;

struct ListedGroup {
    int key;
    SystemList systems;
};

// Keyed groups of a scene in ascending key order, shared builders expanded in place.
const std::vector<ListedGroup>& HomeGroupList();
const std::vector<ListedGroup>& GameGroupList();    // normal mode
const std::vector<ListedGroup>& OneShotGroupList(); // one-shot mode

// What the four shared builders append, in order.
const SystemList& MainGroupList();
const SystemList& MechanicsGroupList();
const SystemList& EventGroupList();
const SystemList& UiGroupList();

} // namespace frametest
