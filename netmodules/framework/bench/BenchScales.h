// The scales of a benchmark's command line (default 1 4 16), each run in turn.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace bench {

// Runs `run` for every scale of the arguments (the defaults without any); 1 with a message naming
// `program` at the first scale below 1 or that fails, else 0.
template <class Run>
int RunScales(int argc, char** argv, const char* program, Run&& run, std::initializer_list<int> defaults = {1, 4, 16}) {
  std::vector<int> scales;
  for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales.assign(defaults.begin(), defaults.end());
  for (int scale : scales)
    if (scale < 1 || run(scale) != 0) {
      std::fprintf(stderr, "%s: scale %d failed\n", program, scale);
      return 1;
    }
  return 0;
}

}  // namespace bench
