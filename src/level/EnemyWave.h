#pragma once
// One wave of a mission's enemies: `count` jets in all, sent from around this object one every
// `interval` seconds after the first `delay`, with never more than `alive` of them up at once.
// Each jet gets `hitPoints` when set, then the chosen difficulty's scaling, and hunts the objects
// tagged in `hunt`.

#include "combat/TagList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

#include <vector>

class EnemyWave : public Engine::Component {
public:
    Engine::ObjectTemplate Jet;
    int count = 1;
    int alive = 1;
    float delay = 0.0f;      // seconds
    float interval = 5.0f;   // seconds
    float radius = 0.0f;     // units around this object
    int hitPoints = 0;       // 0: the template's own
    int flares = 0;          // each jet's, released by its pilot against missiles chasing it
    TagList hunt = MakeTagList({"Player"});

    int sent() const { return _sent; }
    int up() const;

    void Start() override;
    void Update() override;

private:
    void Send();
    int _sent = 0;
    float _next = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> _jets;
};
