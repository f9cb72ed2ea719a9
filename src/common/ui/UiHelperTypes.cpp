/*
 * Connects type names in scene data to code that adds the matching component and fills its fields.
 * Each registered reader first creates the component from the object and its fields, then reads
 * the settings particular to that type. Numeric settings mostly pass the component's current value
 * as the fallback, so the defaults live in the component classes. Registration has to run before
 * scenes that name these types are read.
 */
#include "common/ui/UiHelperTypes.h"

#include "common/json/JsonFields.h"
#include "common/ui/CustomImage.h"
#include "common/ui/LeaderBoardManager.h"
#include "common/ui/LoadingUI.h"
#include "common/ui/SkeletonTrackControl.h"
#include "common/ui/Tutorial.h"
#include "engine/BuiltinComponents.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/SkeletonGraphic.h"

namespace common {
namespace {

// A missing list is accepted silently, while a value of another type is reported; both give an
// empty list, so only the start animation will play.
std::vector<SkeletonTrackAnim> ReadTrackAnims(const engine::Fields& f) {
    std::vector<SkeletonTrackAnim> list;
    if (!f.Has("animationList")) return list;
    const nlohmann::json& j = f.json()["animationList"];
    if (!j.is_array()) {
        f.Warn("animationList: expected a list");
        return list;
    }
    // Entries hold plain values and no object references, so the resolver they are given is a
    // local one made just for this call.
    engine::RefResolver noRefs(f.context());
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The index goes into the context, so a message about the third entry points to
        // ".animationList[2]".
        engine::Fields e(j[i], noRefs, f.context() + ".animationList[" + std::to_string(i) + "]");
        SkeletonTrackAnim a;
        a.animationName = e.String("animationName");
        // The fallbacks come from the freshly made entry: track 0, no looping, delay 0.
        a.trackIndex = e.Int("trackIndex", a.trackIndex);
        a.loop = e.Bool("loop", a.loop);
        a.delay = e.Float("delay", a.delay);
        list.push_back(std::move(a));
    }
    return list;
}

} // namespace

void RegisterUiHelperTypes() {
    engine::TypeRegistry::Register("LoadingUI", [](engine::GameObject& o, const engine::Fields& f) {
        auto& l = engine::AddComponentFrom<LoadingUI>(o, f);
        f.Ref("loading", l.loading);
        l.extraTime = f.Float("extraTime", l.extraTime);
        // Read only when present, so a component without this field keeps the curve it was
        // constructed with.
        if (f.Has("curve")) ReadJson(Json(f.json()["curve"]), l.curve, JsonPath(f.context() + ".curve"));
    });
    engine::TypeRegistry::Register("Tutorial", [](engine::GameObject& o, const engine::Fields& f) {
        auto& t = engine::AddComponentFrom<Ravi::Tutorial>(o, f);
        f.Ref("tutorialPanel", t.tutorialPanel);
        f.Ref("mask", t.mask);
        f.Ref("handle", t.handle);
    });
    engine::TypeRegistry::Register("SkeletonTrackControl",
                                   [](engine::GameObject& o, const engine::Fields& f) {
                                       auto& s = engine::AddComponentFrom<SkeletonTrackControl>(o, f);
                                       f.Ref("skeletalView", s.skeletalView);
                                       s.startAnimName = f.String("startAnimName");
                                       s.animationList = ReadTrackAnims(f);
                                       s.playOnAwake = f.Bool("playOnAwake", false);
                                   });
    engine::TypeRegistry::Register("LeaderBoardManager", [](engine::GameObject& o, const engine::Fields& f) {
        auto& m = engine::AddComponentFrom<ui::LeaderBoardManager>(o, f);
        if (f.Has("animEase")) {
            // An unknown name is reported and leaves the ease unchanged, so a misspelling does not
            // stop the remaining fields from being read.
            if (auto ease = engine::EaseFromName(f.String("animEase")))
                m.animEase = *ease;
            else
                f.Warn("animEase: not an ease name");
        }
        m.animSpeed = f.Float("animSpeed", m.animSpeed);
        m.minMaxAnimDuration = f.Vector2("minMaxAnimDuration", m.minMaxAnimDuration);
        m.contentPosResetCount = f.Int("contentPosResetCount", m.contentPosResetCount);
        m.viewCount = f.Int("viewCount", m.viewCount);
    });
    engine::TypeRegistry::Register("CustomImage", [](engine::GameObject& o, const engine::Fields& f) {
        // The new component goes straight to the shared image reader, as it has no fields of its
        // own to read here.
        engine::ReadImageFields(engine::AddComponentFrom<CustomImage>(o, f), f);
    });
}

} // namespace common
