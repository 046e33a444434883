// Values of a pipe section as the section tables of the reports print them.
#pragma once

#include <afx/string.h>

class vxNetTeilstrecke;

// The material of the section's first pipe: its material entry's name, else its pipe table's;
// "-" without pipe or material.
CString GetTeilstreckeWerkstoffText(const vxNetTeilstrecke& section);
// While one lives (on the thread that builds a report's rows), each material entry's and pipe
// table's name is looked up once: the entries and tables stay as they are while rows are built.
class SectionTextsScope {
 public:
  SectionTextsScope();
  ~SectionTextsScope();
  SectionTextsScope(const SectionTextsScope&) = delete;
  SectionTextsScope& operator=(const SectionTextsScope&) = delete;
};
// The text `make` writes of a pipe dimension's values (the column `what`, values `a` and `b`): while
// a SectionTextsScope lives made once for each column and values (a table's pipes have a few
// dimensions; the unit settings stay while rows are built), else made every time.
CString KeptDimensionText(int what, double a, double b, CString (*make)(double a, double b));
// The friction gradient "R" in Pa/m, the unit of every report and of the sizing listing ("%.1f");
// "0.0" when the length is not above 0.
CString GetGefaelleText(double frictionLoss, double lengthMetres);
// The gradient's unit label, "Pa/m", and the same in brackets.
CString GetGefaelleUnitLabel();
CString GetGefaelleUnitHeading();
// The section's fixture units (US codes) from its partial flows, medium and consumer.
double GetTeilstreckeFixtureUnits(const vxNetTeilstrecke& section);
// Summed design flows (m³/s) of the partial flows whose peak flow is considered.
double GetTeilstreckeSummenDurchfluss(const vxNetTeilstrecke& section);
// A consumer and no pipe.
bool IsVerbraucherTeilstrecke(const vxNetTeilstrecke& section);
// Where the section leads: its branches, its one calculated follower, or its tapping fitting.
CString GetTeilstreckeAnbindungText(const vxNetTeilstrecke& section);
// The equivalent length (m) of the section's single resistances (US codes).
double GetTeilstreckeZetaLaenge(vxNetTeilstrecke& section);
