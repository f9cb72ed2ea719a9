#pragma once
#include "engine/Renderer2D.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(std::string_view text, Color& out);

// The game's named colours, a designer asset (assets/settings/palette.json, an object of
// name -> "#RRGGBB(AA)"). Scene and template colour fields name one as "@name"; the board's own
// fixed colours come from it too.
class Palette {
public:
    static constexpr const char* kAsset = "settings/palette.json";
    // What an unknown name draws in: loud, so that the slip shows on screen.
    static constexpr Color kUnknown{1, 0, 1, 1};

    // Entries that are not colours are logged (naming the source) and left out.
    static Palette Parse(std::string_view text, std::string_view source);
    // A missing or unreadable file is logged and gives an empty palette.
    static Palette Load(const std::string& path);

    std::optional<Color> Find(std::string_view name) const;
    // The colour of a name; an unknown one is logged (with `where`) and gives kUnknown.
    Color Get(std::string_view name, std::string_view where) const;
    std::size_t size() const { return colors_.size(); }

    // The palette of the assets folder in use, read on first use and again whenever the assets
    // folder changes.
    static const Palette& Current();

private:
    std::map<std::string, Color, std::less<>> colors_;
};

} // namespace engine
