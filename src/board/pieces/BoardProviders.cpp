/*
 * Ties the type names used in scene and template files to code that fills board components from
 * JSON fields. RegisterBoardProviders hands Register one small reader per provider type, and each
 * reader writes straight into the component its provider holds. The readers share three helpers:
 * RefHandle for references to other objects, ReadEnum for a single enumeration value and
 * ReadEnumList for a list of them. A field that is absent or unusable mostly leaves the
 * component's own default in place, so loading goes on.
 */
#include "board/pieces/BoardProviders.h"

#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/pieces/PieceComponents.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/WorldRenderers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace board {
namespace {

// A {"ref": id} field into a handle of the referenced object's component T (or its entity
// provider, made on demand). A missing component is logged and leaves the handle empty.
template <class T> void RefHandle(const engine::Fields& f, const std::string& key, engine::Handle<T>& slot) {
    // The callback keeps the handle's address and its own copy of the path, and uses neither f nor
    // key. It can therefore run after this function has returned, as long as the component still
    // exists at the same address by then.
    engine::Handle<T>* target = &slot;
    const std::string where = f.context() + "." + key;
    f.Ref(key, [target, where](engine::GameObject* o) {
        if (!o) return;
        T* c = nullptr;
        if constexpr (std::is_same_v<T, Ravi::Ecs::EntityProvider>)
            c = &Ravi::Ecs::EntityProvider::Of(*o);
        else
            c = o->GetComponent<T>();
        // Only the GetComponent branch can give null, since EntityProvider::Of returns a
        // reference. The warning does not end the callback: the null is still stored, which
        // empties a handle that was set before.
        if (!c)
            engine::Fields::Warn(where, "the referenced object '" + o->name() + "' has no such component");
        *target = c;
    });
}

// Enumerations are stored as their integer value; one outside the type keeps the default.
template <class E> void ReadEnum(const engine::Fields& f, const std::string& key, E& out, int count) {
    // The value already in out serves as the fallback, so the defaults live in the component
    // structs. With a count of 10, a colour of 9 is taken as Grey, while 10 or -1 is logged and
    // out stays as it was.
    const int v = f.Int(key, static_cast<int>(out));
    if (v >= 0 && v < count)
        out = static_cast<E>(v);
    else
        f.Warn(key + " " + std::to_string(v) + " is not a value of its type; kept the default");
}

// A missing key or a value that is not a list leaves out untouched; a list replaces its whole
// content. Bad entries are dropped, not replaced, so later ones move up: screwShapes [0, 7, 2]
// becomes Phillips, Diamond, at indexes 0 and 1.
template <class E>
void ReadEnumList(const engine::Fields& f, const std::string& key, std::vector<E>& out, int count) {
    if (!f.Has(key)) return;
    const auto& list = f.json()[key];
    if (!list.is_array()) {
        f.Warn(key + " is not a list");
        return;
    }
    out.clear();
    for (const auto& v : list) {
        // The type test comes first because get on a string or an object would throw. The range is
        // tested as long long, before narrowing to int: 4294967296 would otherwise turn into 0 and
        // pass as the first value.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() >= count) {
            f.Warn(key + " holds a value that is not of its type; skipped");
            continue;
        }
        out.push_back(static_cast<E>(v.get<int>()));
    }
}

// Adapts a reader that knows only the component to the provider P, by passing on p.value. The
// reader is copied into the stored function, so the lambda given at the call may be a temporary.
template <class P, class Read> void Register(const char* name, Read read) {
    Ravi::Ecs::RegisterProvider<P>(name, [read](const engine::Fields& f, P& p) { read(f, p.value); });
}

// For behaviours without data: the fields are ignored and the object just gets a default-made B.
template <class B> void Mark(const char* name) {
    engine::TypeRegistry::Register(name,
                                   [](engine::GameObject& o, const engine::Fields&) { o.AddComponent<B>(); });
}

} // namespace

