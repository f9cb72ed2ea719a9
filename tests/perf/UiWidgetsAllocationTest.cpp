// Frames in which the interface widgets work allocate nothing once warm: a list laid out again
// every frame, a toggle clicked, a skeleton switching animations, a particle burst played over
// and over.
#include "perf/AllocationCounter.h"

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticleBurst.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the scene as text. The list's fitter takes its height from the items: ten of 40 with nine
// gaps of 4 make 436, and with one item hidden nine and eight gaps make 392. That difference is
// what the driver counts as a new layout.
std::string Scene() {
    std::string items;
    // A comma goes before each item but the first, which keeps the array valid JSON.
    for (int i = 0; i < 10; ++i)
        items += std::string(i ? "," : "") + R"({"name": "item", "rect": {"sizeDelta": [200, 40]},
            "components": [{"type": "Image"}, {"type": "LayoutElement", "preferredHeight": 40}]})";
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "List", "rect": {"sizeDelta": [300, 10]},
         "components": [{"type": "VerticalLayoutGroup", "spacing": 4, "childControlHeight": true},
                        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
         "children": [)" +
           items + R"(]},
        {"id": "check", "name": "Switch", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
            {"type": "Toggle", "graphic": {"ref": "check"}}]},
        {"name": "Hero", "rect": {}, "components": [{"type": "SkeletonGraphic", "skeleton": "anim/skeletons/mascot.json"}]},
        {"name": "Coins", "rect": {}, "components": [{"type": "UiParticleBurst", "count": 12, "duration": 0.2,
                                                      "spreadTime": 0.1, "stagger": 0.01, "targetPoint": [40, 40]}]}]}]})";
}

// Changes something of every widget every frame.
class Driver final : public engine::Behaviour {
public:
    // The three pointers are borrowed and set by the test after the component is added. Update
    // uses them without a null check, so they must be set before the first frame.
    engine::GameObject* list = nullptr;
    engine::Button* toggle = nullptr;
    engine::SkeletonGraphic* hero = nullptr;
    int frame = 0;
    int relayouts = 0; // frames that found the list at another height than the frame before
    float lastHeight = 0;

    void Update() override {
        ++frame;
        // The height is read before the item is switched below, so it shows the layout that
        // followed the switch of the frame before.
        const float height = list->rectTransform()->size().y;
        relayouts += height != lastHeight;
        lastHeight = height;
        // Hiding and showing the first item in turn makes the height alternate, which forces a new
        // layout each frame.
        engine::GameObject& item = *list->child(0);
        item.SetActive(!item.activeSelf());
        toggle->onClick.Invoke("driver");
        // Track 1 plays over the idle loop on track 0. One animation replaces what is there and a
        // second is queued behind it, so both ways of switching are used, six times within the 120
        // counted frames.
        if (frame % 20 == 0) {
            hero->AnimationState().SetAnimation(1, "wave", false);
            hero->AnimationState().AddAnimation(1, "cheer", false, 0.1f);
        }
    }
};

TEST(UiWidgetsAllocation, AWarmFrameOfWorkingWidgetsTakesNoHeapMemory) {
    engine::EngineOptions options;
    options.headless = true;
    auto engine = engine::Engine::Create(options);
    ASSERT_TRUE(engine);
    engine::Scene* scene = engine::SceneManager::CreateScene("ui");
    engine::Document::Parse(Scene(), "widgets.json")->InstantiateInScene(*scene);
    auto& driver = scene->Find("Canvas")->AddComponent<Driver>();
    driver.list = scene->Find("Canvas/List");
    driver.toggle = scene->Find("Canvas/Switch")->GetComponent<engine::Button>();
    driver.hero = scene->Find("Canvas/Hero")->GetComponent<engine::SkeletonGraphic>();
    driver.hero->AnimationState().SetAnimation(0, "idle", true);
    auto* burst = scene->Find("Canvas/Coins")->GetComponent<engine::UiParticleBurst>();
    int bursts = 0;
    // Each burst starts the next as its last particle arrives, so there is always one in flight
    // while frames are counted.
    burst->onAllArrived.AddListener([burst, &bursts] {
        ++bursts;
        burst->Play();
    });
    burst->Play();

    // The first 90 frames let the widgets take the memory they keep: the list has had both
    // heights, the hero has switched four times and the bursts have begun to repeat.
    for (int i = 0; i < 90; ++i)
        engine->StepFrame();
    // The counters are noted here so that the checks below speak of the counted frames and not of
    // the warm ones.
    const int warmBursts = bursts, warmRelayouts = driver.relayouts;
    perf::AllocationScope counting;
    for (int i = 0; i < 120; ++i)
        engine->StepFrame();
    const long n = counting.End();
    EXPECT_EQ(n, 0) << perf::AllocationCounter::Report();
    EXPECT_GT(bursts, warmBursts);
    EXPECT_EQ(driver.relayouts - warmRelayouts, 120) << "the list was laid out again every frame";
    // The engine ends while bursts is still alive, as the listener holds a reference to it.
    engine.reset();
}

} // namespace
