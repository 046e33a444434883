// The desktop program.
#include <afx/encoding.h>

#include <cstdio>
#include <vector>

#include "CommandLine.h"

// Converts the arguments to wide strings and parses them; a usage error wins over help, help over
// version, and only otherwise does RunDesk supply the exit status.
int main(int argc, char** argv) {
  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(afx::NarrowToWide(argv[i]).c_str());
  const DeskOptions options = ParseDeskOptions(arguments);
  if (!options.usageError.IsEmpty()) {
    // Status 2 and stderr set a usage error apart from requested help, which prints the same usage
    // to stdout and returns 0.
    std::fprintf(stderr, "deskapp: %s\n%s", afx::EncodeUtf8(options.usageError.str()).c_str(), DeskUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(DeskUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("deskapp %s\n", DESKAPP_VERSION);
    return 0;
  }
  return RunDesk(options);
}
