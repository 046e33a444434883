// Writes the wall-type pictures and the tool-bar picture into a folder.
// Usage: ridarudbilder <folder>
#include <cstdio>
#include <string>

#include "Ridarud/WandTypBilder.h"
#include "afx/encoding.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ridarudbilder <folder>\n");
    return 2;
  }
  std::wstring folder;
  if (!afx::DecodeUtf8(argv[1], folder)) {
    std::fprintf(stderr, "ridarudbilder: the folder name is no UTF-8 text\n");
    return 2;
  }
  const int n = ridarudWandTypBilder(folder);
  if (n < 0 || !ridarudToolbarBild(folder + L"/RidarudToolbar.bmp")) {
    std::fprintf(stderr, "ridarudbilder: cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
