#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// Turns an object on and off from buttons and events (`target`; its own object when none).
class ActiveSwitch : public Behaviour {
public:
    ObjectRef target;

    void activate() { set(true); }
    void deactivate() { set(false); }
    void toggle();
    /// 0 turns the target off, anything else on.
    void setActiveOption(int on) { set(on != 0); }

    static void reflect(TypeBuilder<ActiveSwitch>& t);

private:
    void set(bool active);
};

inline void ActiveSwitch::reflect(TypeBuilder<ActiveSwitch>& t)
{
    t.name("ActiveSwitch").base<Behaviour>();
    t.field("target", &ActiveSwitch::target);
    t.op("activate", &ActiveSwitch::activate);
    t.op("deactivate", &ActiveSwitch::deactivate);
    t.op("toggle", &ActiveSwitch::toggle);
    t.op("setActive", &ActiveSwitch::setActiveOption);
}

extern template const TypeInfo& TypeRegistry::add<ActiveSwitch>();

} // namespace fg
