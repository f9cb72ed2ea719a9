#include "engine/physics/PhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A body a step may move.
bool Moving(const b2Body* b) {
    return b && b->IsEnabled() && b->GetType() != b2_staticBody;
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

bool Same(const Affine2D& m, const Affine2D& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

// From the collider object's local space into its body's. A body's pose carries no scale, so the
// body object's scale goes into the shapes; the chain below it is local matrices only, which the
// physics writing the body's pose leaves untouched (no rebuild every step from rounding).
Affine2D ToBodySpace(const Transform& collider, const Transform& body) {
    Affine2D chain{};
    for (const Transform* t = &collider; t && t != &body; t = t->parent())
        chain = t->LocalMatrix() * chain;
    const Vec3 s = body.lossyScale();
    return Affine2D{s.x, 0, 0, s.y, 0, 0} * chain;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Box2D's polygon set-up fails on points closer than its tolerance or on slivers; such pieces are
// dropped here instead.
bool MakePolygon(const std::vector<Vec2>& points, b2PolygonShape& shape) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (Vec2 p : points) {
        const b2Vec2 q = ToB2(p);
        bool near = false;
        for (int i = 0; i < n; ++i)
            near = near || b2DistanceSquared(v[i], q) < b2_linearSlop * b2_linearSlop;
        if (!near && n < b2_maxPolygonVertices) v[n++] = q;
    }
    if (n < 3) return false;
    float twiceArea = 0;
    for (int i = 0; i < n; ++i)
        twiceArea += b2Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(twiceArea) / 2 < 4 * b2_linearSlop * b2_linearSlop) return false;
    shape.Set(v, n);
    return true;
}

// Exact overlap of a circle (radius 0: a point) with one fixture, without Box2D's collision skin.
bool Touches(b2Fixture& f, b2Vec2 centre, float radius, float rounding) {
    b2DistanceInput in;
    in.proxyA.Set(&centre, 1, 0.f);
    in.proxyB.Set(f.GetShape(), 0);
    in.transformA.SetIdentity();
    in.transformB = f.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    const float reach = f.GetType() == b2Shape::e_circle ? f.GetShape()->m_radius : rounding;
    return out.distance <= radius + reach;
}

// Grows box by what the fixture covers where its body stands now, its rounding included.
void Cover(b2AABB& box, bool& any, const b2Fixture& f) {
    const b2Shape& shape = *f.GetShape();
    for (int i = 0; i < shape.GetChildCount(); ++i) {
        b2AABB part;
        shape.ComputeAABB(&part, f.GetBody()->GetTransform(), i);
        if (any)
            box.Combine(part);
        else
            box = part;
        any = true;
    }
}

std::uint64_t NextRevision() {
    // One sequence for every world, so that an answer kept from another world never matches.
    static std::uint64_t last = 0;
    return ++last;
}

// How far outside a query's circle a change still counts as near it: well over the rounding of
// the distance test.
constexpr float kNearMargin = 0.01f;
// Past this many changes since an answer, asking again costs less than looking through them.
constexpr std::size_t kMostLooked = 64;

std::string NameOf(const Component& c) {
    return "'" + c.gameObject().name() + "'";
}

} // namespace

