/*
 * Feeds JSON text to the scene and template loaders and checks the objects, components and
 * references that come out, along with the log lines for entries that were refused. Parsing and
 * building are separate steps: Parse gives a document or an empty result, and instantiating it
 * creates the objects in the fixture's scene. A bad entry costs only itself, so the tests look at
 * both the log and what was still built. The Follower component, registered before each test,
 * shows how references between objects are bound.
 */
#include "EngineTestSupport.h"

#include "engine/Paths.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "engine/UiEvents.h"
#include "engine/WorldRenderers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A game-side behaviour as the game would register it: fields plus a reference to another object.
class Follower : public Behaviour {
public:
    float speed = 0;
    GameObject* target = nullptr;
    // Filled from the same "target" field as the object pointer, to show that a reference can also
    // bind to a component of the object it names.
    SpriteRenderer* targetSprite = nullptr;
    // Awake stores whether the target was already set, because a check made after loading could
    // not tell binding before Awake from binding after it.
    bool targetKnownAtAwake = false;
    void Awake() override { targetKnownAtAwake = target != nullptr; }
};

void RegisterFollower() {
    TypeRegistry::Register("Follower", [](GameObject& o, const Fields& f) {
        auto& c = o.AddComponent<Follower>();
        // The second argument is the fallback for an entry without a speed. It differs from the
        // member's initial 0.
        c.speed = f.Float("speed", 1);
        f.Ref("target", c.target);
        f.Ref("target", c.targetSprite);
    });
}

// Good and bad entries are mixed on purpose: "Jetpack", "NoSuchProvider" and the font size "big"
// must each be reported while the three root objects still load. Two tests read this text, one for
// what is built and one for the log.
const char* kScene = R"({"objects": [
  {"id": "hero", "name": "Hero", "layer": 3,
   "transform": {"position": [1, 2], "rotation": 30, "scale": 2},
   "components": [{"type": "SpriteRenderer", "shape": "Circle", "color": "#FF000080", "size": [0.5, 0.5],
                   "sortingOrder": 4}],
   "children": [{"id": "tail", "name": "Tail", "active": false, "transform": {"position": [0, -1]}}]},
  {"id": "dog", "name": "Dog",
   "components": [{"type": "Follower", "speed": 3.5, "target": {"ref": "hero"}},
                  {"type": "Jetpack", "fuel": 3}],
   "providers": [{"type": "NoSuchProvider"}]},
  {"id": "ui", "name": "Canvas", "rect": {},
   "components": [{"type": "Canvas", "sortOrder": 2}],
   "children": [{"id": "title", "name": "Title", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                 "components": [{"type": "Text", "text": "Hi", "fontSize": "big"}]}]}
]})";

class SceneFiles : public ::testing::Test {
protected:
    enginetest::LogCapture log;
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("test");
    // The type has to be registered before a document that names it is instantiated, otherwise
    // "Follower" would be reported as unknown, like "Jetpack".
    void SetUp() override { RegisterFollower(); }
};

TEST_F(SceneFiles, ObjectsComponentsAndReferencesAreBuilt) {
    auto doc = Document::Parse(kScene, "level.json");
    ASSERT_TRUE(doc);
    auto roots = doc->InstantiateInScene(*scene);
    ASSERT_EQ(roots.size(), 3u);

    GameObject* hero = roots[0];
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->layer(), 3);
    // The file gives two numbers, so z stays 0. The single scale number 2 is applied to all three
    // axes below.
    EXPECT_EQ(hero->transform().position(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(hero->transform().rotation(), 30);
    EXPECT_EQ(hero->transform().localScale(), Vec3(2, 2, 2));
    auto* sprite = hero->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->shape, SpriteShape::Circle);
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
    // The last two hex digits of the colour are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sprite->color.a, 128 / 255.f, 1e-6);
    GameObject* tail = hero->FindChild("Tail");
    ASSERT_TRUE(tail);
    EXPECT_FALSE(tail->activeSelf());

    auto* follower = roots[1]->GetComponent<Follower>();
    ASSERT_TRUE(follower);
    EXPECT_FLOAT_EQ(follower->speed, 3.5f);
    EXPECT_EQ(follower->target, hero);
    // The reference names the object "hero", and the pointer's type selects the SpriteRenderer on
    // it.
    EXPECT_EQ(follower->targetSprite, sprite);
    EXPECT_TRUE(follower->targetKnownAtAwake); // references are bound before anything wakes

    GameObject* title = roots[2]->FindChild("Title");
    EXPECT_EQ(title->layer(), kUILayer); // UI objects default to the UI layer
    ASSERT_TRUE(title->GetComponent<Text>());
    EXPECT_FLOAT_EQ(title->GetComponent<Text>()->fontSize, 32); // the bad value fell back
}

