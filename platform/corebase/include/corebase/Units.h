// Display units of physical quantities.
//
// A unit code is group * 1000 + index (1001 m, 19001 Pa, 15003 l/s ...); the
// group (code / 1000) is the quantity. Codes of 1000000 and above are special
// (1000001 text, 1000002 number without unit, 1000003 fixture unit).
//
// vxUnitSetting holds the unit in which the program keeps a quantity (base) and
// the unit in which it is shown (target), with a number format and precision.
//
// Format codes: 0 fixed decimals, 1 scientific. Precision codes: the number of
// decimals (format 0) or of mantissa decimals (format 1), 0 to 6.
// The ninth constructor flag says whether the user may change the setting
// (unit menu, loading of saved settings); a fixed setting keeps its target.
#pragma once

#include <afx/string.h>
#include <afx/wintypes.h>

#include <vector>

class CWnd;
class CNode;
class CDataExchange;

using vxUnitTextCheckFn = bool (*)(CString& text);
using vxUnitValueFn = double (*)(LPCTSTR text);

enum : int {
  VXUNIT_NONE = 0,
  VXUNIT_TEXT = 1000001,
  VXUNIT_NUMBER = 1000002,
  VXUNIT_FIXTURE_UNIT = 1000003,
};

enum : int {
  VXUNIT_FORMAT_FIXED = 0,
  VXUNIT_FORMAT_SCIENTIFIC = 1,
};

// Window message sent to a window when a unit menu changed a setting.
constexpr UINT WM_VXUNITS_CHANGED = 0x10E5;

// The units of one quantity: base and target unit, format and precision,
// and whether the user may change it.
class vxUnitSetting {
 public:
  vxUnitSetting(LPCTSTR key, LPCTSTR displayName, int baseUnit, int targetUnit, int format, int precision,
                vxUnitTextCheckFn textCheck = nullptr, vxUnitValueFn valueFn = nullptr, bool userChangeable = true);
  ~vxUnitSetting();
  vxUnitSetting(const vxUnitSetting&) = delete;
  vxUnitSetting& operator=(const vxUnitSetting&) = delete;

  const CString& getKey() const { return m_key; }
  const CString& getDisplayName() const { return m_displayName; }
  int getBaseUnit() const { return m_baseUnit; }
  int getTargetUnit() const { return m_targetUnit; }
  int getFormat() const { return m_format; }
  int getPrecision() const { return m_precision; }
  bool isUserChangeable() const { return m_userChangeable; }
  // Values of a discrete setting are shown as classes of their texts, not on a scale.
  bool isDiscrete() const { return m_discrete; }
  void setDiscrete(bool discrete) { m_discrete = discrete; }
  vxUnitTextCheckFn getTextCheck() const { return m_textCheck; }
  vxUnitValueFn getValueFn() const { return m_valueFn; }

  // False when the unit is not of the base unit's group (the setting keeps its unit).
  bool setTargetUnit(int unit);
  void setFormat(int format);
  void setPrecision(int precision);

  // Target unit, format and precision given at construction.
  int getDefaultTargetUnit() const { return m_defTarget; }
  int getDefaultFormat() const { return m_defFormat; }
  int getDefaultPrecision() const { return m_defPrecision; }
  void resetTargetSettings();

 private:
  CString m_key;
  CString m_displayName;
  int m_baseUnit;
  int m_targetUnit;
  int m_format;
  int m_precision;
  vxUnitTextCheckFn m_textCheck;
  vxUnitValueFn m_valueFn;
  bool m_userChangeable;
  int m_defTarget;
  int m_defFormat;
  int m_defPrecision;
  bool m_discrete = false;
};

// The unit catalogue, conversions, number texts in a unit, the process-wide
// unit settings, and their dialog data exchange and unit menu.
class vxUnits {
 public:
  // --- the unit catalogue
  static bool isKnownUnit(int unit);
  static int getUnitGroup(int unit) { return unit >= 1000000 ? unit : unit / 1000; }
  // Every unit of the group of the given unit, in code order.
  static std::vector<int> getUnitsOfGroup(int unit);
  static CString getUnitLabel(int unit, bool translate = true);
  static CString getUnitLabel(const vxUnitSetting* setting);  // label of the target unit
  static CString getUnitName(int unit);
  static CString getUnitName(const vxUnitSetting* setting);
  static CString getUnitEnumName(int unit);
  static int getEnumValueByNameCaseInsensitive(LPCTSTR name);        // 0 when unknown
  static int getEnumValueByUnitLabelCaseInsensitive(LPCTSTR label);  // 0 when unknown
  static CString getUnitFormatName(int format);
  static CString getUnitPrecName(int format, int precision);
  static void getUnitStandardFormat(int unit, int& format, int& precision);

