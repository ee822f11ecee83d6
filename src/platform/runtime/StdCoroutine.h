#pragma once
// <coroutine>, also where the standard library still has it only as experimental.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's library (emscripten's libc++ 14) still has them as experimental; the compiler
// itself finds them in std once named there.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
