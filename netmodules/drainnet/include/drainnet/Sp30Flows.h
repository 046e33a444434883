// SP 30.13330 flows of a drainage section: probability, α and the peak flows per second and per
// hour from the fixtures of each building type, and K_s of collecting and ground pipes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <afx/collections.h>

class vxNetAnlage;
class vxNetTeilstrecke;

// The total-water values of a building type: q0 (l/s, one fixture), q0,hr (l/h, one fixture) and
// q_hr,u (l/h per person in the hour of highest use).
struct Sp30WaterData {
  double q0 = 0.0;
  double q0hr = 0.0;
  double qhru = 0.0;
};
// The building's values of the SNiP building table (270 and 400 to 419 those of the settings);
// false when q0, the one-medium q0 or q_hr,u is missing (zeros for a number the table lacks).
bool GetSp30WaterData(int32_t buildType, Sp30WaterData& data);

// The fixtures of one building type on a section.
struct Sp30TypeLoad {
  int32_t buildType = 0;
  bool allowed = true;   // allowed under the current standard
  int32_t fixtures = 0;  // N_b
  int32_t persons = 0;   // U_b
  Sp30WaterData water;
};
struct Sp30Flow {
  double p = 0.0;
  double alpha = 0.0;
  float q = 0.0f;         // l/s per second, m³/h per hour
  bool exceeded = false;  // N · P above the table's 2000
};
// P = Σ N_b · P_b / N over the allowed types, α of N and P, q = 5 · q0 · α with q0 weighted by
// N_b · P_b (P_b = U_b · q_hr,u / (q0 · 3600 · N_b)); hourly: P_hr,b = 3600 · P_b · q0 / q0,hr,
// q_hr = 0.005 · q0,hr · α_hr. `fixtures` is N of all types.
Sp30Flow ComputeSp30Flow(const std::vector<Sp30TypeLoad>& loads, int32_t fixtures, bool hourly);

// The usage units by building type, as the usage-unit assignment registers them.
std::multimap<int32_t, int32_t>& Sp30UnitsByBuildType();
// The persons in the section's usage-unit map of the units registered under the building type.
int32_t SumSp30UnitPersons(const vxNetTeilstrecke& section, int32_t buildType);

// The section's peak flow per second (l/s) and per hour (m³/h) from its fixtures' partial flows;
// 0 without any. P and α stay in the section. Per second, N · P above 2000 is reported (warning).
float CalcSp30PeakFlow(vxNetAnlage* installation, vxNetTeilstrecke* section);
float CalcSp30HourlyFlow(vxNetAnlage* installation, vxNetTeilstrecke* section);

// K_s at run length L (m) and N fixtures, from "Calculation\SP30_Ks.txt"; 0 when L or N is not
// above 0 (or the grid is missing).
double GetSp30Ks(double length, double fixtures);

// Before an installation is sized under SP 30.13330: its sections' SP 30 values cleared; for a
// gravity installation the usage units assigned (no usage-unit list yet: reported once, persons
// then count as fixtures) and the run lengths L of the horizontal pipes set.
void PrepareSp30Anlage(vxNetAnlage* installation);
void AssignNutzungseinheiten(vxNetAnlage* installation);
// Connection pipes and stacks (types 1, 2, 3, 7), pressure and siphonic lines break a run.
bool BreaksSp30Run(const vxNetTeilstrecke* section);
// A run ends at a section whose upstream end is a branch whose neighbour's section is vented, or a
// manhole (or a two-way component fed from one).
bool EndsSp30Run(const vxNetTeilstrecke* section);
// From `cursor` on along the walk: the sections of one run get the sum of their lengths and are
// marked; `cursor` is left on the run's last section.
void SetSp30RunLength(const CArray<vxNetTeilstrecke*, vxNetTeilstrecke*>& walk, INT_PTR& cursor);
