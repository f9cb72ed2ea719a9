/*
 * Maps each component type name in scene data to a function that builds it: the function makes the
 * component on the object, then copies the data's fields into its members. Most reads pass the
 * member's current value as the fallback, so those defaults live in the component classes and not
 * here. Field groups that several types share have readers of their own, which take the base
 * class. A few reads depend on an earlier one, so their order matters.
 */
#include "engine/BuiltinComponents.h"

#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/TypeRegistry.h"
#include "engine/UiComponents.h"
#include "engine/WorldRenderers.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiWidgetTypes.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Text and TextRenderer both read their alignment here, so the two accept the same three names.
// Each passes its own current alignment as the fallback.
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

// Takes the base class so that SpriteRenderer and TextRenderer share these three keys. Keys of one
// renderer only belong in its own registration.
void ReadRendererFields(Renderer& r, const Fields& f) {
    r.sortingLayer = f.Int("sortingLayer", r.sortingLayer);
    r.sortingOrder = f.Int("sortingOrder", r.sortingOrder);
    r.color = f.Color("color", r.color);
}

// Covers what Text adds to a Graphic. The colour and raycast flag are not read here, so a caller
// must also run ReadGraphicFields, as the "Text" registration does.
void ReadTextFields(Text& t, const Fields& f) {
    t.text = f.String("text");
    t.fontSize = f.Float("fontSize", t.fontSize);
    t.alignment = ReadAlign(f, t.alignment);
    t.font = ReadEnum(f, "font", t.font,
                      std::array<std::pair<const char*, FontFace>, 2>{
                          {{"body", FontFace::Body}, {"display", FontFace::Display}}});
    t.verticalAlignment =
        ReadEnum(f, "verticalAlignment", t.verticalAlignment,
                 std::array<std::pair<const char*, VerticalAlign>, 3>{{{"Top", VerticalAlign::Top},
                                                                       {"Middle", VerticalAlign::Middle},
                                                                       {"Bottom", VerticalAlign::Bottom}}});
    t.wrap = f.Bool("wrap", t.wrap);
    t.maxLines = f.Int("maxLines", t.maxLines);
    t.ellipsis = f.Bool("ellipsis", t.ellipsis);
    t.outlineColor = f.Color("outlineColor", t.outlineColor);
    t.outlineWidth = f.Float("outlineWidth", t.outlineWidth);
    t.shadowColor = f.Color("shadowColor", t.shadowColor);
    t.shadowOffset = f.Vector2("shadowOffset", t.shadowOffset);
}

void ReadButtonFields(Button& b, const Fields& f) {
    // The fallback is a fixed true, not the button's current value as in most other reads, so a
    // button made non-interactable before this call is switched back on when the key is absent.
    b.interactable = f.Bool("interactable", true);
    b.transition =
        ReadEnum(f, "transition", b.transition,
                 std::array<std::pair<const char*, Transition>, 3>{{{"None", Transition::None},
                                                                    {"ColorTint", Transition::ColorTint},
                                                                    {"SpriteSwap", Transition::SpriteSwap}}});
    // Ref is handed the member itself instead of returning a value to assign.
    f.Ref("targetGraphic", b.targetGraphic);
    b.normalColor = f.Color("normalColor", b.normalColor);
    b.pressedColor = f.Color("pressedColor", b.pressedColor);
    b.disabledColor = f.Color("disabledColor", b.disabledColor);
    b.pressedImage = f.String("pressedImage");
    b.disabledImage = f.String("disabledImage");
}

void ReadInputFieldFields(InputField& i, const Fields& f) {
    i.text = f.String("text");
    f.Ref("textComponent", i.textComponent);
    f.Ref("placeholder", i.placeholder);
    i.characterLimit = f.Int("characterLimit", i.characterLimit);
    i.interactable = f.Bool("interactable", i.interactable);
    // Remembers whether the scene named a colour at all. The next read cannot tell, since it falls
    // back to the current colour: a scene that spells out exactly the default colour still counts
    // as custom.
    i.customCaretColor = f.Has("caretColor");
    i.caretColor = f.Color("caretColor", i.caretColor);
    i.caretWidth = f.Float("caretWidth", i.caretWidth);
    i.caretBlinkRate = f.Float("caretBlinkRate", i.caretBlinkRate);
}

} // namespace

