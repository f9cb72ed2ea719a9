// Every test program reads the shipped assets from the source tree unless a test points the
// assets folder elsewhere; set before main so tests never depend on where the binary sits.
#include "engine/Paths.h"

namespace {
const bool kSourceAssets = (engine::Paths::SetAssetsDir(KNOT_TEST_ASSETS_DIR), true);
} // namespace
