#pragma once
// Something that plays the game between its frames (a script, the bot pilot): the runners call
// BeforeFrame before every frame and AfterFrame after it, and RunEnded when the run stops on its own.

#include <string>

class FrameHook {
public:
    virtual ~FrameHook() = default;
    // False once the run should end.
    virtual bool BeforeFrame() = 0;
    virtual void AfterFrame() = 0;
    // The run stopped before the hook asked it to (a time limit, the game quitting).
    virtual void RunEnded(const std::string& why) = 0;
    virtual int exitStatus() const = 0;
};
