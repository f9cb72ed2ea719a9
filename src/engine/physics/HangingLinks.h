#pragma once
#include "engine/Math.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Transform;

// How many links of the given length it takes to hang from a to b: enough to span the distance,
// plus extra for the sag. At least one.
int HangingLinkCount(Vec3 a, Vec3 b, float length, int extra);

// What a hanging chain is tied to: an object at a world position under parent that goes wherever
// its parent goes (a kinematic Rigidbody2D), with a HingeJoint2D. Switched off, on the layer.
GameObject* CreateHangingHolder(std::string name, Transform& parent, Vec3 worldPosition, int layer);

// The body of one link: a dynamic Rigidbody2D whose weight is a small trigger circle (so it has a
// mass and turns on its hinges, yet pushes nothing), and a HingeJoint2D.
struct HangingLinkBody {
    float weightRadius = 0.06f;
    float density = 2;
    float linearDamping = 0.5f;
    float angularDamping = 2;
};
// One link under parent, switched off, on the layer.
GameObject* CreateHangingLink(std::string name, Transform& parent, int layer, const HangingLinkBody& body);

// Makes count links with make(i) (each switched off, with its Rigidbody2D and HingeJoint2D) and
// hangs them from a to b, the world points where the chain is tied: link i's hinge sits one
// length behind its origin, at the origin of link i - 1, the first link's at a (held by start);
// endHinge holds the last link's origin at b. The links start laid out as a V whose two arms are
// as long as the chain, each turned along its arm, so every hinge starts where it holds and the
// physics only rounds the V into a sag; then they are switched on. A null start or end hinge is
// left out. False when make gave no link.
bool HangLinks(Vec3 a, Vec3 b, float length, Rigidbody2D* start, int count,
               const std::function<GameObject*(int)>& make, HingeJoint2D* endHinge);

} // namespace engine
