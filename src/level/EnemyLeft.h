#pragma once
// The mission's objective counter: enemies still to destroy, shown as left/total. When none are
// left the mission completes 3 s of game time later. The test for zero comes before the clamp, so
// two kills in one frame at a count of 1 start the completion one frame later; it starts once.

#include "combat/IEnemyCounter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Text;
}

class EnemyLeft : public Engine::Component, public IEnemyCounter {
public:
    static inline Engine::Ref<EnemyLeft> instance;
    static constexpr float kCompletionDelay = 3.0f;   // seconds

    int enterTotalEnimes = 0;
    int myenemiesleft = 0;
    Engine::Ref<Engine::Text> finalEnemyShowText;

    void EnemyDestroyed() override { --myenemiesleft; }
    bool completionStarted() const { return _completionStarted; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Coroutine LevellCom();
    bool _completionStarted = false;
};
