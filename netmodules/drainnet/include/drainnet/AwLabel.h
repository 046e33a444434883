// The drainage labelling manager: the label command (without a dialog in the drawing-database
// host), the default legends by calculation standard and the labelling by the options.
#pragma once

#include <afx/string.h>
#include <netframework/model/NetLabel.h>

#include "drainnet/AwLabelDialog.h"

class CWnd;

// The label options' filter list, in index order (translated).
void GetAwLabelFilters(CStringList& filters);
// The medium bits a filter index stands for: 3 → 1, 4 → 2, 5 → 4, 6 → 32; 0 for the others.
int AwLabelFilterMediumMask(int filter);

class AwNetLabel : public vxNetLabel {
 public:
  int runLabelDialog(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  CString getDefaultLegendKeyLeft() override;
  CString getDefaultLegendKeyRight() override;
  bool labelByOptions(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  // The parent of the next label dialog (the CAD main window when none).
  void setDialogParent(CWnd* parent) { m_parent = parent; }

  // The sections a labelling by the options takes: the pipe sections by mode and filter, then
  // every ventilation section.
  void collectSections(vxNetTeilstreckeArray& sections) const;
  // Every component of the module's pool.
  static void collectComponents(vxNetBauteilArray& components);

 private:
  CWnd* m_parent = nullptr;
};

// The drawing scale "MASSSTAB" (module number 0); 1 when the drawing has none.
double GetZeichnungsMassstab();
void SetZeichnungsMassstab(double scale);

// "12056BESCHRIFTUNG": the label command over the parent (the CAD main window when none).
int RunAwLabelling(CWnd* parent);

// One row of a roof-balance block: a roof area or a gutter with its values.
struct AwDachbilanzZeile {
  CString name;
  double area = 0.0;          // m²
  double facadeArea = 0.0;    // m²
  double designRunoff = 0.0;  // l/s
  double emergencyRunoff = 0.0;
  double coefficient = 1.0;
  bool roofArea = true;          // false for a gutter: no heights
  double heightOverflow = 0.0;   // h1, mm
  double heightStaticMax = 0.0;  // mm
};

// The rows of the captured network's roof elements: its roof areas, then its gutters.
CArray<AwDachbilanzZeile, const AwDachbilanzZeile&> AwDachbilanzZeilen();
// Rewrites the roof-balance blocks (block references on the format layer with an attribute
// AW_RAIN): the rain values and the site, one row per roof element of the network, rows beyond
// them emptied.
void AktualisiereDachbilanzBloecke();
// The same with the given rows; the number of blocks written.
int AktualisiereDachbilanzBloecke(const CArray<AwDachbilanzZeile, const AwDachbilanzZeile&>& roofs);

// The values of the label blocks attached to the component for the view written anew; false
// when it has none.
bool UpdateBauteilLabelAttributes(vxNetBauteil& component, const CString& kind);
