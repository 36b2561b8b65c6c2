#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace fg::test {

/// A plain component (no enabled switch) for the scene loader's tests.
class TestMarker : public Component {
public:
    int value = 0;

    static void reflect(TypeBuilder<TestMarker>& t);
};

inline void TestMarker::reflect(TypeBuilder<TestMarker>& t)
{
    t.name("TestMarker").base<Component>();
    t.field("value", &TestMarker::value);
}

} // namespace fg::test
