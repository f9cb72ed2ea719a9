#pragma once
#include <vector>

namespace engine {

class Behaviour;
class GameObject;

// Calls the per-frame hooks of every running behaviour of the loaded scenes, in scene order and
// hierarchy order. An exception from one behaviour's hook is logged; the others still run.
class BehaviourRunner {
public:
    enum class Pass { Fixed, Update, Late };
    void Run(Pass pass);
    void BroadcastFocus(bool hasFocus);

private:
    void Collect();
    std::vector<Behaviour*> list_; // reused; objects are only freed in the destruction slot
};

} // namespace engine
