// Stand-in of the outside 3D pipe module for the tests: its export marks the
// entry it is handed and answers true.
#include "afx/string.h"

extern "C" __attribute__((visibility("default"))) bool updatePipes(CString& item) {
  item += L" (3D)";
  return true;
}
