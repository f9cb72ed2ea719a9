#pragma once
#include "core/DateTime.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

// What the save's owners share when they change the record: saturating counters, the binary
// date fields and sending an event without throwing at a world that has gone.
namespace Ravi::SaveOps {

// Counters saturate instead of overflowing: a save is untrusted input and may hold any value.
inline int Clamped(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int AddClamped(int a, int b) {
    return Clamped(static_cast<std::int64_t>(a) + b);
}
inline int Increment(int& counter) {
    counter = AddClamped(counter, 1);
    return counter;
}

inline std::optional<DateTime> ParseBinaryDate(std::string_view text) {
    std::int64_t raw = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DateTime::FromBinary(raw);
}
inline std::string BinaryDateText(DateTime t) {
    return std::to_string(t.ToBinary());
}

// Events are dropped (with a line) rather than thrown at a world that has gone away.
template <class E> void Send(ecs::World* world, const E& e) {
    if (world && !world->disposed()) {
        try {
            Ecs::SendEvent(*world, e);
            return;
        } catch (const std::out_of_range&) {
        }
    }
    engine::Log::Warning(std::string("DataManager: no live world with an event hub; ") +
                         ecs::TypeName(typeid(E)) + " dropped");
}
// Most operations send to the default world, which is the scene's one world in both scenes.
template <class E> void SendDefault(const E& e) {
    Send(ecs::World::Default(), e);
}

} // namespace Ravi::SaveOps
