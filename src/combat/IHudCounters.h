#pragma once
// What the combat code tells the mission's HUD counters: the ammunition stock counters after a
// player's shot, a kill, and the player's health each frame. The mission's HUD hub implements it;
// where no component does (free flight, tests), combat carries on without a HUD.

class IHudCounters {
public:
    // Redraw the bullet or missile stock from the player profile.
    virtual void BulletsCount() = 0;
    virtual void MissilesCount() = 0;
    // Count one destroyed enemy and redraw the kill and coin counters.
    virtual void killingEnemies() = 0;
    // The player's health in percent of its full hit points (can exceed 100 after healing).
    virtual void Healthh(float percent) = 0;

protected:
    ~IHudCounters() = default;
};
