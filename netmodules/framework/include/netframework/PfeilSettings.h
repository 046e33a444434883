// The settings of the marker arrow that points at an element chosen from a
// result or report list, kept in drawing variables.
#pragma once

#include <netcommon/vxBaseGeometry.h>

class CPfeilSettings {
 public:
  int m_size = 20;        // PFEILGROESSE
  int m_delay = 10;       // PFEILDELAY
  int m_showAndZoom = 1;  // SHOWANDZOOM

  // Reads the three variables; a missing one keeps its value.
  void LoadFromDrawing();
  // Writes the three variables, creating them when missing.
  void SaveToDrawing() const;
  // Asks the CAD wrapper to show the place with the arrow.
  void ShowAt(const vxBasePoint3d& point, double size, int flag);
};

// The module's one object, built on first use and loaded from the drawing.
CPfeilSettings& GetPfeilSettings();
