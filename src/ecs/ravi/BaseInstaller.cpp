#include "ecs/ravi/BaseInstaller.h"

#include "engine/Time.h"

namespace Ravi::Ecs {

BaseInstaller::~BaseInstaller() = default;

void BaseInstaller::OnEnable() {
    // The engine's interface event dispatch is built into the frame driver, so there is no event
    // object to create here.
    world_ = ecs::World::Create("Default World");
    engine::Time::SetTargetFrameRate(60);
    InjectInit();
    SystemsInit();
    try {
        SystemInjections();
    } catch (const WiringError&) {
        // The scene does not start: no system runs with a field it was meant to have.
        RaviInject::RemoveWorldInjections(*world_);
        InstallerDisable();
        world_.reset();
        throw;
    }
}

void BaseInstaller::OnDisable() {
    if (!world_) return;
    RaviInject::RemoveWorldInjections(*world_);
    InstallerDisable();
}

void BaseInstaller::InstallerDisable() {
    world_->SetUpdateEnabled(false);
    world_->Dispose();
}

void BaseInstaller::Update() {
    if (world_) world_->Update(engine::Time::deltaTime());
}

void BaseInstaller::FixedUpdate() {
    if (world_) world_->FixedUpdate(engine::Time::fixedDeltaTime());
}

void BaseInstaller::LateUpdate() {
    if (world_) world_->LateUpdate(engine::Time::deltaTime());
}

} // namespace Ravi::Ecs
