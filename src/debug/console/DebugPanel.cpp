/*
 * Runs the ImGui window of the debug options on the game's own SDL window and renderer. Attach
 * sets up the context, font texture and SDL input backend; events then go through HandleEvent, and
 * Draw builds and renders one frame while the console is open. The window shows the code entry
 * until DebugConsole is unlocked, then the option list. The controls read from DebugOptions at
 * each frame and write back through its Apply, so the panel keeps little more than the typed texts
 * and the last message.
 */
#include "debug/console/DebugPanel.h"

#include "debug/console/DebugConsole.h"
#include "debug/console/DebugOptions.h"
#include "engine/Log.h"
#include "services/shop/IAPProductID.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace debugtools {
namespace {

// The game's own font, from the fonts-dejavu-core package.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 15.f;

// Text that is no number leaves v at 0, as from_chars does not write on failure.
int ToInt(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace

DebugPanel::~DebugPanel() {
    // The font texture is destroyed here, so the panel must go, or be detached, before its
    // renderer does.
    Detach();
}

// Attaching again first drops the earlier context and texture. The window and renderer are only
// borrowed: Detach forgets them without destroying them.
void DebugPanel::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    Detach();
    window_ = window;
    renderer_ = renderer;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the panel keeps no layout file in the player's folders
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(kFontPath, ec) || !io.Fonts->AddFontFromFileTTF(kFontPath, kFontSize))
        engine::Log::Warning(std::string("DebugPanel: no font at ") + kFontPath +
                             "; ImGui's own font is used");
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the font atlas, so fonts must be added before this call; with none added ImGui puts
    // in its own. The pixels stay the atlas's property.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (font_) {
        // Four bytes a pixel: an atlas 512 wide has rows of 2048 bytes.
        SDL_UpdateTexture(font_, nullptr, pixels, w * 4);
        // Without blending the glyphs would be drawn as solid boxes.
        SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    } else {
        engine::Log::Error(std::string("DebugPanel: no font texture: ") + SDL_GetError());
    }
    io.Fonts->SetTexID(font_);
    ImGui::StyleColorsDark();
    // Only the input side of ImGui's SDL support is started; the drawing is done by
    // RenderDrawData.
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    attached_ = true;
}

// Safe to repeat, as attached_ guards it. The backend shuts down before the context is destroyed
// because it keeps its data there.
void DebugPanel::Detach() {
    if (!attached_) return;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
    window_ = nullptr;
    renderer_ = nullptr;
    attached_ = false;
}

bool DebugPanel::Visible() const {
    return attached_ && DebugConsole::Instance().IsOpen();
}

