/*
 * Files systems by phase in non-owning lists, while one owning list keeps them in order of
 * addition, and drives their awake, update and dispose steps. Adding and removing only queue those
 * steps; Start carries them out, removals first, and RunList runs one phase list. The commits
 * between steps let a system see in its filters what the one before it changed.
 */
#include "ecs/framework/System.h"

#include "ecs/framework/World.h"

#include <algorithm>

namespace ecs {

const char* PhaseName(SystemPhase phase) {
    switch (phase) {
    case SystemPhase::Update:
        return "update";
    case SystemPhase::Fixed:
        return "fixed";
    case SystemPhase::Late:
        return "late";
    case SystemPhase::Cleanup:
        return "cleanup";
    }
    return "?";
}

SystemsGroup::~SystemsGroup() = default;

ISystem* SystemsGroup::AddSystem(std::unique_ptr<ISystem> system, bool enabled) {
    ISystem* s = system.get();
    // Set only here, so world() is still null inside the system's constructor.
    s->world_ = &world_;
    s->enabled = enabled;
    switch (s->Phase()) {
    case SystemPhase::Fixed:
        fixed_.push_back(s);
        break;
    case SystemPhase::Late:
        late_.push_back(s);
        break;
    case SystemPhase::Cleanup:
        cleanup_.push_back(s);
        break;
    case SystemPhase::Update:
        update_.push_back(s);
        break;
    }
    awakeQueue_.push_back(s);
    systems_.push_back(std::move(system));
    return s;
}

bool SystemsGroup::RemoveSystem(ISystem* system) {
    auto it =
        std::find_if(systems_.begin(), systems_.end(), [&](const auto& p) { return p.get() == system; });
    if (it == systems_.end()) return false;
    for (auto* list : {&update_, &fixed_, &late_, &cleanup_})
        std::erase(*list, system);
    const bool wasStarted = std::erase(started_, system) > 0;
    std::erase(awakeQueue_, system);
    if (wasStarted) {
        // The move leaves a null entry in systems_ for the erase below; the system itself lives on
        // until Start or DisposeStarted has disposed it.
        removed_.push_back(std::move(*it));
    }
    systems_.erase(it); // a system that never woke is dropped without a dispose step
    return true;
}

void SystemsGroup::Start() {
    if (!removed_.empty()) {
        world_.Commit();
        auto removed = std::move(removed_);
        removed_.clear();
        for (auto& s : removed) {
            s->Dispose();
            world_.Commit();
        }
    }
    world_.Commit();
    // Systems added by an awake step wait for the group's next start.
    auto queue = std::move(awakeQueue_);
    awakeQueue_.clear();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        ISystem* s = queue[i];
        // Started before its awake step: a step that throws has had its turn; the systems
        // after it wait for the next start instead of being lost.
        started_.push_back(s);
        try {
            s->OnAwake();
        } catch (...) {
            // With A, B and C queued and B throwing, A and B stay in started_ and C goes back
            // ahead of anything the awake steps queued.
            awakeQueue_.insert(awakeQueue_.begin(), queue.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                               queue.end());
            throw;
        }
        world_.Commit();
    }
}

void SystemsGroup::RunList(const std::vector<ISystem*>& list, float dt) {
    if (list.empty()) return;
    world_.Commit();
    for (std::size_t i = 0; i < list.size(); ++i) {
        ISystem* s = list[i];
        // Read at the system's turn, so an earlier system can switch a later one off within the
        // same pass.
        if (!s->enabled) continue;
        s->OnUpdate(dt);
        world_.Commit();
    }
}

void SystemsGroup::DisposeStarted() {
    for (ISystem* s : started_) {
        s->Dispose();
        world_.Commit();
    }
    started_.clear();
    // Removed systems have already left started_, so none is disposed twice.
    for (auto& s : removed_)
        s->Dispose();
    removed_.clear();
}

} // namespace ecs
