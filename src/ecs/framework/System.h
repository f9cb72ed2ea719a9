#pragma once
#include <memory>
#include <vector>

namespace ecs {

class World;

// Which pass of the frame a system runs in. Every system runs in exactly one.
enum class SystemPhase { Update, Fixed, Late, Cleanup };

// "update", "fixed", "late" or "cleanup", for listings and messages.
const char* PhaseName(SystemPhase phase);

class ISystem {
public:
    virtual ~ISystem() = default;

    virtual SystemPhase Phase() const { return SystemPhase::Update; }
    virtual void OnAwake() {}
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    virtual void Dispose() {}

    World* world() const { return world_; }
    bool enabled = true;

private:
    friend class SystemsGroup;
    World* world_ = nullptr;
};

class FixedSystem : public ISystem {
public:
    SystemPhase Phase() const override { return SystemPhase::Fixed; }
};
class LateSystem : public ISystem {
public:
    SystemPhase Phase() const override { return SystemPhase::Late; }
};
class CleanupSystem : public ISystem {
public:
    SystemPhase Phase() const override { return SystemPhase::Cleanup; }
};

// An ordered set of systems of one world, filed by phase. Systems added or removed are started
// (awake) or disposed at the group's next start, which the world runs before the group's next
// pass.
class SystemsGroup {
public:
    explicit SystemsGroup(World& world) : world_(world) {}
    SystemsGroup(const SystemsGroup&) = delete;
    SystemsGroup& operator=(const SystemsGroup&) = delete;
    ~SystemsGroup();

    // The group owns the system. Returns it for chaining.
    ISystem* AddSystem(std::unique_ptr<ISystem> system, bool enabled = true);
    template <class S, class... Args> S* Add(Args&&... args) {
        return static_cast<S*>(AddSystem(std::make_unique<S>(std::forward<Args>(args)...)));
    }
    // Takes the system out; its dispose step runs at the group's next start.
    bool RemoveSystem(ISystem* system);

    World& world() const { return world_; }
    const std::vector<ISystem*>& updateSystems() const { return update_; }
    const std::vector<ISystem*>& fixedSystems() const { return fixed_; }
    const std::vector<ISystem*>& lateSystems() const { return late_; }
    const std::vector<ISystem*>& cleanupSystems() const { return cleanup_; }
    // Every system in order of addition, all phases mixed.
    const std::vector<std::unique_ptr<ISystem>>& systems() const { return systems_; }
    bool NeedsStart() const { return !awakeQueue_.empty() || !removed_.empty(); }

private:
    friend class World;
    void Start();
    void RunList(const std::vector<ISystem*>& list, float dt);
    void DisposeStarted();

    World& world_;
    std::vector<std::unique_ptr<ISystem>> systems_;
    std::vector<ISystem*> update_, fixed_, late_, cleanup_;
    std::vector<ISystem*> awakeQueue_;
    std::vector<ISystem*> started_;
    std::vector<std::unique_ptr<ISystem>> removed_;
};

} // namespace ecs
