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
  // Restores drawing assignments from a result tree (text form) of the CAD
  // host: each child "Zuordnung" names an element by its pin (its value
  // "Pin") or by a handle it holds now ("Alt"), and gives the new "Handle"
  // of the kind "Art" ("3D"; anything else 2D). The elements assigned.
  static int restoreAssignments(const CString& resultTree);
};

// The storey table of a building section: a node "Geschosse" with one
// "Geschoss" per storey (Nr, Name and, where known, EbeneUnten and
// EbeneOben in metres). The caller owns it.
HT_API CNode* htStoreyTable(const CProElement& section);

// The numbered element lists the modules fill (list 8: the manifolds of the
// heating network); process-wide, emptied by their owners.
HT_API std::vector<CProElement*>& htElementList(int number);
