#pragma once
// What an enemy's death asks of the mission's objective counter: one enemy fewer left to destroy.
// None outside a mission.

class IEnemyCounter {
public:
    virtual void EnemyDestroyed() = 0;

protected:
    ~IEnemyCounter() = default;
};
