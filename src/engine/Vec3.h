#pragma once
// Vec3 lives with the other math types; this header stays for the files that include it.
#include "engine/Math.h"