// Object layers decide which fixtures collide; the matrix has 32 layers where Box2D's own filter
// bits have only 16.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (world_.collides_[ColliderOf(a)->layer_] >> ColliderOf(b)->layer_) & 1u;
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>(*this)) {
    collides_.fill(kAllLayers);
    // A query's fixtures are gathered here before the per-collider cut; room for a deep pile of
    // concave panels under one tap, so that queries in play do not grow it.
    candidates_.reserve(256);
    placed_.reserve(kPlacedKept);
    StartFresh();
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (none in a normal shutdown) must not reach into it.
    for (auto* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (auto* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    for (auto* h : hinges_) {
        h->world_ = nullptr;
        h->joint_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? &e->physics() : nullptr;
}

void PhysicsWorld::Changed() {
    revision_ = NextRevision();
    unplacedAt_ = revision_;
}

void PhysicsWorld::ChangedAt(const b2Body& body) {
    b2AABB box;
    bool any = false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        Cover(box, any, *f);
    ChangedAt(Box{FromB2(box.lowerBound), FromB2(box.upperBound), any});
}

void PhysicsWorld::ChangedAt(const std::vector<b2Fixture*>& fixtures) {
    b2AABB box;
    bool any = false;
    for (const b2Fixture* f : fixtures)
        Cover(box, any, *f);
    ChangedAt(Box{FromB2(box.lowerBound), FromB2(box.upperBound), any});
}

void PhysicsWorld::ChangedAt(const Box& box) {
    revision_ = NextRevision();
    if (!box.any) return;
    const PlacedChange change{revision_, box.lower, box.upper};
    if (placed_.size() < kPlacedKept) {
        placed_.push_back(change);
        return;
    }
    forgottenAt_ = placed_[placedHead_].revision;
    placed_[placedHead_] = change;
    placedHead_ = (placedHead_ + 1) % kPlacedKept;
}

bool PhysicsWorld::ChangedNear(std::uint64_t since, Vec2 centre, float radius) const {
    if (since == revision_) return false;
    if (since > revision_ || since < unplacedAt_ || since < forgottenAt_) return true;
    const float reach = radius + kNearMargin;
    const Vec2 lower{centre.x - reach, centre.y - reach}, upper{centre.x + reach, centre.y + reach};
    std::size_t looked = 0;
    for (std::size_t k = placed_.size(); k-- > 0;) { // the newest first
        const PlacedChange& c = placed_[(placedHead_ + k) % placed_.size()];
        if (c.revision <= since) return false;
        if (++looked > kMostLooked) return true;
        if (c.lower.x <= upper.x && lower.x <= c.upper.x && c.lower.y <= upper.y && lower.y <= c.upper.y)
            return true;
    }
    return false;
}

void PhysicsWorld::StartFresh() {
    Changed();
    // A new b2World for an empty scene: what earlier levels left in the broad-phase cannot
    // change the order of contacts in the next one.
    world_ = std::make_unique<b2World>(ToB2(gravity_));
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    used_ = false;
}

void PhysicsWorld::ResetForNewScene() {
    collides_.fill(kAllLayers);
    filtersChanged_ = true;
    gravity_ = kDefaultGravity;
    if (bodies_.empty() && colliders_.empty() && hinges_.empty())
        StartFresh();
    else
        SetGravity(gravity_);
}

void PhysicsWorld::SetGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(ToB2(g));
    for (auto* rb : bodies_) // resting bodies would sleep through the change
        if (rb->body_) rb->body_->SetAwake(true);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics: layer collision " + std::to_string(layerA) + "/" + std::to_string(layerB) +
                   " is outside layers 0..31");
        return;
    }
    const LayerMask a = LayerMask{1} << layerA, b = LayerMask{1} << layerB;
    collides_[layerA] = collide ? collides_[layerA] | b : collides_[layerA] & ~b;
    collides_[layerB] = collide ? collides_[layerB] | a : collides_[layerB] & ~a;
    filtersChanged_ = true;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (collides_[layerA] >> layerB) & 1u;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    std::erase(bodies_, rb);
    ++bodiesMadeOrGone_;
    if (rb->body_) DestroyBody(rb->body_);
    rb->body_ = nullptr;
}

void PhysicsWorld::Remove(Collider2D* c) {
    std::erase(colliders_, c);
    DropFixtures(*c);
    if (c->ownBody_) DestroyBody(c->ownBody_);
}

void PhysicsWorld::Remove(HingeJoint2D* h) {
    std::erase(hinges_, h);
    DropHinge(*h);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    ChangedAt(*body);
    for (auto* c : colliders_) {
        if (c->body_ == body) {
            c->fixtures_.clear();
            c->body_ = nullptr;
        }
        if (c->ownBody_ == body) c->ownBody_ = nullptr;
    }
    for (auto* h : hinges_) {
        if (!h->joint_ || (h->joint_->GetBodyA() != body && h->joint_->GetBodyB() != body)) continue;
        h->joint_->GetBodyA()->SetAwake(true);
        h->joint_->GetBodyB()->SetAwake(true);
        h->joint_ = nullptr; // Box2D destroys the joints of a body with it
    }
    world_->DestroyBody(body);
}

void PhysicsWorld::DropFixtures(Collider2D& c) {
    if (c.body_) {
        if (!c.fixtures_.empty()) ChangedAt(c.fixtures_);
        for (b2Fixture* f : c.fixtures_)
            c.body_->DestroyFixture(f);
        if (!c.fixtures_.empty()) c.body_->SetAwake(true);
    }
    c.fixtures_.clear();
    c.body_ = nullptr;
}

void PhysicsWorld::DropHinge(HingeJoint2D& h) {
    if (!h.joint_) return;
    h.joint_->GetBodyA()->SetAwake(true);
    h.joint_->GetBodyB()->SetAwake(true);
    world_->DestroyJoint(h.joint_);
    h.joint_ = nullptr;
}

