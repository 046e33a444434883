// The product data dialog: choosing a catalogue stores it in the settings,
// reloads its tables and drops the captured network.
#include "dialogs/HerstellerMain.h"

#include <corebase/InstallRoot.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/SetArtDlg.h>
#include <netframework/CabinetSets.h>
#include <netframework/CatalogList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include <memory>

#include "ModuleText.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"

namespace {

// Fills a combo box with the catalogues, shows the logo of the selected one and, when its key
// differs from the stored one, writes it to the module settings and reloads the dependent data.
// The first selection and a later change by the user both run through chooseCatalogue, so opening
// the dialog on the stored catalogue leaves the settings alone. The two product buttons call free
// functions that take the catalogue key from the settings and select it in the material database
// first, so they work on what chooseCatalogue stored last.
constexpr int kLogoAlign = 8, kLogoErase = 2, kLogoStretch = 4;

CDialogTemplate BuildTemplate() {
  using D = CHerstellerMain;
  CDialogTemplate t(D::IDD, L"Produktdaten", 260, 150);
  t.LText(30065, L"Hersteller", CRect(7, 9, 60, 19))
      .ComboBox(D::IDC_CATALOGUE, CRect(64, 7, 253, 90), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .Control(L"Static", D::IDC_LOGO, L"", CRect(7, 26, 253, 106), SS_BITMAP)
      .PushButton(D::IDC_TAP_FITTINGS, L"Entnahmearmaturen", CRect(7, 112, 110, 126))
      .PushButton(D::IDC_MANIFOLDS, L"Anbindeverteiler", CRect(113, 112, 216, 126))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(150, 131, 200, 145))
      .DefPushButton(IDOK, L"OK", CRect(203, 131, 253, 145));
  return t;
}

}  // namespace

CatalogueProductTexts ReadCatalogueProductTexts(const CString& catalogueKey) {
  const CatalogueStringTexts read =
      ReadCatalogueStringTexts(catalogueKey, L"ACAD_STLKUERZEL_1988", L"1988STL", GetModuleProfile().billOfMaterialKey);
  return CatalogueProductTexts{read.billOfMaterialKey, read.logoFile};
}

CString StandardManifoldSetTable(const CString& stored, const CString& catalogueKey) {
  // The stored table counts only while its name contains the current key, matched
  // case-sensitively. With the key "ABC", "ABC.Systeme.Sets" is kept, while "XYZ.Systeme.Sets"
  // gives way to the default below.
  if (!stored.IsEmpty() && !catalogueKey.IsEmpty() && stored.Find(catalogueKey) >= 0) return stored;
  // The edition is read from the module profile, not from the catalogueKey argument, so this
  // default applies whichever catalogue is selected.
  if (GetModuleProfile().catalogueKey == L"HARNEK") return L"DIN1988.Systeme.Trabic P.VerteilerSchrankSets";
  return DefaultCabinetSetTableName(L"DIN1988");
}

INT_PTR EditTapFittingSets(CWnd* parent) {
  const C1988Config* c = GetModuleSettings();
  if (!c || c->catalogueKey.IsEmpty() || matdbSelectCatalog(c->catalogueKey) != MATDB_OK) return -1;
  std::unique_ptr<CSetArtDlg> dlg = CSetArtDlg::CreateFrameworkForm(parent);
  dlg->m_strKatalog = L"DIN1988";
  dlg->m_strCaption = Translate(L"Material an den Entnahmearmaturen");
  const CRodeVuzeSystem* system = GetStandardRodeVuzeSystem(dlg->m_strKatalog);
  // DoModal also yields -1 when the dialog cannot be created, so a caller cannot tell that case
  // from these early exits.
  if (!system || !system->GetSystem()) return -1;
  dlg->m_hSystem = system->GetSystem();
  return dlg->DoModal();
}

bool ChooseStandardManifoldSet(CWnd* parent) {
  const C1988Config* c = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  if (!c || !cad || c->catalogueKey.IsEmpty() || matdbSelectCatalog(c->catalogueKey) != MATDB_OK) return false;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  CString stored;
  // Drops whatever a failed read may have left, so that StandardManifoldSetTable falls back to its
  // default.
  if (!cad->getStringVariable(module, kStandardManifoldSetVariable, stored, 2)) stored.Empty();
  MATHANDLE table = 0;
  if (matdbFindNode(0, StandardManifoldSetTable(stored, c->catalogueKey), table) != MATDB_OK || !table) return false;
  CArtikelSet set;
  // Any result other than 1 counts as no choice and leaves the stored variable as it was.
  if (matdbChooseArtikelSet(parent, table, Translate(L"Verteiler-Set auswählen"), set, 4, 4) != 1) return false;
  CString chosen;
  // The full name of the set's group table is stored, not its handle: StandardManifoldSetTable
  // searches that name for the catalogue key next time, and matdbFindNode resolves it again.
  if (!set.m_hGruppenTabelle || matdbGetFullName(set.m_hGruppenTabelle, chosen) != MATDB_OK || chosen.IsEmpty())
    return false;
  cad->storeStringVariable(module, kStandardManifoldSetVariable, chosen, 0);
  return true;
}

