// Small shared functions of the network-module framework: window positions in
// drawing variables, the drawing-kind combo box, fitting keys of isometric and
// axonometric schematics, the usage selection of pipe dimension tables, and
// element positions and attributes read through the CAD wrapper.
#pragma once

#include <cstdint>

#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

class CWnd;
class CComboBox;
class DimTabBufferClass;

// folder + the name of the first file (by name; extension case ignored) in the
// folder with that extension; the empty text when there is none.
CString FindFirstFileWithExtension(const CString& folder, const CString& extension);

// The window rectangle kept as "left;top;width;height" in the text drawing
// variable named by the two key parts joined (save kind 1). Restoring keeps
// the window 20 pixels inside the work area of the screen.
void RestoreWindowRect(CWnd* window, const CString& key1, const CString& key2);
void SaveWindowRect(CWnd* window, const CString& key1, const CString& key2);

// Fills the disabled combo box with the four drawing kinds and selects `kind`.
void FillDrawingKindCombo(CComboBox* combo, int kind);

// Fitting keys ("FIT_R45", "FIT_T90", "FIT_KT30" ...) in the angles that a
// schematic of kind 3 (isometric) or 4 (axonometric) uses; `flag` asks for the
// 45-degree form of tees. The key is upper-cased; other kinds leave it alone.
void NormalizeFittingKey(int drawingKind, CString& key, bool flag);
// Keys with "_ISO" are cut before it; others go through NormalizeFittingKey.
void NormalizeIsoFittingKey(int drawingKind, CString& key, bool flag);

// The usage selection of the dimension tables as text: per table that leaves
// out a dimension "name#system" and ":1"/":0" per dimension, then ";".
CString EncodeDimensionSelection(DimTabBufferClass& tables, uint16_t usageBits);
// Every dimension gets the bits; a table's entry in the text clears them
// where it says "0". False without tables.
bool DecodeDimensionSelection(DimTabBufferClass* tables, const CString& selection, uint16_t usageBits);

// The element's position (CADWrapper::getObjectPosition).
bool GetElementPosition(const CString& handle, vxBasePoint3d& point);
// One value of the element's attribute data, as the CAD wrapper answers.
bool ReadElementAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value);
bool ReadElementAttributeInt(const CString& handle, const CString& key, int& value);
bool GetElementAttributeText(const CString& handle, const CString& key, CString& value);
bool ReadElementAttributeBool(const CString& handle, const CString& key, bool& value);
