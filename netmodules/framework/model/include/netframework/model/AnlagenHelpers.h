// Framework helpers over a module's installations: their order by name and
// the drawing of their pipes as lines.
#pragma once

class CComboBox;

#include <afx/collections.h>
#include <afx/string.h>

#include "netframework/model/NetModel.h"
#include "netmodel/vxNetAnlage.h"

// Display names compared ignoring case; an empty name counts as the
// translated "Unbenannte Anlage".
int CompareAnlagenByName(const vxNetAnlage* first, const vxNetAnlage* second);
// Sorts by CompareAnlagenByName; equal names keep their order.
void SortAnlagenByName(CArray<vxNetAnlage*, vxNetAnlage*>& installations);
// Adds the installations to the combo box by display name (an unnamed one as
// "Unbenannte Anlage n", counted over the unnamed ones), each with its object as
// item data; the index of `current`, or -1. The selection is the caller's.
int AddAnlagenToCombo(CComboBox& combo, const CArray<vxNetAnlage*, vxNetAnlage*>& installations,
                      const vxNetAnlage* current);

// Draws the pipes of the flow paths as lines on the layer: each pipe in its
// display colour, or in `colorIndex` when that is not negative, with the line
// width (mm). Switches the host's lineweight display on. False without the
// host or with an empty layer.
bool DrawFlowPathPipes(const CArray<vxNetFliessweg*, vxNetFliessweg*>& paths, const CString& layer, int colorIndex,
                       double width);
// The pipes of the installation's flow paths, each in its display colour;
// false without an installation or with an empty layer.
bool DrawInstallationPipes(vxNetAnlage* installation, const CString& layer, double width);
