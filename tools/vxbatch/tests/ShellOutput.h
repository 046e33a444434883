// What a shell command writes to its standard output, for the tests that let
// an independent reader (ezdxf, poppler) look at the main job's files.
#pragma once

#include <cstdio>
#include <string>

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}
