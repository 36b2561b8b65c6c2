#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

namespace fg {

class Scrollbar;

/// Turns the scroll bar on its object into a lever: each change of the bar's value v writes
/// 2v - 1 (so -1..1) to `axis`, while this component is live. Nothing is written until the bar
/// first changes.
class LeverAxis : public Behaviour {
public:
    std::string axis = "Vertical";

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<LeverAxis>& t);

private:
    void write(float barValue);

    ComponentRef<Scrollbar> bar_;
    int subscription_ = 0;
};

inline void LeverAxis::reflect(TypeBuilder<LeverAxis>& t)
{
    t.name("LeverAxis").base<Behaviour>();
    t.field("axis", &LeverAxis::axis);
}

extern template const TypeInfo& TypeRegistry::add<LeverAxis>();

} // namespace fg
