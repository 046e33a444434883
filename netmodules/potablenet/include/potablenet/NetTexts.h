// Small texts of the drinking-water module: formula symbols of quantities, the flow divider's name by
// edition, the flow presets of a combo box, and what the reports write of a flow path or an
// installation (section numbers, connection kind, report rows of a free text).
#pragma once

#include <cstdint>

#include <afx/string.h>

class CComboBox;
class CDataTree;
class vxNetAnlage;
class vxNetFliessweg;

// The symbol of a quantity kind (1 head, 2 pressure, 3 volume flow, 4 heat flow ... 15 fixture units),
// a prefix letter in front (1 Σ, 2 Δ, 3 λ, 4 ζ) and the subscript as "<sub>%s</sub>" or "(%s)".
CString GetFormelzeichen(int kind, const wchar_t* subscript, int prefix, bool html);

// "Strömungsteiler", or the name the edition or the catalogue gives the flow divider.
CString GetStroemungsteilerName();

// No flow for FillDurchflussComboBox.
inline constexpr double kKeinDurchfluss = -1.7976931348623157e308;
// The preset flows (l/s) of the standard as texts of the volume-flow unit; the selected position is
// kept, and a given flow goes into the edit field.
void FillDurchflussComboBox(CComboBox* combo, double flow);

// The building types the standard offers (item data the number; US codes: the six demand curves,
// item data the index), with the default flag first "<preset> <<settings' type>>" (item data -1);
// the entry of the current type (US: the curve) is selected. Nothing without a window.
void FillBuildTypeComboBox(CComboBox* combo, int standard, int curve, int32_t current, bool withDefault, bool naming);

// "TS-Nr." and the flow path's section numbers in flow order ("TS-Nr.3,4,7"); once the text passes
// the limit, "..." and the last section's number end it.
CString GetTeilstreckenNummern(const vxNetFliessweg* path, int limit);

// The installation's protocol records; without one, those of the first ordinary installation of the
// network that has any.
INT_PTR GetProtokollEintragCount(vxNetAnlage* installation);

// How the flow path is connected, from its last section towards its first: 1 "Ring", 2 "T-Stück",
// 3 "Reihe"; 0 and an empty text when no section decides.
int GetAnschlussArt(const vxNetFliessweg* path, CString& text);

// The dimension-table name of the flow path's pipe nearest its end that has one; empty when none.
CString GetFliesswegRohrsystem(const vxNetFliessweg* path);

// Report rows of a free text: the caption ("NHF_EINTR") with its first 60 characters ("NHF_TEMP"),
// then a row per further 60 characters; " -" marks a word cut at the 60th character.
void AddNhfTextRows(CDataTree& tree, const CString& text, const CString& caption);