// Reads only what ScrollRect itself declares, through a reference to it, so a type derived from it
// can call this and then read its own keys.
void ReadScrollRectFields(ScrollRect& s, const Fields& f) {
    f.Ref("content", s.content);
    f.Ref("viewport", s.viewport);
    s.horizontal = f.Bool("horizontal", s.horizontal);
    s.vertical = f.Bool("vertical", s.vertical);
    s.movementType = ReadEnum(
        f, "movementType", s.movementType,
        std::array<std::pair<const char*, MovementType>, 3>{{{"Unrestricted", MovementType::Unrestricted},
                                                             {"Elastic", MovementType::Elastic},
                                                             {"Clamped", MovementType::Clamped}}});
    s.elasticity = f.Float("elasticity", s.elasticity);
    s.inertia = f.Bool("inertia", s.inertia);
    s.decelerationRate = f.Float("decelerationRate", s.decelerationRate);
    // No fallback is passed, so positions set on the component beforehand are replaced even when
    // the scene lists none.
    s.snapPositions = f.Floats("snapPositions");
    s.snapToChildren = f.Bool("snapToChildren", s.snapToChildren);
    s.snapDuration = f.Float("snapDuration", s.snapDuration);
}

void ReadGraphicFields(Graphic& g, const Fields& f) {
    g.color = f.Color("color", g.color);
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
}

// Includes the graphic fields, so callers must not expect to add them separately. Two orders
// matter inside: the presence of "fillAmount" chooses the fallback for the image type, and the
// fill method must be known before the fill origin can be read.
void ReadImageFields(Image& i, const Fields& f) {
    ReadGraphicFields(i, f);
    i.shape = ReadEnum(f, "shape", i.shape,
                       std::array<std::pair<const char*, ImageShape>, 2>{
                           {{"Rect", ImageShape::Rect}, {"RoundedRect", ImageShape::RoundedRect}}});
    i.cornerRadius = f.Float("cornerRadius", i.cornerRadius);
    i.image = f.String("image");
    // "type" names the component, so the image's type is "imageType"; a fill amount alone asks
    // for a filled image.
    i.type = ReadEnum(
        f, "imageType", f.Has("fillAmount") ? ImageType::Filled : i.type,
        std::array<std::pair<const char*, ImageType>, 3>{
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}});
    i.preserveAspect = f.Bool("preserveAspect", i.preserveAspect);
    // Checked for presence first, so an image without the key gets no warning. A list of any
    // length but four, such as [8, 8], warns and leaves the border as it was.
    if (f.Has("border")) {
        const std::vector<float> b = f.Floats("border");
        if (b.size() == 4)
            i.border = {b[0], b[1], b[2], b[3]};
        else
            f.Warn("border: expected [left, bottom, right, top]");
    }
    i.borderScale = f.Float("borderScale", i.borderScale);
    // Must stay ahead of the switch below, which picks the set of origin names by this value.
    i.fillMethod =
        ReadEnum(f, "fillMethod", i.fillMethod,
                 std::array<std::pair<const char*, FillMethod>, 3>{{{"Horizontal", FillMethod::Horizontal},
                                                                    {"Vertical", FillMethod::Vertical},
                                                                    {"Radial360", FillMethod::Radial360}}});
    using H = Image::OriginHorizontal;
    using V = Image::OriginVertical;
    using R = Image::Origin360;
    // fillOrigin is one int whose meaning depends on the fill method, so each case has its own
    // names and enum. "Top" is offered for Vertical and Radial360 but not for Horizontal. The
    // fallbacks are fixed (Left, Bottom, Bottom) instead of the current int, which may have been
    // stored for another method.
    switch (i.fillMethod) {
    case FillMethod::Horizontal:
        i.fillOrigin = static_cast<int>(
            ReadEnum(f, "fillOrigin", H::Left,
                     std::array<std::pair<const char*, H>, 2>{{{"Left", H::Left}, {"Right", H::Right}}}));
        break;
    case FillMethod::Vertical:
        i.fillOrigin = static_cast<int>(
            ReadEnum(f, "fillOrigin", V::Bottom,
                     std::array<std::pair<const char*, V>, 2>{{{"Bottom", V::Bottom}, {"Top", V::Top}}}));
        break;
    case FillMethod::Radial360:
        i.fillOrigin = static_cast<int>(
            ReadEnum(f, "fillOrigin", R::Bottom,
                     std::array<std::pair<const char*, R>, 4>{
                         {{"Bottom", R::Bottom}, {"Right", R::Right}, {"Top", R::Top}, {"Left", R::Left}}}));
        break;
    }
    // Read whatever the image type is; a scene that gives both "imageType": "Simple" and a fill
    // amount keeps Simple and still stores the amount.
    i.fillAmount = f.Float("fillAmount", i.fillAmount);
}

