#include "engine/Log.h"

int main(int, char**) {
    engine::Log::SetEnabled(true);
    engine::Log::Info("Knot Rush");
    return 0;
}
