#pragma once
#include <vector>

namespace engine {

class Behaviour;
class GameObject;

// Calls the per-frame hooks of every running behaviour of the loaded scenes, in scene order and
// hierarchy order. An exception from one behaviour's hook is logged; the others still run.
//
// The scene graph tells the runner when a behaviour starts or stops being active and enabled and
// when an object moves to another parent; a pass walks the list those keep, put back in order
// only after such a change, and never the scene.
class BehaviourRunner {
public:
    enum class Pass { Fixed, Update, Late };
    void Run(Pass pass);
    void BroadcastFocus(bool hasFocus);

private:
    friend class Behaviour;
    friend class GameObject;
    friend class SceneManager;
    // A behaviour became active and enabled, or stopped being so.
    static void Joined(Behaviour& b);
    static void Left(Behaviour& b);
    // An object was put under another parent (or made a root): the order must be worked out anew.
    static void OrderChanged();
    // The behaviours a pass calls, in order, brought up to date unless a pass is under way.
    static const std::vector<Behaviour*>& Running();
    static void Update();
    // Scene order, then depth first through the hierarchy, then component order.
    static bool Before(const Behaviour* a, const Behaviour* b);
};

} // namespace engine
