/*
 * Numbers component types from 0 upwards, so that the ids can index vectors, and turns type names
 * into readable text.
 */
#include "ecs/framework/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ecs {

std::uint32_t ComponentTypeIds::Next() {
    static std::uint32_t counter = 0;
    return counter++;
}

std::string TypeName(const std::type_info& info) {
    int status = 0;
    // The demangled text is allocated with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
}

} // namespace ecs
