#include "data/remote/RemoteManager.h"
#include "engine/Log.h"

#include <string_view>

int main(int argc, char** argv) {
    engine::Log::SetEnabled(true);
    engine::Log::Info("Knot Rush");
    for (int i = 1; i < argc; ++i) {
        // The remote values must be in place before the first scene is chosen.
        if (std::string_view(argv[i]) == "--remote-config") {
            if (i + 1 < argc) Ravi::RemoteManager::LoadFromFile(argv[++i]);
            else engine::Log::Error("--remote-config needs a file");
        }
    }
    return 0;
}
