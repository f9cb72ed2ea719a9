/*
 * Keeps the result of a path's first load, even null, so it is not retried until Clear.
 */
#include "engine/TextureCache.h"

#include "engine/Paths.h"

namespace engine {

const Texture* TextureCache::Get(Renderer2D& renderer, const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) it = textures_.emplace(path, renderer.LoadTexture(Paths::Asset(path))).first;
    return it->second.get();
}

} // namespace engine
