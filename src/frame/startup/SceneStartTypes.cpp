/*
 * Registers, by name, the component types that scene files use to start a scene, each with a
 * function that adds the component to an object and fills it from the file's fields.
 */
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "frame/groups/SystemFactory.h"
#include "frame/installers/DemoInstaller.h"
#include "frame/installers/GalleryInstaller.h"
#include "frame/installers/HomeInstaller.h"
#include "frame/installers/MainInstaller.h"
#include "frame/startup/StartupHooks.h"
#include "frame/transition/Transition.h"

namespace frame {
namespace {

// Installer::Fields calls the visitor with each key and the string member behind it, so a path
// added to an installer's Fields is read from the scene file without a change here. The visitor
// takes std::string&, so the members listed there must be strings.
template <class Installer> void RegisterInstaller(const char* name) {
    engine::TypeRegistry::Register(name, [](engine::GameObject& o, const engine::Fields& f) {
        auto& installer = o.AddComponent<Installer>();
        Installer::Fields(installer, [&f](const char* key, std::string& path) { path = f.String(key); });
    });
}

} // namespace

void RegisterSceneStartTypes() {
    RegisterInstaller<HomeInstaller>("HomeInstaller");
    RegisterInstaller<MainInstaller>("MainInstaller");
    // This function is not a template, so the compiler checks this call in builds without debug
    // tools too. The demo line below is instead removed by the preprocessor.
    if constexpr (kDebugToolsBuilt) RegisterInstaller<GalleryInstaller>("GalleryInstaller");
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    RegisterInstaller<DemoInstaller>("DemoInstaller");
#endif
    engine::TypeRegistry::Register("Transition", [](engine::GameObject& o, const engine::Fields& f) {
        auto& t = o.AddComponent<Transition>();
        t.isLoading = f.Bool("isLoading", false);
        t.loadingUIPrefab = f.String("loadingUIPrefab");
    });
    engine::TypeRegistry::Register("ClockFocusForwarder", [](engine::GameObject& o, const engine::Fields&) {
        o.AddComponent<ClockFocusForwarder>();
    });
}

} // namespace frame
