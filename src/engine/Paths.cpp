#include "engine/Paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& AssetsRoot() {
    static std::string dir = std::string(KNOT_SOURCE_DIR) + "/assets";
    return dir;
}
std::string& DataOverride() {
    static std::string dir;
    return dir;
}
} // namespace

const std::string& Paths::AssetsDir() { return AssetsRoot(); }
void Paths::SetAssetsDir(std::string dir) { AssetsRoot() = std::move(dir); }

std::string Paths::Asset(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    return AssetsRoot() + "/" + relative;
}

std::string Paths::DataDir() {
    if (!DataOverride().empty()) return DataOverride();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/knotrush";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/knotrush";
    return "knotrush-data";
}

void Paths::SetDataDir(std::string dir) { DataOverride() = std::move(dir); }

} // namespace engine
