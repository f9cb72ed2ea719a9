/*
 * Builds small object trees by hand and checks placement, parenting, order among siblings,
 * activation, destruction, lookup by type or path, and rectangle layout. Most checks read the
 * result straight after the call, with no frame stepped, so they show what takes effect at once.
 * Destruction is the exception: objects are only marked until the queue is flushed. Recorder
 * components write their callbacks to the fixture's journal, and the order of its entries is part
 * of what is tested.
 */
#include "EngineTestSupport.h"

#include "engine/DestroyQueue.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Recorder;

namespace {

class SceneGraph : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("test");
};

// Compares with a small tolerance, because rotations go through float sines and cosines and rarely
// give exact whole numbers.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneGraph, WorldTransformGoesThroughEveryParent) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &b->transform());
    a->transform().SetLocalPosition({10, 0, 1});
    a->transform().SetLocalRotation(90);
    a->transform().SetLocalScale({2, 2, 1});
    b->transform().SetLocalPosition({1, 0, 0}); // a's x axis points up after the turn
    b->transform().SetLocalRotation(-90);
    c->transform().SetLocalPosition({0, 3, 0});

    // In a's space b is at (1, 0). Scaling by 2 gives (2, 0), the turn by 90 degrees gives (0, 2),
    // and adding a's position gives (10, 2).
    ExpectNear(b->transform().position(), {10, 2, 1});
    // The offset (0, 3) turned by -90 degrees is (3, 0), and b's own (1, 0) makes it (4, 0) in a's
    // space. Scaled by 2 and turned by 90 degrees it is (0, 8), which ends at (10, 8).
    ExpectNear(c->transform().position(), {10, 8, 1}); // a turned back by b, scaled by a
    EXPECT_NEAR(c->transform().rotation(), 0, 1e-4f);
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    // The inverse maps c's own world position back to its local origin.
    ExpectNear(Vec3(c->transform().InverseTransformPoint({10, 8})), {0, 0, 0});
}

TEST_F(SceneGraph, SetParentKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    GameObject* parent = scene->CreateObject("parent");
    parent->transform().SetLocalPosition({5, 5, 0});
    parent->transform().SetLocalRotation(45);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* kept = scene->CreateObject("kept");
    kept->transform().SetLocalPosition({1, 2, 0});
    kept->transform().SetLocalRotation(10);
    GameObject* moved = scene->CreateObject("moved");
    moved->transform().SetLocalPosition({1, 2, 0});

    // Keeping the world placement means new local values: under a parent turned by 45 degrees and
    // scaled by 2, the local rotation becomes 10 - 45 = -35 and the local scale 0.5.
    kept->transform().SetParent(&parent->transform(), true);
    // Here the local numbers stay as they are and are read in the parent's space, so the object
    // moves in the world.
    moved->transform().SetParent(&parent->transform(), false);

    ExpectNear(kept->transform().position(), {1, 2, 0});
    EXPECT_NEAR(kept->transform().rotation(), 10, 1e-4f);
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
    ExpectNear(moved->transform().localPosition(), {1, 2, 0});
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(scene->rootCount(), 1u);

    // Without the second argument the world placement is kept. A null parent makes the object a
    // root of the scene again.
    kept->transform().SetParent(nullptr);
    ExpectNear(kept->transform().position(), {1, 2, 0});
    EXPECT_EQ(scene->rootCount(), 2u);
}

