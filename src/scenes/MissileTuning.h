#pragma once
// How well the player's missiles fly and find their mark: the numbers the mission data's "missile"
// section may set (assets/missions.json), with the game's defaults here for what it leaves out.

struct MissileTuning {
    int damage = 40;              // hit points a hit (or its blast) takes
    float turnRate = 3.0f;        // how fast the nose swings toward the target, per second
    float lockCone = 60.0f;       // degrees off the nose the target may be before the missile loses it
    float seekerRange = 150.0f;   // units: how far a missile without a target looks for one
    float lifetime = 6.0f;        // seconds of flight before it detonates
    float speed = 180.0f;         // top speed, units per second
    float blastRadius = 12.0f;    // units
};