TEST_F(SceneFiles, BadEntriesAreNamedInTheLogAndTheRestLoads) {
    auto doc = Document::Parse(kScene, "level.json");
    ASSERT_TRUE(doc);
    doc->InstantiateInScene(*scene);
    EXPECT_TRUE(log.Contains("level.json: object 'dog': unknown component type 'Jetpack'"));
    EXPECT_TRUE(log.Contains("level.json: object 'dog': unknown provider type 'NoSuchProvider'"));
    EXPECT_TRUE(log.Contains("level.json: object 'title': Text: fontSize: expected a number"));
    EXPECT_EQ(scene->rootCount(), 3u);
}

TEST_F(SceneFiles, UnusableDocumentsAreRefusedWithTheFileName) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{not json", "bad.json: not valid JSON"},
        {R"({"things": []})", "bad.json: expected {\"objects\": [...]}"},
    };
    // The cases share one log, which works because each expected line is different and cannot be
    // matched by the line of an earlier case.
    for (const auto& c : cases) {
        EXPECT_FALSE(Document::Parse(c.text, "bad.json")) << c.text;
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected;
    }
    EXPECT_FALSE(Document::LoadFile("/no/such/file.json"));
    EXPECT_TRUE(log.Contains("/no/such/file.json: cannot open the file"));
}

TEST_F(SceneFiles, UnknownReferenceIsLoggedAndLeftEmpty) {
    auto doc = Document::Parse(
        R"({"objects": [{"id": "a", "components": [{"type": "Follower", "target": {"ref": "ghost"}}]}]})",
        "refs.json");
    auto roots = doc->InstantiateInScene(*scene);
    // The component itself is still added; only its reference stays null.
    EXPECT_EQ(roots[0]->GetComponent<Follower>()->target, nullptr);
    EXPECT_TRUE(
        log.Contains("refs.json: object 'a': Follower.target: no object with id 'ghost' in this file"));
}

TEST_F(SceneFiles, TemplateCopiesAreIndependentAndReferToThemselves) {
    auto tpl = Template::Parse(R"({"objects": [{"id": "root", "name": "Pair",
        "children": [{"id": "leader", "name": "Leader"},
                     {"id": "f", "name": "F", "components": [{"type": "Follower", "target": {"ref": "leader"}}]}]}]})",
                               "pair.json");
    ASSERT_TRUE(tpl);
    GameObject* holder = scene->CreateObject("holder");
    GameObject* a = tpl->Instantiate(&holder->transform());
    GameObject* b = tpl->Instantiate(&holder->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->childCount(), 2u);
    // Both copies are checked because ids repeat in each one. If the ids were looked up across
    // copies, one follower would point at the other copy's leader.
    EXPECT_EQ(a->FindChild("F")->GetComponent<Follower>()->target, a->FindChild("Leader"));
    EXPECT_EQ(b->FindChild("F")->GetComponent<Follower>()->target, b->FindChild("Leader"));
    // No frame has been stepped, so the copy is active as soon as Instantiate returns.
    EXPECT_TRUE(a->FindChild("F")->GetComponent<Follower>()->isActiveAndEnabled());

    // Two empty objects are a valid document, so the number of roots is the only reason for the
    // refusal.
    EXPECT_FALSE(Template::Parse(R"({"objects": [{}, {}]})", "two.json"));
    EXPECT_TRUE(log.Contains("two.json: a template needs exactly one root object, found 2"));
}

