#pragma once
#include "services/shop/IAPProductID.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ecs {
class World;
}
namespace Ravi {
class DataManager;
}

// The testers' options (builds with the debug tools only): jump levels, change coins and lives,
// grant store products, move the game clock, edit the city meta and the live events' progress,
// switch logging on and import a save from a support mail. The panel lists them by category
// and sort priority; a script (--debug-script) drives the same options headless.
namespace debugtools {

enum class OptionKind { Int, ReadOnlyInt, Flag, Text, Product, Action };

struct DebugOption {
    std::string_view category;
    std::string_view name;
    int sort = 0; // lower first within its category; 0 is the panel's default, after the others
    OptionKind kind = OptionKind::Action;
    int min = 0, max = 0; // the range of a whole number with min < max; otherwise any value
};

class DebugOptions {
public:
    // The one instance of the process, made at its first use.
    static DebugOptions& Current();

    // Every option, by category in panel order, then by sort priority.
    std::span<const DebugOption> Options() const;
    const DebugOption* Find(std::string_view name) const;

    // The option's value as the panel shows it; empty for an action.
    std::string Value(std::string_view name) const;
    // Sets an option from its text (range-checked) or runs an action (value ignored). False with
    // a log line when the option is unknown, the value does not fit, or the option needs a scene
    // that has no save or level database.
    bool Apply(std::string_view name, std::string_view value = {});

    // The option fields of their own, as the panel and the actions read them.
    int levelIndex = 1;
    bool lastPlayedLevelOverride = true;
    IAPProductID iapProductID = IAPProductID::knot_noads;
    std::string time;
    int unlockedChestIndex = 0;
    std::string mailData;

    // Reloads the active scene (ResetScene, SetMailData); the app sets it, tests replace it.
    std::function<void()> reloadScene;

    // The current world, and the save of its scene; null when there is none.
    ecs::World* World() const;
    Ravi::DataManager* Data() const;

private:
    DebugOptions();
};

} // namespace debugtools
