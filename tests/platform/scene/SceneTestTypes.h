#pragma once

#include "SceneRequester.h"
#include "TestMarker.h"
#include "TestProbe.h"

#include <filesystem>

namespace fg::test {

/// Makes the test component types known by name to the scene loader.
inline void registerSceneTestTypes()
{
    TypeRegistry::global().add<Component>();
    TypeRegistry::global().add<Behaviour>();
    TypeRegistry::global().add<TestProbe>();
    TypeRegistry::global().add<TestMarker>();
    TypeRegistry::global().add<SceneRequester>();
}

inline std::filesystem::path sceneFixtures()
{
    return std::filesystem::path(FG_TEST_DATA) / "fixtures" / "scenes";
}

} // namespace fg::test
