#pragma once
#include "engine/Object.h"

// The holding slots and the extra holding slot bought for coins.
namespace board {

class GenericSlotProvider;

struct GenericSlotComponent {
    int order = 0; // the lowest free order is filled first
};

struct BonusSlotComponent {};

struct BonusSlotCoverComponent {
    engine::Handle<GenericSlotProvider> slotProvider;
    int price = 0;
};

struct SpawnNewSlotComponent {};

struct NewSlotPurchasedComponent {};

// Frees what it is put on: a holding slot (the extra holding slot's cover) or a lock (keys).
struct UnlockComponent {};

} // namespace board
