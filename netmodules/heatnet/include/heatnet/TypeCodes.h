// The component type codes of the heating module and their names in technical data.
#pragma once

#include <cstdint>

#include <afx/string.h>

enum enHzBauteilTyp : int32_t {
  HZ_ROHR = 1,
  HZ_STRANGARMATUR = 200,
  HZ_PUMPE = 201,
  HZ_FORMSTUECK = 202,
  HZ_TSTUECK = 203,
  HZ_ANBINDEVERTEILER = 204,
  HZ_STRANGEINGANG = 205,
  HZ_STRANGAUSGANG = 206,
  HZ_TSTUECKKREUZ = 207,
  HZ_ERZEUGER = 208,
  HZ_HEIZKOERPER = 209,
  HZ_ABSPERRARMATUR = 210,
  HZ_ENTHALPIEUEBERTRAGER = 211,
  HZ_DREIWEGEARMATUR = 212,
  HZ_DIFFDRUCKREGLER = 213,
  HZ_ENDBAUTEIL = 214,
  HZ_DURCHFLUSSREGLER = 215,
  HZ_DROSSELARMATUR = 216,
  HZ_ZWEIWEGEARMATUR = 217,
  HZ_FLATSTATION = 218,
};

// The type code a technical-data or insertion name stands for, by its first letters (compared
// ignoring case); 0 when none. No name gives the pipe.
int HzTypeCodeFromName(const CString& name);
// The flag of a ".tec" "#TYP" value: three-way valves (212) whose value holds "abzweig" and
// differential-pressure controllers (213) whose value holds "geber" (case kept) give 1, the other
// values of those two 0; -1 for every other type.
int HzTecTypeFlag(int type, const CString& value);
