#pragma once
#include "engine/Component.h"
#include "engine/SceneManager.h"

#include <string>
#include <vector>

// What runs once per process before the first scene: the app calls these in this order.
namespace frame {

// The engine's registration phase: the world plug-ins every new world is set up with, and an
// empty world-to-hub map. Replaces any plug-ins registered before.
void RegistrationPhase();

struct Options {
    bool log = false;        // the engine log stays off unless asked for
    std::string timeService; // base address of the time service; empty keeps the clock offline
};

// Just before the first scene loads, once the engine exists (making an engine drops every
// poller): log switch, empty injection registry, the first server-time request, and the
// per-frame turn of the HTTP client and the clock's request objects.
void BeforeFirstScene(const Options& options);

// The top-level scenes, consecutive as the start scene expects: start, home (start + 1) and
// game (start + 2). The level database names the last two. Debug builds add the gallery and the
// demo leaderboard after them.
std::vector<engine::BuildEntry> SceneBuildList();

// Level scenes are built from their level files into the game scene and unloaded by name.
void InstallLevelSceneLoader();

// The store of this run: the local store over the catalogue's prices, answering by the script
// file when one is given, else by its purchase screen in a window and by completing headless;
// its ledger in the data folder when keepLedger. An error text for a script that cannot be used.
std::string UseLocalStore(const std::string& scriptFile, bool keepLedger, bool window);

// Process end, before the engine goes: the clock's request objects are dropped before the
// HTTP client they use.
void Shutdown();

// The scene-file types of the scene start: "HomeInstaller", "MainInstaller" (asset fields as
// paths), "Transition" (isLoading) and "ClockFocusForwarder".
void RegisterSceneStartTypes();

// Forwards the application's focus changes to the game clock, which re-synchronises on
// regaining focus. Every top-level scene (start, home, game) holds one.
class ClockFocusForwarder : public engine::Behaviour {
public:
    void OnApplicationFocus(bool hasFocus) override;
};

} // namespace frame
