/*
 * Turns a document with a single root into a shared, read-only template and makes copies of it in
 * a scene. Loading from a path and parsing from text both go through the same root check, so a
 * Template that exists holds a non-null document with one root. Copies go under the given parent
 * or, without one, into the active scene.
 */
#include "engine/Template.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <map>

namespace engine {

std::shared_ptr<const Template> Template::FromDocument(std::shared_ptr<const Document> doc) {
    if (!doc) return nullptr;
    if (doc->rootCount() != 1) {
        Log::Error(doc->source() + ": a template needs exactly one root object, found " + std::to_string(doc->rootCount()));
        return nullptr;
    }
    return std::shared_ptr<const Template>(new Template(std::move(doc)));
}

std::shared_ptr<const Template> Template::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    const std::string full = Paths::Asset(path);
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    auto t = FromDocument(Document::LoadFile(full));
    // A failed load is not stored, so the next call with the same path tries the file again.
    if (t) cache.emplace(full, t);
    return t;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string source) {
    return FromDocument(Document::Parse(text, std::move(source)));
}

GameObject* Template::Instantiate(Transform* parent) const {
    std::vector<GameObject*> roots;
    if (parent) {
        roots = document_->InstantiateUnder(parent->gameObject());
    } else if (Scene* scene = SceneManager::GetActiveScene()) {
        roots = document_->InstantiateInScene(*scene);
    } else {
        Log::Error(source() + ": no active scene to instantiate the template in");
        return nullptr;
    }
    return roots.empty() ? nullptr : roots.front();
}

} // namespace engine
