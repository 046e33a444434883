// The gas property table "Stoffwerte": its rows in a grid (F5 inserts, F6 deletes), the files
// "Stoffwerte.fld" and "StoffwerteTRGI.fld" in the module's data folder, and the seven gases of
// a table that is missing or empty.
#include <filesystem>
#include <memory>
#include <system_error>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/ProNode.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "gaspipe/GasKonfigDialogs.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

constexpr const wchar_t* kRoot = L"Stoffwerte";
constexpr const wchar_t* kChild = L"Stoffwert";
constexpr const wchar_t* kRowName = L"Bez_Hu_Rho_Vis";
// A gas table is a few rows; a larger file is no table of ours.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

CString& FolderOverride() {
  static CString folder;
  return folder;
}

void Say(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

bool ParseField(CProAttBase& attr, double& value) {
  CString text;
  return attr.getSubString(text) && ParseGasNumber(text, value);
}

}  // namespace

// Net calorific value and density at the standard state (0 °C, 1013.25 mbar), real gas, after
// DIN EN ISO 6976 (molar values, compression factors) as listed in DVGW G 260; acetylene's
// density 1.17 kg/m³ at 0 °C, 1013 mbar from the GESTIS substance database; the two natural
// gases are the rule sets' defaults. Kinematic viscosities at operating temperature.
std::vector<stStoffwerteData> GetBuiltInStoffwerte() {
  struct Row {
    const wchar_t* name;
    double heizwert, dichte, viskositaet;
  };
  static const Row kRows[] = {
      {L"Wasserstoff", 2.995, 0.08989, 1.06e-4}, {L"Ethin (Acetylen)", 15.72, 1.17, 9.5e-6},
      {L"Propan", 25.866, 2.01, 4.4e-6},         {L"n-Butan", 34.405, 2.709, 3.0e-6},
      {L"Methan", 9.971, 0.7175, 1.67e-5},       {L"Erdgas L", 8.819, 0.829, 1.57e-5},
      {L"Erdgas H", 10.337, 0.783, 1.49e-5},
  };
  std::vector<stStoffwerteData> rows;
  for (const Row& r : kRows) rows.push_back({ModuleTranslate(r.name), r.heizwert, r.dichte, r.viskositaet});
  return rows;
}

void SetStoffwerteFolder(const CString& folder) { FolderOverride() = folder; }

CString GetStoffwerteFolder() {
  CString folder = FolderOverride().IsEmpty() ? GetModuleDataFolder(GetModuleObject()) : FolderOverride();
  if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
  return folder;
}

CString GetStoffwerteFile(int verfahren) {
  return GetStoffwerteFolder() + (verfahren == kGasTrgi2018 ? L"StoffwerteTRGI.fld" : L"Stoffwerte.fld");
}

bool ReadStoffwerte(const CString& path, std::vector<stStoffwerteData>& rows) {
  rows.clear();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(AfxNativePath(path), ec);
  if (ec || size > kMaxFileBytes) return false;
  std::unique_ptr<CProNodeBase> root(CProNodeBase::ReadFromFile(path, 1));
  if (!root || root->GetName() != kRoot) return false;
  const CProNodeBase* table = root->findChild(kChild);
  if (!table) return false;
  for (int i = 0; i < table->NrOfAttrs(); ++i) {
    CProAttBase* attr = table->GetAttr(i);
    stStoffwerteData row;
    attr->getSubStringReset();
    attr->getSubString(row.name);
    // A field that is no number leaves 0: the row shows as incomplete.
    ParseField(*attr, row.heizwert);
    ParseField(*attr, row.dichte);
    ParseField(*attr, row.viskositaet);
    rows.push_back(row);
  }
  return true;
}

bool WriteStoffwerte(const CString& path, const std::vector<stStoffwerteData>& rows) {
  CProNodeBase root(kRoot);
  root.AddAttr(L"DATAVERSION", 1);
  const vxGasNetContainer* net = GetGasNetContainer();
  const bool trgi = net && net->settings().verfahren == kGasTrgi2018;
  root.AddAttr(L"Kommentar",
               trgi ? L"Stoffwertetabellen für TRGI 2018" : L"Stoffwertetabellen für technische Brenngase");
  CProNodeBase* table = root.AddChild(kChild);
  for (const stStoffwerteData& row : rows) {
    CProAttBase* attr = table->AddAttr(kRowName, L"");
    attr->setSubStringReset();
    attr->setSubString(row.name);
    attr->setSubString(row.heizwert);
    attr->setSubString(row.dichte);
    attr->setSubString(row.viskositaet);
    attr->setSubStringFlush();
  }
  return root.WriteToFile(path);
}

// ---- the dialog

GasStoffwerteDlg::GasStoffwerteDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Stoffwerte", 300, 190);
  t.LText(IDC_GRID, L"", CRect(7, 7, 293, 120))
      .LText(IDC_KEYS, L"F5 Zeile einfügen, F6 Zeile löschen", CRect(7, 124, 293, 134))
      .LText(IDC_NOTE,
             L"Für die hinterlegten Rohrsysteme sind generell alle Gase nach DVGW-Arbeitsblatt G260 zugelassen. Bei "
             L"anderen Gasen ist die Zulässigkeit beim Hersteller des Rohrsystems zu erfragen (Auch Betriebsdrücke). ",
             CRect(7, 138, 293, 166))
      .DefPushButton(IDOK, L"OK", CRect(184, 170, 236, 184))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(241, 170, 293, 184));
  SetTemplate(t);
}

GasStoffwerteDlg::~GasStoffwerteDlg() = default;

