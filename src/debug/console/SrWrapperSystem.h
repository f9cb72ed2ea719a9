#pragma once
#include "ecs/ravi/Injection.h"
#include "engine/Math.h"

#include <array>
#include <vector>

namespace debugtools {

// Opens the debug panel (asking for the entry code) after five taps in the top corners in a
// set order; a tap anywhere else starts the count again. Also plays the run's debug script.
// In builds with the debug tools only.
class SrWrapperSystem final : public Ravi::Ecs::UpdateSystem {
public:
    enum class Key { right = 0, left = 1, none = 2 };

    // The corner a tap at this screen position (logical pixels, y down) falls in.
    static Key Classify(engine::Vec2 position);

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
    // One tap of the pointer, in the corner it fell in.
    void Tap(Key key);

    // The opening sequence.
    static constexpr std::array<Key, 5> _keys{Key::right, Key::left, Key::right, Key::left, Key::right};

private:
    std::vector<Key> _inputs;
};

} // namespace debugtools
