#pragma once
// Starting a thread, behind a seam that tests replace with one that refuses.

#include <functional>
#include <thread>

namespace tovrin::platform {

// Starts a thread that runs `task`, or throws std::system_error when the system cannot. A plain
// std::thread that its caller joins or detaches: the fuzz build's libc++ 16 has no std::jthread.
using StartThread = std::function<std::thread(std::function<void()> task)>;
std::thread start_thread(std::function<void()> task);

} // namespace tovrin::platform
