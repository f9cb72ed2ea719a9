/*
 * Ties scene components to the Box2D simulation: a component registers with the running engine's
 * PhysicsWorld when made and leaves it when destroyed. Collider setters only store values and
 * raise a flag; the world's next sync, before a step or query, makes the bodies, fixtures and
 * joints and asks colliders for convex pieces through BuildPieces. Bodies and colliders point at
 * each other, so the destructors and FindBody must keep both ends matched. The factories at the
 * end turn scene-file fields into calls to the same setters.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// A component made with no engine running stays out of the physics.
PhysicsWorld* CurrentOrLog(const char* type) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w)
        Log::Warning(std::string("Physics: a ") + type +
                     " was made with no engine running; it takes no part");
    return w;
}

// The larger of the two axis scales of a map: what a radius grows by.
float RadiusScale(const Affine2D& m) {
    // The lengths of the mapped x and y axes: a scale of 2 by 3 gives 3, so a circle of radius 0.5
    // becomes one of 1.5, not an ellipse.
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

void Warn(const Component& c, const std::string& what) {
    Log::Warning("Physics: collider on '" + c.gameObject().name() + "' " + what + "; it has no shape");
}

} // namespace

Rigidbody2D::Rigidbody2D() {
    world_ = CurrentOrLog("Rigidbody2D");
    if (world_) world_->Add(this);
}

Rigidbody2D::~Rigidbody2D() {
    for (Collider2D* c : colliders_)
        c->attached_ = nullptr; // they go with it: the body only dies with its object
    // Destroys the Box2D body and with it clears the fixture and joint pointers that colliders and
    // hinges hold into it. A world that dies first sets world_ to null, which skips this.
    if (world_) world_->Remove(this);
}

namespace {
// Walks the whole subtree without stopping at nested bodies: a collider below a nearer one finds
// that body again and FindBody returns early.
void FindBodiesBelow(GameObject& o, void (*find)(Collider2D&)) {
    o.ForEachComponent<Collider2D>(find);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        FindBodiesBelow(*o.child(i), find);
}
} // namespace

void Rigidbody2D::EngineAttached() {
    // The lambda is written inside a member because FindBody is private and only friends of
    // Collider2D may call it.
    FindBodiesBelow(gameObject(), [](Collider2D& c) { c.FindBody(); });
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.f;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

float Rigidbody2D::angularVelocity() const {
    // Box2D turns in radians per second; pi comes out as 180.
    return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.f;
}

Collider2D::Collider2D() {
    world_ = CurrentOrLog("collider");
    if (world_) world_->Add(this);
}

Collider2D::~Collider2D() {
    // Otherwise the body's destructor would later write through a dangling pointer.
    if (attached_) std::erase(attached_->colliders_, this);
    if (world_) world_->Remove(this);
}

// Moves the collider from its old body's list to the new one's, so it is in one list at most. The
// fixtures stay where they are until the next sync sees that the body differs and rebuilds them.
void Collider2D::FindBody() {
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    if (rb == attached_) return;
    if (attached_) std::erase(attached_->colliders_, this);
    attached_ = rb;
    if (rb) rb->colliders_.push_back(this);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

Vec2 Collider2D::worldCentre() const {
    return transform().TransformPoint(offset_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const {
    // Written as a negated comparison so that NaN fails too; isfinite then stops infinity.
    if (!(radius_ > 0) || !std::isfinite(radius_))
        return Warn(*this, "has radius " + std::to_string(radius_));
    ColliderPiece p;
    p.circle = true;
    p.centre = toBody.Apply(offset());
    p.radius = radius_ * RadiusScale(toBody);
    out.push_back(std::move(p));
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetCornerRadius(float radius) {
    cornerRadius_ = radius;
    ShapeChanged();
}

void BoxCollider2D::BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const {
    if (!(size_.x > 0 && size_.y > 0) || !std::isfinite(size_.x) || !std::isfinite(size_.y))
        return Warn(*this, "has an empty size");
    // The rounding is a skin around a smaller box; it must leave that box some area.
    const float r = std::clamp(cornerRadius_, 0.f, 0.45f * std::min(size_.x, size_.y));
    // The skin adds r back on every side. With size 2 by 1 and a corner radius of 0.6, r is cut to
    // 0.45, hx is 0.55 and hy 0.05; with the skin the half sizes are 1 and 0.5 again.
    const float hx = size_.x / 2 - r, hy = size_.y / 2 - r;
    const Vec2 o = offset();
    ColliderPiece p;
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        p.points.push_back(toBody.Apply(o + corner));
    // A negative determinant, as from a scale of -1 by 1, turns the counter-clockwise corners
    // clockwise, and ColliderPiece promises counter-clockwise.
    if (toBody.a * toBody.d - toBody.b * toBody.c < 0)
        std::reverse(p.points.begin(), p.points.end()); // mirrored
    p.radius = r * RadiusScale(toBody);
    out.push_back(std::move(p));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const {
    std::vector<Vec2> outline;
    // Points are mapped before the split, so the pieces are convex and within Box2D's vertex limit
    // in the space where they are used.
    for (Vec2 v : points_)
        outline.push_back(toBody.Apply(v + offset()));
    auto pieces = DecomposeConvex(outline, b2_maxPolygonVertices);
    if (pieces.empty()) return Warn(*this, "is not a simple polygon with an area");
    for (auto& points : pieces) {
        ColliderPiece p;
        p.points = std::move(points);
        out.push_back(std::move(p));
    }
}

HingeJoint2D::HingeJoint2D() {
    world_ = CurrentOrLog("HingeJoint2D");
    if (world_) world_->Add(this);
}

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->Remove(this);
}

void HingeJoint2D::Relink(Link link) {
    // Kept apart from the handles: once a linked body or collider is destroyed, link_ still names
    // that kind, so the hinge lets go instead of holding to the world.
    link_ = link;
    // The old hold point belongs to the old partner's space; cleared, it is worked out afresh when
    // the hinge next takes hold.
    heldAt_.reset();
    released_ = false;
    if (world_) world_->DropHinge(*this);
}

void HingeJoint2D::SetConnectedCollider(Collider2D* pin) {
    pin_ = pin;
    other_ = nullptr;
    // Null is a request to hold to the world, not to let go.
    Relink(pin ? Link::Collider : Link::World);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    other_ = body;
    pin_ = nullptr;
    Relink(body ? Link::Body : Link::World);
}

void HingeJoint2D::ConnectToWorld() {
    pin_ = nullptr;
    other_ = nullptr;
    Relink(Link::World);
}

namespace {

template <class T> T& Make(GameObject& o, const Fields& f) {
    T& c = o.AddComponent<T>();
    c.SetEnabled(f.Bool("enabled", true));
    return c;
}

void ReadColliderFields(Collider2D& c, const Fields& f) {
    // isTrigger and density need no ShapeChanged, since the sync compares them with the values
    // last built; the offset goes through its setter. Passing the current value as fallback keeps
    // the class defaults for missing fields.
    c.isTrigger = f.Bool("isTrigger", c.isTrigger);
    c.density = f.Float("density", c.density);
    c.SetOffset(f.Vector2("offset", c.offset()));
}

} // namespace

void RegisterPhysicsComponents(FactoryRegistry& r) {
    r.Register("Rigidbody2D", [](GameObject& o, const Fields& f) {
        auto& rb = Make<Rigidbody2D>(o, f);
        // A missing or unknown type leaves the body Dynamic; only the unknown one warns.
        if (f.Has("bodyType")) {
            const std::string t = f.String("bodyType");
            if (t == "Dynamic")
                rb.bodyType = BodyType::Dynamic;
            else if (t == "Kinematic")
                rb.bodyType = BodyType::Kinematic;
            else if (t == "Static")
                rb.bodyType = BodyType::Static;
            else
                f.Warn("bodyType: unknown value '" + t + "'");
        }
        rb.gravityScale = f.Float("gravityScale", rb.gravityScale);
        rb.linearDamping = f.Float("linearDamping", rb.linearDamping);
        rb.angularDamping = f.Float("angularDamping", rb.angularDamping);
    });
    r.Register("CircleCollider2D", [](GameObject& o, const Fields& f) {
        auto& c = Make<CircleCollider2D>(o, f);
        ReadColliderFields(c, f);
        c.SetRadius(f.Float("radius", c.radius()));
    });
    r.Register("BoxCollider2D", [](GameObject& o, const Fields& f) {
        auto& c = Make<BoxCollider2D>(o, f);
        ReadColliderFields(c, f);
        c.SetSize(f.Vector2("size", c.size()));
        c.SetCornerRadius(f.Float("cornerRadius", c.cornerRadius()));
    });
    r.Register("PolygonCollider2D", [](GameObject& o, const Fields& f) {
        auto& c = Make<PolygonCollider2D>(o, f);
        ReadColliderFields(c, f);
        c.SetPoints(f.Points("points"));
    });
    r.Register("HingeJoint2D", [](GameObject& o, const Fields& f) {
        auto& h = Make<HingeJoint2D>(o, f);
        // An unset anchor differs from one at zero: unset, a hinge on a collider uses that
        // collider's centre. So the field is assigned only when present.
        if (f.Has("anchor")) h.anchor = f.Vector2("anchor", {});
        if (f.Has("connectedAnchor")) h.connectedAnchor = f.Vector2("connectedAnchor", {});
        // The callbacks hold a copy of the context and a handle, not f or h, so they do not depend
        // on either outliving this factory.
        const std::string where = f.context();
        Handle<HingeJoint2D> hinge(&h);
        f.Ref("connectedCollider", [hinge, where](GameObject* target) {
            auto* pin = target ? target->GetComponent<Collider2D>() : nullptr;
            if (target && !pin)
                Fields::Warn(where, "connectedCollider: '" + target->name() + "' has no collider");
            // A missing target must not reach the setter, where null would replace a link already
            // made with the world.
            if (pin && hinge) hinge->SetConnectedCollider(pin);
        });
        // Each setter clears the other's target, so if both references resolve, the callback that
        // runs last decides the link.
        f.Ref("connectedBody", [hinge, where](GameObject* target) {
            auto* body = target ? target->GetComponent<Rigidbody2D>() : nullptr;
            if (target && !body)
                Fields::Warn(where, "connectedBody: '" + target->name() + "' has no Rigidbody2D");
            if (body && hinge) hinge->SetConnectedBody(body);
        });
    });
}

} // namespace engine
