#include "engine/BuiltinComponents.h"

#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiWidgetTypes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

TextAlign ReadAlign(const Fields& f, TextAlign fallback) {
    return ReadEnum(
        f, "alignment", fallback,
        std::array<std::pair<const char*, TextAlign>, 3>{
            {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}}});
}

// Makes T on the object and reads the fields every behaviour has.
template <class T> T& Make(GameObject& o, const Fields& f) {
    return AddComponentFrom<T>(o, f);
}

void ReadRendererFields(Renderer& r, const Fields& f) {
    r.sortingLayer = f.Int("sortingLayer", r.sortingLayer);
    r.sortingOrder = f.Int("sortingOrder", r.sortingOrder);
    r.color = f.Color("color", r.color);
}

} // namespace

void ReadGraphicFields(Graphic& g, const Fields& f) {
    g.color = f.Color("color", g.color);
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
}

void ReadImageFields(Image& i, const Fields& f) {
    ReadGraphicFields(i, f);
    i.shape = ReadEnum(f, "shape", i.shape,
                       std::array<std::pair<const char*, ImageShape>, 2>{
                           {{"Rect", ImageShape::Rect}, {"RoundedRect", ImageShape::RoundedRect}}});
    i.cornerRadius = f.Float("cornerRadius", i.cornerRadius);
    i.image = f.String("image");
    i.fillAmount = f.Float("fillAmount", i.fillAmount);
}

void RegisterEngineComponents(FactoryRegistry& r) {
    RegisterPhysicsComponents(r);
    RegisterUiWidgets(r);
    r.Register("Camera", [](GameObject& o, const Fields& f) {
        auto& c = Make<Camera>(o, f);
        c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
        c.backgroundColor = f.Color("backgroundColor", c.backgroundColor);
    });
    r.Register("Canvas", [](GameObject& o, const Fields& f) {
        if (!o.rectTransform()) f.Warn("a Canvas needs a \"rect\" object");
        Make<Canvas>(o, f).sortOrder = f.Int("sortOrder", 0);
    });
    r.Register("CanvasGroup", [](GameObject& o, const Fields& f) {
        auto& g = Make<CanvasGroup>(o, f);
        g.alpha = f.Float("alpha", g.alpha);
        g.interactable = f.Bool("interactable", g.interactable);
        g.blocksRaycasts = f.Bool("blocksRaycasts", g.blocksRaycasts);
    });
    r.Register("SpriteRenderer", [](GameObject& o, const Fields& f) {
        auto& s = Make<SpriteRenderer>(o, f);
        ReadRendererFields(s, f);
        s.shape = ReadEnum(
            f, "shape", s.shape,
            std::array<std::pair<const char*, SpriteShape>, 5>{{{"Rect", SpriteShape::Rect},
                                                                {"RoundedRect", SpriteShape::RoundedRect},
                                                                {"Circle", SpriteShape::Circle},
                                                                {"Polygon", SpriteShape::Polygon},
                                                                {"Image", SpriteShape::Image}}});
        s.size = f.Vector2("size", s.size);
        s.cornerRadius = f.Float("cornerRadius", s.cornerRadius);
        s.points = f.Points("points");
        s.image = f.String("image");
        if (f.Has("image") && !f.Has("shape")) s.shape = SpriteShape::Image;
    });
    r.Register("TextRenderer", [](GameObject& o, const Fields& f) {
        auto& t = Make<TextRenderer>(o, f);
        ReadRendererFields(t, f);
        t.text = f.String("text");
        t.fontSize = f.Float("fontSize", t.fontSize);
        t.alignment = ReadAlign(f, t.alignment);
    });
    r.Register("Image", [](GameObject& o, const Fields& f) { ReadImageFields(Make<Image>(o, f), f); });
    r.Register("Text", [](GameObject& o, const Fields& f) {
        auto& t = Make<Text>(o, f);
        ReadGraphicFields(t, f);
        t.text = f.String("text");
        t.fontSize = f.Float("fontSize", t.fontSize);
        t.alignment = ReadAlign(f, t.alignment);
    });
    r.Register("Button", [](GameObject& o, const Fields& f) {
        Make<Button>(o, f).interactable = f.Bool("interactable", true);
    });
    // "controller": the path of a controller asset; without a usable one the animator does nothing.
    r.Register("Animator", [](GameObject& o, const Fields& f) {
        auto& a = Make<Animator>(o, f);
        const std::string path = f.String("controller");
        if (path.empty())
            f.Warn("controller: no controller asset named; the animator does nothing");
        else
            a.SetController(AnimatorController::Load(Paths::Asset(path)));
    });
}

} // namespace engine
