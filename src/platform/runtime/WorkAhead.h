#pragma once
// Work started ahead of the moment its result is needed (a scene's art while the window opens,
// glyphs while the scene is built), as ParallelFor's parts are: pure computation that touches no
// world, object or component. Where the platform has threads it runs on a worker thread at once;
// in a browser build it runs on the calling thread when the result is first waited for. The
// future's last owner waits for a worker still at work, so none outlives what started it.

#include <future>
#include <utility>

namespace Engine {

template <class Work>
auto StartAhead(Work&& work) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, std::forward<Work>(work));
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

} // namespace Engine
