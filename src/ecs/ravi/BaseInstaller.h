#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ravi::Ecs {

// The root behaviour of a scene that runs a world. When the scene enables it, it creates the
// world "Default World", registers the scene's shared objects, builds the system groups and
// injects every system; from then on it alone drives the world, once per frame, per physics step
// and after the frame's updates. When the scene goes, it drops the registrations and disposes
// the world.
class BaseInstaller : public engine::Behaviour {
public:
    ~BaseInstaller() override;

    ecs::World* World() const { return world_.get(); }

    // Registers o for this installer's world; the installer does not own it (designer assets
    // belong to the scene). Throws on a second object of the same runtime type.
    template <class T> T* AddInjection(T* o) {
        RaviInject::AddInjection(o, *world_);
        return o;
    }
    // Registers an object the installer made and keeps it for the life of the scene.
    template <class T> T* AddInjection(std::unique_ptr<T> o) {
        T* raw = AddInjection(o.get());
        owned_.push_back(std::move(o));
        return raw;
    }
    void SystemInjections() { RaviInject::WorldInject(*world_, WiringFaultsFail()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    virtual void SystemsInit() = 0;
    virtual void InjectInit() = 0;
    // Both installers: update flag off, running engine tweens killed, world disposed.
    virtual void InstallerDisable();
    // Whether a system left with an empty injected field stops the scene's start (WiringError)
    // instead of a log line; the game's scenes say yes in the test build.
    virtual bool WiringFaultsFail() const { return false; }

private:
    std::unique_ptr<ecs::World> world_;
    std::vector<std::unique_ptr<Injectable>> owned_;
};

} // namespace Ravi::Ecs