BOOL GasStoffwerteDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x235b0000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  m_grid = std::make_unique<CVxGridCtrl>();
  m_grid->CreateOnPlaceholder(this, IDC_GRID);
  m_grid->ClearColumns();
  m_grid->AddColumn(VXGT_TEXT, ModuleTranslate(L"Fluid"), nullptr, 60, VXGF_EDITABLE);
  m_grid->AddColumn(VXGT_REAL, ModuleTranslate(L"Normheizwert\nin kWh/m³"), L"%.3f", 20, VXGF_EDITABLE, VXGA_RIGHT);
  m_grid->AddColumn(VXGT_REAL, ModuleTranslate(L"Normdichte\nin kg/m³"), L"%.4f", 20, VXGF_EDITABLE, VXGA_RIGHT);
  m_grid->AddColumn(VXGT_REAL, ModuleTranslate(L"kin. Viskosität\nin e-6 m²/s"), L"%.1f", 20, VXGF_EDITABLE,
                    VXGA_RIGHT);
  m_grid->EndColumnSetup();
  const CString path = GetStoffwerteFile(m_verfahren);
  if (!ReadStoffwerte(path, m_rows)) {
    m_rows.clear();
    m_keepFile = PathFileExists(path) != FALSE;
  }
  if (m_rows.empty()) m_rows = GetBuiltInStoffwerte();
  m_grid->Redraw();
  if (!m_rows.empty()) {
    m_current = 0;
    m_grid->SelectRow(0);
  }
  return TRUE;
}

BOOL GasStoffwerteDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* n = reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  if (!n || n->hdr.idFrom != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  const int row = n->nRow;
  const bool inside = row >= 0 && row < int(m_rows.size());
  switch (VxGridCodeOf(&n->hdr)) {
    case VXGN_VALUE: {
      if (!inside || !n->pValue) break;
      const stStoffwerteData& r = m_rows[row];
      if (n->nCol == 0) n->pValue->SetText(r.name);
      if (n->nCol == 1) n->pValue->SetReal(r.heizwert);
      if (n->nCol == 2) n->pValue->SetReal(r.dichte);
      if (n->nCol == 3) n->pValue->SetReal(r.viskositaet * 1e6);
      n->bHandled = n->nCol >= 0 && n->nCol <= 3;
      break;
    }
    case VXGN_EDITEND: {
      if (!inside || !n->pValue) break;
      stStoffwerteData& r = m_rows[row];
      const CString text = n->pValue->GetKind() == CVxGridValue::Text ? n->pValue->GetText() : CString();
      if (n->nCol == 0) {
        r.name = text;
        n->bHandled = 1;
      } else if (n->nCol >= 1 && n->nCol <= 3) {
        double v = 0;
        if (n->pValue->GetKind() == CVxGridValue::Real)
          v = n->pValue->GetReal();
        else if (!ParseGasNumber(text, v))
          v = 0;
        if (v <= 0) {
          static const wchar_t* const kRefusals[] = {L"Normheizwert größer Null erforderlich",
                                                     L"Dichte größer Null erforderlich",
                                                     L"Viskosität größer Null erforderlich"};
          Say(ModuleTranslate(kRefusals[n->nCol - 1]));
          break;
        }
        (n->nCol == 1 ? r.heizwert : n->nCol == 2 ? r.dichte : r.viskositaet) = n->nCol == 3 ? v * 1e-6 : v;
        n->bHandled = 1;
      }
      if (n->bHandled) m_grid->Redraw();
      break;
    }
    case VXGN_INSERTROW: {
      for (const stStoffwerteData& r : m_rows)
        if (!r.complete()) return TRUE;
      const stStoffwerteData fresh{ModuleTranslate(L"unbenannt"), 0, 0, 0};
      m_rows.insert(inside ? m_rows.begin() + row : m_rows.end(), fresh);
      n->bHandled = 1;
      break;
    }
    case VXGN_DELETEROWS:
      if (!inside) break;
      m_rows.erase(m_rows.begin() + row);
      if (m_current >= int(m_rows.size())) m_current = int(m_rows.size()) - 1;
      n->bHandled = 1;
      m_grid->Redraw();
      break;
    case VXGN_VALIDATEROW:
      if (inside && !m_rows[row].complete()) {
        m_rows.erase(m_rows.begin() + row);
        if (m_current >= int(m_rows.size())) m_current = int(m_rows.size()) - 1;
        m_grid->Redraw();
      }
      break;
    case VXGN_ROWSELECTED:
      if (inside) m_current = row;
      break;
    default: break;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

void GasStoffwerteDlg::OnOK() {
  // Every row is checked before the file is written: an incomplete table stays unwritten.
  for (const stStoffwerteData& r : m_rows) {
    if (r.complete()) continue;
    CString text;
    text.Format(ModuleTranslate(L"Der Stoffwert \"%s\" ist nicht vollständig ausgefüllt!"), r.name.GetString());
    Say(text);
    return;
  }
  const CString path = GetStoffwerteFile(m_verfahren);
  if (m_keepFile) {
    AfxBatchLog(L"Stoffwerte: \"" + path + L"\" ist keine lesbare Stoffwertetabelle und bleibt unverändert");
  } else if (!WriteStoffwerte(path, m_rows)) {
    CString text;
    text.Format(ModuleTranslate(L"Die Stoffwerte konnten nicht in \"%s\" gespeichert werden!"), path.GetString());
    Say(text);
  }
  if (m_current < 0 || m_current >= int(m_rows.size())) {
    Say(ModuleTranslate(L"Kein Stoffwert ausgewählt!"));
    return;
  }
  m_chosen = m_rows[m_current];
  EndDialog(IDOK);
}
