/*
 * Turns an exception that escaped a hook into one log line, naming the component's type and object
 * when there is one.
 */
#include "engine/Hooks.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. If it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // "engine::Transform" becomes "Transform"; other namespaces stay.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

void ReportHookException(std::string_view hook, const Component* c, std::string_view what) {
    std::string line = "exception in ";
    line += hook;
    if (c) {
        line += " of " + TypeName(*c) + " on '" + c->gameObject().name() + "'";
    }
    line += ": ";
    line += what;
    Log::Error(line);
}

} // namespace engine
