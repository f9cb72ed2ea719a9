#pragma once

namespace engine {

class FactoryRegistry;

// The engine's own component types for scene and template files.
void RegisterEngineComponents(FactoryRegistry& registry);

} // namespace engine
