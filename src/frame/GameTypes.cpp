#include "frame/GameTypes.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function, e.g. board::RegisterBoardProviders();
}

} // namespace frame
