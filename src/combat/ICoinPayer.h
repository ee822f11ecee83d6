#pragma once
// What an enemy's death asks of the mission's coin payer: pay the coins for one destroyed enemy
// into the player profile and show one of its reward visuals. None outside a mission.

class ICoinPayer {
public:
    virtual void NewRandomObject() = 0;

protected:
    ~ICoinPayer() = default;
};
