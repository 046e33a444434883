// Searches over the drainage network: objects in any installation, a label attribute by its
// tag, the nearest component of a class from a section, the neighbouring section, the height of
// a downpipe run; and the slope choice list.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CComboBox;
class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
struct vxAttribute;

// The component class a search looks for; null stands for the pipes.
typedef bool (*AwBauteilClassTest)(const vxNetBauteil* component);
bool IsAwRohr(const vxNetBauteil* component);
bool IsAwFormteil(const vxNetBauteil* component);
// The position of the section in the flow path; −1 when the path does not hold it or is null.
INT_PTR GetTeilstreckenIndex(const vxNetFliessweg* path, const vxNetTeilstrecke* section);

// The installations of the current network in order; the first that holds the object answers.
bool FindFliesswegInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetFliessweg*& path);
bool FindFliesswegInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetFliessweg*& path);
bool FindTeilstreckeInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetTeilstrecke*& section);
bool FindTeilstreckeInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetTeilstrecke*& section);
bool FindBauteilInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetBauteil*& component);
bool FindBauteilInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetBauteil*& component);

// The first attribute whose key equals the tag, case ignored; the index untouched when none.
bool FindAttributIndex(const CArray<vxAttribute, const vxAttribute&>& attributes, const CString& tag, int& index);

// The last component of the class in the section, else the first hit among the following
// sections (direction other than 0: the section's upstream sections from the last; 0: the
// sections before it in its flow path); each section passed adds 2 to the step count. Every
// section is searched once per call.
vxNetBauteil* FindeBauteilRekursiv(AwBauteilClassTest isClass, vxNetTeilstrecke* section, int direction, int& steps);
vxNetBauteil* FindeNaechstesBauteil(AwBauteilClassTest isClass, vxNetTeilstrecke* section, int direction);
vxNetBauteil* FindNearestRohr(vxNetTeilstrecke* section, int direction);
// The nearer of the pipe and the fitting by step count; the fitting when both are as near.
vxNetBauteil* FindeNaechstesRohrOderFormteil(vxNetTeilstrecke* section, int direction);
// The pipe or fitting of the section nearest to the component (by position in the section).
vxNetBauteil* FindNearestRohrOrFormteil(const vxNetTeilstrecke* section, const vxNetBauteil* component);

// With the flag: over the inflow connections of the section's last component (not a network end),
// a partner's section with the same vent bit and the pipe type; without: the section before it in
// its flow path.
vxNetTeilstrecke* FindeNachbarTeilstrecke(vxNetTeilstrecke* section, int pipeType, bool overConnections);

// The height of the downpipe run (pipe types 3 and 7) through the section; 0 for another type.
double GetFallleitungsHoehe(vxNetTeilstrecke* section);

// "|1: 20 (5.00cm/m)|..." with 20 slopes.
CString GetGefaelleListe();

// The block-name mapper's check of a technical-data record (type name, designation): 1 when a
// component of that type needs no further connections; 0 when it does (the count it expects in
// the output) or the type is unknown (the output untouched).
struct plausibilityFuncParams;
struct plausibilityFuncParamsOut;
int PruefeTecAnschluesse(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out);

// The building types of the calculation standard, item data the type: DIN 1986-100 and ÖNORM
// B 2501 1 to 12, 14, 13; DIN EN 12056 1 to 12; SP 30.13330 300 to 349, 270 and a preselected type
// of 200 to 269; none else. A preselected type other than 0 is chosen (the first item when no item
// carries it); 0 chooses none. The drop-down is fitted last.
void FillGebaeudetypCombo(CComboBox& combo, int standard, int selected);
// The drop-down as wide as the widest item text, with the edges and the scroll bar.
void FitComboDroppedWidth(CComboBox& combo);
