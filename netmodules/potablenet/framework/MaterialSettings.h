// The data behind the module's "Material-Einstellungen": its choice lists,
// its insulation catalogue, its pipe-material entries and the legacy valve
// records of older drawings.
#pragma once

#include <afx/string.h>

class DimTabBufferClass;

// The id of the filter entry "lokale Einstellung zurücksetzen".
extern int g_filterResetLocalId;

// Makes the module-wide objects that the release touches, at library load,
// so that they outlive the release at unloading.
void PrepareMaterialSettings();
// At the start: the filter and colour-display lists, the trade of the entry
// list and the insulation catalogue.
void InitMaterialSettings();
// After the settings are (re)loaded: the pipe tables and default systems the
// entries resolve against and the entries of the drawing.
void LoadMaterialSettings(DimTabBufferClass* tables, const CString& defaultRigid, const CString& defaultFlexible);
// The legacy valve records of the drawing ("TW_STRV", "TW_TSTRV"); one that
// cannot be read is logged and left empty.
void LoadLegacyValveContainers();
// Drops the insulation catalogue and reads it anew (catalogues, the drawing's store, user entries).
void ReloadIsoCatalogue();
void ReleaseMaterialSettings();
