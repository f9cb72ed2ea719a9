#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// A parsed scene or template file: {"objects": [ <object>, ... ]} where each object is
//   {"id", "name", "layer", "active",
//    "transform": {"position", "rotation", "scale"}  or  "rect": {"anchorMin", "anchorMax",
//    "pivot", "anchoredPosition", "sizeDelta", "rotation", "scale"},
//    "components": [{"type": ..., fields}], "providers": [{"type": ..., fields}], "children": [...]}
// Objects with "rect" are UI objects and default to the UI layer. An object entry
//   {"id", "template": "<asset path of a template>", "name", "active", "rect" or "transform"}
// is a copy of that template's root, with the entry's id, name, active flag and placement over
// the template's own.
class Document {
public:
    // Null, with a log line naming the file, when it is missing or not such a document.
    static std::shared_ptr<const Document> LoadFile(const std::string& path);
    static std::shared_ptr<const Document> Parse(std::string_view text, std::string source);

    const std::string& source() const { return source_; }
    std::size_t rootCount() const { return objects_.size(); }

    // Builds every root object, binds references, then hands the roots to the scene or parent
    // (which is when they wake, if that scene runs). Bad entries are logged and skipped.
    std::vector<GameObject*> InstantiateInScene(Scene& scene) const;
    std::vector<GameObject*> InstantiateUnder(GameObject& parent) const;

private:
    friend class DocumentBuilder;
    Document(nlohmann::json objects, std::string source)
        : objects_(std::move(objects)), source_(std::move(source)) {}

    nlohmann::json objects_;
    std::string source_;
};

} // namespace engine
