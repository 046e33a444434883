// The drainage product-data dialog: a chosen manufacturer takes effect at once (the network must be
// captured again), its logo is shown, the fixtures' material and each installation's accessories
// are chosen from the manufacturer's drainage material.
#include "drainnet/AwHerstellerDlg.h"

#include <memory>

#include <corebase/InstallRoot.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/SetArtDlg.h>
#include <netframework/AnlagenZubehoer.h>
#include <netframework/CatalogList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/EditionProfile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

namespace {

using D = AwHerstellerDlg;
constexpr int kLogoAlign = 8, kLogoErase = 2, kLogoStretch = 4;
constexpr const wchar_t* kUser = L"USER";
constexpr const wchar_t* kMaterialTable = L"DIN1986";

CADWrapper* Cad() { return CadInterface::Get(); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }
CComboBox* Combo(CWnd* w, UINT id) { return static_cast<CComboBox*>(w->GetDlgItem(id)); }

CDialogTemplate BuildTemplate() {
  CDialogTemplate t(D::IDD, L"Produktdaten", 350, 168);
  t.LText(IDC_STATIC, L"Globaler Hersteller", CRect(12, 8, 170, 16))
      .ComboBox(D::IDC_MANUFACTURER, CRect(10, 18, 178, 136), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(D::IDC_FIXTURES, L"Entwässerungsgegenstände", CRect(10, 36, 178, 50), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Anlagen-Zubehör", CRect(7, 56, 181, 144))
      .ComboBox(D::IDC_INSTALLATION, CRect(13, 68, 175, 160), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(D::IDC_ACCESSORIES, L"Anlagenzubehör", CRect(13, 84, 113, 98), WS_TABSTOP)
      .LText(D::IDC_ACCESSORY_TEXT, L"", CRect(15, 102, 175, 140))
      .Control(L"Static", D::IDC_LOGO, L"", CRect(188, 8, 343, 144), SS_BITMAP)
      .DefPushButton(IDOK, L"OK", CRect(233, 149, 285, 163))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(291, 149, 343, 163));
  return t;
}

vxNetAnlage* CurrentInstallation() {
  vxNetContainer* network = GetNetContainer();
  return network ? network->getCurrentAnlage() : nullptr;
}

bool IsUser(const C12056Config& c) { return c.catalogueKey.IsEmpty() || c.catalogueKey == kUser; }

}  // namespace

CString AwHerstellerDlg::LogoFileName(const CString& value) { return CatalogueLogoFileName(value); }

BEGIN_MESSAGE_MAP(AwHerstellerDlg, CDialogExt)
ON_CBN_SELCHANGE(AwHerstellerDlg::IDC_MANUFACTURER, &AwHerstellerDlg::OnManufacturerChosen)
ON_CBN_SELCHANGE(AwHerstellerDlg::IDC_INSTALLATION, &AwHerstellerDlg::OnInstallationChosen)
ON_BN_CLICKED(AwHerstellerDlg::IDC_ACCESSORIES, &AwHerstellerDlg::OnAccessories)
ON_BN_CLICKED(AwHerstellerDlg::IDC_FIXTURES, &AwHerstellerDlg::OnFixtures)
ON_BN_CLICKED(AwHerstellerDlg::IDC_HELP_BUTTON, &AwHerstellerDlg::OnHelpButton)
END_MESSAGE_MAP()

AwHerstellerDlg::AwHerstellerDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

BOOL AwHerstellerDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  m_logo.SubclassDlgItem(IDC_LOGO, this);
  m_logo.SetAlignment(kLogoAlign);
  m_logo.SetEraseMode(kLogoErase);
  m_logo.SetStretchMode(kLogoStretch);
  CComboBox* combo = Combo(this, IDC_MANUFACTURER);
  const CatalogEntryArray& entries = GetAwCatalogEntries();
  const C12056Config* c = GetAwConfig();
  int selected = entries.GetSize() > 0 ? 0 : -1;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    const int item = combo->AddString(entries[i].name);
    combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    if (c && entries[i].folder == c->catalogueKey) selected = item;
  }
  combo->SetCurSel(selected);
  if (selected >= 0) changeManufacturer();
  UpdateData(FALSE);
  return TRUE;
}

void AwHerstellerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  CComboBox* installations = Combo(this, IDC_INSTALLATION);
  installations->ResetContent();
  if (vxNetContainer* network = GetNetContainer()) network->fillAnlagenCombo(installations, true);
  const C12056Config* c = GetAwConfig();
  const bool user = !c || IsUser(*c);
  EnableWindows({IDC_ACCESSORIES, IDC_INSTALLATION}, installations->GetCount() > 0 && !user);
  EnableWindows({IDC_FIXTURES}, !user);
  showAccessoryText();
}

void AwHerstellerDlg::OnManufacturerChosen() { changeManufacturer(); }

