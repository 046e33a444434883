// The colour display of network values: the module's colour-data entries,
// the values collected for the chosen one, the options kept in the drawing,
// and the colouring of the drawing with its legend. Compiled into a module
// against its own model (vx_use_netframework_display).
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <afx/wintypes.h>
#include <netcommon/ColorEntry.h>
#include <netframework/ColorRamp.h>
#include <netframework/vxNetObject.h>

class vxNetBauteil;
class vxNetAnlage;
class vxColorDataDlg;

// One colour-data entry the module offers.
struct SColorData {
  CString caption;
  CString dataKey;  // "CLR_GESCHW" ...
  CString unit;
  BYTE continuous = 0;  // a value on a scale (ramp); else distinct values (palette)
  COLORREF lowColor = 0;
  COLORREF highColor = 0;
  int32_t precision = 2;
  BYTE hidden = 0;
};

// A value on the ramp of a continuous entry.
struct CDoubleData {
  vxNetBauteil* object = nullptr;  // not owned
  double value = 0.0;
};

// A distinct value; equal texts form one class.
struct CDiskreteData {
  vxNetBauteil* object = nullptr;
  CString text;
  double value = 0.0;
  BYTE visited = 0;
  COLORREF color = 0;  // 0: the palette colour of the class's position
};

// An object without a value, drawn in its own colour.
struct CNonUsedData {
  vxNetBauteil* object = nullptr;
  COLORREF color = 0xB7B7B7;
};

// The module's one colour display (GetDisplayColor).
class vxDisplayColor : public vxNetObject {
 public:
  vxDisplayColor();
  ~vxDisplayColor() override;
  vxDisplayColor(const vxDisplayColor&) = delete;
  vxDisplayColor& operator=(const vxDisplayColor&) = delete;

  // Each module defines it: fills the entry list with its entries, the set
  // chosen by the network kind text.
  void initColorData();
  virtual void loadOptions(const CString& prefix);
  virtual void saveOptions(const CString& prefix);

  // A value that is not finite makes the object one without a value.
  void addDoubleData(vxNetBauteil* object, double value);
  void addDiskreteData(vxNetBauteil* object, const CString& text, double value, COLORREF color);
  void addNonUsedData(vxNetBauteil* object, COLORREF color = 0xB7B7B7);
  void addColorData(const SColorData& entry);

  bool isEmpty() const;
  bool hasNonUsedData() const { return !m_nonUsed.IsEmpty(); }
  COLORREF firstNonUsedColor() const;
  void clearObjectData();
  void clearColorData();

  INT_PTR getColorDataCount() const { return m_entries.GetCount(); }
  SColorData* getColorData(INT_PTR position) const;
  SColorData* findColorData(const CString& key) const;
  bool hasUniqueDataKeys() const;

  // Over the CDoubleData values; both -1 without any.
  void getValueRange(double& smallest, double& largest) const;
  // One record per distinct text, largest value first.
  void getDistinctDiskreteData(CArray<CDiskreteData*, CDiskreteData*>& out) const;
  INT_PTR getDoubleDataCount() const { return m_double.GetCount(); }
  const CTypedPtrList<CPtrList, CNonUsedData*>& getNonUsedData() const { return m_nonUsed; }

  // Colours the drawing by the current entry and shows the legend.
  void applyColors();

  int32_t zoom = 1;
  int32_t lineWeight = 1;
  int32_t currentInstallationOnly = 1;
  int32_t resetColors = 1;
  int32_t selectedIndex = -1;
  SColorData current;
  CString netKind;  // "Z": circulation network (drinking water)
  vxNetAnlage* installation = nullptr;
  double largest = 0.0;
  double smallest = 0.0;

 private:
  CTypedPtrList<CPtrList, CDiskreteData*> m_diskrete;
  CTypedPtrList<CPtrList, CDoubleData*> m_double;
  CTypedPtrList<CPtrList, CNonUsedData*> m_nonUsed;
  CTypedPtrList<CPtrList, SColorData*> m_entries;
};

// The module's colour display, built with its entries on first use.
vxDisplayColor& GetDisplayColor();

// Colours the network by one entry without showing the choice dialog, the
// dialog serving as the collector; with the reset flag the objects get their
// colours back afterwards.
void ShowColorDataByKey(vxColorDataDlg* dialog, const CArray<vxNetBauteil*, vxNetBauteil*>& objects, const CString& key,
                        int reset, const CString& netKind);

// The title of the colour windows: the current installation's name when
// only it is coloured (and there is one), else "gesamtes Netz".
CString ColorDisplayTitle(const vxDisplayColor& display);
