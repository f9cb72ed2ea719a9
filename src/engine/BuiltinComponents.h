#pragma once

namespace engine {

class FactoryRegistry;
class Fields;
class Graphic;
class Image;
class ScrollRect;

// The engine's own component types for scene and template files.
void RegisterEngineComponents(FactoryRegistry& registry);

// The scene-file fields of every UI graphic ("color", "raycastTarget"), and of an Image, for
// types that draw as one.
void ReadGraphicFields(Graphic& graphic, const Fields& f);
void ReadImageFields(Image& image, const Fields& f);
// The fields of a ScrollRect, for scroll views that extend it.
void ReadScrollRectFields(ScrollRect& scroll, const Fields& f);

} // namespace engine
