#pragma once
// What the player's death asks of the mission's game flow: the mission is lost. None outside a
// mission.

class IGameOver {
public:
    virtual void GameOver() = 0;

protected:
    ~IGameOver() = default;
};
