// Hot-water demand data after VDI 6003: six kinds of tapping point with their flows for the three
// comfort levels, how many of each the calculated network holds, and the user's own counts and
// tapping temperatures kept in the drawing as "VDI6003UserData".
#pragma once

#include <afx/string.h>

#include <vector>

#include "sizing/Din4708.h"

class VDI6003Daten {
 public:
  // Builds the table, then reads the user data from the drawing.
  VDI6003Daten();
  // Writes nothing: the dialog's OK calls save.
  virtual ~VDI6003Daten() = default;

  std::vector<Zapfstelle>& getZapfstellen() { return m_zapfstellen; }
  // The level value 60 · q · t_use / 60 °C in l/min; 0 when any input is 0 or below.
  static double levelValue(double litresPerSecond, double useTemperature);
  void buildTable();
  // The user data tree as text ("[ENDE_VDI6003DATA]" at its end).
  CString toText() const;
  // False (nothing taken) for a text that is damaged anywhere.
  bool fromText(const CString& text);
  // Reads / stores the drawing's "VDI6003UserData".
  bool load();
  bool save() const;

 private:
  std::vector<Zapfstelle> m_zapfstellen;
};
