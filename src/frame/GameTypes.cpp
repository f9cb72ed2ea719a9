#include "frame/GameTypes.h"

#include "board/pieces/BoardProviders.h"

namespace frame {

void RegisterGameTypes() {
    // One call per feature's registration function.
    board::RegisterBoardProviders();
}

} // namespace frame
