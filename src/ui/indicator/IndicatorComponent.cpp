/*
 * Start builds an overlay canvas holding one image, LateUpdate moves that image to the projected
 * position of the object that carries the component, and OnDisable destroys the canvas. The
 * geometry lives in the static Place, which needs no engine state and can be tried with plain
 * numbers. Every handle is tested before use, so a Start that stopped half-way leaves LateUpdate
 * with nothing to move.
 */
#include "ui/indicator/IndicatorComponent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace ui {
namespace {

// A PNG's size from its header; (0, 0) when the file is not a readable PNG.
engine::Vec2 PictureSize(const std::string& assetPath) {
    std::ifstream in(engine::Paths::Asset(assetPath), std::ios::binary);
    // 24 bytes reach just past both sizes: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then the width at 16 and the height at 20. A missing or shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || head[1] != 'P' || head[2] != 'N')
        return {};
    auto at = [&](int i) {
        // PNG stores its numbers with the highest byte first: 0, 0, 1, 128 gives 256 + 128 = 384.
        return static_cast<float>((head[i] << 24) | (head[i + 1] << 16) | (head[i + 2] << 8) | head[i + 3]);
    };
    return {at(16), at(20)};
}

} // namespace

bool IndicatorComponent::IsOutOfScreen(float x, float y, engine::Vec2 screenSize, float deadZone) {
    // The border itself counts as inside: with a dead zone of 50 on a width of 1000, x = 50 and x
    // = 950 are in, 49 and 951 are out.
    return x > screenSize.x - deadZone || x < deadZone || y > screenSize.y - deadZone || y < deadZone;
}

IndicatorComponent::Placement IndicatorComponent::Place(engine::Vec2 p, engine::Vec2 screenSize,
                                                        float deadZone, bool canRotate) {
    Placement out;
    out.out = IsOutOfScreen(p.x, p.y, screenSize, deadZone);
    // std::clamp requires a lower bound no greater than the upper one. The std::max keeps that
    // true on a canvas narrower than two dead zones, where the image then sits at deadZone.
    out.position = {std::clamp(p.x, deadZone, std::max(deadZone, screenSize.x - deadZone)),
                    std::clamp(p.y, deadZone, std::max(deadZone, screenSize.y - deadZone))};
    if (!canRotate || !out.out) return out;
    engine::Vec2 d{screenSize.x / 2 - out.position.x, screenSize.y / 2 - out.position.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // An image at the very centre has no direction; the zero vector skips the acos below and
    // leaves the angle at 0.
    d = length > 1e-5f ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{};
    const float lengths = std::sqrt(d.x * d.x + d.y * d.y); // up has length 1
    float angle = 0;
    if (lengths >= 1e-15f)
        angle = std::acos(std::clamp(d.y / lengths, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
    // acos gives 0 to 180 without a side, so the sign comes from d.x. On a 1000 by 1000 canvas
    // without dead zone, an image held at (0, 500) has d = (1, 0) and turns by -90; one held at
    // (1000, 500) turns by +90.
    out.rotation = d.x >= 0 ? -angle : angle;
    return out;
}

engine::Vec2 IndicatorComponent::GetScreenSize() const {
    // Before Start and after OnDisable there is no canvas, and the screen's pixel size stands in.
    if (const engine::RectTransform* rect = canvasRect_.Get()) return rect->size();
    return {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
}

void IndicatorComponent::SetActive() {
    if (engine::GameObject* o = image_.Get()) o->SetActive(true);
}

void IndicatorComponent::SetDeactive() {
    if (engine::GameObject* o = image_.Get()) o->SetActive(false);
}

void IndicatorComponent::Start() {
    const std::string name = gameObject().name();
    engine::GameObject* canvas =
        engine::GameObject::Create(name + "_IndicatorCanvas", nullptr, engine::TransformKind::Rect);
    if (!canvas) return;
    canvas->AddComponent<engine::Canvas>().sortOrder = 40;
    canvas_ = canvas;
    canvasRect_ = canvas->rectTransform();
    engine::GameObject* image =
        engine::GameObject::Create(name + "Indicator", &canvas->transform(), engine::TransformKind::Rect);
    if (!image) return;
    auto& picture = image->AddComponent<engine::Image>();
    picture.image = indicatorSprite;
    picture.raycastTarget = false;
    if (engine::RectTransform* rect = image->rectTransform()) {
        const engine::Vec2 pixels = PictureSize(indicatorSprite);
        if (pixels.x <= 0)
            engine::Log::Warning("IndicatorComponent '" + name + "': no picture '" + indicatorSprite + "'");
        // The pictures are drawn at twice the logical screen's pixels.
        rect->sizeDelta = {pixels.x * 0.5f * size, pixels.y * 0.5f * size};
        // Both anchors in the bottom left corner make anchoredPosition count from the same origin
        // as Place.
        rect->anchorMin = rect->anchorMax = {0, 0};
        imageRect_ = rect;
    }
    image_ = image;
}

void IndicatorComponent::LateUpdate() {
    engine::RectTransform* rect = imageRect_.Get();
    engine::Camera* camera = Ravi::RaviCamera::Current();
    if (!rect || !camera) return;
    const engine::Vec2 screen = camera->WorldToScreenPoint(transform().position());
    const engine::Vec2 size = GetScreenSize();
    // Viewport (0..1, y up) times the canvas size.
    const engine::Vec2 p{screen.x / engine::Screen::width * size.x,
                         (1 - screen.y / engine::Screen::height) * size.y};
    // With a 1000 by 2000 screen and a 500 by 1000 canvas, the screen point (250, 500) arrives
    // here as p = (125, 750).
    const Placement placed = Place(p, size, deadZone, canRotate);
    if (doNotShowWhenIn && rect->gameObject().activeSelf() != placed.out)
        rect->gameObject().SetActive(placed.out);
    rect->anchoredPosition = placed.position;
    if (canRotate) rect->SetLocalRotation(placed.rotation);
}

void IndicatorComponent::OnDisable() {
    // The canvas was created without a parent, so it has to be destroyed explicitly; the image is
    // its child.
    engine::GameObject::Destroy(canvas_.Get());
    canvas_ = nullptr;
    image_ = nullptr;
    imageRect_ = nullptr;
    canvasRect_ = nullptr;
}

void RegisterIndicatorTypes() {
    engine::TypeRegistry::Register("IndicatorComponent", [](engine::GameObject& o, const engine::Fields& f) {
        auto& i = o.AddComponent<IndicatorComponent>();
        i.indicatorSprite = f.String("indicatorSprite");
        i.size = f.Float("size", i.size);
        i.deadZone = f.Float("deadZone", i.deadZone);
        i.canRotate = f.Bool("canRotate", i.canRotate);
        i.doNotShowWhenIn = f.Bool("doNotShowWhenIn", i.doNotShowWhenIn);
    });
}

} // namespace ui
