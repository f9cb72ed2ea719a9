/*
 * Copies the engine's pointer state into the shared InputData on each update. OnUpdate clears the
 * button flags, stops if input is inactive or blocked, and otherwise lets MouseDataSet record the
 * frame against the remembered last position.
 */
#include "common/input/InputSystem.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace Game::ManagerSystem {

void InputSystem::OnAwake() {
    if (!_inputData) {
        engine::Log::Warning("InputSystem: no InputData injected; pointer input is not recorded");
        return;
    }
    _inputData->isActive = true;
}

void InputSystem::ClearData() {
    if (!_inputData) return;
    _inputData->mouseButtonDown = false;
    _inputData->mouseButton = false;
    _inputData->mouseButtonUp = false;
}

void InputSystem::OnUpdate(float) {
    if (!_inputData) return;
    // Cleared before the checks below, so a blocked or inactive frame does not repeat the previous
    // frame's press.
    ClearData();
    if (!_inputData->isActive) return;
    if (!_inputBlockQuery.IsEmpty() || !_bombExplodeQuery.IsEmpty() || !_timerMenuShowingQuery.IsEmpty())
        return;
    MouseDataSet();
}

void InputSystem::MouseDataSet() {
    if (!_inputData) return;
    const engine::PointerState& pointer = engine::Input::pointer();
    const engine::Vec3 position(pointer.position);
    if (pointer.down) {
        // Makes the first delta of a press zero instead of a jump from where the last drag ended.
        _lastMousePosition = position;
        _inputData->mouseButtonDown = true;
    }
    // A press and release inside one frame still counts as held in that frame.
    if (pointer.held || pointer.down) {
        _inputData->mouseDelta = position - _lastMousePosition;
        _lastMousePosition = position;
        _inputData->mouseButton = true;
    }
    if (pointer.up) {
        _inputData->mouseDelta = {};
        _inputData->mouseButtonUp = true;
    }
}

} // namespace Game::ManagerSystem
