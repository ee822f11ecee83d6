#pragma once
// What the player's death asks of the mission's game flow: the mission is lost. None outside a
// mission.

// Why a mission was lost, as the result panel tells it.
enum class LossReason { None, ShotDown, Crashed, OwnTargetDestroyed, TimeUp };

class IGameOver {
public:
    virtual void GameOver() = 0;
    // The same, with the reason the result panel gives; a flow that tells none just loses.
    virtual void Lose(LossReason reason) {
        (void)reason;
        GameOver();
    }

protected:
    ~IGameOver() = default;
};
