// For the benchmarks that time drawing: the mean time of a call and one frame of 60 Hz.
#pragma once
#include <chrono>

constexpr double FRAME_MS = 1000.0 / 60;

// The mean milliseconds of N calls of F.
template <class F>
double ms_per_call(F f, int n) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / n;
}
