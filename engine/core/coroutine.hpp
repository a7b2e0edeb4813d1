#pragma once

// The coroutine library under its standard names. A standard library that still keeps it in
// std::experimental (the web build's) gets those names brought into std, so the rest of the code
// is written once against std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
