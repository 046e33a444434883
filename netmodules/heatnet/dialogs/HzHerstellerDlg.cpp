// The heating product-data dialog: a changed manufacturer takes effect at once (configuration
// saved, pipe tables and technical data reloaded, the network to be captured again).
#include "heatnet/HzHerstellerDlg.h"

#include <corebase/InstallRoot.h>
#include <corebase/Logger.h>
#include <matdb/ArtikelSet.h>
#include <matdb/ArtikelSetEditor.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CabinetSets.h>
#include <netframework/CatalogList.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzAnschlussSetDlg.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetAnlage.h"
#include "heatnet/HzDialogRun.h"

namespace {

constexpr int kLogoAlign = 8, kLogoErase = 2, kLogoStretch = 4;

CADWrapper* Cad() { return CadInterface::Get(); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

CDialogTemplate HerstellerTemplate() {
  using D = HzHerstellerDlg;
  CDialogTemplate t(D::IDD, L"Produktdaten", 350, 170);
  t.LText(D::IDC_MANUFACTURER_LABEL, L"Globaler Hersteller", CRect(18, 8, 103, 16))
      .ComboBox(D::IDC_MANUFACTURER, CRect(15, 18, 170, 136), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Anlagen-Zubehör", CRect(10, 35, 178, 110))
      .ComboBox(D::IDC_INSTALLATION, CRect(16, 47, 171, 59), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(D::IDC_ACCESSORIES, L"Anlagenzubehör", CRect(16, 62, 125, 76), WS_TABSTOP)
      .LText(D::IDC_ACCESSORY_TEXT, L"Ausgabe", CRect(18, 78, 172, 108))
      .GroupBox(IDC_STATIC, L"Produkt-Standards", CRect(10, 113, 178, 161))
      .PushButton(D::IDC_CONNECTION_SETS, L"Heizkörper-Anbindungen", CRect(20, 125, 170, 139), WS_TABSTOP)
      .PushButton(D::IDC_MANIFOLDS, L"Anbindeverteiler und Schränke", CRect(20, 142, 170, 156), WS_TABSTOP)
      .Control(L"Static", D::IDC_LOGO, L"", CRect(186, 8, 336, 144), SS_BITMAP | WS_DISABLED)
      .DefPushButton(IDOK, L"OK", CRect(222, 152, 277, 166))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(282, 152, 337, 166));
  return t;
}

}  // namespace

bool IsHzUserCatalogue(const CHzKonfiguration& c) { return c.catalogueKey == L"USER" || c.catalogueFile == L"USER"; }

BEGIN_MESSAGE_MAP(HzHerstellerDlg, CDialogExt)
ON_CBN_SELCHANGE(HzHerstellerDlg::IDC_MANUFACTURER, &HzHerstellerDlg::OnManufacturerChosen)
ON_CBN_SELCHANGE(HzHerstellerDlg::IDC_INSTALLATION, &HzHerstellerDlg::OnInstallationChosen)
ON_BN_CLICKED(HzHerstellerDlg::IDC_CONNECTION_SETS, &HzHerstellerDlg::OnConnectionSets)
ON_BN_CLICKED(HzHerstellerDlg::IDC_MANIFOLDS, &HzHerstellerDlg::OnManifolds)
ON_BN_CLICKED(HzHerstellerDlg::IDC_ACCESSORIES, &HzHerstellerDlg::OnAccessories)
ON_BN_CLICKED(HzHerstellerDlg::IDC_HELP_BUTTON, &HzHerstellerDlg::OnHelpButton)
END_MESSAGE_MAP()

HzHerstellerDlg::HzHerstellerDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(HerstellerTemplate()); }

BOOL HzHerstellerDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetDlgItemText(IDC_ACCESSORY_TEXT, L"");
  m_logo.SubclassDlgItem(IDC_LOGO, this);
  m_logo.SetAlignment(kLogoAlign);
  m_logo.SetEraseMode(kLogoErase);
  m_logo.SetStretchMode(kLogoStretch);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MANUFACTURER));
  const CatalogEntryArray& entries = GetHzCatalogEntries();
  const CHzKonfiguration* c = GetHzKonfiguration();
  int selected = entries.GetSize() > 0 ? 0 : -1;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    const int item = combo->AddString(entries[i].name);
    combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    if (c && (entries[i].id == c->catalogueKey || entries[i].folder == c->catalogueKey)) selected = item;
  }
  combo->SetCurSel(selected);
  if (selected >= 0) changeManufacturer();
  UpdateData(FALSE);
  return TRUE;
}

void HzHerstellerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  const CHzKonfiguration* c = GetHzKonfiguration();
  const bool user = !c || IsHzUserCatalogue(*c);
  auto* installations = static_cast<CComboBox*>(GetDlgItem(IDC_INSTALLATION));
  if (CHzRodevuze* net = GetHzNetwork(); net && installations) {
    // The network's installations, each item carrying its installation; the current one chosen.
    installations->ResetContent();
    const vxNetAnlageArray& all = net->getAnlagen();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      const int item = installations->AddString(all[i]->getName());
      installations->SetItemDataPtr(item, all[i]);
      if (all[i] == net->getCurrentAnlage()) installations->SetCurSel(item);
    }
  }
  showAccessoryText();
  EnableWindows({IDC_ACCESSORIES, IDC_INSTALLATION}, installations && installations->GetCount() > 0 && !user);
  EnableWindows({IDC_CONNECTION_SETS, IDC_MANIFOLDS}, !user);
}

void HzHerstellerDlg::OnManufacturerChosen() { changeManufacturer(); }

