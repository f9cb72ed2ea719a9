/*
 * Checks where the engine's layout groups put their children, in rows, columns, grids and wrapped
 * lines. The fixture writes a small scene as JSON text, instantiates it and keeps a pointer to the
 * group; a test then runs the layout, at once through LayoutRebuilder or by stepping a frame, and
 * compares the children's rectangles with ones worked out by hand. Other tests change a laid-out
 * group and look again after the next frame: size fitting, nesting and what triggers a new layout.
 * One feeds in bad scene values.
 */
#include "engine/EngineTestSupport.h"

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A child's rectangle measured like the layout does: x from the group's left edge, y down from
// its top edge.
struct Box {
    float x, y, w, h;
    friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.x << ", " << b.y << ", " << b.w << "x" << b.h << "}";
}

// child must be a direct child of group, as its localPosition is read as an offset from the
// group's pivot. With y up and centred pivots, a 400x100 group has its top at 50; a 50x20 child at
// local y 35 has its top at 45, which gives y 5.
Box BoxIn(const RectTransform& group, const RectTransform& child) {
    const RectF g = group.rect();
    const RectF c = child.rect();
    const Vec2 at = child.localPosition().xy();
    return {at.x + c.x - g.x, (g.y + g.h) - (at.y + c.y + c.h), c.w, c.h};
}

// Public: the cases' lambdas reach into it.
class LayoutTest : public ::testing::Test {
public:
    std::unique_ptr<Engine> engine = enginetest::MakeEngine();
    Scene* scene = SceneManager::CreateScene("ui");
    RectTransform* group = nullptr;

