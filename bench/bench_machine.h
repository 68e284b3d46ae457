// For the benchmarks that run on the platform: the machine set up from the command line
// as the program takes it (a bad option ends the run with 64).
#pragma once
#include <cstdio>
#include <string>

#include "platform/halt.h"
#include "platform/machine.h"
#include "shell/host.h"

inline void start_machine_from(int argc, char** argv) {
  pc::MachineOptions options;
  std::string error;
  if (!pc::parse_platform_options(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    pc::halt(64);
  }
  ptk::start_host(options);
}