void HzHerstellerDlg::OnInstallationChosen() {
  auto* installations = static_cast<CComboBox*>(GetDlgItem(IDC_INSTALLATION));
  CHzRodevuze* net = GetHzNetwork();
  if (!installations || !net || installations->GetCurSel() < 0) return;
  auto* chosen = static_cast<vxNetAnlage*>(installations->GetItemDataPtr(installations->GetCurSel()));
  const vxNetAnlageArray& all = net->getAnlagen();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] == chosen) net->setCurrentAnlage(chosen);
  showAccessoryText();
}

void HzHerstellerDlg::showAccessoryText() {
  CHzRodevuze* net = GetHzNetwork();
  vxNetAnlage* current = net ? net->getCurrentAnlage() : nullptr;
  CString text;
  if (current) {
    text = current->getAdditionalMaterial().summary();
    if (text.IsEmpty()) text = ModuleTranslate(L"Kein Material gewählt");
  }
  SetDlgItemText(IDC_ACCESSORY_TEXT, text);
}

void HzHerstellerDlg::changeManufacturer() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MANUFACTURER));
  const CatalogEntryArray& entries = GetHzCatalogEntries();
  CHzKonfiguration* c = GetHzKonfiguration();
  const int item = combo ? combo->GetCurSel() : -1;
  if (!c || item < 0) return;
  const auto index = static_cast<INT_PTR>(combo->GetItemData(item));
  if (index < 0 || index >= entries.GetSize()) return;
  const CatalogEntry entry = entries[index];
  const CatalogueStringTexts texts =
      ReadCatalogueStringTexts(entry.folder, L"ACAD_STLKUERZEL_HEIZUNG", L"HEIZSTL", GetHzEditionProfile().bomKey);
  m_logoFile = texts.logoFile;
  m_logo.ClearImage();
  if (!m_logoFile.IsEmpty()) m_logo.LoadImage(vxInstall::GetInstallRoot() + L"Matdb\\" + m_logoFile);
  if (entry.id != c->catalogueKey) {
    if (c->netState > 0) c->netState = 0;
    c->catalogueKey = entry.id;
    c->catalogueName = entry.name;
    c->catalogueFile = entry.folder;
    c->bomKey = texts.billOfMaterialKey;
    c->save();
    ReloadHzPipeTables(c->catalogueName);
    if (vxNetTecManager* tec = GetTecManager()) {
      if (!tec->isLoaded()) tec->loadFiles();
      tec->sortFiles(entry.folder);
    }
  }
  UpdateData(FALSE);
}

void HzHerstellerDlg::OnConnectionSets() {
  UpdateData(TRUE);
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (c) matdbSelectCatalog(c->catalogueFile);
  HzAnschlussSetDlg dialog(nullptr);
  dialog.DoModal();
  UpdateData(FALSE);
}

void HzHerstellerDlg::OnManifolds() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  if (!c || !cad) return;
  matdbSelectCatalog(c->catalogueFile);
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  const wchar_t* variable = GetHzNetKind() == 1 ? L"STDVERTEILER_KAELTE" : L"STDVERTEILER_HEIZUNG";
  CString path;
  if (!cad->getStringVariable(module, variable, path, 2)) path.Empty();
  if (path.IsEmpty() || path.Find(c->catalogueKey) < 0) path = DefaultCabinetSetTableName(L"Heizung");
  MATHANDLE table = 0;
  if (path.IsEmpty() || matdbFindNode(0, path, table) != MATDB_OK || !table) {
    Info(L"Keine Verteilerdaten vorhanden !");
    return;
  }
  CArtikelSet set;
  if (matdbChooseArtikelSet(this, table, ModuleTranslate(L"Wählen Sie ein Verteiler-Set"), set, 4, 4) != 1) return;
  CString chosen;
  if (!set.m_hGruppenTabelle || matdbGetFullName(set.m_hGruppenTabelle, chosen) != MATDB_OK || chosen.IsEmpty()) return;
  cad->setStringVariable(module, variable, chosen, 2);
}

void HzHerstellerDlg::OnAccessories() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  CHzRodevuze* net = GetHzNetwork();
  vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  if (!c || !installation) return;
  // The catalogue's heating table ("<catalogue>.Heizung" in the material database's paths).
  MATHANDLE table = 0;
  CString name;
  name.Format(L"%s.%s", c->catalogueKey.GetString(), L"Heizung");
  if (c->catalogueKey.IsEmpty() || IsHzUserCatalogue(*c) || matdbFindNode(0, name, table) != MATDB_OK || !table) {
    Info(L"In diesem Katalog ist kein Material enthalten");
    return;
  }
  const CString shown = c->catalogueName.IsEmpty() ? c->catalogueKey : c->catalogueName;
  const bool edited =
      installation->getAdditionalMaterial().edit(c->catalogueKey, shown, [&](CArtikelSet& set, const CString& caption) {
        matdbSelectCatalog(c->catalogueKey);  // articles are added by their number in this catalogue
        if (Cad()) Cad()->beginDrawingInteraction(this, 1);
        const int answer = matdbEditArtikelSet(this, set, caption);
        if (Cad()) Cad()->endDrawingInteraction(this, 1);
        return answer == 1;
      });
  if (edited && !installation->storeAdditionalMaterial())
    CLogger::Log(L"Rodevuze Heizung: Anlagenzubehör nicht gespeichert (kein Erzeuger)");
  showAccessoryText();
  UpdateData(FALSE);
}

void HzHerstellerDlg::OnHelpButton() {
  if (CADWrapper* cad = Cad()) cad->openHelpTopic(static_cast<int>(kHelpTopic));
}

INT_PTR RunHzProductData(CWnd* parent) { return RunHzSettingsDialog<HzHerstellerDlg>(parent, true); }
