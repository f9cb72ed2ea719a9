/*
 * Keeps two process-wide folder settings, the assets root and the data folder override, and turns
 * them into the paths the program uses. UseFoundAssets joins ProgramDir and FindAssets and stores
 * what they find, so it or SetAssetsDir has to run before Asset can give a path inside the assets
 * folder. DataDir asks DefaultDataDir on each call while no override is set.
 */
#include "engine/Paths.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace engine {
namespace {
std::string& AssetsRoot() {
    static std::string dir;
    return dir;
}
std::string& DataOverride() {
    static std::string dir;
    return dir;
}
} // namespace

const std::string& Paths::AssetsDir() {
    return AssetsRoot();
}
void Paths::SetAssetsDir(std::string dir) {
    AssetsRoot() = std::move(dir);
}

std::string Paths::Asset(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    // While the root is empty, "a.json" becomes "/a.json", an absolute path, so the root must be
    // set first.
    return AssetsRoot() + "/" + relative;
}

AssetsLookup Paths::FindAssets(const std::string& given, const std::filesystem::path& programDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> places;
    if (!given.empty()) {
        std::error_code ec;
        const fs::path dir = fs::absolute(given, ec);
        // absolute() can fail, for instance when the working directory cannot be read; the folder
        // is then tried as given.
        places.push_back((ec ? fs::path(given) : dir).lexically_normal());
    } else if (!programDir.empty()) {
        // The install layout is fixed (bin/ beside share/knotrush/), so the prefix needs no
        // configured path: the binary's own location is enough.
        places.push_back((programDir / "assets").lexically_normal());
        // lexically_normal folds the ".." as text: /opt/g/bin gives /opt/g/share/knotrush/assets.
        places.push_back((programDir / ".." / "share" / "knotrush" / "assets").lexically_normal());
    }
    AssetsLookup lookup;
    for (const fs::path& dir : places) {
        lookup.tried.push_back(dir);
        std::error_code ec;
        // The error_code overload turns a failed lookup into "not a directory", so the search
        // moves on instead of throwing.
        if (fs::is_directory(dir, ec)) {
            lookup.found = dir;
            break;
        }
    }
    return lookup;
}

std::filesystem::path Paths::ProgramDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::string Paths::UseFoundAssets(const std::string& given) {
    const AssetsLookup lookup = FindAssets(given, ProgramDir());
    if (lookup.found) {
        SetAssetsDir(lookup.found->string());
        return {};
    }
    std::string line = "no assets folder found (tried:";
    for (std::size_t i = 0; i < lookup.tried.size(); ++i)
        line += (i ? ", " : " ") + lookup.tried[i].string();
    if (lookup.tried.empty()) line += " nothing, the program's own folder is unknown";
    line += "); give one with --assets-dir DIR";
    Log::Error("Paths: " + line);
    return line;
}

std::string Paths::DataDir() {
    if (!DataOverride().empty()) return DataOverride();
    return DefaultDataDir().string();
}

void Paths::SetDataDir(std::string dir) {
    DataOverride() = std::move(dir);
}

} // namespace engine
