#pragma once
#include "ecs/framework/World.h"
#include "ecs/ravi/Injection.h"

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Ravi::Ecs {

// Marker base of one-frame event records.
struct IEvent {};

class EventHub {
public:
    static constexpr int MaxNumberOfEvents = 256;

    // Process-wide slot of an event type, taken at its first use. Throws std::length_error
    // naming the type when the table is full, rather than writing past it.
    template <class T> struct EventId {
        static int Get() {
            static const int id = Take(typeid(T));
            return id;
        }
    };

    EventHub() = default;

    template <class T> void SendEvent(const T& e) { List<T>(waiting_, EventId<T>::Get()).push_back(e); }
    // Makes room for count events of T a frame on both sides, so that sending that many in a warm
    // frame allocates nothing (a board sends one per blocker piece at most).
    template <class T> void ReserveEvents(std::size_t count) {
        const int id = EventId<T>::Get();
        List<T>(waiting_, id).reserve(count);
        List<T>(events_, id).reserve(count);
    }
    template <class T> bool HasEvent() const {
        const auto& slot = events_[EventId<T>::Get()];
        return slot && !static_cast<const Slot<T>&>(*slot).items.empty();
    }
    // The events of T readable this frame, in send order. Reading does not consume; events sent
    // meanwhile go to the waiting lists, so the span stays valid until the next dispatch.
    template <class T> std::span<const T> ListenEvent() const {
        const auto& slot = events_[EventId<T>::Get()];
        if (!slot) return {};
        return static_cast<const Slot<T>&>(*slot).items;
    }
    // Waiting events become readable; the readable ones are dropped. Lists are swapped, not copied.
    void DispatchEvents();

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        virtual void Clear() = 0;
    };
    template <class T> struct Slot final : SlotBase {
        std::vector<T> items;
        void Clear() override { items.clear(); }
    };
    using Slots = std::array<std::unique_ptr<SlotBase>, MaxNumberOfEvents>;

    template <class T> std::vector<T>& List(Slots& slots, int id) {
        if (!slots[id]) {
            // Both sides of a slot get their list together, so a swap always trades like for like.
            waiting_[id] = std::make_unique<Slot<T>>();
            events_[id] = std::make_unique<Slot<T>>();
        }
        return static_cast<Slot<T>&>(*slots[id]).items;
    }

    static int Take(const std::type_info& type);

    Slots waiting_{};
    Slots events_{};
};

// Which hub belongs to which world.
class EventHubWorldMapping {
public:
    static void AddWorld(ecs::World& world);
    static void RemoveWorld(ecs::World& world);
    // Throws std::out_of_range (key not found) for a world without a hub.
    static EventHub& GetEventHub(ecs::World& world);
    static void ClearWorldMapping();

private:
    static std::unordered_map<ecs::World*, std::unique_ptr<EventHub>>& Map();
};

// The cleanup-phase system that swaps the hub at the very end of each frame.
class EventCleanupSystem final : public ecs::CleanupSystem {
public:
    void OnUpdate(float) override;
};

// Gives every new world its hub and the group that dispatches it.
class EventSystemPlugin final : public ecs::IWorldPlugin {
public:
    static void AddPlugin();
    void Initialize(ecs::World& world) override;
    void Deinitialize(ecs::World& world) override;
};

namespace WorldExtensions {
inline Ravi::Ecs::EventHub& EventHub(ecs::World& world) {
    return EventHubWorldMapping::GetEventHub(world);
}
} // namespace WorldExtensions

template <class T> void SendEvent(ecs::World& world, const T& e) {
    EventHubWorldMapping::GetEventHub(world).SendEvent(e);
}
template <class T> void ReserveEvents(ecs::World& world, std::size_t count) {
    EventHubWorldMapping::GetEventHub(world).ReserveEvents<T>(count);
}
template <class T> bool HasEvent(ecs::World& world) {
    return EventHubWorldMapping::GetEventHub(world).HasEvent<T>();
}
template <class T> std::span<const T> ListenEvent(ecs::World& world) {
    return EventHubWorldMapping::GetEventHub(world).ListenEvent<T>();
}

} // namespace Ravi::Ecs
