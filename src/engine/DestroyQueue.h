#pragma once

namespace engine {

class GameObject;

// Objects handed to Destroy wait here until the frame's destruction slot.
class DestroyQueue {
public:
    static void Flush();
    static bool empty();

private:
    friend class GameObject;
    static void Add(GameObject* object);
    static void DestroyNow(GameObject* object);
};

} // namespace engine
