#pragma once
#include "engine/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
struct ColliderPiece;
class HingeJoint2D;
class Rigidbody2D;

// A set of object layers, bit n for layer n.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerMaskOf(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) m |= LayerMask{1} << l;
    return m;
}
// Every layer strictly above the given one (what lies over an object on that layer).
constexpr LayerMask LayersAbove(int layer) {
    return layer < 0 ? kAllLayers : layer >= 31 ? 0 : kAllLayers << (layer + 1);
}

// The 2D physics of the running engine: one world for all loaded scenes, so the game scene's
// systems see the colliders of an additively loaded level scene. Bodies, fixtures and joints
// belong to the components that made them and go when those do (a scene unload too).
//
// Before every step and every query the world takes in what code changed since the last one:
// colliders switched on or off, objects activated, layers, shapes, and transforms moved by code
// (teleported). After a step it writes the moving bodies' poses back to their transforms. All of
// that walks the components in the order they were made, so a headless run repeats bit for bit;
// an object whose transform chain is as it was last time costs a comparison, not the pose maths,
// and a body that slept through a step is not written back.
class PhysicsWorld {
public:
    static constexpr std::size_t kAllHits = std::numeric_limits<std::size_t>::max();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world; null when no engine runs.
    static PhysicsWorld* Current();

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);

    // Which object layers collide (symmetric; all pairs do by default). Queries ignore it.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // One fixed step of dt seconds.
    void Step(float dt);

    // A new scene replaces the old ones: the layer matrix and gravity go back to their defaults
    // and, once no body is left, Box2D's world is made anew (its broad-phase and contact order,
    // its allocators), so that the scene plays as it would first in a process.
    void ResetForNewScene();

    // Colliders on layers in mask that overlap the circle (touching counts), in the order the
    // colliders were made; at most maxResults of them (the earliest made). Triggers count;
    // disabled colliders and those on inactive objects do not. Returns the number of hits.
    std::size_t OverlapCircle(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& results,
                              std::size_t maxResults = 32);
    // The earliest made collider on a layer in mask that contains the point; null when none.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);

    // While a batch is open, queries see the world as it was taken in when the batch opened: a
    // run of queries with nothing moved in between costs one sync, not one each. Batches nest.
    class QueryBatch {
    public:
        explicit QueryBatch(PhysicsWorld& world) : world_(world) {
            if (world_.batchDepth_++ == 0) world_.Sync();
        }
        ~QueryBatch() { --world_.batchDepth_; }
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        PhysicsWorld& world_;
    };

    // Changes whenever what a query could find may have changed (a shape, layer or pose taken in,
    // a body moved by a step), as of the last sync; never the same for two worlds. A caller that
    // remembers query answers may keep them while this stays the same.
    std::uint64_t revision() const { return revision_; }
    // Whether what a query of the circle could find may have changed since the given revision of
    // this world: false only when every change since lies well away from the circle. A revision
    // this world cannot account for (too old, or another world's) counts as changed.
    bool ChangedNear(std::uint64_t since, Vec2 centre, float radius) const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    class Filter;

    void Add(Rigidbody2D* c) {
        bodies_.push_back(c);
        ++bodiesMadeOrGone_;
        stepBoxes_.reserve(bodies_.size()); // here, where a body is made, not in a step
    }
    void Add(Collider2D* c) { colliders_.push_back(c); }
    void Add(HingeJoint2D* c) { hinges_.push_back(c); }
    void Remove(Rigidbody2D* c);
    void Remove(Collider2D* c);
    void Remove(HingeJoint2D* c);

    void Sync();
    void SyncBody(Rigidbody2D& rb);
    // Stamps the body's transform chain as it is now; written: by the write-back.
    static void TakePose(Rigidbody2D& rb, bool written);
    void SyncCollider(Collider2D& c);
    void SyncHinge(HingeJoint2D& h);
    void WriteBack();
    void Rebuild(Collider2D& c, b2Body* body, const Affine2D& toBody);
    void DropFixtures(Collider2D& c);
    void DropHinge(HingeJoint2D& h);
    // Destroys a body after letting go of everything of ours that lived on it.
    void DestroyBody(b2Body* body);
    void StartFresh();
    // A change that may touch anything: every answer kept from before it is void.
    void Changed();
    // A change confined to what the fixtures of the body (or the ones listed) cover as they stand
    // now; called before and after a move, so both places count.
    struct Box {
        Vec2 lower, upper;
        bool any = false; // nothing is in an empty box
    };
    void ChangedAt(const b2Body& body);
    void ChangedAt(const std::vector<b2Fixture*>& fixtures);
    void ChangedAt(const Box& box);

    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    Vec2 gravity_ = kDefaultGravity;
    std::array<LayerMask, 32> collides_;
    bool filtersChanged_ = false;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr; // the other side of hinges pinned to the world
    bool used_ = false;        // the b2World has held bodies since it was made
    int batchDepth_ = 0;
    std::uint64_t revision_ = 0;
    // The recent placed changes, oldest first from head_, and the revisions before which the
    // world cannot tell what changed where.
    struct PlacedChange {
        std::uint64_t revision;
        Vec2 lower, upper;
    };
    static constexpr std::size_t kPlacedKept = 1024;
    std::vector<PlacedChange> placed_;
    std::size_t placedHead_ = 0;
    std::uint64_t unplacedAt_ = 0;       // the last change that may touch anything
    std::uint64_t forgottenAt_ = 0;      // the newest placed change no longer kept
    std::vector<Box> stepBoxes_;         // each body's box as the step began, by place in bodies_
    std::uint64_t bodiesMadeOrGone_ = 0; // what a hinge's cached body is checked against
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> hinges_;
    std::vector<Collider2D*> candidates_;
    std::vector<Collider2D*> pointHit_; // OverlapPoint's, kept for its capacity
    // Reused by every collider rebuild: a screw's collider comes back each time it lands.
    std::vector<ColliderPiece> pieces_;
};

// The same calls on the current engine's world; with no engine they log and find nothing.
class Physics2D {
public:
    static constexpr std::size_t kAllHits = PhysicsWorld::kAllHits;
    static std::size_t OverlapCircle(Vec2 centre, float radius, LayerMask mask,
                                     std::vector<Collider2D*>& results, std::size_t maxResults = 32);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool GetLayerCollision(int layerA, int layerB);
};

} // namespace engine