// Feeds an event to ImGui and tells whether ImGui claims it. A key pressed and released between
// two draws would look untouched to ImGui code that reads the key state per frame, so such a
// release is held back until Draw has shown the press.
bool DebugPanel::HandleEvent(const SDL_Event& event) {
    if (!attached_) return false;
    // ImGui follows the mouse and keys even while the panel is shut, so it opens in step.
    if (!Visible()) {
        // Draw empties this list, but returns early while the panel is shut, so it is emptied
        // here.
        pressedThisFrame_.clear();
        ImGui_ImplSDL2_ProcessEvent(&event);
        return false;
    }
    if (event.type == SDL_KEYDOWN) pressedThisFrame_.push_back(event);
    // Matched by scancode, the physical key, so a change of modifier or layout between press and
    // release does not matter.
    const bool quickRelease =
        event.type == SDL_KEYUP &&
        std::any_of(pressedThisFrame_.begin(), pressedThisFrame_.end(),
                    [&](const SDL_Event& e) { return e.key.keysym.scancode == event.key.keysym.scancode; });
    if (quickRelease)
        heldReleases_.push_back(event);
    else
        ImGui_ImplSDL2_ProcessEvent(&event);
    // Asked after the event is passed on. Mouse events follow the mouse flag, keys and typed text
    // the keyboard flag; other events are never claimed.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

bool DebugPanel::WantsText() const {
    // The attached check comes first, since GetIO needs a context.
    return attached_ && ImGui::GetIO().WantTextInput;
}

// The order is fixed by ImGui: backend frame, ImGui frame, widgets, Render, then drawing the
// result.
void DebugPanel::Draw() {
    if (!Visible()) return;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    Build();
    ImGui::Render();
    RenderDrawData();
    // This frame saw the presses; their releases count from the next one.
    pressedThisFrame_.clear();
    // For a key tapped before frame 10, frame 10 sees it down and the release passed on here is
    // seen by frame 11.
    for (const SDL_Event& e : heldReleases_)
        ImGui_ImplSDL2_ProcessEvent(&e);
    heldReleases_.clear();
}

void DebugPanel::Build() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Position and size are set only when the window appears, so the user can move it afterwards.
    // In an 800 by 1000 window it is 784 wide and 700 high.
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(w) - 16, static_cast<float>(h) * 0.7f),
                             ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Debug options", &open, ImGuiWindowFlags_NoCollapse)) {
        if (DebugConsole::Instance().IsUnlocked())
            BuildOptions();
        else
            BuildCodeEntry();
    }
    // End must follow Begin even when Begin returns false.
    ImGui::End();
    // ImGui clears open when the close button is clicked. The typed code and the message go too,
    // so the next opening starts blank.
    if (!open) {
        DebugConsole::Instance().Close();
        code_.clear();
        message_.clear();
    }
}