void PhysicsWorld::Sync() {
    if (used_ && bodies_.empty() && colliders_.empty() && hinges_.empty()) StartFresh();
    for (auto* rb : bodies_)
        SyncBody(*rb);
    for (auto* c : colliders_)
        SyncCollider(*c);
    if (filtersChanged_) {
        for (auto* c : colliders_)
            for (b2Fixture* f : c->fixtures_)
                f->Refilter();
        filtersChanged_ = false;
    }
    for (auto* h : hinges_)
        SyncHinge(*h);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    if (!rb.body_) {
        const Vec2 position = t.position().xy();
        const float rotation = t.rotation();
        b2BodyDef def;
        def.type = ToB2(rb.bodyType);
        def.position = ToB2(position);
        def.angle = rotation * kDegToRad;
        def.enabled = rb.isActiveAndEnabled();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
        rb.body_ = world_->CreateBody(&def);
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
        TakePose(rb, false);
        used_ = true;
        ChangedAt(Box{}); // a new body has nothing a query could find
    }
    b2Body& b = *rb.body_;
    if (b.GetType() != ToB2(rb.bodyType)) {
        b.SetType(ToB2(rb.bodyType));
        ChangedAt(b);
    }
    b.SetGravityScale(rb.gravityScale);
    b.SetLinearDamping(rb.linearDamping);
    b.SetAngularDamping(rb.angularDamping);
    if (b.IsEnabled() != rb.isActiveAndEnabled()) {
        b.SetEnabled(rb.isActiveAndEnabled());
        ChangedAt(b);
    }
    // Nothing on the chain changed: the pose is the synced one, bit for bit.
    if (rb.pose_.Unchanged(t)) return;
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    if (position != rb.syncedPosition_ || rotation != rb.syncedRotation_) { // moved by code
        ChangedAt(b);
        b.SetTransform(ToB2(position), rotation * kDegToRad);
        b.SetAwake(true);
        ChangedAt(b);
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
    }
    TakePose(rb, false);
}

void PhysicsWorld::TakePose(Rigidbody2D& rb, bool written) {
    static std::uint64_t last = 0; // one sequence for every world and body
    rb.pose_.Take(rb.transform());
    rb.poseTaken_ = ++last;
    rb.poseWritten_ = written;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (!c.isActiveAndEnabled()) {
        DropFixtures(c);
        if (c.ownBody_) DestroyBody(c.ownBody_);
        c.pose_.Clear();
        c.bodyPoseSeen_ = 0;
        return;
    }
    Rigidbody2D* rb = c.attachedRigidbody();
    if (rb && !rb->body_) rb = nullptr; // a body made with no engine running
    const Transform& t = c.transform();
    const Transform* bodyTransform = rb ? &rb->transform() : &t;
    // The chain down from the root holds the body's scale and the path to it: unchanged, so are
    // the collider's pose and its map into the body. The body's own stamp was checked or taken
    // again moments ago in this sync.
    const bool onBody = rb && bodyTransform == &t;
    const bool still =
        c.poseBody_ == bodyTransform && (onBody ? c.bodyPoseSeen_ == rb->poseTaken_ : c.pose_.Unchanged(t));
    b2Body* body;
    if (rb) {
        if (c.ownBody_) DestroyBody(c.ownBody_);
        body = rb->body_;
    } else {
        if (!c.ownBody_ || !still) {
            const Vec2 position = t.position().xy();
            const float rotation = t.rotation();
            if (!c.ownBody_) {
                b2BodyDef def; // static
                def.position = ToB2(position);
                def.angle = rotation * kDegToRad;
                c.ownBody_ = world_->CreateBody(&def);
                used_ = true;
                ChangedAt(Box{});
            } else if (position != c.ownPosition_ || rotation != c.ownRotation_) {
                ChangedAt(*c.ownBody_);
                c.ownBody_->SetTransform(ToB2(position), rotation * kDegToRad);
                ChangedAt(*c.ownBody_);
            }
            c.ownPosition_ = position;
            c.ownRotation_ = rotation;
        }
        body = c.ownBody_;
    }
    if (!still) {
        c.syncedToBody_ = ToBodySpace(t, *bodyTransform);
        c.poseBody_ = bodyTransform;
        if (onBody) {
            c.bodyPoseSeen_ = rb->poseTaken_;
            c.pose_.Clear();
        } else {
            c.pose_.Take(t);
            c.bodyPoseSeen_ = 0;
        }
    }
    const Affine2D& toBody = c.syncedToBody_;
    const int layer = std::clamp(c.gameObject().layer(), 0, 31);
    if (c.body_ != body || c.shapeChanged_ || !Same(toBody, c.toBody_) || c.isTrigger != c.builtTrigger_ ||
        c.density != c.builtDensity_) {
        c.layer_ = layer;
        Rebuild(c, body, toBody);
    } else if (layer != c.layer_) {
        c.layer_ = layer;
        for (b2Fixture* f : c.fixtures_)
            f->Refilter();
        ChangedAt(c.fixtures_);
    }
}

