// The gas product-data dialog: a chosen manufacturer takes effect at once (a calculated network
// must be captured again), its logo is shown, and each installation's accessories are chosen from
// the manufacturer's gas material.
#include <corebase/InstallRoot.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/AnlagenZubehoer.h>
#include <netframework/CatalogList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "gaspipe/GasEntry.h"
#include "gaspipe/GasMainDialogs.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

using D = GasHerstellerDlg;
constexpr int kLogoAlign = 8, kLogoErase = 2, kLogoStretch = 4;
constexpr const wchar_t* kUser = L"USER";

CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

// The height of a drop-down list in a template includes its opened part, hence the tall rectangles
// that reach over other controls.
CDialogTemplate BuildTemplate() {
  CDialogTemplate t(D::IDD, L"Produktdaten", 350, 150);
  t.LText(IDC_STATIC, L"Globaler Hersteller", CRect(12, 8, 170, 16))
      .ComboBox(D::IDC_MANUFACTURER, CRect(10, 18, 178, 136), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Anlagen-Zubehör", CRect(7, 36, 181, 126))
      .ComboBox(D::IDC_INSTALLATION, CRect(13, 48, 175, 140), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(D::IDC_ACCESSORIES, L"Anlagenzubehör", CRect(13, 64, 113, 78), WS_TABSTOP)
      .LText(D::IDC_ACCESSORY_TEXT, L"Ausgabe", CRect(15, 82, 175, 122))
      .Control(L"Static", D::IDC_LOGO, L"", CRect(188, 8, 343, 126), SS_BITMAP)
      .DefPushButton(IDOK, L"OK", CRect(233, 131, 285, 145))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(291, 131, 343, 145));
  return t;
}

// Null stands for no container, no current installation or one that is not a gas installation; the
// callers treat these cases alike.
vxGasAnlage* CurrentInstallation() { return Net() ? dynamic_cast<vxGasAnlage*>(Net()->getCurrentAnlage()) : nullptr; }

CComboBox* Combo(CWnd* w, UINT id) { return static_cast<CComboBox*>(w->GetDlgItem(id)); }

// The user-defined catalogue: "USER" as key or as catalogue, or the user entry's key.
bool IsUserCatalogue(vxGasNetContainer& c) {
  return c.catalogueKey() == kUser || c.catalogueFolder() == kUser || c.catalogueKey() == UserCatalogEntry().id;
}

}  // namespace

CString GasHerstellerDlg::LogoFileName(const CString& value) { return CatalogueLogoFileName(value); }

BEGIN_MESSAGE_MAP(GasHerstellerDlg, CDialogExt)
ON_CBN_SELCHANGE(GasHerstellerDlg::IDC_MANUFACTURER, &GasHerstellerDlg::OnManufacturerChosen)
ON_CBN_SELCHANGE(GasHerstellerDlg::IDC_INSTALLATION, &GasHerstellerDlg::OnInstallationChosen)
ON_BN_CLICKED(GasHerstellerDlg::IDC_ACCESSORIES, &GasHerstellerDlg::OnAccessories)
ON_BN_CLICKED(GasHerstellerDlg::IDC_HELP_BUTTON, &GasHerstellerDlg::OnHelpButton)
END_MESSAGE_MAP()

GasHerstellerDlg::GasHerstellerDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

BOOL GasHerstellerDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The logo control must be bound before changeManufacturer runs further down, since that already
  // loads an image into it.
  m_logo.SubclassDlgItem(IDC_LOGO, this);
  m_logo.SetAlignment(kLogoAlign);
  m_logo.SetEraseMode(kLogoErase);
  m_logo.SetStretchMode(kLogoStretch);
  showAccessoryText();
  CComboBox* combo = Combo(this, IDC_MANUFACTURER);
  const CatalogEntryArray& entries = GetGasCatalogEntries();
  const CString key = Net() ? Net()->catalogueKey() : CString();
  // The first entry is preselected and gives way to the one whose id equals the container's key;
  // an empty catalogue list gives -1, no selection.
  int selected = entries.GetSize() > 0 ? 0 : -1;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    const int item = combo->AddString(entries[i].name);
    // The catalogue index travels with the item, so changeManufacturer does not depend on the
    // item's position in the list.
    combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    if (entries[i].id == key) selected = item;
  }
  combo->SetCurSel(selected);
  // Brings up the logo for the selection. If the container's key matched no entry, item 0 is
  // selected and this call also makes that catalogue the container's own.
  if (selected >= 0) changeManufacturer();
  // Repeated here because changeManufacturer returns early, without filling the controls, when
  // there is no container or no valid selection.
  UpdateData(FALSE);
  return TRUE;
}

void GasHerstellerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Nothing is taken back from the controls: choices act in their handlers at once, so the
  // exchange merely fills.
  if (pDX->m_bSaveAndValidate) return;
  vxGasNetContainer* c = Net();
  CComboBox* installations = Combo(this, IDC_INSTALLATION);
  // The list is rebuilt on each fill; without the reset the installations would appear twice after
  // the next one.
  installations->ResetContent();
  if (c) {
    const vxNetAnlageArray& all = c->getAnlagen();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      CString name = all[i]->getDisplayName();
      if (name.IsEmpty()) name.Format(ModuleTranslate(L"Unbenannte Anlage %d"), static_cast<int>(all[i]->getNumber()));
      const int item = installations->AddString(name);
      // The item refers to the installation without owning it, which is why OnInstallationChosen
      // checks the pointer before using it.
      installations->SetItemDataPtr(item, all[i]);
      if (all[i] == c->getCurrentAnlage()) installations->SetCurSel(item);
    }
  }
  // A missing container counts as the user catalogue, so both cases disable the accessory
  // controls.
  const bool user = !c || IsUserCatalogue(*c);
  EnableWindows({IDC_ACCESSORIES, IDC_INSTALLATION}, installations->GetCount() > 0 && !user);
  showAccessoryText();
}

