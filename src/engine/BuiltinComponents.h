#pragma once

namespace engine {

class FactoryRegistry;
class Fields;
class Graphic;
class Image;

// The engine's own component types for scene and template files.
void RegisterEngineComponents(FactoryRegistry& registry);

// The scene-file fields of every UI graphic ("color", "raycastTarget"), and of an Image, for
// types that draw as one.
void ReadGraphicFields(Graphic& graphic, const Fields& f);
void ReadImageFields(Image& image, const Fields& f);

} // namespace engine