TEST_F(SceneGraph, SetAsLastSiblingMovesAnObjectAfterTheOthers) {
    GameObject* root = scene->CreateObject("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* c = GameObject::Create("c", &root->transform());
    a->SetAsLastSibling();
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(root->child(1), c);
    EXPECT_EQ(root->child(2), a);
    // Moving one child shifts the others, so each stored index must match the child's actual
    // position again.
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(root->child(i)->siblingIndex(), i);
    a->SetAsLastSibling(); // already last
    EXPECT_EQ(root->child(2), a);
    EXPECT_EQ(root->transform().Find("b"), &b->transform());
}

TEST_F(SceneGraph, ParentingUnderItsOwnChildIsRefused) {
    enginetest::LogCapture log;
    GameObject* a = scene->CreateObject("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    // Accepting this would make a and b each other's parent, and a walk up the parents would never
    // end. The call must leave both links as they were.
    a->SetParent(b);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(SceneGraph, ASiblingMovesToItsNewPlaceAndTheOthersCloseUp) {
    GameObject* parent = scene->CreateObject("parent");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d"})
        kids.push_back(GameObject::Create(name, &parent->transform()));
    // Joins the children's names in order, and also checks on every call that each child's own
    // index agrees with its place.
    auto order = [&] {
        std::string names;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            names += parent->child(i)->name();
            EXPECT_EQ(parent->child(i)->siblingIndex(), i);
        }
        return names;
    };
    kids[3]->SetSiblingIndex(1);
    EXPECT_EQ(order(), "adbc");
    // The index is the place after the move: taking a out of "adbc" leaves "dbc", and putting it
    // in at 2 gives "dbac".
    kids[0]->SetSiblingIndex(2);
    EXPECT_EQ(order(), "dbac");
    kids[1]->SetSiblingIndex(99); // past the end: last
    EXPECT_EQ(order(), "dacb");
    // Roots are ordered in the same way as children: the new root starts behind "parent" and
    // pushes it to 1 when it moves to the front.
    GameObject* root = scene->CreateObject("root2");
    root->SetSiblingIndex(0);
    EXPECT_EQ(root->siblingIndex(), 0u);
    EXPECT_EQ(parent->siblingIndex(), 1u);
}

TEST_F(SceneGraph, DestroyWaitsForTheSlotAndTakesTheChildren) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    a->AddComponent<Recorder>(&journal);
    b->AddComponent<Recorder>(&journal);
    std::vector<std::string> died;
    for (GameObject* o : {a, b})
        o->AddDestroyListener([&](GameObject& g) { died.push_back(g.name()); });
    // The raw pointers dangle once the queue is flushed. The handles turn false instead, so they
    // can still be asked afterwards.
    Handle<GameObject> ha = a, hb = b;
    // Drops the entries written when the components were added, so that only those from
    // destruction remain.
    journal.clear();

    GameObject::Destroy(a);
    GameObject::Destroy(a); // twice is harmless
    EXPECT_TRUE(a->isDestroyed());
    // The child is marked together with its parent, although only the parent was passed to
    // Destroy.
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_TRUE(ha); // still there until the slot
    EXPECT_TRUE(journal.empty());

    DestroyQueue::Flush();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_EQ(scene->rootCount(), 0u);
    // The whole tree is disabled before anything in it gets OnDestroy, and parents come before
    // children in both passes.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(died, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SceneGraph, ActivationDrivesAwakeEnableAndDisable) {
    GameObject* a = scene->CreateObject("a");
    a->SetActive(false);
    GameObject* b = GameObject::Create("b", &a->transform());
    auto& rec = b->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty()); // inactive parent: not awake yet
    EXPECT_FALSE(b->activeInHierarchy());

    // Activating the parent wakes and enables the child's component. Switching it off and on again
    // adds OnDisable and OnEnable but no second Awake, which comes once. Deactivating the parent
    // then disables it, although its own enabled flag is still set.
    a->SetActive(true);
    rec.SetEnabled(false);
    rec.SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnEnable",
                                                 "b.OnDisable"}));
    EXPECT_FALSE(rec.isActiveAndEnabled());
}

