// The component type codes, subtypes and medium bits of the drainage module.
#pragma once

#include <cstdint>

#include <afx/string.h>

enum enAwBauteilTyp : int32_t {
  AW_ROHR = 1,
  AW_HAUSANSCHLUSS = 300,
  AW_PUMPE = 301,
  AW_VERBRAUCHER = 302,
  AW_STRANGEINGANG = 303,
  AW_ABSCHLUSS = 304,
  AW_ABLAUF = 305,
  AW_BOGEN = 306,
  AW_ABZWEIG = 307,
  AW_DOPPELABZWEIG = 308,
  AW_APPARAT = 309,
  AW_ENTLUEFTER = 310,
  AW_BELUEFTUNGSVENTIL = 311,
  AW_DRUCKABLAUF = 312,
  AW_SCHLAUCH = 314,
  AW_DACHFLAECHE = 315,
  AW_RINNE = 316,
};

// Subtypes of the apparatus (10100 to 10110) and of the house connection.
enum enAwSubTyp : int32_t {
  AW_APP_BRANDSCHUTZ = 10100,
  AW_APP_REINIGUNG = 10101,
  AW_APP_SCHIEBEMUFFE = 10102,
  AW_APP_TRENNUNG = 10103,
  AW_APP_DRUCKUEBERGANG = 10104,
  AW_APP_ENTSPANNUNG = 10105,
  AW_APP_SCHACHT_OFFEN = 10106,
  AW_APP_SCHACHT_GESCHLOSSEN = 10107,
  AW_APP_ABSPERRSCHIEBER = 10108,
  AW_APP_RUECKFLUSS = 10109,
  AW_APP_FETTABSCHEIDER = 10110,
  AW_HAUSANSCHLUSS_NORMAL = 10200,
  AW_NOTUEBERLAUF = 10201,
};

// Medium bits of components and sections.
enum enAwMedium : int32_t {
  AW_MED_SCHMUTZ = 1,
  AW_MED_REGEN = 2,
  AW_MED_MISCH = 3,
  AW_MED_LUEFTUNG = 4,
  AW_MED_ABWASSERLEITUNG = 16,
  AW_MED_DRUCKLEITUNG = 32,
  AW_MED_DRUCKENTWAESSERUNG = 64,
};

// The 16 type codes of the module, in ascending order.
constexpr int32_t kAwTypeCodes[] = {AW_ROHR,
                                    AW_HAUSANSCHLUSS,
                                    AW_PUMPE,
                                    AW_VERBRAUCHER,
                                    AW_STRANGEINGANG,
                                    AW_ABSCHLUSS,
                                    AW_ABLAUF,
                                    AW_BOGEN,
                                    AW_ABZWEIG,
                                    AW_DOPPELABZWEIG,
                                    AW_APPARAT,
                                    AW_ENTLUEFTER,
                                    AW_BELUEFTUNGSVENTIL,
                                    AW_DRUCKABLAUF,
                                    AW_SCHLAUCH,
                                    AW_DACHFLAECHE,
                                    AW_RINNE};

// The label element key of a type code and subtype ("VX_WW_..."); empty for a pipe and an
// unknown code.
CString AwLabelElementKey(int32_t typeCode, int32_t subType);
// The open connections a component of the type has with `connected` connections joined; -1 for
// a code without rule (roof areas, gutters, unknown codes).
int32_t AwExpectedOpenConnections(int32_t typeCode, int connected);
// The apparatus kind's label element name of a subtype (10100 to 10110); empty for others.
CString AwApparatKindName(int32_t subType);
// The type code a technical-data or insertion name stands for; 0 when none.
int AwTypeCodeFromName(const CString& name);
