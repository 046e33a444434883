// A problem found by the calculation, added to the current network's report list.
#pragma once

#include <afx/string.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// Kind 0 error, 1 warning, 2 hint; the title is translated, the text is taken as given; no drawing position.
// With `merge` a report equal to one in the list is not added again. Nothing happens while there is no
// report list.
void AddCalculationReport(int kind, int level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
                          vxNetTeilstrecke* section = nullptr, vxNetBauteil* component = nullptr, bool merge = false);
// The same at a flow path.
void AddCalculationReport(int kind, int level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
                          vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge = false);