void PhysicsWorld::Rebuild(Collider2D& c, b2Body* body, const Affine2D& toBody) {
    DropFixtures(c);
    c.body_ = body;
    c.toBody_ = toBody;
    c.shapeChanged_ = false;
    c.builtTrigger_ = c.isTrigger;
    c.builtDensity_ = c.density;
    c.rounding_ = 0;
    if (!(c.density >= 0))
        Log::Warning("Physics: collider on " + NameOf(c) + " has a negative density; using 0");

    std::vector<ColliderPiece>& pieces = pieces_;
    pieces.clear();
    c.BuildPieces(toBody, pieces);
    b2FixtureDef def;
    def.density = c.density >= 0 ? c.density : 0.f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    bool dropped = false;
    for (const ColliderPiece& piece : pieces) {
        if (piece.circle) {
            b2CircleShape s;
            s.m_p = ToB2(piece.centre);
            s.m_radius = piece.radius;
            def.shape = &s;
            c.fixtures_.push_back(body->CreateFixture(&def));
            continue;
        }
        b2PolygonShape s;
        if (!MakePolygon(piece.points, s)) {
            dropped = true;
            continue;
        }
        s.m_radius = std::max(s.m_radius, piece.radius);
        c.rounding_ = piece.radius;
        def.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    if (dropped)
        Log::Warning("Physics: collider on " + NameOf(c) + " has a part too thin to collide; left out");
    ChangedAt(c.fixtures_);
    if (!c.fixtures_.empty()) body->SetAwake(true);
}

void PhysicsWorld::SyncHinge(HingeJoint2D& h) {
    if (h.bodiesSeen_ != bodiesMadeOrGone_) {
        h.body_ = h.gameObject().GetComponent<Rigidbody2D>();
        h.bodiesSeen_ = bodiesMadeOrGone_;
    }
    Rigidbody2D* rb = h.body_;
    b2Body* a = rb ? rb->body_ : nullptr;
    if (!a && h.isActiveAndEnabled() && !h.warned_) {
        Log::Warning("Physics: HingeJoint2D on " + NameOf(h) + " needs a Rigidbody2D on the same object");
        h.warned_ = true;
    }
    b2Body* b = nullptr;
    const Transform* otherTransform = nullptr;
    Collider2D* pin = h.pin_.Get();
    Rigidbody2D* other = h.other_.Get();
    switch (h.link_) {
    case HingeJoint2D::Link::World:
        b = ground_;
        break;
    case HingeJoint2D::Link::Body:
        if (other && other->body_ && other->isActiveAndEnabled()) {
            b = other->body_;
            otherTransform = &other->transform();
        }
        break;
    case HingeJoint2D::Link::Collider:
        if (pin && pin->isActiveAndEnabled() && pin->body_) {
            b = pin->body_;
            otherTransform = &pin->transform();
        }
        break;
    }
    if (a && a == b) {
        if (!h.warned_) Log::Warning("Physics: HingeJoint2D on " + NameOf(h) + " is pinned to its own body");
        h.warned_ = true;
        b = nullptr;
    }
    const bool live = h.isActiveAndEnabled() && a && rb->isActiveAndEnabled();
    if (h.link_ == HingeJoint2D::Link::Collider && h.holding_ && live && !b) h.released_ = true;
    const bool want = live && b && !h.released_;
    if (h.joint_ && (!want || h.joint_->GetBodyA() != a || h.joint_->GetBodyB() != b)) DropHinge(h);
    h.holding_ = want;
    if (!want || h.joint_) return;

    const b2Vec2 at = h.anchor ? ToB2(h.transform().TransformPoint(*h.anchor))
                      : h.link_ == HingeJoint2D::Link::Collider ? ToB2(pin->worldCentre())
                                                                : a->GetPosition();
    if (!h.heldAt_) {
        if (!h.connectedAnchor)
            h.heldAt_ = FromB2(b->GetLocalPoint(at));
        else if (!otherTransform)
            h.heldAt_ = *h.connectedAnchor; // the world's ground body sits at the origin
        else
            h.heldAt_ = FromB2(b->GetLocalPoint(ToB2(otherTransform->TransformPoint(*h.connectedAnchor))));
    }
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(at);
    def.localAnchorB = ToB2(*h.heldAt_);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&h);
    h.joint_ = world_->CreateJoint(&def);
    a->SetAwake(true);
}

