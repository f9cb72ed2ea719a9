#pragma once
#include <string>

namespace engine {

// Where the game's files are: the designer assets (read-only) and the player's data folder.
class Paths {
public:
    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);
    // A path inside the assets folder; absolute paths are returned unchanged.
    static std::string Asset(const std::string& relative);

    // The folder for the preference store: the one set on the command line, else the user's
    // data folder ($XDG_DATA_HOME/knotrush or ~/.local/share/knotrush). Not created here.
    static std::string DataDir();
    static void SetDataDir(std::string dir);
};

} // namespace engine
