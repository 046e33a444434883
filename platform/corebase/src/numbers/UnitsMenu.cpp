// The unit menu of a unit setting, shown through the user-interaction driver.
#include "corebase/Units.h"

#include <afxwin.h>

namespace {
// Command ids of the menu. Units fill 0xE001 to 0xE07F, so a group has room for 127 of them before
// its ids would run into those of the precisions.
constexpr UINT kTitleId = 0xE000;
constexpr UINT kUnitBase = 0xE001;  // + index in the group
constexpr UINT kPrecBase = 0xE080;  // + precision
constexpr int kMaxPrecision = 6;
}  // namespace

// Returns true only if the setting really changed; a locked setting, a dismissed menu or picking
// the current entry all give false. Bit 0 of flags adds the precision choices.
bool vxUnits::doVxUnitContextMenu(vxUnitSetting* setting, CWnd* wnd, CPoint point, int flags) {
  if (!setting || !setting->isUserChangeable()) return false;
  const std::vector<int> units = getUnitsOfGroup(setting->getBaseUnit());
  CMenu menu;
  if (!menu.CreatePopupMenu()) return false;
  menu.AppendMenu(MF_STRING | MF_GRAYED, kTitleId, setting->getDisplayName());
  menu.AppendMenu(MF_SEPARATOR);
  for (size_t i = 0; i < units.size(); ++i) {
    CString caption = getUnitLabel(units[i]);
    const CString name = getUnitName(units[i]);
    // A unit without a label shows its name alone; otherwise the name follows in brackets.
    if (caption.IsEmpty()) {
      caption = name;
    } else if (!name.IsEmpty()) {
      caption += L" (" + name + L")";
    }
    const UINT check = units[i] == setting->getTargetUnit() ? MF_CHECKED : MF_UNCHECKED;
    menu.AppendMenu(MF_STRING | check, kUnitBase + static_cast<UINT>(i), caption);
  }
  if (flags & 1) {
    menu.AppendMenu(MF_SEPARATOR);
    for (int p = 0; p <= kMaxPrecision; ++p) {
      const UINT check = p == setting->getPrecision() ? MF_CHECKED : MF_UNCHECKED;
      menu.AppendMenu(MF_STRING | check, kPrecBase + static_cast<UINT>(p), getUnitPrecName(setting->getFormat(), p));
    }
  }
  // TPM_RETURNCMD yields the chosen id directly instead of sending a command message. Dismissal
  // yields 0, which lies in neither range below.
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, wnd));
  bool changed = false;
  // Id 0xE003, for example, picks units[2].
  if (chosen >= kUnitBase && chosen < kUnitBase + units.size()) {
    const int unit = units[chosen - kUnitBase];
    // Picking the current unit again must not reset a precision the user has chosen.
    if (unit != setting->getTargetUnit() && setting->setTargetUnit(unit)) {
      // A new unit brings its own number format.
      int format = 0, precision = 0;
      getUnitStandardFormat(unit, format, precision);
      setting->setFormat(format);
      setting->setPrecision(precision);
      changed = true;
    }
  } else if ((flags & 1) && chosen >= kPrecBase && chosen <= kPrecBase + kMaxPrecision) {
    const int precision = static_cast<int>(chosen - kPrecBase);
    if (precision != setting->getPrecision()) {
      setting->setPrecision(precision);
      changed = true;
    }
  }
  // Sent only after unit, format and precision are all set, and synchronously, so the window has
  // handled the change before the caller goes on.
  if (changed && wnd && wnd->GetSafeHwnd()) wnd->SendMessage(WM_VXUNITS_CHANGED, 0, reinterpret_cast<LPARAM>(setting));
  return changed;
}
