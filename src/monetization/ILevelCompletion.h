#pragma once
// What the ads policy needs of the running mission's game flow: completing it when a rewarded
// level skip has been watched. The mission's flow component implements it; outside a mission none
// exists.

class ILevelCompletion {
public:
    // `byAdvert`: completed by a rewarded skip, so no interstitial follows.
    virtual void LevelComplete(bool byAdvert) = 0;

protected:
    ~ILevelCompletion() = default;
};
