#pragma once
// Makes the object that carries the engine's MainThreadDispatcher a persistent singleton, so exactly
// one dispatcher drains the queue each frame however often the first scene is loaded. Add it to the
// object before the dispatcher: a duplicate then retires the object before its dispatcher wakes.

#include "core/DontDestroyBehaviour.h"

class MainThreadDispatcherHost : public DontDestroyBehaviour<MainThreadDispatcherHost> {};
