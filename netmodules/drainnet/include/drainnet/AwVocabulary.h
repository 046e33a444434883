// The drainage module's words for its codes: calculation standards, building types, media, line
// types, vent kinds, siphonic procedures and component types; translated, returned as new texts.
#pragma once

#include <afx/string.h>

CString GetAwNormName(int index);
CString GetAwNormKey(int index);

// 0 is the preset ("<Gebäudevoreinstellung>"); above 14 an SP 30 building number. With `shorten`
// a name longer than 40 characters is wrapped into lines of at most 40.
CString GetGebaeudetypName(int buildingType, bool shorten);
bool IsGebaeudetypAllowed(int buildingType, int standard);
// The name of a SNiP building number (the framework's table, the project's buildings 400 to 419);
// empty for an unknown number.
CString GetSnipGebaeudeName(int buildingType);

CString GetMediumName(int code);
CString GetMediumKuerzel(int code);

// `position` for types 4 and 5: negative adds nothing, else bit 0 set is outside, clear inside.
CString GetLeitungstypName(int code, int position);
CString GetLeitungstypKuerzel(int code, int position);
// The line types as "|abbreviation: name" entries, ground and collecting pipes outside and inside
// first.
CString GetLeitungstypLegend();
// The visible part of each line-type abbreviation the sections take by text (the legend's order,
// then the vent line), '|'-separated.
CString GetLeitungstypKuerzelList();
// The line type and position an abbreviation stands for; false for a text no table knows.
// Empty, "-" and the translated "frei" give type 0 (automatic).
bool DecodeLeitungstypText(const CString& text, int& type, int& position);

CString GetLueftungsartName(int kind);
CString GetLueftungsartKuerzel(int kind);
// "|" and the name of each kind 1 to 6.
CString GetLueftungsartList();

// The siphonic procedure of the module's settings (method 0 without settings).
CString GetDruckstroemungVerfahrenName();
CString GetDruckstroemungVerfahrenKey();

// The type code a component name begins with (ignoring case); a bare type number gives itself;
// 0 for no match.
int GetBauteiltypFromName(const CString& name);

// 16 on a drainage-pipe layer, 4 on a vent-pipe layer, else 0. With `reload` the two lists are
// read again from "LAYER_AW_SW" and "LAYER_AW_SWL" (the host's layers of kind 10 or 11 for an
// empty one).
int GetLayerMedium(const CString& layer, bool reload);

// The slope ratio of a text: "frei" or "-" 0; "2,5" cm/m gives 0.025; "1:40" gives 1/40. A text
// that is no number, or a ratio with n of 0, gives 0.
double ParseGefaelleText(const CString& text);