void DebugPanel::BuildCodeEntry() {
    ImGui::TextUnformatted("Entry code");
    // Focus is taken only when the window appears; doing it every frame would pull the cursor back
    // all the time.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    const bool entered = ImGui::InputText(
        "##code", &code_, ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    // The button is tested first so that it is drawn in every frame; after a true entered, ||
    // would skip it.
    if (ImGui::Button("Enter") || entered) {
        // A right code unlocks the console, so the next Build shows the options. The field is
        // emptied either way.
        message_ = DebugConsole::Instance().Unlock(code_) ? "" : "Wrong code";
        code_.clear();
    }
    if (!message_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", message_.c_str());
}

// Keeps the outcome as text, which BuildOptions shows above the list from the next frame on.
void DebugPanel::Apply(const std::string& name, const std::string& value) {
    message_ =
        DebugOptions::Current().Apply(name, value) ? name + ": done" : name + ": refused (the log tells why)";
}

void DebugPanel::BuildOptions() {
    DebugOptions& options = DebugOptions::Current();
    if (!message_.empty()) ImGui::TextUnformatted(message_.c_str());
    std::string_view category;
    bool shown = false;
    for (const DebugOption& o : options.Options()) {
        // A header is made whenever the category changes, so the table must keep each category's
        // options together; a split one would get two headers.
        if (o.category != category) {
            category = o.category;
            const std::string title(category);
            shown = ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        }
        if (!shown) continue;
        const std::string name(o.name);
        // Keeps each option's widgets apart by id. The breaks below leave only the switch, so
        // PopID is reached for every pushed name.
        ImGui::PushID(name.c_str());
        const std::string value = options.Value(o.name);
        switch (o.kind) {
        case OptionKind::Int: {
            if (value.empty()) {
                ImGui::Text("%s: (no scene)", name.c_str());
                break;
            }
            // A fresh copy each frame; while the field is being edited ImGui keeps the typed text
            // itself.
            int v = ToInt(value);
            const std::string label =
                o.min < o.max ? name + " (" + std::to_string(o.min) + " to " + std::to_string(o.max) + ")"
                              : name;
            ImGui::SetNextItemWidth(160);
            // Applied on Enter or a step button, not at every key typed.
            if (ImGui::InputInt(label.c_str(), &v, 1, 100, ImGuiInputTextFlags_EnterReturnsTrue))
                Apply(name, std::to_string(v));
            break;
        }
        case OptionKind::ReadOnlyInt:
            ImGui::Text("%s: %s", name.c_str(), value.empty() ? "-" : value.c_str());
            break;
        case OptionKind::Flag: {
            // The checkbox flips this copy; the option changes only through Apply.
            bool v = value == "true";
            if (ImGui::Checkbox(name.c_str(), &v)) Apply(name, v ? "true" : "false");
            break;
        }
        case OptionKind::Product: {
            ImGui::SetNextItemWidth(220);
            if (ImGui::BeginCombo(name.c_str(), value.c_str())) {
                for (const std::string_view product : services::kProductNames) {
                    const std::string p(product);
                    if (ImGui::Selectable(p.c_str(), p == value)) Apply(name, p);
                }
                ImGui::EndCombo();
            }
            break;
        }
        case OptionKind::Text: {
            // InputText edits a string in place, so the text must outlive the frame; it is made
            // from the option's value at first sight.
            auto it = texts_.find(name);
            if (it == texts_.end()) it = texts_.emplace(name, value).first;
            ImGui::SetNextItemWidth(260);
            if (ImGui::InputText(name.c_str(), &it->second, ImGuiInputTextFlags_EnterReturnsTrue))
                Apply(name, it->second);
            // While not being edited the field follows the option (the clock moves on).
            if (!ImGui::IsItemActive()) it->second = options.Value(o.name);
            break;
        }
        case OptionKind::Action:
            if (ImGui::Button(name.c_str())) Apply(name, {});
            break;
        }
        ImGui::PopID();
    }
}

// Draws ImGui's triangle lists with SDL_RenderGeometryRaw, one call for each draw command.
void DebugPanel::RenderDrawData() {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !renderer_) return;
    // The game's own clip and viewport are put back afterwards.
    SDL_Rect oldViewport, oldClip;
    SDL_RenderGetViewport(renderer_, &oldViewport);
    // Noted separately because the rectangle alone does not tell whether clipping was on.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    SDL_RenderSetViewport(renderer_, nullptr);
    // ImGui lays out in window coordinates; the renderer's output may have more pixels.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // With a window 800 wide and an output of 1600, sx is 2 and x = 100 becomes 200. A size of 0
    // gives a scale of 1 instead of a division by zero.
    const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.f;
    std::vector<float> xy;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        // Scaled positions go into a buffer of their own, two floats a vertex, since ImGui's lists
        // are read only here.
        xy.resize(static_cast<std::size_t>(list->VtxBuffer.Size) * 2);
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            xy[2 * i] = (vertices[i].pos.x - data->DisplayPos.x) * sx;
            xy[2 * i + 1] = (vertices[i].pos.y - data->DisplayPos.y) * sy;
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ImGui gives two corners, SDL wants a corner and a size: (10, 20, 110, 70) at scale 2
            // and origin 0 becomes x 20, y 40, width 200, height 100.
            const SDL_Rect clip{static_cast<int>((cmd.ClipRect.x - data->DisplayPos.x) * sx),
                                static_cast<int>((cmd.ClipRect.y - data->DisplayPos.y) * sy),
                                static_cast<int>((cmd.ClipRect.z - cmd.ClipRect.x) * sx),
                                static_cast<int>((cmd.ClipRect.w - cmd.ClipRect.y) * sy)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its vertex offset, so positions, colours and texture
            // coordinates must all start there and the vertex count shrinks by it. At offset 100
            // the positions start at xy[200]. Colours and texture coordinates are read straight
            // from ImGui's vertices, stepping by the vertex size.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), xy.data() + 2 * cmd.VtxOffset,
                2 * sizeof(float), reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert),
                &first->uv.x, sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                list->IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetViewport(renderer_, &oldViewport);
    // A null rectangle switches clipping off again when the game had none.
    SDL_RenderSetClipRect(renderer_, clipped ? &oldClip : nullptr);
}

} // namespace debugtools
