#pragma once
#include "engine/Renderer2D.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// PNG pictures by asset path, loaded once per renderer; a missing file is reported once.
class TextureCache {
public:
    const Texture* Get(Renderer2D& renderer, const std::string& path);
    void Clear() { textures_.clear(); }

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

} // namespace engine
