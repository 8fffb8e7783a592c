#pragma once
// CPU time the calling thread has used, for measuring work apart from waiting: a
// thread that sleeps or blocks on the GPU does not advance it.

namespace engine {

// Milliseconds of CPU time the calling thread has used since it started.
double ThreadCpuMs();

}  // namespace engine