BEGIN_MESSAGE_MAP(CHerstellerMain, CDialogExt)
ON_CBN_SELCHANGE(CHerstellerMain::IDC_CATALOGUE, &CHerstellerMain::OnCatalogueChanged)
ON_BN_CLICKED(CHerstellerMain::IDC_HELP_BUTTON, &CHerstellerMain::OnHelpButton)
ON_BN_CLICKED(CHerstellerMain::IDC_MANIFOLDS, &CHerstellerMain::OnManifolds)
ON_BN_CLICKED(CHerstellerMain::IDC_TAP_FITTINGS, &CHerstellerMain::OnTapFittings)
END_MESSAGE_MAP()

CHerstellerMain::CHerstellerMain(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

BOOL CHerstellerMain::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The logo window must be attached before chooseCatalogue runs at the end of this method,
  // because that clears and loads its image.
  m_logo.SubclassDlgItem(IDC_LOGO, this);
  m_logo.SetAlignment(kLogoAlign);
  m_logo.SetEraseMode(kLogoErase);
  m_logo.SetStretchMode(kLogoStretch);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CATALOGUE));
  const CatalogEntryArray& catalogues = GetCatalogEntries();
  const C1988Config* c = GetModuleSettings();
  // Falls back to the first entry when the stored key matches none; -1 with an empty list leaves
  // the combo box without a selection.
  int selected = catalogues.GetSize() > 0 ? 0 : -1;
  for (INT_PTR i = 0; i < catalogues.GetSize(); ++i) {
    const int item = combo->AddString(catalogues[i].name);
    // chooseCatalogue takes the catalogue index from the item data, so it does not rely on the
    // item's position in the list.
    combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    if (c && catalogues[i].folder == c->catalogueKey) selected = item;
  }
  combo->SetCurSel(selected);
  // SetCurSel sends no CBN_SELCHANGE, so the selection has to be applied here. If the stored key
  // matched no entry, this already stores the first catalogue and lowers the network state.
  if (selected >= 0) chooseCatalogue(selected);
  return TRUE;
}

void CHerstellerMain::OnCatalogueChanged() {
  const int selected = static_cast<CComboBox*>(GetDlgItem(IDC_CATALOGUE))->GetCurSel();
  if (selected >= 0) chooseCatalogue(selected);
}

void CHerstellerMain::chooseCatalogue(int item) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CATALOGUE));
  const CatalogEntryArray& catalogues = GetCatalogEntries();
  const auto index = static_cast<INT_PTR>(combo->GetItemData(item));
  C1988Config* c = GetModuleSettings();
  if (!c || index < 0 || index >= catalogues.GetSize()) return;
  const CatalogEntry entry = catalogues[index];
  const CatalogueProductTexts texts = ReadCatalogueProductTexts(entry.folder);
  // Clearing first means that a catalogue without a logo, or with a file that fails to load, shows
  // an empty field instead of the previous logo. A failed load is only logged.
  m_logo.ClearImage();
  if (!texts.logoFile.IsEmpty() && !m_logo.LoadImage(vxInstall::GetInstallRoot() + L"Matdb\\" + texts.logoFile))
    ModuleLog(L"Herstellerlogo nicht gefunden: " + texts.logoFile);
  // Selecting the stored catalogue again must not cost the user the captured network, so
  // everything in this block depends on a real change of key.
  if (entry.folder != c->catalogueKey) {
    c->lowerNetworkState(0);
    c->catalogueName = entry.name;
    c->catalogueKey = entry.folder;
    c->catalogueCode = entry.id;
    c->billOfMaterialKey = texts.billOfMaterialKey;
    // Saved only after all four catalogue fields are set, so the drawing receives them as one
    // matching set.
    c->saveToDrawing();
    LoadCatalogueData(c->catalogueKey);
    if (vxNetTecManager* tec = GetTecManager()) {
      // The files are loaded once, but sorted again after each change because the order depends on
      // the catalogue key.
      if (!tec->isLoaded()) tec->loadFiles();
      tec->sortFiles(c->catalogueKey);
    }
  }
  // Stands outside the change block so that the buttons are also set correctly when the dialog
  // opens on an unchanged catalogue.
  EnableWindows({IDC_TAP_FITTINGS, IDC_MANIFOLDS}, c->catalogueKey != L"USER");
}

void CHerstellerMain::OnManifolds() { ChooseStandardManifoldSet(this); }

void CHerstellerMain::OnTapFittings() { EditTapFittingSets(this); }

void CHerstellerMain::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(kHelpTopic));
}
