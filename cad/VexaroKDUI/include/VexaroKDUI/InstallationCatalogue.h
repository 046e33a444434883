// The installation types of drinking-water consumers: the list of the
// current catalogue of the kind "RS_TW", the installation-type combo box of
// the scheme option dialogs and the context menu that chooses the catalogue.
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "afx/collections.h"
#include "afx/string.h"

class CComboBox;

// Module-wide state: display names and identifiers of the same types
// (entry 0 is the no-installation-type entry "_NONE_"), the selection, the
// current catalogue and its database, and whether the catalogue follows the
// drawing (false only while a catalogue chosen in the menu loads).
struct KDUI_API tInstallationCatalogueState {
  CStringArray InstallationTypeNames;
  CStringArray InstallationTypeIds;
  int SelectedInstallationType = -1;
  CString CurrentInstallationCatalogId;
  CString CurrentInstallationCatalogDb;
  bool InstallationCatalogFollowsDrawing = true;
  CString DefaultInstallationCatalogId;
};
KDUI_API tInstallationCatalogueState& InstallationCatalogue();

// Rebuilds the lists from the drawing's catalogue and selects the drawing's
// installation type ("EINBAUART_KZL", set to "_NONE_" when it is unknown).
KDUI_API void LoadInstallationTypes();
KDUI_API void FillInstallationTypeCombo(CComboBox* combo);
// The index of the identifier (negative when absent); the combo follows.
KDUI_API int SelectInstallationType(const CString& id, CComboBox* combo);
KDUI_API void StoreInstallationTypeSelection(CComboBox* combo);
// The selected identifier; empty for the no-installation-type entry.
KDUI_API CString GetSelectedInstallationTypeId();
KDUI_API CString GetNoInstallationTypeText();
// The catalogue menu under the combo's parent; a new choice switches the
// catalogue and refills the combo.
KDUI_API void ShowInstallationCatalogueMenu(CComboBox* combo);
// The menu text of the catalogues ("|CMD|<0||name>..."), built once per
// module life (again while it is empty); their identifiers in menu order.
KDUI_API const CString& InstallationCatalogueMenuText();
KDUI_API const CStringArray& InstallationCatalogueMenuIds();
// Forgets the menu and the lists (tests, library unload).
KDUI_API void ResetInstallationCatalogue();
