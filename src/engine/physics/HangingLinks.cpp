/*
 * Builds chains of hinged links and lays them out between two world points before physics sees
 * them. Path computes a V as long as the chain, and HangLinks places each link on it and ties its
 * hinge to the body before it. Links are switched on only after the last hinge is tied, so none is
 * simulated half connected.
 */
#include "engine/physics/HangingLinks.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The V from a down to its low point and up to b.
struct Path {
    Vec2 a, low, b;

    // Halves the interval of possible sags 24 times, which works because the arms grow with the
    // sag. A sag of total already makes them at least 2 × total long, so the answer lies below hi.
    // For a = (0,0), b = (6,0) and total 10 the arms are 5 each and low is (3,-4). A chain shorter
    // than the distance leaves lo at 0, a straight line.
    static Path Hanging(Vec2 a, Vec2 b, float total) {
        const Vec2 mid = (a + b) * 0.5f;
        const auto along = [&](float sag) {
            const Vec2 low{mid.x, mid.y - sag};
            return Length(low - a) + Length(b - low);
        };
        // The sag at which both arms together are as long as the chain.
        float lo = 0, hi = std::max(total, 0.f);
        for (int i = 0; i < 24; ++i) {
            const float m = (lo + hi) / 2;
            (along(m) < total ? lo : hi) = m;
        }
        return {a, {mid.x, mid.y - lo}, b};
    }
    // The point s along the path, and the direction of the arm it lies on.
    Vec2 At(float s, Vec2& dir) const {
        // Beyond the first arm, s is counted from low: with arms of 5, s = 7 lies 2 along the
        // second. The result never passes the arm's end, and an arm of almost no length gets a
        // fixed direction instead of a division by zero.
        const float first = Length(low - a);
        const Vec2 from = s <= first ? a : low, to = s <= first ? low : b;
        const float len = Length(to - from);
        dir = len > 1e-5f ? (to - from) * (1 / len) : Vec2{1, 0};
        return from + dir * std::min(s <= first ? s : s - first, len);
    }
};

GameObject* CreateOff(std::string name, Transform& parent, int layer) {
    GameObject* o = GameObject::Create(std::move(name), &parent);
    if (!o) return nullptr;
    o->SetActive(false);
    o->SetLayer(layer);
    return o;
}

} // namespace

int HangingLinkCount(Vec3 a, Vec3 b, float length, int extra) {
    // Written as a negation so that NaN also lands here. Otherwise a distance of 5 with length 2
    // and extra 1 gives 3 + 1 = 4 links.
    if (!(length > 0)) return 1;
    return std::max(1, static_cast<int>(std::ceil(Length(a - b) / length)) + extra);
}

GameObject* CreateHangingHolder(std::string name, Transform& parent, Vec3 worldPosition, int layer) {
    GameObject* holder = CreateOff(std::move(name), parent, layer);
    if (!holder) return nullptr;
    holder->transform().SetPosition(worldPosition);
    holder->transform().SetRotation(0);
    holder->AddComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    holder->AddComponent<HingeJoint2D>();
    return holder;
}

GameObject* CreateHangingLink(std::string name, Transform& parent, int layer, const HangingLinkBody& body) {
    GameObject* link = CreateOff(std::move(name), parent, layer);
    if (!link) return nullptr;
    auto& rb = link->AddComponent<Rigidbody2D>();
    rb.linearDamping = body.linearDamping;
    rb.angularDamping = body.angularDamping;
    auto& weight = link->AddComponent<CircleCollider2D>();
    weight.SetRadius(body.weightRadius);
    weight.isTrigger = true;
    weight.density = body.density;
    link->AddComponent<HingeJoint2D>();
    return link;
}

bool HangLinks(Vec3 a, Vec3 b, float length, Rigidbody2D* start, int count,
               const std::function<GameObject*(int)>& make, HingeJoint2D* endHinge) {
    const Path path = Path::Hanging(a.xy(), b.xy(), length * static_cast<float>(count));
    std::vector<GameObject*> links;
    links.reserve(static_cast<std::size_t>(std::max(count, 0)));
    Rigidbody2D* previous = start;
    for (int i = 0; i < count; ++i) {
        GameObject* link = make(i);
        // Links made before a failure are neither destroyed nor switched on here.
        if (!link) return false;
        links.push_back(link);
        Vec2 dir;
        // Link i has its origin i + 1 lengths along the path, which puts the last one at the end
        // of the chain.
        const Vec2 at = path.At(length * static_cast<float>(i + 1), dir);
        link->transform().SetPosition({at.x, at.y, a.z});
        link->transform().SetRotation(std::atan2(dir.y, dir.x) / kDegToRad);
        if (auto* hinge = link->GetComponent<HingeJoint2D>()) {
            // The link's local x axis points along its arm, so -length on it reaches back towards
            // the previous link's origin.
            hinge->anchor = Vec2{-length, 0};
            hinge->connectedAnchor =
                i == 0 && start ? start->transform().InverseTransformPoint(a.xy()) : Vec2{0, 0};
            hinge->SetConnectedBody(previous);
        }
        previous = link->GetComponent<Rigidbody2D>();
    }
    if (endHinge) {
        // The end hinge sits on its own object, so b is converted into that object's space. With
        // no links, previous is still start.
        endHinge->anchor = endHinge->transform().InverseTransformPoint(b.xy());
        endHinge->connectedAnchor = Vec2{0, 0};
        endHinge->SetConnectedBody(previous);
    }
    for (GameObject* link : links)
        link->SetActive(true);
    return true;
}

} // namespace engine
