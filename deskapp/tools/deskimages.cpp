// Writes the program's image files into a folder (the program folder), and
// the about box's picture when its path is given:
// deskimages <folder> [<about picture>]
#include <afx/encoding.h>

#include <cstdio>

#include "DeskImages.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: deskimages <folder> [<about picture>]\n", stderr);
    return 2;
  }
  CString folder(afx::NarrowToWide(argv[1]).c_str());
  if (!folder.IsEmpty() && folder.Right(1) != L"/" && folder.Right(1) != L"\\") folder += L"/";
  if (!WriteDeskImageFiles(folder)) {
    std::fprintf(stderr, "deskimages: cannot write the images into %s\n", argv[1]);
    return 1;
  }
  if (argc == 3 && !WriteAboutPicture(CString(afx::NarrowToWide(argv[2]).c_str()))) {
    std::fprintf(stderr, "deskimages: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
