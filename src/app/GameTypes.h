#pragma once

namespace fg {

class TypeRegistry;

/// Registers every component type that scene files may name: the engine's and the game's.
void registerAllTypes(TypeRegistry& registry);

} // namespace fg
