/*
 * Turns the fields of a scene file into configured widgets, through one reader per component name
 * in the factory registry. A reader adds its component to the game object, then passes field
 * values to it, mostly with the component's current value as the fallback, so a field left out
 * keeps the class default. Layout groups share one helper for padding and alignment, and the two
 * line groups share a whole reader. Links to other objects go through callbacks that receive the
 * object and look up the component they need on it.
 */
#include "engine/ui/UiWidgetTypes.h"

#include "engine/BuiltinComponents.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/CustomScrollRect.h"
#include "engine/ui/CustomVerticalGrid.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticleBurst.h"

namespace engine {
namespace {

// A missing key falls back silently, while an unknown name also warns. A "spreadEase" of "Foo" on
// a new particle burst logs "spreadEase: unknown ease 'Foo'" and leaves EaseOutQuad in place.
Ease ReadEase(const Fields& f, const std::string& key, Ease fallback) {
    if (!f.Has(key)) return fallback;
    const std::string name = f.String(key);
    if (auto ease = EaseFromName(name)) return *ease;
    f.Warn(key + ": unknown ease '" + name + "'");
    return fallback;
}

// Reads what the line, grid and flow groups have in common. Spacing is left to the callers because
// its type differs: one number for line and flow groups, a pair for the grid.
void ReadLayoutGroup(LayoutGroup& g, const Fields& f) {
    if (f.Has("padding")) {
        const nlohmann::json& j = f.json()["padding"];
        if (j.is_object()) {
            // Starts from the group's present padding, so an object with just "left": 10 changes
            // that side and keeps the other three.
            RectOffset p = g.padding();
            // The nested object gets its own Fields, with a context ending in ".padding" so that
            // messages about a side name where it sits. The resolver is there because Fields needs
            // one; the sides are plain numbers and ask for no references.
            RefResolver noRefs(f.context());
            Fields pf(j, noRefs, f.context() + ".padding");
            p.left = pf.Float("left", p.left);
            p.right = pf.Float("right", p.right);
            p.top = pf.Float("top", p.top);
            p.bottom = pf.Float("bottom", p.bottom);
            g.SetPadding(p);
        } else {
            // A padding of the wrong type, such as a single number, is reported and the group
            // keeps the padding it had.
            f.Warn("padding: expected {\"left\", \"right\", \"top\", \"bottom\"}");
        }
    }
    g.SetChildAlignment(ReadEnum(f, "childAlignment", g.childAlignment(),
                                 std::array<std::pair<const char*, LayoutAnchor>, 9>{{
                                     {"UpperLeft", LayoutAnchor::UpperLeft},
                                     {"UpperCenter", LayoutAnchor::UpperCenter},
                                     {"UpperRight", LayoutAnchor::UpperRight},
                                     {"MiddleLeft", LayoutAnchor::MiddleLeft},
                                     {"MiddleCenter", LayoutAnchor::MiddleCenter},
                                     {"MiddleRight", LayoutAnchor::MiddleRight},
                                     {"LowerLeft", LayoutAnchor::LowerLeft},
                                     {"LowerCenter", LayoutAnchor::LowerCenter},
                                     {"LowerRight", LayoutAnchor::LowerRight},
                                 }}));
}

// One reader for both line groups; G must be a layout group that also has the single-number
// spacing, child control, force expand and reverse setters used here. The lambda captures nothing,
// so the name serves only as the registry key.
template <class G> void RegisterLine(FactoryRegistry& r, const char* name) {
    r.Register(name, [](GameObject& o, const Fields& f) {
        auto& g = AddComponentFrom<G>(o, f);
        ReadLayoutGroup(g, f);
        g.SetSpacing(f.Float("spacing", g.spacing()));
        g.SetChildControlWidth(f.Bool("childControlWidth", g.childControlWidth()));
        g.SetChildControlHeight(f.Bool("childControlHeight", g.childControlHeight()));
        g.SetChildForceExpandWidth(f.Bool("childForceExpandWidth", g.childForceExpandWidth()));
        g.SetChildForceExpandHeight(f.Bool("childForceExpandHeight", g.childForceExpandHeight()));
        g.SetReverseArrangement(f.Bool("reverseArrangement", g.reverseArrangement()));
    });
}

// The fallback here is a fixed Unconstrained, not the fitter's current mode, so leaving a field
// out sets that axis to Unconstrained whatever the class default is.
FitMode ReadFit(const Fields& f, const std::string& key) {
    return ReadEnum(
        f, key, FitMode::Unconstrained,
        std::array<std::pair<const char*, FitMode>, 3>{{{"Unconstrained", FitMode::Unconstrained},
                                                        {"MinSize", FitMode::MinSize},
                                                        {"PreferredSize", FitMode::PreferredSize}}});
}

} // namespace

void RegisterUiWidgets(FactoryRegistry& r) {
    RegisterLine<HorizontalLayoutGroup>(r, "HorizontalLayoutGroup");
    RegisterLine<VerticalLayoutGroup>(r, "VerticalLayoutGroup");
    r.Register("GridLayoutGroup", [](GameObject& o, const Fields& f) {
        auto& g = AddComponentFrom<GridLayoutGroup>(o, f);
        ReadLayoutGroup(g, f);
        g.SetCellSize(f.Vector2("cellSize", g.cellSize()));
        g.SetSpacing(f.Vector2("spacing", g.spacing()));
        g.SetStartCorner(ReadEnum(f, "startCorner", g.startCorner(),
                                  std::array<std::pair<const char*, GridCorner>, 4>{{
                                      {"UpperLeft", GridCorner::UpperLeft},
                                      {"UpperRight", GridCorner::UpperRight},
                                      {"LowerLeft", GridCorner::LowerLeft},
                                      {"LowerRight", GridCorner::LowerRight},
                                  }}));
        g.SetStartAxis(
            ReadEnum(f, "startAxis", g.startAxis(),
                     std::array<std::pair<const char*, GridAxis>, 2>{
                         {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}}}));
        g.SetConstraint(ReadEnum(f, "constraint", g.constraint(),
                                 std::array<std::pair<const char*, GridConstraint>, 3>{{
                                     {"Flexible", GridConstraint::Flexible},
                                     {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                     {"FixedRowCount", GridConstraint::FixedRowCount},
                                 }}));
        // The count is stored whatever the constraint is, so a file may give it along with
        // "Flexible".
        g.SetConstraintCount(f.Int("constraintCount", g.constraintCount()));
    });
    r.Register("FlowLayoutGroup", [](GameObject& o, const Fields& f) {
        auto& g = AddComponentFrom<FlowLayoutGroup>(o, f);
        ReadLayoutGroup(g, f);
        g.SetSpacing(f.Float("spacing", g.spacing()));
    });
    r.Register("LayoutElement", [](GameObject& o, const Fields& f) {
        auto& e = AddComponentFrom<LayoutElement>(o, f);
        e.SetIgnoreLayout(f.Bool("ignoreLayout", e.ignoreLayout()));
        e.SetMinWidth(f.Float("minWidth", e.minWidth()));
        e.SetMinHeight(f.Float("minHeight", e.minHeight()));
        e.SetPreferredWidth(f.Float("preferredWidth", e.preferredWidth()));
        e.SetPreferredHeight(f.Float("preferredHeight", e.preferredHeight()));
        e.SetFlexibleWidth(f.Float("flexibleWidth", e.flexibleWidth()));
        e.SetFlexibleHeight(f.Float("flexibleHeight", e.flexibleHeight()));
    });
    r.Register("ContentSizeFitter", [](GameObject& o, const Fields& f) {
        auto& c = AddComponentFrom<ContentSizeFitter>(o, f);
        c.SetHorizontalFit(ReadFit(f, "horizontalFit"));
        c.SetVerticalFit(ReadFit(f, "verticalFit"));
    });
    r.Register("Toggle", [](GameObject& o, const Fields& f) {
        auto& t = AddComponentFrom<Toggle>(o, f);
        // Sets the starting state through the setter that does not notify, so loading a scene is
        // not taken for a change by the player.
        t.SetIsOnWithoutNotify(f.Bool("isOn", false));
        // The callback holds a reference to the toggle, which must still exist at the same address
        // when the callback runs. The context is copied into it, so a warning can name the field
        // without the Fields object.
        f.Ref("graphic", [&t, where = f.context()](GameObject* g) {
            Graphic* graphic = g ? g->GetComponent<Graphic>() : nullptr;
            // A missing object passes without a message here; the warning is for an object that
            // was found but lacks the component. In both cases the setter receives null.
            if (g && !graphic) Fields::Warn(where + ".graphic", "'" + g->name() + "' has no graphic");
            t.SetGraphic(graphic);
        });
        f.Ref("group", [&t, where = f.context()](GameObject* g) {
            ToggleGroup* group = g ? g->GetComponent<ToggleGroup>() : nullptr;
            if (g && !group) Fields::Warn(where + ".group", "'" + g->name() + "' has no ToggleGroup");
            t.SetGroup(group);
        });
    });
    r.Register("ToggleGroup", [](GameObject& o, const Fields& f) {
        AddComponentFrom<ToggleGroup>(o, f).allowSwitchOff = f.Bool("allowSwitchOff", false);
    });
    r.Register("SkeletonGraphic", [](GameObject& o, const Fields& f) {
        auto& s = AddComponentFrom<SkeletonGraphic>(o, f);
        ReadGraphicFields(s, f);
        // Without a skeleton the component is still added, and its skin and freeze fields are
        // still read.
        if (f.Has("skeleton"))
            s.SetSkeleton(f.String("skeleton"));
        else
            f.Warn("no \"skeleton\" asset; nothing to draw");
        if (f.Has("skin")) s.SetSkin(f.String("skin"));
        s.freeze = f.Bool("freeze", false);
    });
    r.Register("UiParticleBurst", [](GameObject& o, const Fields& f) {
        auto& b = AddComponentFrom<UiParticleBurst>(o, f);
        ReadGraphicFields(b, f);
        // The burst's own shape supplies the defaults, a circle of 24 by 24. A file that gives
        // just "image" therefore gets that picture at 24 by 24 until it also sets "size".
        ReadUiShape(f, b.shape);
        b.count = f.Int("count", b.count);
        b.spreadRadius = f.Float("spreadRadius", b.spreadRadius);
        b.spreadTime = f.Float("spreadTime", b.spreadTime);
        b.duration = f.Float("duration", b.duration);
        b.stagger = f.Float("stagger", b.stagger);
        b.spreadEase = ReadEase(f, "spreadEase", b.spreadEase);
        b.ease = ReadEase(f, "ease", b.ease);
        b.curve = f.Float("curve", b.curve);
        b.endScale = f.Float("endScale", b.endScale);
        // Called only when the field is there: the fallback of (0, 0) would otherwise become a
        // real target, and a burst meant to shrink where it spread would fly to that point.
        if (f.Has("targetPoint")) b.SetTargetScreenPoint(f.Vector2("targetPoint", {}));
        // Targets are rect transforms, so the object is narrowed to its own here. As with the
        // toggle, the burst must outlive the callback.
        f.Ref("target", [&b](GameObject* t) { b.SetTarget(t ? t->rectTransform() : nullptr); });
    });
    r.Register("CustomScrollRect", [](GameObject& o, const Fields& f) {
        ReadScrollRectFields(AddComponentFrom<CustomScrollRect>(o, f), f);
    });
    r.Register("CustomVerticalGrid", [](GameObject& o, const Fields& f) {
        auto& g = AddComponentFrom<CustomVerticalGrid>(o, f);
        g.spacing = f.Float("spacing", g.spacing);
        g.offsetX = f.Float("offsetX", g.offsetX);
    });
    r.Register("CutoutMask", [](GameObject& o, const Fields& f) {
        ReadGraphicFields(AddComponentFrom<CutoutMask>(o, f), f);
    });
}

} // namespace engine
