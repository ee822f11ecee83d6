#pragma once
// The eleven on-screen controls whose places the player arranges, each a `<Name>_Drag` for the
// layout screen and a `<Name>_Drop` for play, with the control in a field of its own name. The
// number is the control's "Customized<n>" key; the name prefixes its position keys.

#include "shop/ControlDrag.h"
#include "shop/ControlDrop.h"

#include <string_view>

#define CONTRAIL_CONTROL_FAMILY(Name, Number)                                                                     \
    struct Name##Family {                                                                                       \
        static constexpr std::string_view name = #Name;                                                         \
        static constexpr int number = Number;                                                                   \
    };                                                                                                          \
    class Name##_Drag final : public ControlDrag<Name##Family> {                                                \
    public:                                                                                                     \
        Engine::Ref<Engine::GameObject>& Name = control;                                                        \
    };                                                                                                          \
    class Name##_Drop final : public ControlDrop<Name##Family> {                                                \
    public:                                                                                                     \
        Engine::Ref<Engine::GameObject>& Name = control;                                                        \
    };

CONTRAIL_CONTROL_FAMILY(Fire, 1)
CONTRAIL_CONTROL_FAMILY(Zoom, 2)
CONTRAIL_CONTROL_FAMILY(GunChange, 3)
CONTRAIL_CONTROL_FAMILY(GunPickup, 4)
CONTRAIL_CONTROL_FAMILY(GunDrop, 5)
CONTRAIL_CONTROL_FAMILY(Jump, 6)
CONTRAIL_CONTROL_FAMILY(Movement, 7)
CONTRAIL_CONTROL_FAMILY(Reload, 8)
CONTRAIL_CONTROL_FAMILY(Run, 9)
CONTRAIL_CONTROL_FAMILY(Crouch, 10)
CONTRAIL_CONTROL_FAMILY(Gernade, 11)

#undef CONTRAIL_CONTROL_FAMILY
