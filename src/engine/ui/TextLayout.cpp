/*
 * Cuts text into lines by measuring candidate pieces with the renderer. Update splits the text at
 * newlines and hands each piece to Paragraph, which finds the line ends and passes each line to
 * Emit. Once Emit refuses a line, full_ stops the loops in both callers. Width reads out_ and
 * params_, so Update stores them before cutting anything.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Bytes of the UTF-8 character starting at s[i] (1 for a stray byte).
std::size_t CharLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 is 1110 0010, so 3 bytes. The min below
    // keeps a character cut short by the end of s from reaching past it.
    const std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return std::min(n, s.size() - i);
}

// Drops the last UTF-8 character of s.
void PopCharacter(std::string& s) {
    // Continuation bytes (10xxxxxx) go first, then the byte before them, so no partial character
    // is left behind.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty()) s.pop_back();
}

void TrimTrailingSpaces(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

} // namespace

bool TextLayout::Update(Renderer2D& out, std::string_view text, const TextLayoutParams& params) {
    const float scale = out.view().scale;
    if (valid_ && out_ == &out && scale_ == scale && params_ == params && text_ == text) return false;
    out_ = &out;
    scale_ = scale;
    params_ = params;
    text_.assign(text);
    valid_ = true;
    count_ = 0;
    truncated_ = full_ = false;
    lineHeight_ = out.MeasureText("", params.pixelSize, params.face).y;
    if (text.empty()) return true;
    // A trailing newline opens one more, empty line: "a\n" gives "a" and "".
    for (std::size_t start = 0; !full_;) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == kNone ? kNone : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        Paragraph(paragraph);
        if (end == kNone) break;
        start = end + 1;
    }
    if (truncated_) Ellipsize(count_ - 1);
    return true;
}

bool TextLayout::Emit(std::string_view line) {
    if (params_.maxLines > 0 && count_ >= static_cast<std::size_t>(params_.maxLines)) {
        truncated_ = full_ = true;
        return false;
    }
    // Slots past count_ still hold strings from earlier layouts, so they are overwritten before
    // the list grows.
    if (count_ == lines_.size()) lines_.emplace_back();
    lines_[count_++].assign(line);
    return true;
}

float TextLayout::Width(std::string_view s) const {
    return out_->MeasureText(s, params_.pixelSize, params_.face).x;
}

void TextLayout::Paragraph(std::string_view text) {
    const float width = params_.width;
    if (!params_.wrap || !(width > 0) || text.empty()) {
        if (Emit(text) && params_.ellipsis && width > 0 && Width(text) > width) {
            truncated_ = true;
            Ellipsize(count_ - 1);
        }
        return;
    }
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n && !full_) {
        // The longest run of whole words from pos that fits.
        std::size_t fitEnd = kNone, i = pos;
        while (i < n) {
            std::size_t word = i;
            while (word < n && text[word] == ' ')
                ++word;
            const std::size_t wordEnd = std::min(text.find(' ', word), n);
            // Measured from the line's start, so the spaces between words count. With room for
            // five equal-width characters, "aa bb cc" fits "aa", then "aa bb", then fails; the
            // line is "aa bb" and the next begins at "cc".
            if (Width(text.substr(pos, wordEnd - pos)) > width) break;
            fitEnd = wordEnd;
            i = wordEnd;
            while (i < n && text[i] == ' ')
                ++i;
        }
        // All the remaining words fit. Trailing spaces were already skipped by i, so they don't
        // open another line.
        if (fitEnd != kNone && i >= n) {
            Emit(text.substr(pos, fitEnd - pos));
            return;
        }
        if (fitEnd == kNone) {
            // The first word alone is wider than the line: as many characters as fit, at least one.
            std::size_t k = pos + CharLength(text, pos);
            // One character is already taken, however narrow the width, so pos moves forward on
            // each round and the outer loop ends.
            while (k < n && text[k] != ' ') {
                const std::size_t next = k + CharLength(text, k);
                if (Width(text.substr(pos, next - pos)) > width) break;
                k = next;
            }
            fitEnd = k;
        }
        if (!Emit(text.substr(pos, fitEnd - pos))) return;
        pos = fitEnd;
        while (pos < n && text[pos] == ' ')
            ++pos;
    }
}

void TextLayout::Ellipsize(std::size_t i) {
    std::string& last = lines_[i];
    TrimTrailingSpaces(last);
    last += kEllipsis;
    if (!(params_.width > 0)) return;
    // Each round takes the ellipsis off, drops one character and puts it back. The size test ends
    // the loop when only the ellipsis is left, even if that alone is too wide.
    while (last.size() > kEllipsis.size() && Width(last) > params_.width) {
        last.resize(last.size() - kEllipsis.size());
        PopCharacter(last);
        TrimTrailingSpaces(last);
        last += kEllipsis;
    }
}

} // namespace engine
