#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace ecs {

// An entity is an index into its world's tables plus the generation that index had when the
// entity was made, so a handle to a removed entity never aliases the entity that reuses the slot.
struct Entity {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never a live generation: Entity{} is "no entity"

    bool IsNull() const { return generation == 0; }
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const Entity&, const Entity&) = default;
};

} // namespace ecs

template <> struct std::hash<ecs::Entity> {
    std::size_t operator()(const ecs::Entity& e) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{e.generation} << 32) | e.index);
    }
};
