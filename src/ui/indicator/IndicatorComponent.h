#pragma once
#include "core/RaviBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <string>

namespace ui {

// Marks where its own object is with an image on an overlay canvas of its own: at the object's
// screen position, held deadZone inside every screen edge, optionally only while the object is off
// screen, optionally turned towards the screen centre while it is.
class IndicatorComponent final : public Ravi::RaviBehaviour {
public:
    std::string indicatorSprite; // picture (asset path)
    float size = 1;              // factor on the picture's own pixel size
    float deadZone = 0;          // canvas units kept free at every edge
    bool canRotate = false;
    bool doNotShowWhenIn = false;

    // Where the image goes for a point p (canvas units, y up) on a canvas of the given size.
    struct Placement {
        engine::Vec2 position;
        bool out = false;
        float rotation = 0; // degrees, counter-clockwise
    };
    static Placement Place(engine::Vec2 p, engine::Vec2 screenSize, float deadZone, bool canRotate);
    static bool IsOutOfScreen(float x, float y, engine::Vec2 screenSize, float deadZone);

    engine::Vec2 GetScreenSize() const;
    bool IsOutOfScreen(float x, float y) const { return IsOutOfScreen(x, y, GetScreenSize(), deadZone); }
    void SetActive();
    void SetDeactive();

    engine::GameObject* canvasObject() const { return canvas_.Get(); }
    engine::GameObject* imageObject() const { return image_.Get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Handle<engine::GameObject> canvas_;
    engine::Handle<engine::RectTransform> canvasRect_;
    engine::Handle<engine::GameObject> image_;
    engine::Handle<engine::RectTransform> imageRect_;
};

void RegisterIndicatorTypes();

} // namespace ui
