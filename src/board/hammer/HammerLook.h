#pragma once
#include "board/hammer/HammerComponents.h"
#include "board/pieces/SpriteDrawing.h"
#include "engine/Component.h"
#include "engine/WorldRenderers.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

// How a struck panel looks: cracks that run from the strike to the plate's edge as the break
// grows, then the plate bursts into shards of its colour.
namespace board {

// Drawn just over a panel's body: jagged dark cracks with a light lip, spreading from the strike
// point with breakScale (0 none, 20 every crack at the plate's edge), and a chipped spot where
// the hammer landed. The crack pattern follows from the strike point, so a strike always looks
// the same at the same place.
class PanelCrackRenderer final : public engine::Renderer {
public:
    static constexpr int kCracks = 7;

    // The body it cracks, and its outline in local units.
    void Attach(engine::SpriteRenderer& body, const SpriteDrawing& outline);
    // What the break sequence writes each frame; a new strike point lays out new cracks.
    void SetBlock(const PanelBreakBlock& block);
    const PanelBreakBlock& block() const { return block_; }

    void Draw(engine::DrawContext& ctx) const override;

    // The crack paths in local units, each from its start outwards, for tests and the look.
    const std::vector<std::vector<engine::Vec2>>& paths() const { return paths_; }
    // How far along its path (0..1) each crack is drawn at the current breakScale.
    float Grown(std::size_t path) const;

private:
    void Layout();

    engine::Handle<engine::SpriteRenderer> body_;
    std::vector<engine::Vec2> outline_;
    PanelBreakBlock block_;
    bool laidOut_ = false;
    std::vector<std::vector<engine::Vec2>> paths_;
    std::vector<float> starts_; // breakScale share at which each path starts growing
    mutable std::vector<engine::Vec2> screen_;
};

// The crack drawing of a panel body, added the first time the panel is struck.
PanelCrackRenderer& CrackOf(engine::SpriteRenderer& body, const SpriteDrawing& outline);

// Shards in startColor that burst from the object's place, tumble down and fade, then remove the
// object. Built on the first Play.
class PanelShatterBurst final : public engine::Behaviour {
public:
    int shards = 16;
    float duration = 0.8f;
    float speed = 5.5f;      // world units per second at the start, at most
    float shardSize = 0.42f; // world units across, at most
    float gravity = 14;

    void Play(engine::Color startColor);
    void Update() override;
    bool playing() const { return playing_; }

private:
    struct Shard {
        engine::GameObject* object = nullptr;
        engine::Vec2 velocity;
        float spin = 0;
    };
    std::vector<Shard> shards_;
    engine::Color color_{1, 1, 1, 1};
    float time_ = 0;
    bool playing_ = false;
};

// Registers PanelShatterBurst for template files.
void RegisterHammerTypes();

} // namespace board
