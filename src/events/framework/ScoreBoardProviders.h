#pragma once
#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/EventHub.h"
#include "engine/UiComponents.h"
#include "events/framework/ScoreBoardMenu.h"

#include <string>

// The score-board events' behaviours on their templates, as templates over the event's own
// components; each event names its providers by deriving from these.
namespace Ravi::ScoreBoard {

// The multiplier-change effect over the icon ("x2" becoming "x4"); it goes after its clip.
struct MultiplierChangeAnimComponent {
    engine::Handle<engine::Text> previousMultiplier;
    engine::Handle<engine::Text> currentMultiplier;
    float clip = 1.5f; // seconds
};

template <class Tag, class P> void TagOwnEntity(P& provider) {
    ecs::World* w = provider.world();
    const ecs::Entity e = provider.entity();
    if (w && w->IsAlive(e)) w->template GetPool<Tag>().Set(e, {});
}

// The home-screen icon: its button sends the click event.
template <class Icon, class ClickEvent> class IconProviderOf : public Ecs::Provider<Icon> {
public:
    void ClickHandler() {
        if (ecs::World* w = this->world()) Ecs::SendEvent(*w, ClickEvent{});
    }
    void Start() override {
        engine::Handle<IconProviderOf> self(this);
        if (engine::Button* b = this->Get().iconButton.Get())
            b->onClick.AddListener([self] {
                if (IconProviderOf* p = self.Get()) p->ClickHandler();
            });
    }
};

// The icon's fields as its template writes them.
template <class Icon> void ReadIconFields(const engine::Fields& f, Icon& v) {
    common::RefComponent(f, "iconButton", v.iconButton);
    f.Ref("lockedParent", v.lockedParent);
    f.Ref("unlockedParent", v.unlockedParent);
    f.Ref("rankArea", v.rankArea);
    common::RefComponent(f, "rankTMP", v.rankTMP);
    common::RefTransform(f, "particleSpawnPoint", v.particleSpawnPoint);
    common::RefTransform(f, "rankUpdateArrowSpawnPoint", v.rankUpdateArrowSpawnPoint);
}

// A template whose entity is tagged with Init at its start, for its system to fill.
template <class Component, class Init> class TaggedProviderOf : public Ecs::Provider<Component> {
public:
    void Start() override { TagOwnEntity<Init>(*this); }
};

inline void ReadMultiplierChangeFields(const engine::Fields& f, MultiplierChangeAnimComponent& v) {
    common::RefComponent(f, "previousMultiplier", v.previousMultiplier);
    common::RefComponent(f, "currentMultiplier", v.currentMultiplier);
    v.clip = f.Float("clip", 1.5f);
}

inline void ReadMenuFields(const engine::Fields& f, MenuComponent& v) {
    f.Ref("parent", v.parent);
    common::RefTransform(f, "panel", v.panel);
    common::RefComponent(f, "closeButton", v.closeButton);
    common::RefComponent(f, "infoButton", v.infoButton);
    common::RefComponent(f, "headerCup", v.headerCup);
    common::RefComponent(f, "headerCoat", v.headerCoat);
    common::RefComponent(f, "headerWing", v.headerWing);
}

inline void ReadFinishedPanelFields(const engine::Fields& f, FinishedPanelComponent& v) {
    f.Ref("textParent", [&v](engine::GameObject* o) {
        v.textParent = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    });
    common::RefComponent(f, "demotePromoteTMP", v.demotePromoteTMP);
    common::RefComponent(f, "collectButton", v.collectButton);
    common::RefComponent(f, "continueButton", v.continueButton);
    f.Ref("demotePromoteParent", v.demotePromoteParent);
    f.Ref("promoteArrow", v.promoteArrow);
    f.Ref("demoteArrow", v.demoteArrow);
    common::RefComponent(f, "previousCoat", v.previousCoat);
    common::RefComponent(f, "previousCup", v.previousCup);
    common::RefComponent(f, "nextCoat", v.nextCoat);
    common::RefComponent(f, "nextCup", v.nextCup);
}

} // namespace Ravi::ScoreBoard
