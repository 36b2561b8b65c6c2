#pragma once

namespace fg {

class TypeRegistry;

/// Registers every component type that scene files may name: the engine's and the game's, in a
/// fixed order (a type's id is its place in it). Each type's table is compiled in its subsystem's
/// file (app/AircraftTypes.cpp, ..., platform/reflect/EngineTypes.cpp), which a new type joins too.
void registerAllTypes(TypeRegistry& registry);

} // namespace fg
