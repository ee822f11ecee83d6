#pragma once
// What the player's aircraft reports when an enemy brought it down (not the ground, not its own
// side): where it was and which way it faced, so the mission can offer to fly on from there.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class IShotDown {
public:
    virtual ~IShotDown() = default;
    virtual void ShotDown(const Engine::Vector3& at, const Engine::Quaternion& facing) = 0;
};
