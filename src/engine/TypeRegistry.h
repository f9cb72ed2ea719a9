#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Collects {"ref":"<id>"} fields while a document is built and binds them once every object of
// the document exists.
class RefResolver {
public:
    explicit RefResolver(std::string source) : source_(std::move(source)) {}
    void Define(const std::string& id, GameObject* object);
    void Request(std::string id, std::string context, std::function<void(GameObject*)> bind);
    // Unknown ids are logged and left unbound.
    void ResolveAll();

private:
    struct Request_ {
        std::string id, context;
        std::function<void(GameObject*)> bind;
    };
    std::string source_;
    std::map<std::string, GameObject*, std::less<>> objects_;
    std::vector<Request_> requests_;
};

// The fields of one component or provider entry, with typed readers that log a clear line
// (file, object id, type, field) and fall back to the default when a value has the wrong shape.
class Fields {
public:
    Fields(const nlohmann::json& json, RefResolver& refs, std::string context)
        : json_(json), refs_(refs), context_(std::move(context)) {}

    const nlohmann::json& json() const { return json_; }
    const std::string& context() const { return context_; }
    bool Has(const std::string& key) const { return json_.is_object() && json_.contains(key); }

    float Float(const std::string& key, float fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, std::string fallback = {}) const;
    Vec2 Vector2(const std::string& key, Vec2 fallback) const;
    Vec3 Vector3(const std::string& key, Vec3 fallback) const;
    // [r,g,b(,a)] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
    engine::Color Color(const std::string& key, engine::Color fallback) const;
    std::vector<Vec2> Points(const std::string& key) const;
    // A list of numbers; empty (and a log line) when it is not one.
    std::vector<float> Floats(const std::string& key) const;

    // A {"ref":"<id>"} field: bind runs after the whole document is built (null id: not called).
    void Ref(const std::string& key, std::function<void(GameObject*)> bind) const;
    // A list of {"ref":"<id>"}: bind(index, object) for each entry, after the whole document is built.
    void RefEach(const std::string& key, std::function<void(std::size_t, GameObject*)> bind) const;
    // The same, storing the referenced object, or its component T, into slot.
    template <class T> void Ref(const std::string& key, T*& slot) const {
        T** target = &slot;
        RefAs<T>(key, [target](T* found) { *target = found; });
    }
    template <class T> void Ref(const std::string& key, Handle<T>& slot) const {
        Handle<T>* target = &slot;
        RefAs<T>(key, [target](T* found) { *target = found; });
    }

    void Warn(std::string_view what) const { Warn(context_, what); }
    static void Warn(std::string_view context, std::string_view what);

private:
    const nlohmann::json* Find(const std::string& key) const;
    template <class T, class Assign> void RefAs(const std::string& key, Assign assign) const {
        const std::string where = context_ + "." + key;
        Ref(key, [assign, where](GameObject* o) {
            if constexpr (std::is_same_v<T, GameObject>) {
                assign(o);
            } else {
                T* found = o ? o->GetComponent<T>() : nullptr;
                if (o && !found)
                    Warn(where, "the referenced object '" + o->name() + "' has no such component");
                assign(found);
            }
        });
    }

    const nlohmann::json& json_;
    RefResolver& refs_;
    std::string context_;
};

// A field holding one of the names' texts: that name's value; the fallback when the key is
// absent, and with a log line for any other value.
template <class E, std::size_t N>
E ReadEnum(const Fields& f, const std::string& key, E fallback,
           const std::array<std::pair<const char*, E>, N>& names) {
    if (!f.Has(key)) return fallback;
    const std::string text = f.String(key);
    for (const auto& [name, value] : names)
        if (text == name) return value;
    f.Warn(key + ": unknown value '" + text + "'");
    return fallback;
}

// Puts a T on the object, switched on or off by the entry's "enabled" field (on when absent).
template <class T> T& AddComponentFrom(GameObject& o, const Fields& f) {
    T& c = o.AddComponent<T>();
    c.SetEnabled(f.Bool("enabled", true));
    return c;
}

// Builds a component (or provider) named by type on an object from its fields.
using Factory = std::function<void(GameObject&, const Fields&)>;

class FactoryRegistry {
public:
    // A second registration of a name replaces the first, with a warning.
    void Register(std::string name, Factory factory);
    const Factory* Find(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Component types of scene and template files. The engine's own components are registered on
// first use; game code registers its behaviours at start-up, before the first scene loads.
class TypeRegistry {
public:
    static void Register(std::string name, Factory factory) {
        Instance().Register(std::move(name), std::move(factory));
    }
    static const Factory* Find(std::string_view name) { return Instance().Find(name); }
    static FactoryRegistry& Instance();
};

// Provider types of scene and template files (what puts components on an object's entity).
class ProviderRegistry {
public:
    static void Register(std::string name, Factory factory) {
        Instance().Register(std::move(name), std::move(factory));
    }
    static const Factory* Find(std::string_view name) { return Instance().Find(name); }
    static FactoryRegistry& Instance();
};

} // namespace engine
