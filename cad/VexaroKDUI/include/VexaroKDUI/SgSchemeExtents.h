// The stored extents of a drawn scheme: a named block of values in the
// drawing, one per net type ("SchemeExtents" with the net suffix), and the
// timer text of the drawing runs.
#pragma once

#include <string>

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "base3d/app/VexaroVarsContainer.h"

namespace SG {

struct KDUI_API tSchemeExtents : VexaroVarsContainer {
  int Mode = 0;  // 0 reads with type checks, 1 and above in fixed order
  int Valid = 1;
  AcDbExtents extents;
  CString text;
  short hasOrigin = 0;
  AcGePoint3d origin;

  tSchemeExtents();
  void Reset();
  // Widens the extents in y so that they cover y (x unchanged).
  void ExtendY(double y);
  int ReadValues(const resbuf* chain) override;
  resbuf* WriteValues() const override;
};

}  // namespace SG

// Reads the extents of the net type's scheme from the working drawing; a
// drawing written before the net suffixes is read through the plain name.
KDUI_API BOOL LoadSchemeExtents(SG::ENetType net, SG::tSchemeExtents& extents);
// Stores them under the net type's name and notes the net type's planning
// profile as the drawing's last assistant profile.
KDUI_API BOOL StoreSchemeExtents(SG::ENetType net, const SG::tSchemeExtents& extents);

// Measures a drawing step from its construction on.
class KDUI_API CScopeTimer {
 public:
  explicit CScopeTimer(const char* label);
  // "Time for '<label>': <n> msec\n" with the timer's label when null.
  CString Format(const char* label = nullptr) const;

 private:
  std::string m_label;
  unsigned m_start;
};
