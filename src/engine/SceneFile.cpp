/*
 * Turns JSON documents into game objects. LoadFile reads the text, Parse checks the outer shape
 * and keeps the objects list, and each Instantiate call uses a new DocumentBuilder to build
 * detached trees, attaching them only when all are done. While objects are made their ids go into
 * the builder's resolver, and references are resolved after the last tree. A template entry is
 * built by a builder of its own, which keeps its ids apart from those of the document placing it.
 * Malformed entries are logged and skipped, or a fallback is used.
 */
#include "engine/SceneFile.h"

#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/UiEvents.h"

#include <fstream>
#include <sstream>

namespace engine {

// Builds detached object trees from a document's JSON; friend of GameObject and Scene.
class DocumentBuilder {
public:
    explicit DocumentBuilder(const std::string& source) : source_(source), refs_(source) {}

    std::vector<std::unique_ptr<GameObject>> BuildRoots(const nlohmann::json& objects) {
        std::vector<std::unique_ptr<GameObject>> roots;
        // Entries that could not be built are left out, so the result may be shorter than the
        // list.
        for (const auto& j : objects)
            if (auto o = BuildObject(j)) roots.push_back(std::move(o));
        // Waits for the whole list, as a reference may name an object that stands later in the
        // document.
        refs_.ResolveAll();
        return roots;
    }

    // Scene has this class among its friends, not Document, so Document attaches its roots through
    // here.
    static void AddToScene(Scene& scene, std::unique_ptr<GameObject> o) { scene.AddRoot(std::move(o)); }
    static void AddToParent(GameObject& parent, std::unique_ptr<GameObject> o) {
        parent.AdoptChild(std::move(o));
    }

private:
    // A text field of an object entry; a value of another kind is refused with a line naming the
    // file and the field, and the fallback stands.
    std::string TextOf(const nlohmann::json& j, const char* key, const std::string& fallback) const {
        const auto it = j.find(key);
        // A missing field takes the fallback silently; only a value of the wrong kind is reported.
        if (it == j.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        Log::Report(source_ + ": an object's \"" + key + "\" is " + it->type_name() + ", not a text; " +
                    (fallback.empty() ? "left empty" : "\"" + fallback + "\" used"));
        return fallback;
    }
    std::string IdOf(const nlohmann::json& j) const { return TextOf(j, "id", {}); }

    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j) {
        if (!j.is_object()) {
            Log::Error(source_ + ": an object entry is not a JSON object; skipped");
            return nullptr;
        }
        // From such an entry only id, name, active, rect and transform are read; layer,
        // components, providers and children come from the template.
        if (j.contains("template")) return BuildFromTemplate(j);
        const std::string id = IdOf(j);
        const std::string name = TextOf(j, "name", "GameObject");
        const std::string where = source_ + ": object '" + (id.empty() ? name : id) + "'";
        // The presence of rect alone makes this a UI object, on the UI layer unless the entry
        // names another; a transform beside it is then ignored.
        const bool isUi = j.contains("rect");

        auto o = GameObject::MakeDetached(name, isUi ? TransformKind::Rect : TransformKind::World);
        if (!id.empty()) refs_.Define(id, o.get());

        Fields top(j, refs_, where);
        const int layer = top.Int("layer", isUi ? kUILayer : 0);
        // A layer out of range is reported, and the object keeps the one it was made with.
        if (layer >= 0 && layer < GameObject::kLayerCount)
            o->layer_ = layer;
        else
            top.Warn("layer " + std::to_string(layer) + " is outside 0..31");
        // Written straight to the field while the object is detached; in a scene the refresh
        // follows from AddRoot or Activate.
        o->activeSelf_ = top.Bool("active", true);

        if (isUi) {
            ReadRect(j["rect"], *o->rectTransform(), where + ": rect");
        } else if (j.contains("transform")) {
            ReadTransform(j["transform"], o->transform(), where + ": transform");
        }
        // Runs after the rect or transform is set and before the children are built, so a factory
        // finds the object placed but without the children of this entry.
        AddEntries(j, "components", TypeRegistry::Instance(), *o, where);
        AddEntries(j, "providers", ProviderRegistry::Instance(), *o, where);

        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                top.Warn("children: expected a list of objects");
            } else {
                for (const auto& c : j["children"])
                    if (auto child = BuildObject(c)) o->LinkChild(std::move(child));
            }
        }
        return o;
    }

    // A copy of a template's root in place of the entry; the template's references stay inside
    // the copy, the entry's id names the copy in this document.
    std::unique_ptr<GameObject> BuildFromTemplate(const nlohmann::json& j) {
        // Static because each nested template has its own builder; the count has to span them all.
        static int depth = 0; // templates placing templates: a file that places itself stops here
        constexpr int kMaxDepth = 8;
        const std::string id = IdOf(j);
        const std::string where = source_ + ": template entry '" + id + "'";
        if (!j["template"].is_string()) {
            Log::Error(where + ": \"template\" is not an asset path; skipped");
            return nullptr;
        }
        // Placements at depth 0 to 7 go through, so a template that places itself is nested eight
        // times and the ninth is refused.
        if (depth >= kMaxDepth) {
            Log::Error(where + ": templates placed " + std::to_string(kMaxDepth) + " deep; skipped");
            return nullptr;
        }
        const std::shared_ptr<const Template> t = Template::Load(j["template"].get<std::string>());
        if (!t) return nullptr; // logged by the loader
        ++depth;
        // A resolver for this copy alone: the template's references are settled before BuildRoots
        // returns, and two copies of one template do not share ids.
        DocumentBuilder inner(t->source());
        std::vector<std::unique_ptr<GameObject>> roots = inner.BuildRoots(t->document().objects_);
        --depth;
        if (roots.empty()) return nullptr;
        // Only the first root is used; further ones are freed when this function returns.
        std::unique_ptr<GameObject> o = std::move(roots.front());
        if (!id.empty()) refs_.Define(id, o.get());
        Fields top(j, refs_, where);
        // The template's own name and active state are the fallbacks, so the entry changes only
        // what it states.
        o->name_ = TextOf(j, "name", o->name_);
        o->activeSelf_ = top.Bool("active", o->activeSelf_);
        // A rect counts only if the template's root has a RectTransform; failing that, a transform
        // in the entry is applied.
        if (j.contains("rect") && o->rectTransform())
            ReadRect(j["rect"], *o->rectTransform(), where + ": rect");
        else if (j.contains("transform"))
            ReadTransform(j["transform"], o->transform(), where + ": transform");
        return o;
    }

    // Sets all three parts, so a field left out goes to its default instead of keeping what t had,
    // also on a template copy.
    void ReadTransform(const nlohmann::json& j, Transform& t, const std::string& where) {
        Fields f(j, refs_, where);
        t.SetLocalPosition(f.Vector3("position", {}));
        t.SetLocalRotation(f.Float("rotation", 0));
        t.SetLocalScale(ReadScale(f));
    }

    // Anchors, pivot, position and size left out keep what t has, on a template copy the
    // template's values; rotation and scale go to 0 and 1 instead.
    void ReadRect(const nlohmann::json& j, RectTransform& t, const std::string& where) {
        Fields f(j, refs_, where);
        t.anchorMin = f.Vector2("anchorMin", t.anchorMin);
        t.anchorMax = f.Vector2("anchorMax", t.anchorMax);
        t.pivot = f.Vector2("pivot", t.pivot);
        t.anchoredPosition = f.Vector2("anchoredPosition", t.anchoredPosition);
        t.sizeDelta = f.Vector2("sizeDelta", t.sizeDelta);
        t.SetLocalRotation(f.Float("rotation", 0));
        t.SetLocalScale(ReadScale(f));
    }

    // A single number scales all axes alike: 2 gives {2, 2, 2}. Otherwise the field is read as a
    // vector, with 1 on each axis when it is absent.
    static Vec3 ReadScale(const Fields& f) {
        if (f.Has("scale") && f.json()["scale"].is_number()) {
            const float s = f.json()["scale"].get<float>();
            return {s, s, s};
        }
        return f.Vector3("scale", {1, 1, 1});
    }

    // Runs the factories in list order. A missing list is fine, and a bad entry is skipped without
    // holding up those after it.
    void AddEntries(const nlohmann::json& j, const char* list, FactoryRegistry& registry, GameObject& o,
                    const std::string& where) {
        if (!j.contains(list)) return;
        if (!j[list].is_array()) {
            Log::Error(where + ": " + list + ": expected a list");
            return;
        }
        for (const auto& entry : j[list]) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Log::Error(where + ": " + list + ": an entry without a \"type\" text; skipped");
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            const Factory* factory = registry.Find(type);
            if (!factory) {
                // The first letter is enough to tell the two lists BuildObject passes apart,
                // components and providers.
                Log::Error(where + ": unknown " + (list[0] == 'c' ? "component" : "provider") + " type '" +
                           type + "'; skipped");
                continue;
            }
            Fields fields(entry, refs_, where + ": " + type);
            // Guarded one by one, so a factory that throws does not stop the rest of the document
            // from loading.
            RunGuarded("loading " + type + " (" + where + ")", [&] { (*factory)(o, fields); });
        }
    }

    std::string source_;
    RefResolver refs_;
};