void GasHerstellerDlg::OnManufacturerChosen() { changeManufacturer(); }

// Two steps with different conditions: the logo is loaded again on each valid call, while the
// container is changed when the chosen catalogue differs from its own.
void GasHerstellerDlg::changeManufacturer() {
  CComboBox* combo = Combo(this, IDC_MANUFACTURER);
  const CatalogEntryArray& entries = GetGasCatalogEntries();
  vxGasNetContainer* c = Net();
  const int item = combo->GetCurSel();
  if (!c || item < 0) return;
  const auto index = static_cast<INT_PTR>(combo->GetItemData(item));
  if (index < 0 || index >= entries.GetSize()) return;
  const CatalogEntry entry = entries[index];
  const CatalogueStringTexts texts = ReadCatalogueStringTexts(entry.folder, L"", L"", CString());
  // The logo's name as the catalogue gives it, without the extension the reader appended.
  CString value = texts.logoFile;
  // The old logo goes first, so a catalogue without one does not keep showing its predecessor's.
  m_logoFile.Empty();
  m_logo.ClearImage();
  if (!value.IsEmpty()) {
    m_logoFile = LogoFileName(value);
    const CString path = vxInstall::GetInstallRoot() + L"Matdb\\" + m_logoFile;
    // An empty name skips the load through the short circuit; a failed load ends in the same
    // state, with no name and no image.
    if (m_logoFile.IsEmpty() || !m_logo.LoadImage(path)) {
      m_logoFile.Empty();
      m_logo.ClearImage();
    }
  }
  // Opening the dialog or picking the same manufacturer again leaves the network and its tables as
  // they are.
  if (entry.id != c->catalogueKey()) {
    // The state is lowered but not raised: 6 becomes 1, while 0 or 1 stays.
    if (c->getNetState() > 1) c->setNetState(1);
    c->catalogueText() = entry.name;
    c->catalogueKey() = entry.id;
    c->catalogueFolder() = entry.folder;
    // Key and folder are already those of the new catalogue when the tables are loaded; moved
    // further up, this would run with the old ones.
    c->loadPipeTables();
    c->resolveDefaultTables();
  }
  // Whether accessories can be chosen depends on the catalogue, so their controls are refreshed
  // after the change.
  UpdateData(FALSE);
}

void GasHerstellerDlg::OnInstallationChosen() {
  CComboBox* installations = Combo(this, IDC_INSTALLATION);
  vxGasNetContainer* c = Net();
  if (!c || installations->GetCurSel() < 0) return;
  auto* chosen = static_cast<vxNetAnlage*>(installations->GetItemDataPtr(installations->GetCurSel()));
  const vxNetAnlageArray& all = c->getAnlagen();
  // The stored pointer is just compared with the container's present installations, so one that
  // has gone is not followed and changes nothing.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] == chosen) c->setCurrentAnlage(chosen);
  showAccessoryText();
}

// Without a current installation the text is blank; an installation with no articles says so
// instead.
void GasHerstellerDlg::showAccessoryText() {
  vxGasAnlage* current = CurrentInstallation();
  CString text;
  if (current) {
    text = current->extraArticles().summary();
    if (text.IsEmpty()) text = ModuleTranslate(L"Kein Material gewählt");
  }
  SetDlgItemText(IDC_ACCESSORY_TEXT, text);
}

void GasHerstellerDlg::OnAccessories() {
  vxGasNetContainer* c = Net();
  vxGasAnlage* installation = CurrentInstallation();
  if (!c || !installation) return;
  const CString key = c->catalogueKey();
  MATHANDLE table = 0;
  CString name;
  name.Format(L"%s.%s", c->catalogueFolder().GetString(), L"Gas");
  // The tests run from left to right, so the database is not asked when there is no key or for the
  // user catalogue. A null table counts as a failure even if the call reports success.
  if (key.IsEmpty() || IsUserCatalogue(*c) || matdbFindNode(0, name, table) != MATDB_OK || !table) {
    Info(L"In diesem Katalog ist kein Material enthalten");
    return;
  }
  // The function captures locals by reference, so it is valid during this call and must not be
  // kept for later. It returns true for answer 1 alone; other answers count as not confirmed.
  installation->extraArticles().edit(key, c->catalogueText(), [&](CArtikelSet& set, const CString& caption) {
    matdbBindArticleTable(set, table);
    // The end call below must stay paired with this one, whatever the answer, so no return belongs
    // between them.
    if (Cad()) Cad()->beginDrawingInteraction(this, 1);
    const int answer = matdbChooseArticles(this, set, caption, 0, 0, 0);
    if (Cad()) Cad()->endDrawingInteraction(this, 1);
    return answer == 1;
  });
  showAccessoryText();
}

void GasHerstellerDlg::OnHelpButton() {
  if (CADWrapper* cad = Cad()) cad->openHelpTopic(static_cast<int>(kHelpTopic));
}
