// The valve library's tool object and its curve viewer.
#include "vdiparts/vdipartsWrapper.h"

#include <afxwin.h>

#include <cfloat>
#include <cmath>

#include "vdiparts/ArmaturContainer.h"

using namespace vxVDIArmaturen;

// Shows the curves of one valve of a series as text lines in a modal dialog. showArmaturKennlinien
// turns away a missing or empty series, the constructor picks the valve by DN, and OnInitDialog
// fills the two header lines and the list. The list text comes from zeilen, which uses nothing but
// its arguments and chooses the layout by the valve's dynamic type. Temperatures of 0 or below
// count as not given throughout.
CArmaturKennlinienDlg::CArmaturKennlinienDlg(const vxArmaturenModell& series, int dn, double tMittel, double tSoll,
                                             CWnd* parent)
    : CDialogExt(IDD, parent), m_serie(series), m_nDN(dn), m_tMittel(tMittel), m_tSoll(tSoll) {
  // Stops at the first match, so of several valves with the same DN the earliest in the series is
  // shown.
  for (int i = 0; i < series.getArmaturCount() && !m_pArmatur; ++i)
    if (series.getArmaturAt(i)->getDN() == dn) m_pArmatur = series.getArmaturAt(i);
  // No valve of that DN: the first one stands in. This needs a series with at least one valve,
  // which showArmaturKennlinien checks beforehand.
  if (!m_pArmatur) m_pArmatur = series.getArmaturAt(0);
  CDialogTemplate t(IDD, L"Armaturen Informationen", 300, 220);
  t.LText(IDC_SERIE, L"", CRect(7, 7, 293, 17))
      .LText(IDC_ZUSTAND, L"", CRect(7, 19, 293, 29))
      .ListBox(IDC_LISTE, CRect(7, 33, 293, 190), WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(243, 197, 293, 211));
  SetTemplate(t);
}

void CArmaturKennlinienDlg::zeilen(const vxArmatur& valve, double tMittel, double tSoll, CStringArray& lines) {
  lines.RemoveAll();
  // A throttle valve is finished after its settings; the return below keeps it from also getting a
  // kvs line.
  if (const auto* d = dynamic_cast<const vxArmaturDross*>(&valve)) {
    for (int i = 0; i < d->m_kurveDross.getSize(); ++i) {
      const curveNode& p = d->m_kurveDross.getAt(i);
      CString line;
      line.Format(L"%s: kv = %.3f m³/h", p.text.GetString(), p.y);
      lines.Add(line);
    }
    return;
  }
  // There is no return in this branch: a valve with a flow limiter goes on to the kvs line or the
  // thermostatic curves below, so its list can hold both.
  if (const vxArmaturDFR* r = RnArmaturContainer::getDFR(&valve)) {
    for (int i = 0; i < r->m_kurveDurchfluss.getSize(); ++i) {
      const curveNode& p = r->m_kurveDurchfluss.getAt(i);
      CString line;
      line.Format(L"%s: Q = %.3f m³/h", p.text.GetString(), p.y);
      lines.Add(line);
    }
    CString line;
    line.Format(L"Mindestdruckdifferenz %g hPa", r->getWirkdruck());
    lines.Add(line);
  }
  const auto* t = dynamic_cast<const vxArmaturThermoDross*>(&valve);
  if (!t) {
    // Fixed resistances and six-way valves: their kvs.
    if (valve.getKvs() > 0) {
      CString line;
      line.Format(L"kvs = %.3f m³/h", valve.getKvs());
      lines.Add(line);
    }
    return;
  }
  for (const CEinstellungKurve& k : t->m_kurven) {
    const double soll = k.getEinstellungZahl();
    CString line;
    // The asterisk marks the curve of the requested set temperature. The comparison has a
    // tolerance because both are floating-point values: with tSoll = 20 the curve for 20 starts "*
    // Soll 20.0 °C:".
    line.Format(L"%sSoll %.1f °C:", tSoll > 0 && std::fabs(soll - tSoll) < 1e-6 ? L"* " : L"", soll);
    for (int i = 0; i < k.getSize(); ++i) {
      CString point;
      // Each point is temperature and kv, for example " 18.0 °C/0.450".
      point.Format(L" %.1f °C/%.3f", k.getAt(i).x, k.getAt(i).y);
      line += point;
    }
    if (tMittel > 0) {
      const double kv = vxArmaturThermoDross::getKv(k, tMittel);
      CString at;
      // DBL_MAX is getKv's sign for no value; the text then stays empty and the line ends after
      // its points.
      if (kv != DBL_MAX) at.Format(L"; kv(%.1f °C) = %.3f m³/h", tMittel, kv);
      line += at;
    }
    lines.Add(line);
  }
}

BOOL CArmaturKennlinienDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  CString serie = m_serie.getManufacturer() + L" " + m_serie.getModelType();
  const CString version = m_serie.getAusfuehrung(L", ");
  if (!version.IsEmpty()) serie += L" (" + version + L")";
  SetDlgItemText(IDC_SERIE, serie);
  CString state;
  // Shows the DN of the valve actually picked, which differs from the requested one when the
  // constructor fell back to the first valve.
  state.Format(L"DN %d", m_pArmatur ? m_pArmatur->getDN() : m_nDN);
  CString part;
  if (m_tMittel > 0) {
    part.Format(L", Temperatur am Ventil %.1f °C", m_tMittel);
    state += part;
  }
  if (m_tSoll > 0) {
    part.Format(L", Solltemperatur %.1f °C", m_tSoll);
    state += part;
  }
  SetDlgItemText(IDC_ZUSTAND, state);
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LISTE));
  CStringArray lines;
  if (m_pArmatur) zeilen(*m_pArmatur, m_tMittel, m_tSoll, lines);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) list->AddString(lines[i]);
  return TRUE;
}

INT_PTR vdipartsWrapper::showArmaturKennlinien(CWnd* parent, const vxArmaturenModell* series, int dn, double tMittel,
                                               double tSoll) {
  // IDCANCEL without opening a window, so the caller sees the same result as for a cancelled
  // dialog.
  if (!series || series->getArmaturCount() <= 0) return IDCANCEL;
  CArmaturKennlinienDlg dlg(*series, dn, tMittel, tSoll, parent);
  return dlg.DoModal();
}

vdipartsWrapper* getvdipartsInstance() {
  // Created on the first call; every later call returns the same object, so callers must not
  // delete it.
  static vdipartsWrapper* tool = new vdipartsWrapper;  // lives for the process
  return tool;
}
