// The template rows every medium's calculation dialog shares.
#include "netframework/CalcDialogTemplate.h"

void AddCalcInstallationChoice(CDialogTemplate& t, const CalcInstallationChoice& ids) {
  t.LText(ids.text, L"Anlagen", CRect(7, 5, 180, 13))
      .ComboBox(ids.combo, CRect(7, 14, 180, 100))
      .PushButton(ids.settings, L"...", CRect(182, 14, 196, 26));
}

void AddCalcButtons(CDialogTemplate& t, const CalcButtons& ids) {
  t.PushButton(ids.calculate, L"Rechnen", CRect(200, 5, 262, 19))
      .PushButton(ids.result, L"Ergebnis...", CRect(263, 5, 325, 19))
      .PushButton(ids.label, L"Beschriften...", CRect(378, 5, 440, 19))
      .PushButton(ids.visualise, L"Visualisierung...", CRect(200, 21, 262, 35))
      .PushButton(ids.report, L"Report...", CRect(263, 21, 325, 35))
      .PushButton(ids.updateLabels, L"Aktualisieren <", CRect(378, 21, 440, 35));
}

void AddCalcListGroup(CDialogTemplate& t, const CalcListGroup& ids, const wchar_t* caption, int top, int bottom) {
  t.GroupBox(ids.box, caption, CRect(7, top, 440, bottom))
      .LText(ids.grid, L"", CRect(11, top + 10, 388, bottom - 5), WS_BORDER)
      .PushButton(ids.search, L"Suchen <", CRect(390, top + 10, 418, top + 22))
      .EditText(ids.field, CRect(419, top + 10, 436, top + 22))
      .PushButton(ids.show, L"Zeigen", CRect(390, top + 24, 436, top + 36))
      .PushButton(ids.edit, L"Editieren...", CRect(390, top + 38, 436, top + 50))
      .PushButton(ids.max, L"", CRect(375, top - 2, 387, top + 8));
}

void AddCalcListGroups(CDialogTemplate& t, int markTop, const CalcListRow (&rows)[3]) {
  using C = CalcDialogControls;
  t.LText(C::IDC_MARK_TOP, L"", CRect(7, markTop, 14, rows[0].top))
      .LText(C::IDC_MARK_FW, L"", CRect(7, rows[0].bottom, 14, rows[1].top))
      .LText(C::IDC_MARK_TS, L"", CRect(7, rows[1].bottom, 14, rows[2].top));
  const CalcListGroup groups[3] = {
      {C::IDC_FW_GROUP, C::IDC_FW_GRID, C::IDC_FW_SEARCH, C::IDC_FW_FIELD, C::IDC_FW_SHOW, C::IDC_FW_EDIT,
       C::IDC_FW_MAX},
      {C::IDC_TS_GROUP, C::IDC_TS_GRID, C::IDC_TS_SEARCH, C::IDC_TS_FIELD, C::IDC_TS_SHOW, C::IDC_TS_EDIT,
       C::IDC_TS_MAX},
      {C::IDC_BT_GROUP, C::IDC_BT_GRID, C::IDC_BT_SEARCH, C::IDC_BT_FIELD, C::IDC_BT_SHOW, C::IDC_BT_EDIT,
       C::IDC_BT_MAX},
  };
  for (int i = 0; i < 3; ++i) AddCalcListGroup(t, groups[i], rows[i].caption, rows[i].top, rows[i].bottom);
}
