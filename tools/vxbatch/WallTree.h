// The wall tree of `vxbatch wall`: walls, settings and elements read and
// checked as outside input.
#pragma once

#include <memory>
#include <vector>

#include <afx/string.h>

#include "interface/IfIwandRecords.h"

class CNode;

namespace vxbatch {

struct WallInput {
  CIfIwand walls[2];
  bool second = false;
  CIfIwandSettings settings;
  std::vector<std::unique_ptr<CIfIwandEinbauvariante>> elements;
  CString drawing;  // beside the tree, or empty
  bool dimension = false;
};

// Reads the tree (null: the file could not be read); false with a message
// naming the value or file. The drawing named by "Zeichnung" must be a plain
// file name beside the tree.
bool ReadWallTree(const CNode* tree, const CString& file, WallInput& in, CString& error);

}  // namespace vxbatch
