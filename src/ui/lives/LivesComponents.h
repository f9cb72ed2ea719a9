#pragma once

// The health entity: one per scene, made at the scene's start by HealthInitSystem; the save holds
// the truth between scenes. Screens that decide on lives (the play button, the fail menu) read it.
namespace ui {

// The lives shown, refreshed from the save's currentHealth when lives change.
struct CurrentHealthComponent {
    int amount = 0;
};

// The current maximum of lives.
struct MaxHealthComponent {
    int amount = 0;
};

// While infinite lives run; the end time lives in the save (infiniteHealthFinishDate), so duration
// stays 0.
struct InfiniteHealthComponent {
    float duration = 0;
};

// In the home scene: a play press is waiting for lives (the out-of-lives popup opens for it).
struct OutOfLifeCheckComponent {};

} // namespace ui
