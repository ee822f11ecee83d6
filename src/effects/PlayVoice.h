#pragma once
// Radio voice lines one after another: waits `waitForSound1` seconds of game time and activates
// `Sound1`, then the same for 2 and 3, each pause counted from the previous line. The objects are
// inactive at first (each carries an audio source that plays when it comes on); none goes off again.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class PlayVoice : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Sound1, Sound2, Sound3;
    float waitForSound1 = 0.0f, waitForSound2 = 0.0f, waitForSound3 = 0.0f;   // seconds

    void Start() override;

private:
    Engine::Coroutine Play();
};