void RegisterBoardProviders() {
    using F = const engine::Fields&;
    Register<ScrewProvider>("ScrewProvider", [](F f, ScrewComponent& c) {
        RefHandle(f, "collider", c.collider);
        RefHandle(f, "bodyProvider", c.bodyProvider);
        RefHandle(f, "animator", c.animator);
    });
    // childEntities is not read from the file, so it is empty after this reader.
    Register<ScrewBodyProvider>("ScrewBodyProvider", [](F f, ScrewBodyComponent& c) {
        RefHandle(f, "targetScrew", c.targetScrew);
        RefHandle(f, "shaft", c.shaft);
        RefHandle(f, "top", c.top);
        RefHandle(f, "pattern", c.pattern);
        RefHandle(f, "shaftTransform", c.shaftTransform);
        RefHandle(f, "patternTransform", c.patternTransform);
        RefHandle(f, "bodyTransform", c.bodyTransform);
    });
    Register<ColorTargetProvider>("ColorTargetProvider", [](F f, ColorTargetComponent& c) {
        ReadEnum(f, "colorType", c.colorType, kColorCount);
    });
    Register<ColorReceiverProvider>("ColorReceiverProvider", [](F f, ColorReceiverComponent& c) {
        RefHandle(f, "colorTargetProvider", c.colorTargetProvider);
        ReadEnum(f, "receiverType", c.receiverType, kColorReceiverCount);
    });
    Register<ShapeProvider>("ShapeProvider",
                            [](F f, ShapeComponent& c) { ReadEnum(f, "shape", c.shape, kShapeCount); });
    Register<ShapeReceiverProvider>("ShapeReceiverProvider", [](F f, ShapeReceiverComponent& c) {
        RefHandle(f, "shapeTargetProvider", c.shapeTargetProvider);
    });
    // The number is taken without a range check. BoardLayerOrder::GetOrder turns 12 into a base
    // order of 3000, and one outside 9..19 into -1000.
    Register<LayerTargetProvider>("LayerTargetProvider",
                                  [](F f, LayerTargetComponent& c) { c.layer = f.Int("layer", c.layer); });
    Register<LayerReceiverProvider>("LayerReceiverProvider", [](F f, LayerReceiverComponent& c) {
        RefHandle(f, "layerTargetProvider", c.layerTargetProvider);
    });
    Register<RenderOrderAdjusterProvider>(
        "RenderOrderAdjusterProvider",
        [](F f, RenderOrderAdjustComponent& c) { c.orderOffset = f.Int("orderOffset", 0); });
    Register<MaskOrderAdjusterProvider>("MaskOrderAdjusterProvider", [](F f, MaskOrderAdjustComponent& c) {
        c.frontOrderOffset = f.Int("frontOrderOffset", 0);
        c.backOrderOffset = f.Int("backOrderOffset", 0);
    });
    Register<PanelProvider>("PanelProvider", [](F f, PanelComponent& c) {
        if (f.Has("shape")) {
            std::string error;
            // A drawing that cannot be parsed is logged with the parser's own message and the
            // panel keeps an empty default shape; the two renderer handles below are read either
            // way.
            if (auto d = SpriteDrawing::FromJson(f.json()["shape"], error))
                c.shape = std::move(*d);
            else
                f.Warn("shape: " + error);
        }
        RefHandle(f, "bodyRenderer", c.bodyRenderer);
        RefHandle(f, "shadowRenderer", c.shadowRenderer);
    });
    Register<ColorSlotModuleProvider>("ColorSlotModuleProvider", [](F f, ColorSlotModuleComponent& c) {
        c.slotCount = f.Int("slotCount", c.slotCount);
        ReadEnum(f, "colorType", c.colorType, kColorCount);
        ReadEnumList(f, "screwShapes", c.screwShapes, kShapeCount);
        RefHandle(f, "slotParent", c.slotParent);
        RefHandle(f, "panelRenderer", c.panelRenderer);
        RefHandle(f, "coverRenderer", c.coverRenderer);
        c.order = f.Int("order", c.order);
        c.width = f.Float("width", c.width);
        RefHandle(f, "animator", c.animator);
        RefHandle(f, "particleSystem", c.particleSystem);
    });
    Register<ColorSlotModuleCoverProvider>(
        "ColorSlotModuleCoverProvider",
        [](F f, ColorSlotModuleCoverComponent& c) { RefHandle(f, "panelRenderer", c.panelRenderer); });
    Register<ColorSlotProvider>("ColorSlotProvider", [](F f, ColorSlotComponent& c) {
        ReadEnum(f, "receivingColor", c.receivingColor, kColorCount);
        ReadEnum(f, "shape", c.shape, kShapeCount);
        c.order = f.Int("order", c.order);
    });
    Register<ColorSlotShapeProvider>("ColorSlotShapeProvider", [](F f, ColorSlotShapeComponent& c) {
        RefHandle(f, "colorSlotProvider", c.colorSlotProvider);
    });
    Register<GenericSlotProvider>("GenericSlotProvider",
                                  [](F f, GenericSlotComponent& c) { c.order = f.Int("order", c.order); });
    // There is nothing to read, but the provider must still be registered: the empty component is
    // a tag, and its presence on the entity is all it tells.
    Register<BonusSlotProvider>("BonusSlotProvider", [](F, BonusSlotComponent&) {});
    Register<BonusSlotCoverProvider>("BonusSlotCoverProvider", [](F f, BonusSlotCoverComponent& c) {
        RefHandle(f, "slotProvider", c.slotProvider);
        c.price = f.Int("price", c.price);
    });
    Register<SlotModuleParentProvider>("SlotModuleParentProvider", [](F, SlotModuleParentComponent&) {});
    Register<LevelDataInjector>("LevelDataInjector", [](F f, LevelDataInjectComponent& c) {
        // Made before the early returns below, so the pointer is set even when the scene has no
        // usable list; such a level gets an empty sequence instead of a null one.
        c.slotModules = std::make_shared<SlotModuleList>();
        if (!f.Has("slotModules")) return;
        const auto& list = f.json()["slotModules"];
        if (!list.is_array()) {
            f.Warn("slotModules is not a list");
            return;
        }
        for (const auto& entry : list) {
            // An entry that is not an object still adds a box, Green and with no slots. Skipping
            // it would shift the boxes after it, whose index is their order.
            SlotModuleData d;
            if (entry.is_object()) {
                // A colour that fails one of these tests leaves Green, without a warning.
                if (entry.contains("colorType") && entry["colorType"].is_number_integer() &&
                    entry["colorType"].get<int>() >= 0 && entry["colorType"].get<int>() < kColorCount)
                    d.colorType = static_cast<ColorType>(entry["colorType"].get<int>());
                if (entry.contains("slotCount") && entry["slotCount"].is_number_integer())
                    d.slotCount = entry["slotCount"].get<int>();
                // Unusable shapes are left out, so the ones after them move one slot to the left.
                if (entry.contains("shapes") && entry["shapes"].is_array())
                    for (const auto& s : entry["shapes"])
                        if (s.is_number_integer() && s.get<int>() >= 0 && s.get<int>() < kShapeCount)
                            d.shapes.push_back(static_cast<ScrewShape>(s.get<int>()));
            }
            // Boxes read their slots' shapes without a bounds check: keep one per slot.
            if (d.slotCount < 0) d.slotCount = 0;
            // Only a list that is too short is changed; surplus shapes stay. With slotCount 3 and
            // shapes [1, 9, 2], the 9 has been dropped above, so Star and Diamond remain and a
            // Phillips is added for the third slot.
            if (static_cast<int>(d.shapes.size()) < d.slotCount) {
                f.Warn("slotModules: a box has fewer shapes than slots; filled with Phillips");
                d.shapes.resize(static_cast<std::size_t>(d.slotCount), ScrewShape::Phillips);
            }
            c.slotModules->push_back(std::move(d));
        }
    });
    Mark<PanelBody>("PanelBody");
    Mark<PanelBodyShadow>("PanelBodyShadow");
}

} // namespace board