TEST_F(SceneFiles, AnObjectMayStandForATemplateWithItsOwnPlaceAndName) {
    enginetest::TempDir dir;
    // The assets directory is a global setting. It is put back right after loading and before the
    // first ASSERT, since a failing ASSERT leaves the test at once and would skip the restore.
    const std::string previous = Paths::AssetsDir();
    Paths::SetAssetsDir(dir.path().string());
    dir.Write("badge.json", R"({"objects": [{"id": "root", "name": "Badge", "rect": {"sizeDelta": [10, 10]},
        "children": [{"id": "leader", "name": "Leader"},
                     {"id": "f", "name": "F", "components": [{"type": "Follower", "target": {"ref": "leader"}}]}]}]})");
    // This template contains itself, so placing it would never end without the depth limit that
    // the last check looks for.
    dir.Write("loop.json", R"({"objects": [{"name": "Loop", "children": [{"template": "loop.json"}]}]})");
    // The canvas has four template entries: two copies of the badge, a file that does not exist
    // and a number in place of a path. The last two create nothing, which leaves two children.
    Document::Parse(R"({"objects": [
      {"id": "ui", "name": "Canvas", "rect": {}, "children": [
        {"id": "b", "template": "badge.json", "name": "Left", "rect": {"anchoredPosition": [5, 6]}},
        {"template": "badge.json"},
        {"template": "missing.json"},
        {"template": 3}]},
      {"name": "Watcher", "components": [{"type": "Follower", "target": {"ref": "b"}}]},
      {"template": "loop.json"}]})",
                    "scene.json")
        ->InstantiateInScene(*scene);
    Paths::SetAssetsDir(previous);

    GameObject* canvas = scene->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->childCount(), 2u) << "the two usable template entries";
    GameObject* left = canvas->FindChild("Left");
    ASSERT_NE(left, nullptr) << "the entry's name over the template's";
    // The rect is merged field by field: the position comes from the scene entry and the size from
    // the template.
    EXPECT_EQ(left->rectTransform()->anchoredPosition, Vec2(5, 6));
    EXPECT_EQ(left->rectTransform()->sizeDelta, Vec2(10, 10)) << "what the entry leaves out stays";
    EXPECT_NE(canvas->FindChild("Badge"), nullptr);
    EXPECT_EQ(left->FindChild("F")->GetComponent<Follower>()->target, left->FindChild("Leader"))
        << "references inside a template stay inside it";
    // Inside badge.json the root's id is "root", but in this scene the copy answers to "b", the id
    // written on the entry.
    EXPECT_EQ(scene->Find("Watcher")->GetComponent<Follower>()->target, left)
        << "the entry's id names the copy";
    EXPECT_TRUE(log.Contains("missing.json"));
    EXPECT_TRUE(log.Contains("\"template\" is not an asset path"));
    EXPECT_TRUE(log.Contains("templates placed 8 deep"));
}

} // namespace

// Designer files are read with care: a value of the wrong kind is refused with a line naming the
// file and the field, never an abort.
TEST_F(SceneFiles, AnIdOrNameOfTheWrongKindIsRefusedWithALine) {
    const char* texts[] = {
        R"({"objects": [{"id": 7, "name": "box"}, {"id": "b", "name": ["x"]}]})",
        R"({"objects": [{"id": {"a": 1}, "template": "no/such/template.json"}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A new capture for each text, so a line logged for the first one cannot satisfy the check
        // for the second.
        enginetest::LogCapture off;
        engine::Log::SetEnabled(false); // the line must reach the player's stderr too
        auto doc = Document::Parse(text, "scene.json");
        ASSERT_TRUE(doc);
        doc->InstantiateInScene(*scene);
        EXPECT_TRUE(off.Contains("scene.json: an object's \"")) << (off.lines.empty() ? "" : off.lines[0]);
    }
    // The first text still gives two objects despite the bad ids and names. The second gives none,
    // because its template cannot be found.
    EXPECT_EQ(scene->rootCount(), 2u);
}
