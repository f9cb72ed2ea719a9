#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the assets folder was looked for, in order, up to the first one that exists.
struct AssetsLookup {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;
};

// Where the game's files are: the designer assets (read-only) and the player's data folder.
class Paths {
public:
    // Empty until set: programs set it from FindAssets (UseFoundAssets), tests point it at theirs.
    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);
    // A path inside the assets folder; absolute paths are returned unchanged.
    static std::string Asset(const std::string& relative);

    // The assets folder of a program living in programDir: `given` when not empty (and only it,
    // so a wrong --assets-dir is reported rather than passed over), else `assets` beside the
    // program, else the install prefix's <programDir>/../share/knotrush/assets.
    static AssetsLookup FindAssets(const std::string& given, const std::filesystem::path& programDir);
    // The folder of the running program (of /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path ProgramDir();
    // Finds the assets folder for this program and sets it. When there is none, logs an error
    // naming the places tried and returns that line; returns empty on success.
    static std::string UseFoundAssets(const std::string& given);

    // The folder for the preference store: the one set on the command line, else the user's
    // data folder ($XDG_DATA_HOME/knotrush or ~/.local/share/knotrush). Not created here.
    static std::string DataDir();
    static void SetDataDir(std::string dir);
};

} // namespace engine
