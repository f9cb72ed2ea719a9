#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;

// Readable C++ type name of a component ("Spinner", "game::Spinner").
std::string TypeName(const Component& c);

// One line in the engine log for an exception that escaped a hook; the frame goes on.
void ReportHookException(std::string_view hook, const Component* c, std::string_view what);

// Runs one hook (a behaviour's step, a callback); an exception ends that hook only.
template <class F> void RunGuarded(std::string_view hook, const Component* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHookException(hook, c, e.what());
    } catch (...) {
        ReportHookException(hook, c, "unknown exception");
    }
}

template <class F> void RunGuarded(std::string_view hook, F&& f) {
    RunGuarded(hook, nullptr, std::forward<F>(f));
}

// RunGuarded for a hook whose name takes work to make: label() is only called when f throws.
template <class L, class F> void RunGuardedLabelled(L&& label, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHookException(label(), nullptr, e.what());
    } catch (...) {
        ReportHookException(label(), nullptr, "unknown exception");
    }
}

} // namespace engine
