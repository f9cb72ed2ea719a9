/*
 * Reads typed fields from JSON, connects object references by id and keeps factories by name. A
 * getter for a single value returns its fallback when the key is absent, and warns when the value
 * has the wrong form, so one bad field does not stop the reading of the others. A reference may
 * name an object that is not defined yet, so Ref and RefList only queue requests; ResolveAll must
 * run after the Define calls to look up the ids and run the callbacks. The two registries are
 * separate single instances, made on first use.
 */
#include "engine/TypeRegistry.h"

#include "engine/BuiltinComponents.h"
#include "engine/Log.h"
#include "engine/Palette.h"

namespace engine {

void RefResolver::Define(const std::string& id, GameObject* object) {
    // emplace leaves an existing entry alone, which is why the first object keeps the id.
    if (!objects_.emplace(id, object).second)
        Log::Error(source_ + ": object id '" + id + "' is used twice; references go to the first");
}

void RefResolver::Request(std::string id, std::string context, std::function<void(GameObject*)> bind) {
    requests_.push_back({std::move(id), std::move(context), std::move(bind)});
}

void RefResolver::ResolveAll() {
    for (auto& r : requests_) {
        auto it = objects_.find(r.id);
        if (it == objects_.end()) {
            // The callback is not run for an unknown id, so whatever it would have set stays as it
            // was.
            Log::Error(r.context + ": no object with id '" + r.id + "' in this file");
            continue;
        }
        r.bind(it->second);
    }
    // Emptied so that a second call does not run the same callbacks again; the defined ids stay.
    requests_.clear();
}

// --- Fields ---------------------------------------------------------------------------------

namespace {

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// The out array must have room for maxCount values. Places beyond the list's length are not
// written, so callers preset them as defaults. A failure can come after some values were written,
// so callers then ignore the array.
bool ReadVec(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!ReadFloat(j[i], out[i])) return false;
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return ParseHexColor(j.get_ref<const std::string&>(), out);
    // Alpha is preset to 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {0, 0, 0, 1};
    if (!ReadVec(j, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace

void Fields::Warn(std::string_view context, std::string_view what) {
    std::string line(context);
    line += ": ";
    line += what;
    Log::Report(line);
}

const nlohmann::json* Fields::Find(const std::string& key) const {
    // When the json is not an object, every key counts as absent and the getters return their
    // fallbacks without a warning.
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

float Fields::Float(const std::string& key, float fallback) const {
    const auto* j = Find(key);
    // ReadFloat writes only on success, so v still holds the fallback after a wrong type.
    float v = fallback;
    if (j && !ReadFloat(*j, v)) Warn(key + ": expected a number");
    return v;
}

int Fields::Int(const std::string& key, int fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // The test is on the JSON type, not the value: 3 is accepted, while 3.0 is a float and gets
    // the fallback.
    if (!j->is_number_integer()) {
        Warn(key + ": expected a whole number");
        return fallback;
    }
    return j->get<int>();
}

bool Fields::Bool(const std::string& key, bool fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_boolean()) {
        Warn(key + ": expected true or false");
        return fallback;
    }
    return j->get<bool>();
}

std::string Fields::String(const std::string& key, std::string fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    if (!j->is_string()) {
        Warn(key + ": expected a text");
        return fallback;
    }
    return j->get<std::string>();
}

Vec2 Fields::Vector2(const std::string& key, Vec2 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    float v[2];
    if (!ReadVec(*j, v, 2, 2)) {
        Warn(key + ": expected [x, y]");
        return fallback;
    }
    return {v[0], v[1]};
}

Vec3 Fields::Vector3(const std::string& key, Vec3 fallback) const {
    const auto* j = Find(key);
    if (!j) return fallback;
    // A two-number list keeps the fallback's z: [1, 2] with fallback (0, 0, 5) gives (1, 2, 5).
    float v[3] = {0, 0, fallback.z};
    if (!ReadVec(*j, v, 2, 3)) {
        Warn(key + ": expected [x, y] or [x, y, z]");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

Color Fields::Color(const std::string& key, engine::Color fallback) const {
    const auto* j = Find(key);
    engine::Color c = fallback;
    // Palette names must be caught before ReadColor, which takes any string as hex. The @ is cut
    // off for the lookup.
    if (j && j->is_string() && j->get_ref<const std::string&>().starts_with('@'))
        return Palette::Current().Get(j->get_ref<const std::string&>().substr(1), context_ + "." + key);
    if (j && !ReadColor(*j, c)) Warn(key + ": expected [r, g, b(, a)], \"#RRGGBB(AA)\" or \"@paletteName\"");
    return c;
}

namespace {
// The items of a list field read by readOne(json, item); empty, with a warning, when it is no list
// or an item does not read.
template <class T, class ReadOne>
std::vector<T> ReadList(const Fields& f, const nlohmann::json* j, const std::string& key,
                        const char* expected, ReadOne readOne) {
    std::vector<T> out;
    if (!j) return out;
    if (!j->is_array()) {
        f.Warn(key + ": expected " + expected);
        return out;
    }
    for (const auto& item : *j) {
        T v{};
        if (!readOne(item, v)) {
            f.Warn(key + ": expected " + expected);
            // Items already read are dropped too, so the list is complete or empty: [1, "a", 3]
            // does not come back as a shorter list with shifted positions.
            return {};
        }
        out.push_back(v);
    }
    return out;
}
} // namespace

std::vector<Vec2> Fields::Points(const std::string& key) const {
    return ReadList<Vec2>(*this, Find(key), key, "a list of [x, y]", [](const nlohmann::json& item, Vec2& p) {
        float v[2];
        if (!ReadVec(item, v, 2, 2)) return false;
        p = {v[0], v[1]};
        return true;
    });
}

std::vector<float> Fields::Floats(const std::string& key) const {
    return ReadList<float>(*this, Find(key), key, "a list of numbers", ReadFloat);
}

void Fields::Ref(const std::string& key, std::function<void(GameObject*)> bind) const {
    const auto* j = Find(key);
    // An explicit null means no reference and is accepted silently, like an absent key; bind is
    // not run.
    if (!j || j->is_null()) return;
    // contains must come before the index: on a const json object, operator[] with a missing key
    // is undefined.
    if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_string()) {
        Warn(key + ": expected {\"ref\": \"<object id>\"}");
        return;
    }
    refs_.Request((*j)["ref"].get<std::string>(), context_ + "." + key, std::move(bind));
}

void Fields::RefList(const std::string& key, std::function<void(std::size_t, GameObject*)> bind) const {
    const auto* j = Find(key);
    if (!j || j->is_null()) return;
    if (!j->is_array()) {
        Warn(key + ": expected a list of {\"ref\": \"<object id>\"}");
        return;
    }
    for (std::size_t i = 0; i < j->size(); ++i) {
        const auto& e = (*j)[i];
        const std::string where = context_ + "." + key + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("ref") || !e["ref"].is_string()) {
            Warn(where, "expected {\"ref\": \"<object id>\"}");
            // A bad entry is skipped but the others keep their own index: with the second of three
            // bad, bind can get 0 and 2.
            continue;
        }
        // bind and i are captured by value because the callback runs in ResolveAll, after this
        // function has returned.
        refs_.Request(e["ref"].get<std::string>(), where, [bind, i](GameObject* o) { bind(i, o); });
    }
}

// --- registries -----------------------------------------------------------------------------

void FactoryRegistry::Register(std::string name, Factory factory) {
    // name has been moved from here, so the message below takes it from the map entry.
    auto [it, added] = factories_.insert_or_assign(std::move(name), std::move(factory));
    if (!added) Log::Warning("type '" + it->first + "' was registered twice; the later one is used");
}

const Factory* FactoryRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

FactoryRegistry& TypeRegistry::Instance() {
    // The engine's components are registered during the static's initialisation, so the first
    // caller already finds them. They go into the local r, since calling Instance again before it
    // finishes would re-enter the initialisation.
    static FactoryRegistry registry = [] {
        FactoryRegistry r;
        RegisterEngineComponents(r);
        return r;
    }();
    return registry;
}

FactoryRegistry& ProviderRegistry::Instance() {
    // Starts empty, unlike the type registry: a provider is found only after a Register call.
    static FactoryRegistry registry;
    return registry;
}

} // namespace engine
