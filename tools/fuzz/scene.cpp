// The scene and template reader: any document is parsed and built into a scene without harm, a
// value of any kind in any field is refused with a line at worst.
#include "FuzzCheck.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::Engine> host = [] {
        engine::EngineOptions options;
        options.sound = false;
        return engine::Engine::Create(options);
    }();
    fuzz::Check(host != nullptr, "no headless engine");
    const std::string_view text = fuzz::Text(data, size);
    if (const auto doc = engine::Document::Parse(text, "fuzz.json")) {
        engine::Scene* scene = engine::SceneManager::CreateScene("fuzz");
        doc->InstantiateInScene(*scene);
        engine::SceneManager::UnloadAll();
    }
    engine::Template::Parse(text, "fuzz-template.json");
    return 0;
}
