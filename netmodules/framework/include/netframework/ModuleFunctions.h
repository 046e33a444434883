// Free functions of the framework shared by the module's dialogs and the
// network model.
#pragma once

#include <functional>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

class vxNetObject;

// A message box over the CAD main window, always topmost; the caption is the
// given one, else the module title. Without an icon flag an OK box gets the
// warning icon and any other button set the question icon.
int ShowModuleMessageBox(const CString& text, UINT type, const CString& caption = CString());

// A change note of the upgrade question, shown when the drawing's stored version is below its version.
struct DrawingVersionNote {
  CString text;
  double version = 0.0;
};

// Asks before a drawing is upgraded to a new data version; false when the user
// declines. Stores the new version otherwise.
bool ConfirmDrawingVersionUpgrade(const CString& variableName, const CString& introduction, double newVersion,
                                  const CArray<DrawingVersionNote>& notes);

// The host's drawing type; when it differs from `drawingType`, that takes it and `netState` falls to
// 0 (the network is to be captured again). Without a host `drawingType` as it is.
int TakeDrawingType(int& drawingType, int& netState);

// True when the list holds the layer (case ignored).
bool LayerInList(const CString& layer, const CStringList& layers);

// A window selection of objects on the layers with the prompt "Bauteile mit Fenster wählen:",
// which without `promptInSelection` is also printed on the command line first. True when the
// selection returned objects.
bool SelectComponentsOnLayers(CStringArray& handles, const CStringList& layers, bool promptInSelection);

// Passes of window selections on the layers (the preselection on them first) until one is
// cancelled: the block references among them with connection points (attributes whose tags match
// `connectionTags`) and a name are offered to the module's block-name mapping dialog, and
// `onSaved` runs when the user saves the mappings; a selection without any says so. With an empty
// layer list only the message "Keine Layer festgelegt." (in a Revit host "Keine Systeme
// festgelegt.") is shown.
void ClassifyBlocksOnLayers(int moduleType, const CStringList& layers, const wchar_t* connectionTags,
                            const std::function<void()>& onSaved);

class CWnd;
class CDataExchange;
// For a dialog's WM_SIZE with SIZE_MINIMIZED: the view refreshed inside the dialog's interaction
// with the drawing, and the dialog restored (it never stays minimised).
void RestoreMinimisedDialog(CWnd* dialog);
// The check box of the connection marking, bound to the drawing integer "MARKIERUNG" of the
// module (save kind 1; a missing variable shows unchecked): read when the dialog shows its values,
// stored when it takes them.
void ExchangeConnectionMarking(CDataExchange* pDX, int nIDC, int& value);

bool ArrayContainsPointer(const CPtrArray& array, const void* pointer, INT_PTR start);
void SetVisitedForAll(const CArray<vxNetObject*, vxNetObject*>& objects, bool mark);
double GetPolylineLength(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points);
double GetEndpointDistance(const CArray<vxBasePoint3d, const vxBasePoint3d&>& points);

// A medium's rule for a drawn length: the drawing units per millimetre (ZEICHNUNGSEINHEIT) and the
// factor that its settings put on drawn lengths (1: none).
struct DrawnLengthRule {
  double unitsPerMillimetre = 1.0;
  double factor = 1.0;
};
// A length of `drawn` drawing units in m under the rule: drawn / 1000 / units per millimetre ×
// factor; a unit of 0 or less counts as 1.
double DrawnLength(double drawn, const DrawnLengthRule& rule);
