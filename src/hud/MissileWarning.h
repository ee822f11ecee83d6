#pragma once
// Warns the player of missiles chasing their jet: while one homes on it, the jet's lock warning
// tone sounds (it counts as one locker), a flashing MISSILE line shows over the view with an arrow at the edge pointing the way the nearest
// one comes from (as seen from the view on screen), and each chasing missile shows on the radar as
// a red blip.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

class LockWarningTone;
class RadarSystem;

class MissileWarning : public Engine::Component {
public:
    std::shared_ptr<Engine::Texture2D> Arrow;    // points up; turned toward the threat
    std::shared_ptr<Engine::Texture2D> Blip;     // a chasing missile on the radar
    Engine::Ref<RadarSystem> Radar;              // found on the same object when unset

    // Missiles chasing the jet now (updated each frame).
    int chasing() const { return _chasing; }
    // How far the nearest of them is, units, as the warning shows it; meaningless with none.
    float nearest() const { return _nearest; }

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

private:
    int _chasing = 0;
    float _nearest = 0.0f;
    // Where this frame's chasing missiles were, and the nearest of them, as Update found them.
    std::vector<Engine::Vector3> _seenAt;
    Engine::Vector3 _nearestAt;
    Engine::Ref<LockWarningTone> _tone;   // the jet's own, found among its children
    bool _sounding = false;
};
