/*
 * Loads and checks the city list, and fills the city meta's components from scene-file fields.
 * RegisterMetaTypes ties type names to readers that write into a provider's value; the one for the
 * meta world calls Load, which reads a list once per resolved file and keeps the outcome of Check
 * in its valid flag. Check reads city templates as plain JSON, so a bad buildable is found before
 * a city is instantiated. The two button actions change no state themselves: they send an event
 * into their world for the systems to act on.
 */
#include "common/json/JsonAssetFile.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"
#include "ui/meta/BuildingGraphic.h"
#include "ui/meta/MetaComponents.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace ui {

namespace {

// Prefers the provider's own world and falls back to the default one. Callers test the result
// before they send.
ecs::World* WorldOf(ecs::World* own) {
    return own ? own : ecs::World::Default();
}

// Every MetaBuildableProvider entry of a template document: its "value", or 0 when missing.
void CollectValues(const common::Json& node, std::vector<int>& values) {
    // Walks the document depth first and appends values in the order they are met. The buildable
    // number in Check's message is the place in this walk, which need not be the place in
    // buildableProviders.
    if (node.is_object()) {
        const auto type = node.find("type");
        if (type != node.end() && type->is_string() && type->get<std::string>() == "MetaBuildableProvider") {
            // A missing value, a fraction such as 2.5 or a string such as "10" is recorded as 0
            // instead of being skipped, so that Check refuses the list over it.
            const auto value = node.find("value");
            values.push_back(value != node.end() && value->is_number_integer() ? value->get<int>() : 0);
        }
        // A matching entry's children are searched too, so buildables nested inside it are also
        // collected.
        for (const auto& [key, child] : node.items())
            CollectValues(child, values);
    } else if (node.is_array()) {
        for (const auto& child : node)
            CollectValues(child, values);
    }
}

// Names must match exactly, including case: "tower" gives a warning and a house, not a tower. An
// unknown name does not stop the scene from loading.
BuildingGraphic::Style StyleNamed(const std::string& name, const std::string& where) {
    using S = BuildingGraphic::Style;
    static const std::map<std::string, S, std::less<>> styles{{"House", S::House}, {"Tower", S::Tower},
                                                              {"Dome", S::Dome},   {"Block", S::Block},
                                                              {"Tree", S::Tree},   {"Bridge", S::Bridge}};
    const auto it = styles.find(name);
    if (it != styles.end()) return it->second;
    engine::Fields::Warn(where, "unknown building style '" + name + "'; drawn as a house");
    return S::House;
}

} // namespace

// ---- the city list ----

bool MetaCityListSO::Check(const MetaCityListSO& list, const std::string& source) {
    // Logs and returns false in one step. Check leaves at the first problem, so a list with
    // several reports one reason per run.
    auto refuse = [&source](const std::string& why) {
        engine::Log::Error("MetaCityListSO " + source + ": " + why + "; the city meta stays hidden");
        return false;
    };
    // MetaInitSystem clamps the saved city index to 0 … count - 1, a range that needs at least one
    // city.
    if (list.list.empty()) return refuse("no city");
    for (std::size_t i = 0; i < list.list.size(); ++i) {
        const CityModule& city = list.list[i];
        const std::string which = "city " + std::to_string(i) + " '" + city.name + "'";
        if (!city.cityPrefab) return refuse(which + " has no template");
        // The template's path is tried as it stands first, and looked up in the assets folder when
        // no such file exists.
        std::string file = city.cityPrefab->source();
        if (!std::filesystem::exists(file)) file = engine::Paths::Asset(file);
        const auto doc = common::ReadJsonAssetDocument(file, "MetaCityListSO " + source);
        if (!doc) return refuse(which + ": its template cannot be read");
        std::vector<int> values;
        CollectValues(*doc, values);
        if (values.empty()) return refuse(which + " has no buildable");
        // With a value of 0, a buildable would be full as soon as it is activated. A negative one
        // would break the clamp of the spent amount to 0 … value, because std::clamp needs its low
        // bound not to exceed its high one.
        for (std::size_t b = 0; b < values.size(); ++b)
            if (values[b] <= 0)
                return refuse(which + ": buildable " + std::to_string(b) + " needs " +
                              std::to_string(values[b]) + " meta screws (must be above 0)");
    }
    return true;
}