// The functions registered here capture nothing, so they hold no reference to this call's locals.
// A new engine component needs an entry here under the name scenes will use, unless the physics or
// widget registration supplies it.
void RegisterEngineComponents(FactoryRegistry& r) {
    RegisterPhysicsComponents(r);
    RegisterUiWidgets(r);
    r.Register("Camera", [](GameObject& o, const Fields& f) {
        auto& c = Make<Camera>(o, f);
        c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
        c.backgroundColor = f.Color("backgroundColor", c.backgroundColor);
    });
    r.Register("AudioSource", [](GameObject& o, const Fields& f) {
        auto& a = Make<AudioSource>(o, f);
        // The cache is asked only for a non-empty name; otherwise the source keeps the clip it was
        // constructed with.
        if (const std::string clip = f.String("clip"); !clip.empty()) a.clip = AudioClipCache::Get(clip);
        a.volume = f.Float("volume", a.volume);
        a.pitch = f.Float("pitch", a.pitch);
        a.loop = f.Bool("loop", a.loop);
    });
    r.Register("Canvas", [](GameObject& o, const Fields& f) {
        // A missing rect only warns: the canvas is still made, so the rest of the object loads as
        // usual.
        if (!o.rectTransform()) f.Warn("a Canvas needs a \"rect\" object");
        Make<Canvas>(o, f).sortOrder = f.Int("sortOrder", 0);
    });
    r.Register("CanvasGroup", [](GameObject& o, const Fields& f) {
        auto& g = Make<CanvasGroup>(o, f);
        g.alpha = f.Float("alpha", g.alpha);
        g.interactable = f.Bool("interactable", g.interactable);
        g.blocksRaycasts = f.Bool("blocksRaycasts", g.blocksRaycasts);
        g.ignoreParentGroups = f.Bool("ignoreParentGroups", g.ignoreParentGroups);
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
        // Has to follow the shape read, because it overwrites the result. An image with no shape
        // key switches to Image, while "shape": "Circle" beside an image stays Circle.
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
    // Two readers fill one component: the first takes the keys shared with other graphics, the
    // second those of text alone. They touch different members.
    r.Register("Text", [](GameObject& o, const Fields& f) {
        auto& t = Make<Text>(o, f);
        ReadGraphicFields(t, f);
        ReadTextFields(t, f);
    });
    r.Register("Button", [](GameObject& o, const Fields& f) { ReadButtonFields(Make<Button>(o, f), f); });
    r.Register("RectMask", [](GameObject& o, const Fields& f) {
        // As with Canvas, the warning does not stop the component from being made.
        if (!o.rectTransform()) f.Warn("a RectMask needs a \"rect\" object");
        Make<RectMask>(o, f);
    });
    r.Register("ScrollRect",
               [](GameObject& o, const Fields& f) { ReadScrollRectFields(Make<ScrollRect>(o, f), f); });
    r.Register("InputField",
               [](GameObject& o, const Fields& f) { ReadInputFieldFields(Make<InputField>(o, f), f); });
    // "controller": the path of a controller asset; without a usable one the animator does nothing.
    r.Register("Animator", [](GameObject& o, const Fields& f) {
        // Made before the path is looked at, so the object has its Animator even when no
        // controller is named.
        auto& a = Make<Animator>(o, f);
        const std::string path = f.String("controller");
        if (path.empty())
            f.Warn("controller: no controller asset named; the animator does nothing");
        else
            a.SetController(AnimatorController::Load(Paths::Asset(path)));
    });
}

} // namespace engine
