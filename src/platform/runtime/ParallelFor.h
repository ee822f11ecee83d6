#pragma once
// Pure computation split over a few threads: the art made in code (a large texture's rows, the
// ground's tiles) that a scene would otherwise wait for on one core. `work(begin, end)` is called
// for consecutive parts of [0, count) that together cover it once, and ParallelFor returns when
// all are done. A part must only write what is its own (its rows, its slots of a result sized
// beforehand) and read what nobody writes meanwhile; it touches no world, object or component.
//
// It stays on the calling thread when there is too little work (`count` × `costEach` below about
// 2 × kWorkPerThread units, e.g. shade calls) and in a browser build.

#include <cstddef>
#include <functional>

namespace Engine {

inline constexpr size_t kWorkPerThread = size_t{1} << 18;
inline constexpr unsigned kMaxWorkThreads = 4;

void ParallelFor(size_t count, size_t costEach, const std::function<void(size_t begin, size_t end)>& work);

} // namespace Engine