std::shared_ptr<const MetaCityListSO> MetaCityListSO::Load(const std::string& path) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const MetaCityListSO>> cache;
    // The lock is held through reading and checking, so two threads asking for the same file
    // cannot both load it.
    std::scoped_lock lock(guard);
    // Kept per assets folder and path: tests swap the assets folder.
    const std::string file = engine::Paths::Asset(path);
    // Refused and unreadable lists are cached as well. Asking again returns the same invalid list
    // without a second log line, and a file edited while the process runs is not read again.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto list = std::make_shared<MetaCityListSO>();
    // The valid flag starts as false, so a failed read needs no assignment. It is settled before
    // the list is cached and handed out as const.
    if (common::ReadDesignerAsset(file, *list, "MetaCityListSO " + path))
        list->valid = Check(*list, path);
    else
        engine::Log::Error("MetaCityListSO " + path + ": cannot be read; the city meta stays hidden");
    cache[file] = list;
    return list;
}

// ---- provider actions ----

void MetaCityProvider::SetCityIds() {
    MetaCityComponent& city = Get();
    // A provider that is gone is skipped but still uses up its place: if the second of three is
    // gone, the third still gets id 2.
    for (std::size_t i = 0; i < city.buildableProviders.size(); ++i)
        if (MetaBuildableProvider* b = city.buildableProviders[i].Get()) {
            // The id goes both into the provider's value and into the component that Get returns,
            // so the two agree.
            b->value.id = static_cast<int>(i);
            b->Get().id = static_cast<int>(i);
        }
}

void MetaUiProvider::CloseMetaUi() {
    if (ecs::World* w = WorldOf(world())) Ravi::Ecs::SendEvent(*w, CloseMetaUiEvent{});
}

void MetaOpenButtonProvider::Open() {
    if (ecs::World* w = WorldOf(world())) Ravi::Ecs::SendEvent(*w, OpenMetaUiEvent{});
}

// ---- scene files ----

