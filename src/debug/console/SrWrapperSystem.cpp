#include "debug/console/SrWrapperSystem.h"

#include "debug/console/DebugConsole.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>

namespace debugtools {

SrWrapperSystem::Key SrWrapperSystem::Classify(engine::Vec2 position) {
    const float x = position.x / static_cast<float>(engine::Screen::width);
    // Measured from the bottom, as the corners are named: the top quarter is above 0.75.
    const float y = 1.f - position.y / static_cast<float>(engine::Screen::height);
    if (x > 0.75f && y > 0.75f) return Key::right;
    if (x < 0.25f && y > 0.75f) return Key::left;
    return Key::none;
}

void SrWrapperSystem::OnAwake() {
    _inputs.clear();
    _inputs.reserve(_keys.size() + 1);
}

void SrWrapperSystem::OnUpdate(float) {
    DebugConsole& console = DebugConsole::Instance();
    console.RunDueScript(engine::Time::frameCount());
    const engine::PointerState& pointer = engine::Input::pointer();
    if (pointer.down) Tap(Classify(pointer.position));
}

void SrWrapperSystem::Tap(Key key) {
    if (key == Key::none) {
        _inputs.clear();
        return;
    }
    // A match keeps the list: another opening needs a tap outside the corners first.
    if (_inputs.size() <= _keys.size()) _inputs.push_back(key);
    if (_inputs.size() == _keys.size() && std::equal(_inputs.begin(), _inputs.end(), _keys.begin()))
        DebugConsole::Instance().Open(true);
}

} // namespace debugtools