void PhysicsWorld::WriteBack() {
    bool wrote = false; // a body written earlier may be above a later one
    for (auto* rb : bodies_) {
        const b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Transform& t = rb->transform();
        // Asleep through the step, and the chain (checked by the sync before it) as the last write
        // left it: writing the same pose again would give the same local values.
        if (!rb->awakeInStep_ && !b->IsAwake() && rb->poseWritten_ && rb->pose_.zKept() &&
            (!wrote || rb->pose_.Unchanged(t)))
            continue;
        wrote = true;
        t.SetPosition({FromB2(b->GetPosition()), t.position().z});
        t.SetRotation(b->GetAngle() * kRadToDeg);
        // What the transform reports now (through its parents) is what counts as unmoved.
        rb->syncedPosition_ = t.position().xy();
        rb->syncedRotation_ = t.rotation();
        TakePose(*rb, true);
    }
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    Sync();
    // Only awake bodies move in a step (and those they wake through contacts and joints); a
    // world at rest keeps its revision.
    bool moves = false;
    for (auto* rb : bodies_) {
        rb->awakeInStep_ = Moving(rb->body_) && rb->body_->IsAwake();
        moves = moves || rb->awakeInStep_;
    }
    // Where each body was: one asleep may be woken by those it hangs on, and move too.
    stepBoxes_.clear();
    if (moves)
        for (auto* rb : bodies_) {
            b2AABB box;
            bool any = false;
            if (Moving(rb->body_))
                for (const b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
                    Cover(box, any, *f);
            stepBoxes_.push_back({FromB2(box.lowerBound), FromB2(box.upperBound), any});
        }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (std::size_t i = 0; i < stepBoxes_.size(); ++i) {
        const Rigidbody2D& rb = *bodies_[i];
        if (!rb.awakeInStep_ && !(Moving(rb.body_) && rb.body_->IsAwake())) continue;
        ChangedAt(stepBoxes_[i]);
        ChangedAt(*rb.body_);
    }
    WriteBack();
}

std::size_t PhysicsWorld::OverlapCircle(Vec2 centre, float radius, LayerMask mask,
                                        std::vector<Collider2D*>& results, std::size_t maxResults) {
    results.clear();
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        Log::Warning("Physics: overlap query with a bad circle (radius " + std::to_string(radius) + ")");
        return 0;
    }
    if (maxResults == 0) return 0;
    if (batchDepth_ == 0) Sync();

    struct Collect final : b2QueryCallback {
        b2Vec2 centre;
        float radius;
        LayerMask mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (((mask >> c->layer_) & 1u) && Touches(*f, centre, radius, c->rounding_)) out->push_back(c);
            return true;
        }
    } collect;
    collect.centre = ToB2(centre);
    collect.radius = radius;
    collect.mask = mask;
    collect.out = &candidates_;
    candidates_.clear();
    b2AABB box;
    box.lowerBound = {centre.x - radius, centre.y - radius};
    box.upperBound = {centre.x + radius, centre.y + radius};
    world_->QueryAABB(&collect, box);

    // Creation order, one entry per collider (a concave one has several fixtures).
    std::sort(candidates_.begin(), candidates_.end(), [](const Collider2D* x, const Collider2D* y) {
        return x->creationIndex() < y->creationIndex();
    });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    const std::size_t n = std::min(maxResults, candidates_.size());
    results.assign(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    return OverlapCircle(point, 0, mask, pointHit_, 1) ? pointHit_.front() : nullptr;
}

namespace {
PhysicsWorld* WorldOrLog() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Log::Warning("Physics2D: no engine is running");
    return w;
}
} // namespace

std::size_t Physics2D::OverlapCircle(Vec2 centre, float radius, LayerMask mask,
                                     std::vector<Collider2D*>& results, std::size_t maxResults) {
    results.clear();
    PhysicsWorld* w = WorldOrLog();
    return w ? w->OverlapCircle(centre, radius, mask, results, maxResults) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsWorld* w = WorldOrLog();
    return w ? w->OverlapPoint(point, mask) : nullptr;
}

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = WorldOrLog();
    return w ? w->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld* w = WorldOrLog()) w->SetGravity(g);
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (PhysicsWorld* w = WorldOrLog()) w->SetLayerCollision(layerA, layerB, collide);
}

bool Physics2D::GetLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = WorldOrLog();
    return w && w->GetLayerCollision(layerA, layerB);
}

} // namespace engine