void RegisterMetaTypes() {
    using engine::Fields;
    using engine::GameObject;
    using Ravi::Ecs::RegisterProvider;
    RegisterProvider<MetaWorldProvider>("MetaWorldProvider", [](const Fields& f, MetaWorldProvider& p) {
        // Without a path citiList stays null, which the systems treat like a refused list.
        const std::string path = f.String("citiList");
        if (path.empty())
            f.Warn("no citiList; the city meta stays hidden");
        else
            p.value.citiList = MetaCityListSO::Load(path);
    });
    RegisterProvider<MetaCityProvider>("MetaCityProvider", [](const Fields& f, MetaCityProvider& p) {
        MetaCityComponent& c = p.value;
        // The flag is read apart from the reference. OnFinishActionsSystem tests the flag, so a
        // reference alone does not switch the particle on.
        c.hasOnFinishParticle = f.Bool("hasOnFinishParticle", false);
        f.Ref("onFinishParticle", c.onFinishParticle);
        f.RefList("buildableProviders", [&c, where = f.context()](std::size_t i, GameObject* o) {
            // Grows the list to fit the index it is given: index 2 on an empty list makes three
            // entries. An object without the provider leaves an empty handle at its place, so
            // later buildables keep their numbers.
            if (c.buildableProviders.size() <= i) c.buildableProviders.resize(i + 1);
            auto* b = o ? o->GetComponent<MetaBuildableProvider>() : nullptr;
            if (!b) Fields::Warn(where, "buildable " + std::to_string(i) + " has no MetaBuildableProvider");
            c.buildableProviders[i] = b;
        });
    });
    RegisterProvider<MetaBuildableProvider>(
        "MetaBuildableProvider", [](const Fields& f, MetaBuildableProvider& p) {
            MetaBuildableComponent& c = p.value;
            c.id = f.Int("id", 0);
            // A missing value reads as 0 here, not as the component's default of 1, in step with
            // what CollectValues records.
            c.value = f.Int("value", 0);
            f.RefList("renderers", [&c, where = f.context()](std::size_t i, GameObject* o) {
                if (c.renderers.size() <= i) c.renderers.resize(i + 1);
                auto* g = o ? o->GetComponent<BuildingGraphic>() : nullptr;
                if (!g) Fields::Warn(where, "renderer " + std::to_string(i) + " has no BuildingGraphic");
                c.renderers[i] = g;
            });
            f.Ref("parent", c.parent);
            c.hasOnCompleteParticle = f.Bool("hasOnCompleteParticle", false);
            f.Ref("onCompleteParticle", c.onCompleteParticle);
            c.hasFinishedObjectsGroup = f.Bool("hasFinishedObjectsGroup", false);
            f.Ref("finishedObjects", c.finishedObjects);
            c.hasAnimator = f.Bool("hasAnimator", false);
            common::RefComponent(f, "animator", c.animator);
        });
    RegisterProvider<MetaUiProvider>("MetaUiProvider", [](const Fields& f, MetaUiProvider& p) {
        MetaUiComponent& c = p.value;
        common::RefComponent(f, "animator", c.animator);
        f.Ref("continueParent", c.continueParent);
        f.Ref("buildParent", c.buildParent);
        common::RefComponent(f, "labelText", c.labelText);
        // The button's action keeps this plain pointer, so the provider has to stay alive for as
        // long as the button can call it.
        MetaUiProvider* provider = &p;
        common::BindButton(f, "closeButton", [provider] { provider->CloseMetaUi(); });
    });
    RegisterProvider<MetaOpenButtonProvider>(
        "MetaOpenButtonProvider", [](const Fields& f, MetaOpenButtonProvider& p) {
            f.Ref("notificationBadge", p.value.notificationBadge);
            MetaOpenButtonProvider* provider = &p;
            common::BindButton(f, "button", [provider] { provider->Open(); });
        });
    RegisterProvider<MetaScrewDisplayProvider>("MetaScrewDisplayProvider",
                                               [](const Fields& f, MetaScrewDisplayProvider& p) {
                                                   f.Ref("parent", p.value.parent);
                                                   common::RefComponent(f, "text", p.value.text);
                                               });
    RegisterProvider<MetaBuildableHeightProvider>("MetaBuildableHeightProvider",
                                                  [](const Fields& f, MetaBuildableHeightProvider& p) {
                                                      p.value.low = f.Float("low", 0);
                                                      p.value.high = f.Float("high", 1);
                                                      p.value.scale = f.Float("scale", 1);
                                                  });
    RegisterProvider<BuildableProgressDisplayProvider>(
        "BuildableProgressDisplayProvider", [](const Fields& f, BuildableProgressDisplayProvider& p) {
            common::RefComponent(f, "amountText", p.value.amountText);
            common::RefComponent(f, "animator", p.value.animator);
        });
    // Registered without a reader, as the component has no fields to fill.
    RegisterProvider<BuildableProgressDisplayPivotProvider>("BuildableProgressDisplayPivotProvider");
    RegisterProvider<ThrowableParticleProvider>("ThrowableParticleProvider",
                                                [](const Fields& f, ThrowableParticleProvider& p) {
                                                    // A scene file can set the timing alone; the finish
                                                    // action and the positions keep their defaults until
                                                    // code sets them.
                                                    p.value.duration = f.Float("duration", 0);
                                                    p.value.time = f.Float("time", 0);
                                                });
    RegisterProvider<RandomColorReceiverProvider>("RandomColorReceiverProvider");
    RegisterProvider<MetaScrewRewardDisplayProvider>(
        "MetaScrewRewardDisplayProvider", [](const Fields& f, MetaScrewRewardDisplayProvider& p) {
            common::RefComponent(f, "rewardAmountText", p.value.rewardAmountText);
        });
    // A drawing is not a provider, so it is registered with the type registry directly and adds
    // its own component.
    engine::TypeRegistry::Register("BuildingGraphic", [](GameObject& o, const Fields& f) {
        auto& g = o.AddComponent<BuildingGraphic>();
        g.style = StyleNamed(f.String("style", "House"), f.context());
        // Each colour passes its current value as the fallback, so a colour left out of the file
        // keeps the drawing's default.
        g.color = f.Color("color", g.color);
        g.bodyColor = f.Color("bodyColor", g.bodyColor);
        g.roofColor = f.Color("roofColor", g.roofColor);
        g.windowColor = f.Color("windowColor", g.windowColor);
        g.ghostColor = f.Color("ghostColor", g.ghostColor);
        g.seamColor = f.Color("seamColor", g.seamColor);
        g.raycastTarget = f.Bool("raycastTarget", false);
        g.block.progress = f.Float("progress", 0);
    });
}

} // namespace ui
