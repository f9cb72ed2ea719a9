#pragma once
#include "engine/Renderer2D.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a text is cut into lines.
struct TextLayoutParams {
    float pixelSize = 32;
    FontFace face = FontFace::Body;
    float width = 0; // the width lines must fit (wrap, ellipsis); 0: no limit
    bool wrap = false;
    int maxLines = 0;      // 0: no limit
    bool ellipsis = false; // without wrap: a line wider than width is cut with an ellipsis

    friend bool operator==(const TextLayoutParams&, const TextLayoutParams&) = default;
};

// Lines of a text as measured by a renderer: broken at "\n", with wrap also at spaces so each
// line fits the width (a word wider than the width is broken between characters), and cut to
// maxLines with an ellipsis ending the last line kept; without wrap, ellipsis cuts each line that
// is wider than the width the same way. Lays out again only when the text, the
// parameters or the renderer (or its scale) changed, reusing its lines' memory.
class TextLayout {
public:
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

    // True when it laid the text out anew.
    bool Update(Renderer2D& out, std::string_view text, const TextLayoutParams& params);

    std::span<const std::string> lines() const { return {lines_.data(), count_}; }
    // Height of one line in logical pixels.
    float lineHeight() const { return lineHeight_; }
    bool truncated() const { return truncated_; }

private:
    // Appends a line; false once maxLines are there (the rest is dropped).
    bool Emit(std::string_view line);
    void Paragraph(std::string_view text);
    float Width(std::string_view s) const;
    // Ends line i with an ellipsis, dropping characters until it fits the width.
    void Ellipsize(std::size_t i);

    Renderer2D* out_ = nullptr;
    float scale_ = 0;
    std::string text_;
    TextLayoutParams params_;
    bool valid_ = false;

    std::vector<std::string> lines_; // the first count_ are in use
    std::size_t count_ = 0;
    float lineHeight_ = 0;
    bool truncated_ = false;
    bool full_ = false;
};

} // namespace engine