    // A canvas holding the group "G" built from groupJson and children of the given sizes.
    void Build(const std::string& groupComponents, Vec2 groupSize, const std::vector<Vec2>& childSizes,
               const std::string& childComponents = "") {
        std::string children;
        for (std::size_t i = 0; i < childSizes.size(); ++i)
            children += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) +
                        R"(", "rect": {"sizeDelta": [)" + std::to_string(childSizes[i].x) + "," +
                        std::to_string(childSizes[i].y) + "]}" +
                        (childComponents.empty() ? "" : R"(, "components": [)" + childComponents + "]") + "}";
        // The components are pasted in as text, so groupComponents may hold several objects parted
        // by commas, as in the fitter test, while childComponents goes into every child alike.
        const std::string doc =
            R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "G", "rect": {"sizeDelta": [)" +
            std::to_string(groupSize.x) + "," + std::to_string(groupSize.y) + R"(]}, "components": [)" +
            groupComponents + R"(], "children": [)" + children + "]}]}]}";
        auto parsed = Document::Parse(doc, "layout.json");
        ASSERT_TRUE(parsed);
        parsed->InstantiateInScene(*scene);
        group = scene->Find("Canvas/G")->rectTransform();
    }
    // The index counts switched-off children too: with c0 inactive, Child(2) is still c2.
    RectTransform& Child(std::size_t i) const { return *group->gameObject().child(i)->rectTransform(); }
    // In child order, not by position, so a reversed row lists its leftmost child last.
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        for (std::size_t i = 0; i < group->gameObject().childCount(); ++i)
            out.push_back(BoxIn(*group, Child(i)));
        return out;
    }
    void Frame() { engine->StepFrame(); }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingSpacingAlignmentAndExpansion) {
    // 400x100, padding l10 r20 t5 b15, spacing 8; children 50x20, 60x30, 70x40.
    struct Case {
        const char* what;
        std::string fields;
        std::vector<Box> expected;
    };
    // Inside the padding 370 x 80 is left; the children and two gaps take 50 + 60 + 70 + 16 = 196,
    // which leaves 174. Centring puts half in front: 10 + 87 = 97. Expanding adds 174 / 3 = 58 to
    // each share, so the second starts at 10 + 108 + 8 = 126, and centring a child in its share
    // moves it by 29. Controlled widths come to (370 - 16) / 3 = 118, whatever the children had.
    const Case cases[] = {
        {"kept sizes, upper left",
         R"("childForceExpandWidth": false, "childForceExpandHeight": false)",
         {{10, 5, 50, 20}, {68, 5, 60, 30}, {136, 5, 70, 40}}},
        {"kept sizes, middle centre",
         R"("childForceExpandWidth": false, "childForceExpandHeight": false, "childAlignment": "MiddleCenter")",
         {{97, 35, 50, 20}, {155, 30, 60, 30}, {223, 25, 70, 40}}},
        {"expanded shares, children keep their size at the left of theirs",
         R"("childForceExpandHeight": false)",
         {{10, 5, 50, 20}, {126, 5, 60, 30}, {252, 5, 70, 40}}},
        {"expanded shares, children centred in theirs",
         R"("childForceExpandHeight": false, "childAlignment": "UpperCenter")",
         {{39, 5, 50, 20}, {155, 5, 60, 30}, {281, 5, 70, 40}}},
        {"controlled and expanded: the room is shared out",
         R"("childControlWidth": true, "childControlHeight": true)",
         {{10, 5, 118, 80}, {136, 5, 118, 80}, {262, 5, 118, 80}}},
        {"reversed",
         R"("childForceExpandWidth": false, "childForceExpandHeight": false, "reverseArrangement": true)",
         {{156, 5, 50, 20}, {88, 5, 60, 30}, {10, 5, 70, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a scene of its own. The old scene and group pointers must not be
        // used after this: scene is set on the next line, group in Build.
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        Build(
            R"({"type": "HorizontalLayoutGroup", "padding": {"left": 10, "right": 20, "top": 5, "bottom": 15},
                  "spacing": 8, )" +
                c.fields + "}",
            {400, 100}, {{50, 20}, {60, 30}, {70, 40}});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        EXPECT_EQ(Boxes(), c.expected);
    }
}

TEST_F(LayoutTest, VerticalGroupStacksDownwardsAndHonoursLayoutElements) {
    struct Case {
        const char* what;
        std::string fields;
        std::string childComponents;
        std::vector<Box> expected;
    };
    // At the bottom the stack of 20 + 30 + 40 + 2 x 5 = 100 starts at 400 - 100 = 300. In the last
    // case the spacing of 0 comes after the shared 5 in the same JSON object and takes its place.
    // The room is then 390, the mins add up to 300 and the preferred heights to 600, so each child
    // goes 90 / 300 = 0.3 of the way from 100 to 200: 130.
    const Case cases[] = {
        {"kept sizes from the top",
         R"("childForceExpandWidth": false, "childForceExpandHeight": false)",
         "",
         {{0, 10, 50, 20}, {0, 35, 50, 30}, {0, 70, 50, 40}}},
        {"kept sizes at the bottom, centred across",
         R"("childForceExpandWidth": false, "childForceExpandHeight": false, "childAlignment": "LowerCenter")",
         "",
         {{25, 300, 50, 20}, {25, 325, 50, 30}, {25, 360, 50, 40}}},
        {"controlled heights from the elements' preferred size, widths filling",
         R"("childControlWidth": true, "childControlHeight": true, "childForceExpandHeight": false)",
         R"({"type": "LayoutElement", "preferredHeight": 25, "minWidth": 30})",
         {{0, 10, 100, 25}, {0, 40, 100, 25}, {0, 70, 100, 25}}},
        {"controlled and squeezed: each child goes the same share down to its min",
         R"("childControlHeight": true, "childForceExpandHeight": false, "spacing": 0)",
         R"({"type": "LayoutElement", "minHeight": 100, "preferredHeight": 200})",
         {{0, 10, 50, 130}, {0, 140, 50, 130}, {0, 270, 50, 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        Build(R"({"type": "VerticalLayoutGroup", "padding": {"top": 10}, "spacing": 5, )" + c.fields + "}",
              {100, 400}, {{50, 20}, {50, 30}, {50, 40}}, c.childComponents);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        EXPECT_EQ(Boxes(), c.expected);
    }
}

TEST_F(LayoutTest, GridFillsCellsByConstraintCornerAxisAndAlignment) {
    // 300x300, cells 80x50 spaced 10x5, five children of any size.
    struct Case {
        const char* what;
        std::string fields;
        std::vector<Vec2> cells; // top-left corners
    };
    // Three columns take 3 x 80 + 2 x 10 = 260 of the 300; a fourth would need 350. Starting at
    // the lower right turns the order round inside the 3 x 2 block but leaves the block at the
    // upper left, hence {180, 55} first. Two columns by three rows measure 170 x 160, so centring
    // shifts them by 65 and 70.
    const Case cases[] = {
        {"as many columns as fit", "", {{0, 0}, {90, 0}, {180, 0}, {0, 55}, {90, 55}}},
        {"two columns",
         R"("constraint": "FixedColumnCount", "constraintCount": 2)",
         {{0, 0}, {90, 0}, {0, 55}, {90, 55}, {0, 110}}},
        {"two rows, filled down first",
         R"("constraint": "FixedRowCount", "constraintCount": 2, "startAxis": "Vertical")",
         {{0, 0}, {0, 55}, {90, 0}, {90, 55}, {180, 0}}},
        {"from the lower right",
         R"("startCorner": "LowerRight")",
         {{180, 55}, {90, 55}, {0, 55}, {180, 0}, {90, 0}}},
        {"two columns, centred",
         R"("constraint": "FixedColumnCount", "constraintCount": 2, "childAlignment": "MiddleCenter")",
         {{65, 70}, {155, 70}, {65, 125}, {155, 125}, {65, 180}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        Build(R"({"type": "GridLayoutGroup", "cellSize": [80, 50], "spacing": [10, 5])" +
                  (c.fields.empty() ? "" : ", " + c.fields) + "}",
              {300, 300}, std::vector<Vec2>(5, {20, 20}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        std::vector<Box> expected;
        for (Vec2 at : c.cells)
            expected.push_back({at.x, at.y, 80, 50});
        EXPECT_EQ(Boxes(), expected);
    }
}

TEST_F(LayoutTest, FitterGrowsAndShrinksAListWithItsLaidOutChildren) {
    Build(R"({"type": "VerticalLayoutGroup", "padding": {"top": 5, "bottom": 5}, "spacing": 10,
              "childForceExpandWidth": false, "childForceExpandHeight": false},
             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})",
          {200, 10}, {{100, 40}, {100, 40}, {100, 40}});
    // The group was built 10 high, so the height checked next can't be left over from the scene
    // file.
    Frame();
    EXPECT_EQ(group->size().y, 150); // 5 + 3 x 40 + 2 x 10 + 5

    GameObject::Create("late", group, TransformKind::Rect)->rectTransform()->sizeDelta = {100, 40};
    Frame();
    EXPECT_EQ(group->size().y, 200);

    // A switched-off child and one that ignores the layout both drop out together with their gaps:
    // 5 + 2 x 40 + 10 + 5 = 100. The third child then sits right under the top padding.
    Child(0).gameObject().SetActive(false);
    Child(1).gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Frame();
    EXPECT_EQ(group->size().y, 100);
    EXPECT_EQ(BoxIn(*group, Child(2)), (Box{0, 5, 100, 40}));

    // The fit now asks for the minimum, which the element on the group itself sets to 60, less
    // than the 100 the list filled before.
    group->gameObject().GetComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::MinSize);
    group->gameObject().AddComponent<LayoutElement>().SetMinHeight(60);
    Frame();
    EXPECT_EQ(group->size().y, 60);
}

TEST_F(LayoutTest, NestedGroupsAskTheirParentForRoom) {
    Build(R"({"type": "HorizontalLayoutGroup", "childControlWidth": true, "childForceExpandWidth": false,
              "childForceExpandHeight": false})",
          {500, 100}, {{10, 50}, {10, 50}});
    RectTransform& inner = Child(0);
    // The inner group passes the width of its content, 2 x 50 = 100, up to the outer one, which
    // replaces the 10 from the scene with it. The sibling follows at 100 with its preferred 30.
    inner.gameObject().AddComponent<HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    for (int i = 0; i < 2; ++i)
        GameObject::Create("dot", &inner, TransformKind::Rect)->rectTransform()->sizeDelta = {50, 50};
    Child(1).gameObject().AddComponent<LayoutElement>().SetPreferredWidth(30);
    Frame();
    EXPECT_EQ(BoxIn(*group, inner), (Box{0, 0, 100, 50}));
    EXPECT_EQ(BoxIn(*group, Child(1)), (Box{100, 0, 30, 50}));

    // A child added to the inner group reaches the outer one: the sibling moves along.
    GameObject::Create("dot", &inner, TransformKind::Rect)->rectTransform()->sizeDelta = {50, 50};
    // One frame has to settle both levels: the inner width of 3 x 50 = 150, then the sibling's
    // place.
    Frame();
    EXPECT_EQ(BoxIn(*group, inner), (Box{0, 0, 150, 50}));
    EXPECT_EQ(BoxIn(*group, Child(1)), (Box{150, 0, 30, 50}));
}

TEST_F(LayoutTest, RelaysOutOnlyWhenSomethingMarksIt) {
    const std::string groupJson =
        R"({"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandWidth": false, "childForceExpandHeight": false})";
    struct Case {
        const char* what;
        std::function<void(LayoutTest&)> change;
    };
    // No change touches the first child, so its return to x 0 shows that the whole group was laid
    // out again. The new spacing differs from the old 10, the added layout element is given no
    // values, and switching the group off and on leaves it as it was: the act alone has to mark
    // the layout.
    const Case cases[] = {
        {"a child added", [](LayoutTest& t) { GameObject::Create("new", t.group, TransformKind::Rect); }},
        {"a child destroyed", [](LayoutTest& t) { GameObject::Destroy(&t.Child(2).gameObject()); }},
        {"a child switched off", [](LayoutTest& t) { t.Child(2).gameObject().SetActive(false); }},
        {"a child moved elsewhere",
         [](LayoutTest& t) { t.Child(2).gameObject().SetParent(t.group->gameObject().parent()); }},
        {"a field of the group",
         [](LayoutTest& t) { t.group->gameObject().GetComponent<VerticalLayoutGroup>()->SetSpacing(12); }},
        {"a layout element of a child",
         [](LayoutTest& t) { t.Child(2).gameObject().AddComponent<LayoutElement>(); }},
        {"the group switched back on",
         [](LayoutTest& t) {
             auto* g = t.group->gameObject().GetComponent<VerticalLayoutGroup>();
             g->SetEnabled(false);
             g->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        Build(groupJson, {100, 300}, {{50, 20}, {50, 20}, {50, 20}});
        Frame();
        // Nothing may be waiting here: a mark left from building would lay the group out again and
        // undo the move made below.
        ASSERT_EQ(LayoutRebuilder::pendingCount(), 0u);
        // Moved by hand: frames in which nothing marks the layout leave it where it was put.
        Child(0).anchoredPosition.x += 33;
        Frame();
        Frame();
        ASSERT_EQ(BoxIn(*group, Child(0)).x, 33);

        c.change(*this);
        Frame();
        EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
        EXPECT_EQ(BoxIn(*group, Child(0)).x, 0) << "laid out again";
    }
}

TEST_F(LayoutTest, SceneFileValuesOutsideTheirRangeAreLoggedAndKeepTheDefault) {
    enginetest::LogCapture log;
    // Three kinds of bad value: an unknown name, a number under the lower bound, and a number
    // where a text belongs. None of them stops the scene from loading.
    Build(R"({"type": "GridLayoutGroup", "constraint": "Diagonal", "constraintCount": 0, "startCorner": 3})",
          {100, 100}, {});
    auto* grid = group->gameObject().GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint(), GridConstraint::Flexible);
    EXPECT_EQ(grid->constraintCount(), 1);
    EXPECT_TRUE(log.Contains("constraint: unknown value 'Diagonal'"));
    EXPECT_TRUE(log.Contains("constraintCount below 1"));
    EXPECT_TRUE(log.Contains("startCorner: expected a text"));
}

} // namespace

TEST_F(LayoutTest, FlowGroupWrapsChildrenIntoRowsByTheWidthItHas) {
    // Five children of 80 x 80 (the third one 60 high), spacing 10 and padding 10 all round: the
    // rows hold what fits inside the width, each row centred, the block of rows at the top.
    struct Case {
        float width;
        std::vector<int> rows;
        std::vector<Box> expected;
    };
    // A width of 460 leaves 440 inside, just what 5 x 80 + 4 x 10 takes, so an exact fit stays in
    // one row. At 280 the second row is 170 wide in 260 and starts at 10 + 45 = 55. At 90 not even
    // one child fits into 70, yet each gets a row, centred to 10 - 5 = 5. A row is as high as its
    // tallest child, so the 60 high one pulls the next row up when alone: 190 + 60 + 10 = 260.
    const Case cases[] = {
        {460,
         {5},
         {{10, 10, 80, 80}, {100, 10, 80, 80}, {190, 10, 80, 60}, {280, 10, 80, 80}, {370, 10, 80, 80}}},
        {280,
         {3, 2},
         {{10, 10, 80, 80}, {100, 10, 80, 80}, {190, 10, 80, 60}, {55, 100, 80, 80}, {145, 100, 80, 80}}},
        {200,
         {2, 2, 1},
         {{15, 10, 80, 80}, {105, 10, 80, 80}, {15, 100, 80, 60}, {105, 100, 80, 80}, {60, 190, 80, 80}}},
        {90,
         {1, 1, 1, 1, 1},
         {{5, 10, 80, 80}, {5, 100, 80, 80}, {5, 190, 80, 60}, {5, 260, 80, 80}, {5, 350, 80, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SceneManager::UnloadAll();
        scene = SceneManager::CreateScene("ui");
        Build(R"({"type": "FlowLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                  "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}})",
              {c.width, 400}, {{80, 80}, {80, 80}, {80, 60}, {80, 80}, {80, 80}});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
        const auto* flow = group->gameObject().GetComponent<FlowLayoutGroup>();
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(std::vector<int>(flow->rowCounts().begin(), flow->rowCounts().end()), c.rows);
        EXPECT_EQ(Boxes(), c.expected);
    }
}
