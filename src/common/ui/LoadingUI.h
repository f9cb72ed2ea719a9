#pragma once
#include "core/Timer.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

#include <memory>

namespace engine {
class AsyncOperation;
class Image;
class Template;
} // namespace engine

namespace common {

// The loading bar shown while a scene loads. Its first half follows the load's progress; once
// the load is done the second half fills along curve over extraTime seconds, and the bar goes.
// It outlives the scene change it follows.
class LoadingUI final : public engine::Behaviour {
public:
    engine::Image* loading = nullptr; // the bar, by its fill amount
    float extraTime = 0;
    engine::AnimationCurve curve; // over 0..1 of the extra time

    // Makes the bar from its template as a root of the active scene and has it follow load;
    // null, with a log line, when the template holds no LoadingUI on its root.
    static LoadingUI* Show(const engine::Template& prefab,
                           std::shared_ptr<const engine::AsyncOperation> load);

    // Follows load from an empty bar on, and keeps the bar's object through the scene change.
    void Init(std::shared_ptr<const engine::AsyncOperation> asyncOperation);
    void Update() override;

private:
    std::shared_ptr<const engine::AsyncOperation> _asyncOperation;
    Ravi::Timer _timer;
    bool warned_ = false;
};

} // namespace common
