#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace fg {

/// A panel seen only the very first time: at start it stays shown and the store remembers it
/// under "FirstTime_DriveBtn"; in every later scene it hides itself.
class Set_OffPanelDrivePanel : public Behaviour {
public:
    void start() override;

    static void reflect(TypeBuilder<Set_OffPanelDrivePanel>& t);
};

inline void Set_OffPanelDrivePanel::reflect(TypeBuilder<Set_OffPanelDrivePanel>& t)
{
    t.name("Set_OffPanelDrivePanel").base<Behaviour>();
}

extern template const TypeInfo& TypeRegistry::add<Set_OffPanelDrivePanel>();

} // namespace fg