std::shared_ptr<const Document> Document::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Report(path + ": cannot open the file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::shared_ptr<const Document> Document::Parse(std::string_view text, std::string source) {
    // The last argument turns exceptions off; bad text then gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Report(source + ": not valid JSON");
        return nullptr;
    }
    // Only the outer shape is checked here. Entries are checked one by one when built, so a
    // document that parses may still give fewer objects than it lists.
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Log::Report(source + ": expected {\"objects\": [...]} at the top");
        return nullptr;
    }
    // Only the list is kept; other keys at the top are dropped with j.
    return std::shared_ptr<const Document>(new Document(std::move(j["objects"]), std::move(source)));
}

// Each call builds new objects and leaves the document as it is, so it can be placed repeatedly.
// The scene owns the objects; the returned pointers are for looking them up.
std::vector<GameObject*> Document::InstantiateInScene(Scene& scene) const {
    DocumentBuilder builder(source_);
    std::vector<GameObject*> out;
    // The whole list is built and its references resolved before the first root is attached,
    // because attaching to a running scene refreshes the object at once.
    for (auto& root : builder.BuildRoots(objects_)) {
        out.push_back(root.get());
        DocumentBuilder::AddToScene(scene, std::move(root));
    }
    return out;
}

// Works like InstantiateInScene, but the roots become children of parent, in document order of the
// entries that could be built.
std::vector<GameObject*> Document::InstantiateUnder(GameObject& parent) const {
    DocumentBuilder builder(source_);
    std::vector<GameObject*> out;
    for (auto& root : builder.BuildRoots(objects_)) {
        // Taken before the move below leaves root empty.
        out.push_back(root.get());
        DocumentBuilder::AddToParent(parent, std::move(root));
    }
    return out;
}

} // namespace engine