void AwHerstellerDlg::changeManufacturer() {
  CComboBox* combo = Combo(this, IDC_MANUFACTURER);
  const CatalogEntryArray& entries = GetAwCatalogEntries();
  C12056Config* c = GetAwConfig();
  const int item = combo->GetCurSel();
  if (!c || item < 0) return;
  const auto index = static_cast<INT_PTR>(combo->GetItemData(item));
  if (index < 0 || index >= entries.GetSize()) return;
  const CatalogEntry entry = entries[index];
  const CatalogueStringTexts texts =
      ReadCatalogueStringTexts(entry.folder, L"ACAD_STLKUERZEL_1986", L"12056STL", GetEditionProfile().bomKey);
  // The logo only as a plain file name of the catalogues' folder.
  m_logo.ClearImage();
  if (const CString logo = LogoFileName(texts.logoFile); !logo.IsEmpty())
    m_logo.LoadImage(vxInstall::GetInstallRoot() + L"Matdb\\" + logo);
  if (entry.folder != c->catalogueKey) {
    if (c->netState > 0) c->netState = 0;
    c->catalogueText = entry.name;
    c->catalogueKey = entry.folder;
    c->catalogueUserKey = entry.id;
    if (!texts.billOfMaterialKey.IsEmpty()) c->bomProfile = texts.billOfMaterialKey;
    c->saveToDrawing();
    LoadManufacturerData(c->catalogueKey);
    if (vxNetTecManager* tec = GetTecManager()) {
      if (!tec->isLoaded()) tec->loadFiles();
      tec->sortFiles(c->catalogueKey);
    }
  }
  UpdateData(FALSE);
}

void AwHerstellerDlg::OnInstallationChosen() {
  CComboBox* installations = Combo(this, IDC_INSTALLATION);
  vxNetContainer* network = GetNetContainer();
  if (!network || installations->GetCurSel() < 0) return;
  auto* chosen = static_cast<vxNetAnlage*>(installations->GetItemDataPtr(installations->GetCurSel()));
  const vxNetAnlageArray& all = network->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] == chosen) network->setCurrentAnlage(chosen);
  showAccessoryText();
}

void AwHerstellerDlg::showAccessoryText() {
  CString text;
  if (const vxNetAnlage* current = CurrentInstallation()) {
    text = current->getZusatzmaterial().summary();
    if (text.IsEmpty()) text = ModuleTranslate(L"Kein Material gewählt");
  }
  SetDlgItemText(IDC_ACCESSORY_TEXT, text);
}

void AwHerstellerDlg::OnFixtures() {
  const C12056Config* c = GetAwConfig();
  if (!c || IsUser(*c) || matdbSelectCatalog(c->catalogueKey) != MATDB_OK) return;
  std::unique_ptr<CSetArtDlg> dialog = CSetArtDlg::CreateFrameworkForm(nullptr);
  dialog->m_strKatalog = kMaterialTable;
  dialog->m_strCaption = ModuleTranslate(L"Material an den Entwässerungsgegenständen");
  const CRodeVuzeSystem* system = GetStandardRodeVuzeSystem(dialog->m_strKatalog);
  if (!system || !system->GetSystem()) return;
  dialog->m_hSystem = system->GetSystem();
  dialog->DoModal();
  showAccessoryText();
}

void AwHerstellerDlg::OnAccessories() {
  const C12056Config* c = GetAwConfig();
  vxNetAnlage* installation = CurrentInstallation();
  if (!c || !installation) return;
  MATHANDLE table = 0;
  CString name;
  name.Format(L"%s\\%s", c->catalogueKey.GetString(), kMaterialTable);
  if (IsUser(*c) || matdbFindNode(0, name, table) != MATDB_OK || !table) {
    Info(L"In diesem Katalog ist kein Material enthalten");
    return;
  }
  installation->getZusatzmaterial().edit(c->catalogueKey, c->catalogueText,
                                         [&](CArtikelSet& set, const CString& caption) {
                                           matdbBindArticleTable(set, table);
                                           if (Cad()) Cad()->beginDrawingInteraction(this, 1);
                                           const int answer = matdbChooseArticles(this, set, caption, 0, 0, 0);
                                           if (Cad()) Cad()->endDrawingInteraction(this, 1);
                                           return answer == 1;
                                         });
  installation->saveZusatzmaterial();
  showAccessoryText();
}

void AwHerstellerDlg::OnHelpButton() {
  if (CADWrapper* cad = Cad()) cad->openHelpTopic(static_cast<int>(kHelpTopic));
}

INT_PTR RunProductDialog(CWnd* parent) {
  if (!GetAwConfig()) return IDCANCEL;
  AwHerstellerDlg dialog(parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr));
  CModuleResourceScope scope;
  return dialog.DoModal();
}
