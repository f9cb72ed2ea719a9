#include "frame/groups/SystemFactory.h"

#include "ecs/framework/TypeId.h"
#include "engine/Log.h"

#include <map>
#include <typeinfo>

namespace frame {
namespace {

using Table = std::map<std::string, SystemFactory::Make, std::less<>>;

Table& Factories() {
    static Table table;
    static bool loaded = false;
    if (!loaded) {
        loaded = true; // first: the registrations below come back here
        RegisterGameSystems();
    }
    return table;
}

} // namespace

void SystemFactory::Register(std::string_view name, Make make) {
    if (!make) {
        engine::Log::Error("SystemFactory: empty factory for " + std::string(name) + " ignored");
        return;
    }
    Table& table = Factories();
    auto it = table.find(name);
    if (it != table.end()) {
        engine::Log::Warning("SystemFactory: " + std::string(name) +
                             " registered again; the new factory replaces the old");
        it->second = std::move(make);
    } else {
        table.emplace(std::string(name), std::move(make));
    }
}

bool SystemFactory::Unregister(std::string_view name) {
    Table& table = Factories();
    auto it = table.find(name);
    if (it == table.end()) return false;
    table.erase(it);
    return true;
}

SystemFactory::Make SystemFactory::Find(std::string_view name) {
    Table& table = Factories();
    auto it = table.find(name);
    return it == table.end() ? Make{} : it->second;
}

std::vector<std::string> SystemFactory::Names() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Factories())
        names.push_back(name);
    return names;
}

std::unique_ptr<ecs::ISystem> SystemFactory::Create(std::string_view name, std::string_view arg) {
    Table& table = Factories();
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    auto system = it->second(arg);
    if (!system) engine::Log::Error("SystemFactory: the factory of " + std::string(name) + " made no system");
    return system;
}

void SystemFactory::WarnIgnoredArgument(std::string_view name, std::string_view arg) {
    if (!arg.empty())
        engine::Log::Warning("SystemFactory: " + std::string(name) + " takes no argument; '" +
                             std::string(arg) + "' ignored");
}

std::string SystemName(const ecs::ISystem& system) {
    std::string name = ecs::TypeName(typeid(system));
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void AddListed(ecs::SystemsGroup& group, std::span<const GroupEntry> entries) {
    for (const GroupEntry& e : entries) {
        if (e.debugToolsOnly && !kDebugToolsBuilt) continue;
        if (auto system = SystemFactory::Create(e.name, e.arg)) group.AddSystem(std::move(system));
    }
}

} // namespace frame