  // --- conversion
  // Converts between two units of the same group; false (value unchanged) otherwise.
  static bool unitTrans(double& value, int fromUnit, int toUnit);
  static double unitTrans(double value, int fromUnit, int toUnit, bool* ok);
  static double unitTransB2T(double baseValue, const vxUnitSetting* setting);
  static double unitTransT2B(double targetValue, const vxUnitSetting* setting);
  static double base2TargetVal(double baseValue, const vxUnitSetting* setting) {
    return unitTransB2T(baseValue, setting);
  }

  // --- texts
  static CString formatValue(double value, int unit, int format, int precision);
  static CString base2TargetString(double baseValue, const vxUnitSetting* setting);
  static CString base2TargetString(int baseValue, const vxUnitSetting* setting) {
    return base2TargetString(static_cast<double>(baseValue), setting);
  }
  static CString base2TargetString(LPCTSTR baseText, const vxUnitSetting* setting);
  static CString base2TargetStringLabeled(double baseValue, const vxUnitSetting* setting);
  static CString targetVal2TargetString(double targetValue, const vxUnitSetting* setting);
  // Parses a text typed in the target unit (decimal point or comma) into the base
  // unit. A text accepted by the setting's text check gets its value from the
  // setting's value callback (a base value). False for a text that is no number.
  static bool targetString2Base(LPCTSTR text, const vxUnitSetting* setting, double& baseValue);
  // As targetString2Base; a trailing unit label of a unit of the group is honoured.
  static bool targetStringLabeled2Base(LPCTSTR text, const vxUnitSetting* setting, double& baseValue);
  // Two base values equal when their display texts are equal.
  static bool isEqual(double a, double b, const vxUnitSetting* setting);

  // --- the process-wide settings
  static std::vector<vxUnitSetting*> getUnitSettingsArray();
  static vxUnitSetting* findSetting(LPCTSTR key);
  // "key=target,format,precision;..." for every changeable setting.
  static CString saveSettingsString();
  // Applies a text of saveSettingsString; unknown keys and bad entries are skipped.
  // False when the text is malformed as a whole (nothing applied then).
  static bool loadSettingsString(LPCTSTR text);
  // The settings file (".unitSettings"): a data tree
  //   UnitSettings { VERSION = "1"; <key> { TARGET = "19002"; FORMAT = "0"; PRECISION = "1"; } ... }
  // written as UTF-16LE; the old file is replaced only by a complete new one.
  static bool saveSettings(LPCTSTR path);
  // False, with nothing applied, for an unreadable or malformed file; entries
  // of unknown keys or of units of another quantity are skipped.
  static bool loadSettings(LPCTSTR path);
  static bool loadSettings(const CNode* tree);
  // The data tree of the current settings (owned by the caller).
  static CNode* saveSettingsTree();

  // --- dialogs
  // Data exchange of a value held in the base unit with an edit that shows
  // it in the target unit; the static nIDLabel (0: none) shows the unit
  // label. Saving parses the text (a failure shows "Bitte geben Sie eine Zahl
  // ein.") and checks the range [minBase, maxBase] given in base units (the
  // message names the bounds in the target unit); a failure fails the
  // exchange. `format` wraps the shown number ("%s" shows it as it is).
  // The edit and the label are remembered for changeSettingOnLabelClick.
  static void ddx(CDataExchange* pDX, int nIDC, double& baseValue, vxUnitSetting* setting, int nIDLabel, double minBase,
                  double maxBase, LPCTSTR format = L"%s");

  // --- the unit menu
  // Offers the units of the setting's group and, when flags & 1, the precisions.
  // Returns true when the user changed the setting; the window then gets
  // WM_VXUNITS_CHANGED. The menu goes through the user-interaction driver.
  static bool doVxUnitContextMenu(vxUnitSetting* setting, CWnd* wnd, CPoint point, int flags);
};

// Unit changes from a dialog's unit labels.
class CUnitDummyDialog {
 public:
  // A click on an edit or unit label exchanged by vxUnits::ddx: the unit
  // menu of its setting; after a change the edit shows its value in the new
  // unit and the label the new unit. True when the unit changed.
  static BOOL changeSettingOnLabelClick(CWnd* pDlg, UINT nID);
};
