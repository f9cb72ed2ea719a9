#pragma once
#include "board/keylock/KeyLockComponents.h"
#include "ecs/ravi/EntityProvider.h"

// The behaviours that put the key and lock components on their objects' entities:
// ScrewKeyProvider and ScrewLockProvider on the screws (the level builder places them), the
// others on the key and the lock picture, which KeyLockLook.h makes.
namespace board {

#define KEYLOCK_PROVIDER(Name, Component)                                                                    \
    class Name final : public Ravi::Ecs::Provider<Component> {                                               \
    public:                                                                                                  \
        using Ravi::Ecs::Provider<Component>::Provider;                                                      \
    }

KEYLOCK_PROVIDER(ScrewKeyProvider, ScrewKeyComponent);
KEYLOCK_PROVIDER(ScrewLockProvider, ScrewLockComponent);
KEYLOCK_PROVIDER(KeyProvider, KeyComponent);
KEYLOCK_PROVIDER(LockImageProvider, LockImageComponent);

#undef KEYLOCK_PROVIDER

} // namespace board
