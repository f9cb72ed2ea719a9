#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/PoseStamp.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Collider2D;
class FactoryRegistry;
class PhysicsWorld;

// Scene-file types "Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D" and
// "HingeJoint2D".
void RegisterPhysicsComponents(FactoryRegistry& registry);

enum class BodyType { Dynamic, Kinematic, Static };

// Makes its object a body of the physics world. Dynamic bodies are moved by the physics, which
// writes their world position and rotation back after every step; any body whose transform code
// moves is teleported there. Colliders on this object and its children (down to the next body)
// make up its shape; their density gives its mass. Disabled or inactive: out of the simulation.
class Rigidbody2D final : public Behaviour {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;

    Rigidbody2D();
    ~Rigidbody2D() override;

    // Zero until the world has taken the body in (the next step or query).
    float mass() const;
    // How fast the body moves (world units per second) and turns (degrees per second); zero until
    // the world has taken it in.
    Vec2 velocity() const;
    float angularVelocity() const;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    // The colliders on this object and below (down to the next body) now belong to this body.
    void EngineAttached() override;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0;
    PoseStamp pose_;                     // the transform chain as of syncedPosition_ and syncedRotation_
    std::uint64_t poseTaken_ = 0;        // which taking of the stamp it is, unique in the process
    bool poseWritten_ = false;           // the stamp is of the chain the last write-back left
    bool awakeInStep_ = false;           // awake when the last step began
    std::vector<Collider2D*> colliders_; // those whose attachedRigidbody() this is
};

// One convex part of a collider, in its body's space.
struct ColliderPiece {
    bool circle = false;
    Vec2 centre{};            // circle
    float radius = 0;         // circle radius, or the rounding of a polygon's corners
    std::vector<Vec2> points; // polygon, counter-clockwise, at most eight
};

// The shape of a body, or, on an object without a body, a fixed shape of its own. The object
// layer is its GameObject's. Disabled or on an inactive object it takes no part in collisions or
// queries; enabled again, it is restored. A trigger shows in queries but pushes nothing.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    float density = 1;

    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // The centre of the shape in world space (the offset through the object's transform).
    Vec2 worldCentre() const;
    // The body this collider is part of: a Rigidbody2D on the object or above it, or null.
    Rigidbody2D* attachedRigidbody() const { return attached_; }

protected:
    Collider2D();
    // Asks for the shape to be rebuilt at the next step or query.
    void ShapeChanged() { shapeChanged_ = true; }
    // Appends the convex pieces of the shape, given the map from this object's local space into
    // the body's. Logs (once per change) and appends nothing when the shape is unusable.
    virtual void BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    // Kept up to date as bodies come and objects move, so that no step has to look for it.
    void EngineAttached() override { FindBody(); }
    void EngineParentChanged() override { FindBody(); }
    void FindBody();

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    Vec2 offset_{};
    bool shapeChanged_ = true;
    // What the fixtures were made from, to see what changed.
    b2Body* body_ = nullptr;    // the body the fixtures are on
    b2Body* ownBody_ = nullptr; // the fixed body of a collider without a Rigidbody2D
    Vec2 ownPosition_{};
    float ownRotation_ = 0;
    Affine2D toBody_{};
    // The transform chain and body transform as of the last sync, and the map computed then. A
    // collider on its body's own object goes by the body's stamp instead, checked just before.
    PoseStamp pose_;
    std::uint64_t bodyPoseSeen_ = 0;
    const Transform* poseBody_ = nullptr;
    Affine2D syncedToBody_{};
    bool builtTrigger_ = false;
    float builtDensity_ = 0;
    int layer_ = 0;
    float rounding_ = 0; // corner rounding of the polygon pieces, in body space
    std::vector<b2Fixture*> fixtures_;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    void BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const override;
    float radius_ = 0.5f;
};

// A rectangle centred on the offset; cornerRadius rounds its corners inside the size (at most
// 45 % of the shorter side).
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);

private:
    void BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const override;
    Vec2 size_{1, 1};
    float cornerRadius_ = 0;
};

// Any simple polygon in local space (plus the offset), either winding; concave outlines are
// split into convex pieces.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

private:
    void BuildPieces(const Affine2D& toBody, std::vector<ColliderPiece>& out) const override;
    std::vector<Vec2> points_;
};

// Pins this object's Rigidbody2D at an anchor so that it can only turn about it. The other side
// is one of:
//  - a collider (a screw): the hinge holds only while that collider is on. Once it has held, the
//    collider going off (disabled, inactive, destroyed) while this side stays live lets go for
//    good: a screw taken out never pins the panel again wherever it is turned back in;
//  - another Rigidbody2D: goes for good when that body is destroyed;
//  - the world (neither set).
// Disabled or on an inactive object, the hinge lets go; enabled again, it pins the same points.
class HingeJoint2D final : public Behaviour {
public:
    // In this object's local space; unset: the pin collider's centre, else this object's origin.
    std::optional<Vec2> anchor;
    // Where the anchor is held: in the other object's local space, or in world space when the
    // hinge holds to the world. Unset: wherever the anchor is when the hinge first takes hold.
    std::optional<Vec2> connectedAnchor;

    HingeJoint2D();
    ~HingeJoint2D() override;

    void SetConnectedCollider(Collider2D* pin);
    void SetConnectedBody(Rigidbody2D* body);
    void ConnectToWorld();
    Collider2D* connectedCollider() const { return pin_.Get(); }
    Rigidbody2D* connectedBody() const { return other_.Get(); }
    // The hinge is holding in the physics world now (as of the last step or query).
    bool isHolding() const { return joint_ != nullptr; }

private:
    friend class PhysicsWorld;
    enum class Link { World, Body, Collider };
    void Relink(Link link);

    PhysicsWorld* world_ = nullptr;
    Link link_ = Link::World;
    Handle<Collider2D> pin_;
    Handle<Rigidbody2D> other_;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* body_ = nullptr;  // this object's body, looked up again when bodies come or go
    std::uint64_t bodiesSeen_ = 0; // the world's count of bodies made and gone at that look-up
    std::optional<Vec2> heldAt_;   // the other side's body-space anchor, fixed when first held
    bool holding_ = false;         // as of the last sync, even if the pin's body went since
    bool released_ = false;        // the pin went off under a holding hinge
    bool warned_ = false;
};

} // namespace engine
