#pragma once
#include "engine/SceneFile.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// An object template (prefab): a document with one root object that can be instantiated any
// number of times. Each copy gets fresh objects; references inside a copy point within that copy.
class Template {
public:
    // Cached by path; null, with a log line, when the file is missing or has not exactly one root.
    static std::shared_ptr<const Template> Load(const std::string& path);
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string source);

    // A new copy under parent, or as a root of the active scene when parent is null.
    // Null, with a log line, when there is nowhere to put it.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    const std::string& source() const { return document_->source(); }
    const Document& document() const { return *document_; }

private:
    static std::shared_ptr<const Template> FromDocument(std::shared_ptr<const Document> doc);
    explicit Template(std::shared_ptr<const Document> doc) : document_(std::move(doc)) {}

    std::shared_ptr<const Document> document_;
};

} // namespace engine