TEST_F(SceneGraph, ComponentsAndChildrenAreFoundByTypeAndPath) {
    GameObject* root = scene->CreateObject("root");
    GameObject* panel = GameObject::Create("panel", &root->transform());
    GameObject* title = GameObject::Create("title", &panel->transform());
    auto& rec = title->AddComponent<Recorder>(&journal);

    EXPECT_EQ(root->FindChild("panel/title"), title);
    // A path given to the scene starts with the name of a root, while FindChild starts below the
    // object it is called on.
    EXPECT_EQ(scene->Find("root/panel/title"), title);
    EXPECT_EQ(root->FindChild("panel/missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(title->GetComponent<Transform>(), &title->transform());
    // The transform is found as a component but is not a Behaviour, so only the recorder is
    // counted.
    EXPECT_EQ(title->GetComponents<Behaviour>().size(), 1u);
    panel->SetActive(false);
    // An inactive object on the way hides what is below it, unless the argument asks for inactive
    // objects too.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), &rec);
}

// An interface beside Component, as game code declares them.
struct Labelled {
    virtual ~Labelled() = default;
    virtual std::string Label() const = 0;
};
// Labelled is unrelated to Component, so a lookup by it has to cross from one base to the other,
// and the pointer it returns may differ in address from the Component pointer.
class LabelledRecorder final : public Recorder, public Labelled {
public:
    using Recorder::Recorder;
    std::string Label() const override { return "label"; }
};

TEST_F(SceneGraph, LookupsByTypeFindBaseClassesAndInterfacesEveryTime) {
    GameObject* o = scene->CreateObject("o");
    auto& plain = o->AddComponent<Recorder>(&journal);
    auto& labelled = o->AddComponent<LabelledRecorder>(&journal);
    GameObject* ui = scene->CreateObject("ui", TransformKind::Rect);
    for (int pass = 0; pass < 2; ++pass) { // the second time the answers come from the table
        EXPECT_EQ(o->GetComponent<Component>(), &o->transform());
        EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
        // Failed lookups are repeated as well, since a remembered "not found" must stay as correct
        // as a remembered match.
        EXPECT_EQ(o->GetComponent<RectTransform>(), nullptr);
        EXPECT_EQ(ui->GetComponent<Transform>(), ui->rectTransform());
        EXPECT_EQ(ui->GetComponent<RectTransform>(), ui->rectTransform());
        // Two components match here, and the one added first is returned.
        EXPECT_EQ(o->GetComponent<Behaviour>(), &plain);
        EXPECT_EQ(o->GetComponent<Recorder>(), &plain);
        EXPECT_EQ(o->GetComponent<LabelledRecorder>(), &labelled);
        EXPECT_EQ(o->GetComponent<Labelled>(), &labelled);
        EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{&plain, &labelled}));
        EXPECT_EQ(ui->GetComponent<Behaviour>(), nullptr);
        EXPECT_EQ(ui->GetComponent<Labelled>(), nullptr);
    }
    EXPECT_EQ(o->rectTransform(), nullptr);
}

TEST_F(SceneGraph, LayersOutsideTheRangeAreRefused) {
    enginetest::LogCapture log;
    GameObject* a = scene->CreateObject("a");
    a->SetLayer(31);
    a->SetLayer(32);
    EXPECT_EQ(a->layer(), 31);
    EXPECT_TRUE(log.Contains("outside 0..31"));
}

TEST_F(SceneGraph, RectTransformLaysOutInsideItsParent) {
    GameObject* canvas = scene->CreateObject("canvas", TransformKind::Rect);
    RectTransform& c = *canvas->rectTransform();
    // Both anchors sit on one point, so sizeDelta is the full size. Centred on (270, 480), the
    // canvas covers 0 to 540 across and 0 to 960 up.
    c.anchorMin = c.anchorMax = {0, 0};
    c.sizeDelta = {540, 960};
    c.anchoredPosition = {270, 480};

    // Stretched along the top with a 10 px margin, 100 px high.
    GameObject* bar = GameObject::Create("bar", &canvas->transform(), TransformKind::Rect);
    RectTransform& b = *bar->rectTransform();
    b.anchorMin = {0, 1};
    b.anchorMax = {1, 1};
    b.pivot = {0.5f, 1};
    // Across, the anchors span the parent's 540 and sizeDelta is added to that, giving 520.
    // Upwards they coincide, so the height is simply 100.
    b.sizeDelta = {-20, 100};
    b.anchoredPosition = {0, -10};

    const RectF r = b.ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    // Screen y counts down from the top while canvas y counts up: the bar's top edge is at 950,
    // which is 10 below 960.
    EXPECT_FLOAT_EQ(r.y, 10);
    EXPECT_FLOAT_EQ(r.w, 520);
    EXPECT_FLOAT_EQ(r.h, 100);
    EXPECT_TRUE(b.ContainsScreenPoint({15, 50}));
    EXPECT_FALSE(b.ContainsScreenPoint({5, 50}));

    // Moving it in world space moves the anchored position; scale grows it about the pivot.
    b.SetPosition({270, 900, 0});
    EXPECT_FLOAT_EQ(b.anchoredPosition.y, -60); // pivot 60 px below the top
    b.SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(b.ScreenRect().w, 260);
    // The pivot lies on the top edge, so scaling leaves that edge at 960 - 900 = 60.
    EXPECT_FLOAT_EQ(b.ScreenRect().y, 60);
    b.SetLocalScale({0, 0, 1}); // a popup scaled in from nothing catches no pointer
    // The point tested is the pivot itself, the one place that a rectangle of zero size still
    // touches.
    EXPECT_FALSE(b.ContainsScreenPoint(CanvasToScreen(Vec2(b.position().xy()))));
}

} // namespace
