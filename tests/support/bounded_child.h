#pragma once
// Runs a piece of work in a child process with a cap on its memory and a time
// limit, so a test can show that reading a hostile file (a device, a pipe, a
// huge file) neither blocks nor grows without bound, and fails cleanly where it
// would.

#include <functional>

struct ChildOutcome {
    bool Finished = false;  // ended on its own within the time limit
    bool Succeeded = false; // and work returned true without throwing
};

// Forks; the child caps its address space at what it uses now plus extraMegabytes,
// runs work and exits. The child is killed after timeoutMs.
ChildOutcome RunBoundedChild(const std::function<bool()>& work, int extraMegabytes, int timeoutMs);
