// The drawing objects of project elements: the handles of the element's 2D
// and 3D objects, kept in its values "Hdl2D" and "Hdl3D".
#pragma once

#include <vector>

#include "calcbase/calcbase.h"

class HT_API CAcadElement {
 public:
  // The element's handle; with `search` also the first handle below it (depth
  // first) when the element has none. Empty when none is found.
  static CString findHandle2D(const CProElement* element, bool search);
  static CString findHandle3D(const CProElement* element, bool search);
  static void setHandle2D(CProElement& element, const wchar_t* handle);
  static void setHandle3D(CProElement& element, const wchar_t* handle);
  // The elements of the current project (building and module trees) whose
  // own 2D or 3D handle is the key (case ignored); none for an empty key.
  static std::vector<CProElement*> findAllMatchingProElements(const CString& key);
};

// The numbered element lists the modules fill (list 8: the manifolds of the
// heating network); process-wide, emptied by their owners.
HT_API std::vector<CProElement*>& htElementList(int number);
