#pragma once
#include "ecs/ravi/EntityProvider.h"
#include "events/choseone/ChoseOneOfferComponents.h"

// The Chose-One offer's scene behaviours on its templates.
namespace GameEvents::Offers {

class ChoseOneIconProvider final : public Ravi::Ecs::Provider<ChoseOneIconComponent> {
public:
    void OnClick();
    void Start() override;
};

class ChoseOnePopupProvider final : public Ravi::Ecs::Provider<ChoseOnePopupComponent> {
public:
    // An index below the number of options names that option; any other buys them all.
    void Choose(int index);
    void Close();
    void Start() override;
};

void RegisterChoseOneOfferProviderTypes();

} // namespace GameEvents::Offers
