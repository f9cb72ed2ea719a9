#pragma once

namespace Ravi {

// The two kinds of on-screen item counter.
enum class ItemRequiredType { Health = 0, Coin = 1 };

} // namespace Ravi
