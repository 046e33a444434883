// Builds an SQLite catalogue from its text source (see data/Matdb/README.txt).
// Usage: matdbgen <source.mmd.txt> <catalogue.mmd>
// The catalogue is written beside the target and renamed into place only when
// complete, so a failed run never leaves a half-written catalogue.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CatalogueBuilder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: matdbgen <source.mmd.txt> <catalogue.mmd>\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "matdbgen: cannot read %s\n", source.c_str());
    return 1;
  }
  std::string error;
  int lineNo = 0;
  if (!matdb::tools::BuildCatalogue(in, target, error, lineNo)) {
    if (lineNo > 0)
      std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), lineNo, error.c_str());
    else
      std::fprintf(stderr, "matdbgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
