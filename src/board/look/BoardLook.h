#pragma once
#include "board/pieces/BoardTypes.h"
#include "board/pieces/SpriteDrawing.h"
#include "ecs/ravi/Injection.h"
#include "engine/Renderer2D.h"

#include <array>
#include <filesystem>
#include <string_view>

// The designer assets the board is drawn from: the colours of every ColorType and the head and
// slot-icon drawings of every ScrewShape. Both are shared objects of the game scene.
namespace board {

// Where the game keeps the two assets, relative to the assets folder.
inline constexpr const char* kColorSettingAsset = "settings/colorSetting.json";
inline constexpr const char* kScrewShapeDataAsset = "settings/screwShapeData.json";

class ColorSetting final : public Ravi::Ecs::Injectable {
public:
    struct ColorData {
        engine::Color panel;
        engine::Color panelShadow;
        engine::Color screw;
        engine::Color module;
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("panel", s.panel);
            v("panelShadow", s.panelShadow);
            v("screw", s.screw);
            v("module", s.module);
        }
    };
    enum class ColorChannel { R = 0, G, B, Alpha };

    // Names of the look's material properties; our renderer keeps the colour on the renderer
    // and turns the layer offset into a shift of the renderer's object.
    static constexpr std::string_view MainColor = "_MainColor";
    static constexpr std::string_view AeroOffset = "_AeroOffset";

    engine::Vec2 aeroEffectOffsetPerLayer{0, 0};
    ColorData lightGreen, blue, yellow, cyan, lilac, red, pink, purple, orange, darkGreen;

    // Opaque white for an unknown receiver type, all zeros for an unknown colour type.
    engine::Color Get(ColorType type, ColorReceiverType receiver) const;
    // Each channel c becomes c + mask x (value - c).
    void Set(ColorType type, ColorReceiverType receiver, std::array<float, 4> mask, float value);
    void SetAlpha(ColorReceiverType receiver, float value);

    // A field missing or of the wrong shape keeps its default and is logged.
    static ColorSetting FromJsonText(std::string_view text, std::string_view sourceName);
    static ColorSetting Load(const std::filesystem::path& file);

    template <class S, class V> static void Fields(S& s, V&& v) {
        v("aeroEffectOffsetPerLayer", s.aeroEffectOffsetPerLayer);
        v("lightGreen", s.lightGreen);
        v("blue", s.blue);
        v("yellow", s.yellow);
        v("cyan", s.cyan);
        v("lilac", s.lilac);
        v("red", s.red);
        v("pink", s.pink);
        v("purple", s.purple);
        v("orange", s.orange);
        v("darkGreen", s.darkGreen);
    }

private:
    // The record serving a type; three record names do not follow the type names.
    ColorData* Record(ColorType type);
    const ColorData* Record(ColorType type) const;
};

class ScrewShapeData final : public Ravi::Ecs::Injectable {
public:
    SpriteDrawing phillips, diamond, star, triangle;
    SpriteDrawing slotPhillips, slotDiamond, slotStar, slotTriangle;

    // The head drawing of a shape; empty for an unknown shape.
    const SpriteDrawing& GetScrewShape(ScrewShape shape) const;
    // The slot-icon drawing of a shape; empty for an unknown shape.
    const SpriteDrawing& GetSlotShape(ScrewShape shape) const;

    static ScrewShapeData FromJsonText(std::string_view text, std::string_view sourceName);
    static ScrewShapeData Load(const std::filesystem::path& file);

    template <class S, class V> static void Fields(S& s, V&& v) {
        v("phillips", s.phillips);
        v("diamond", s.diamond);
        v("star", s.star);
        v("triangle", s.triangle);
        v("slotPhillips", s.slotPhillips);
        v("slotDiamond", s.slotDiamond);
        v("slotStar", s.slotStar);
        v("slotTriangle", s.slotTriangle);
    }
};

} // namespace board
