#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldRenderers.h"

#include <array>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// How the carrier of a cut colour-swap link looks: a bright spark with two glowing tails in the
// pair's two colours, trailing behind it as it flies. Built in code, like its "template".
namespace board {

class SwapCarrierGlow;

// The spark. Hidden until played; as the sorting group it keeps its glows at its own order.
class SwapCarrier final : public engine::Renderer {
public:
    std::array<engine::Handle<SwapCarrierGlow>, 2> glows;

    void Play();
    bool playing() const { return playing_; }
    // The order of the spark and its glows together.
    void SetGroupOrder(int order);

    void Update() override;
    void Draw(engine::DrawContext& ctx) const override;

private:
    bool playing_ = false;
    float time_ = 0;
};

// One coloured tail behind the spark, in startColor.
class SwapCarrierGlow final : public engine::Renderer {
public:
    engine::Color startColor{1, 1, 1, 1};
    float side = 1; // which side of the way it trails on
    bool playing = false;

    void Draw(engine::DrawContext& ctx) const override;
};

// The carrier under parent, hidden; the caller fills its SwapRopeCarrierProvider.
engine::GameObject* BuildSwapCarrier(engine::Transform& parent);

} // namespace board
