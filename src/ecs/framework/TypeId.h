#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

namespace ecs {

// Process-wide dense ids for component types, handed out at first use.
class ComponentTypeIds {
public:
    template <class T> static std::uint32_t Of() {
        static const std::uint32_t id = Next();
        return id;
    }

private:
    static std::uint32_t Next();
};

// Readable name of a type for messages ("GameEvents::LevelFailEvent").
std::string TypeName(const std::type_info& info);

} // namespace ecs
