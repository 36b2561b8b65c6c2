#pragma once

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

namespace fg {

/// The switch that turns a mission's tutorials off. The skip button is withheld the very first
/// time a player meets one (the store remembers it under "First_TimeOn") and offered from then on.
/// The control-scheme switcher reads `All_Off` before it shows any tutorial zone.
class SkipTutorials : public Behaviour {
public:
    std::vector<ObjectRef> Allobj_ToOff; ///< every tutorial object that skipping hides
    bool All_Off = false; ///< true once the player has skipped in this scene
    ObjectRef Skipbtn; ///< the skip button

    void start() override;
    /// Hides every object of `Allobj_ToOff`, in order, and sets `All_Off`. The button stays.
    void Skip_Func();

    static void reflect(TypeBuilder<SkipTutorials>& t);
};

inline void SkipTutorials::reflect(TypeBuilder<SkipTutorials>& t)
{
    t.name("SkipTutorials").base<Behaviour>();
    t.field("Allobj_ToOff", &SkipTutorials::Allobj_ToOff);
    t.field("All_Off", &SkipTutorials::All_Off);
    t.field("Skipbtn", &SkipTutorials::Skipbtn);
    t.op("Skip_Func", &SkipTutorials::Skip_Func);
}

extern template const TypeInfo& TypeRegistry::add<SkipTutorials>();

} // namespace fg
