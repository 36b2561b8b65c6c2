// The reflection tables (TypeRegistry::add) of the component types of the menus: main menu, privacy notice,
// control settings and ads, compiled here once: each type's header declares its table extern, so no other
// file compiles it.
#include "frontend/AdsManager.h"
#include "frontend/ControlSettingsPanel.h"
#include "frontend/MainMenuScript.h"
#include "frontend/Privacy_TapToContinue.h"
#include "frontend/RotateWithSwipe.h"
#include "platform/reflect/TypeBuilder.h"

namespace fg {

template const TypeInfo& TypeRegistry::add<AdsManager>();
template const TypeInfo& TypeRegistry::add<ControlSettingsPanel>();
template const TypeInfo& TypeRegistry::add<MainMenuScript>();
template const TypeInfo& TypeRegistry::add<Privacy_TapToContinue>();
template const TypeInfo& TypeRegistry::add<RotateWithSwipe>();

} // namespace fg
