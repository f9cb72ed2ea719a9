/*
 * Opens and closes button groups by comparing two states on each update. New groups get the open
 * tag, the blocked kinds are collected afresh into a bitset, and a group whose tag disagrees with
 * the bitset is switched and its tag swapped. The tag is the memory of the last state.
 */
#include "ui/buttonblock/ButtonBlockSystems.h"

#include "engine/GameObject.h"

namespace ui {
namespace {

void Switch(ButtonControlComponent& group, bool open) {
    for (auto& b : group.buttons)
        if (engine::Button* button = b.Get()) button->interactable = open;
    for (auto& o : group.gameObjects)
        if (engine::GameObject* object = o.Get()) object->SetActive(open);
}

} // namespace

void ButtonInteractableControlSystem::OnAwake() {
    untagged.Without<ButtonOpenedTag>().Without<ButtonClosedTag>();
    blocked_.reset();
}

bool ButtonInteractableControlSystem::Blocked(ButtonType type) const {
    const auto i = static_cast<std::size_t>(type);
    // The range test comes first because std::bitset::test throws for an index past its size.
    return i < kKinds && blocked_.test(i);
}

void ButtonInteractableControlSystem::OnUpdate(float) {
    ecs::World& w = *world();
    untagged.AddComponentForAll<ButtonOpenedTag>();

    blocked_.reset();
    blockers.ForEach([&](ecs::Entity, ButtonBlockerComponent& b) {
        for (ButtonType t : b.buttonTypes)
            if (const auto i = static_cast<std::size_t>(t); i < kKinds) blocked_.set(i);
    });

    auto& openTags = w.GetPool<ButtonOpenedTag>();
    auto& closedTags = w.GetPool<ButtonClosedTag>();
    opened.ForEach([&](ecs::Entity e, ButtonControlComponent& group, ButtonOpenedTag&) {
        if (!Blocked(group.buttonType)) return;
        Switch(group, false);
        openTags.Remove(e);
        closedTags.Add(e);
    });
    // A group closed just above is still blocked, so it stays closed even if this query already
    // sees its new tag.
    closed.ForEach([&](ecs::Entity e, ButtonControlComponent& group, ButtonClosedTag&) {
        if (Blocked(group.buttonType)) return;
        Switch(group, true);
        closedTags.Remove(e);
        openTags.Add(e);
    });
}

} // namespace ui
