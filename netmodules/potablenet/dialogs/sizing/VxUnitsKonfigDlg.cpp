// The unit-settings dialog. The backup for Cancel and the user's schemes live in a folder of the user's
// own (mode 0700), never in the shared temporary folder.
#include "dialogs/sizing/VxUnitsKonfigDlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <corebase/DynContextMenu.h>
#include <corebase/Units.h>
#include <netframework/DialogIcons.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "demand/FixtureUnits.h"

namespace {
// Loads, saves and edits the unit settings through a dialog that works directly on the setting
// objects it gets from vxUnits. OnInitDialog fetches those objects, gathers the known scheme files
// and writes a backup. OnLoad and OnSave offer presets and files in a context menu and read the
// choice back as one number, with negative values for commands and an index into m_files for
// files. Because changes are made in the setting objects straight away, closing keeps them, and
// OnCancel undoes them by loading the backup.
constexpr const wchar_t* kExtension = L".unitSettings";
// collectFiles leaves out files of this title, so the backup is not offered as a scheme of the
// user's.
constexpr const wchar_t* kBackupTitle = L"lastUserSet";
// Settings with this base unit get their example value without decimals.
constexpr int kDnUnit = 81001;
// The thousands part of a unit number is its group: 19003 / 1000 gives 19, which applyPreset
// compares with the group of each base unit.
constexpr int kPressureUnitGus = 19003;

// Drops folder and extension, so "/a/b/Mine.unitSettings" becomes "Mine". The path is made native
// first because std::filesystem does the splitting.
CString FileTitle(const CString& path) {
  return AfxWindowsPath(std::filesystem::path(AfxNativePath(path)).stem().string());
}

void Info(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }
}  // namespace

BEGIN_MESSAGE_MAP(CVxUnitsKonfigDlg, CDialogExt)
ON_BN_CLICKED(CVxUnitsKonfigDlg::IDC_LOAD, &CVxUnitsKonfigDlg::OnLoad)
ON_BN_CLICKED(CVxUnitsKonfigDlg::IDC_SAVE, &CVxUnitsKonfigDlg::OnSave)
ON_BN_CLICKED(CVxUnitsKonfigDlg::IDC_DETAILS, &CVxUnitsKonfigDlg::OnDetails)
END_MESSAGE_MAP()

CVxUnitsKonfigDlg::CVxUnitsKonfigDlg(CWnd* parent, const CString& folder) : CDialogExt(IDD, parent), m_folder(folder) {
  if (m_folder.IsEmpty()) m_folder = GetModuleDataFolder(GetModuleObject());
  constexpr int w = 420;
  CDialogTemplate t(IDD, L"Einheiten-Einstellungen", w, 260);
  t.PushButton(IDC_LOAD, L"Laden", CRect(7, 7, 82, 21))
      .PushButton(IDC_SAVE, L"Speichern", CRect(89, 7, 164, 21))
      .PushButton(IDC_DETAILS, L"Details >>", CRect(7, 27, 82, 41))
      .LText(IDC_GRID, L"", CRect(7, 47, w - 7, 230), WS_BORDER)
      .DefPushButton(IDOK, L"Schließen", CRect(w - 82, 238, w - 7, 252));
  SetTemplate(t);
}

// XDG_STATE_HOME is preferred, then ".local/state" below HOME; a variable that is unset or not an
// absolute path is passed over. An empty result tells OnInitDialog to do without the own folder
// and the backup.
CString CVxUnitsKonfigDlg::UserSchemeFolder() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    base = state;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    base = std::string(home) + "/.local/state";
  else
    return CString();
  const std::string dir = base + "/vexaro/unitSettings";
  std::error_code ec;
  // The parents are made with default rights, and the last folder separately by mkdir, so that it
  // has mode 0700 from the start. Errors are not looked at here, since mkdir also fails for a
  // folder that already exists; the checks below decide.
  std::filesystem::create_directories(std::filesystem::path(dir).parent_path(), ec);
  ::mkdir(dir.c_str(), 0700);
  // Only a real folder of ours, reachable by nobody else.
  struct stat st {};
  // lstat does not follow a symbolic link, so a link in this place fails the directory test even
  // if it points to a folder.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return CString();
  // A folder left over with wider rights is narrowed to 0700; if that fails, it is not used.
  if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return CString();
  // The closing slash is needed because OnInitDialog appends the backup's file name directly.
  return AfxWindowsPath(dir) + L"/";
}

BOOL CVxUnitsKonfigDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  LoadModuleDialogIcons(this);
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  SetWindowText(Translate(L"Einheiten-Einstellungen"));
  // The grid rows, m_settings and m_examples share one index, so the order must stay fixed while
  // the dialog is open.
  m_settings = vxUnits::getUnitSettingsArray();
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Verwendung"), nullptr, 40, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Einheit"), nullptr, 30, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Formatierung"), nullptr, 15, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Genauigkeit"), nullptr, 15, VXGF_READONLY);
  // The three editable columns, 4, 6 and 8, are the ones the edit branch of OnNotify can parse;
  // their numbers must match there.
  m_grid.AddColumn(VXGT_TEXT, L"Basiswert", nullptr, 15, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, L"Base Label", nullptr, 10, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, L"Zielwert", nullptr, 15, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, L"Trg Label", nullptr, 10, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, L"Labeled", nullptr, 20, VXGF_EDITABLE);
  m_grid.EndColumnSetup();

  const CString own = UserSchemeFolder();
  if (!own.IsEmpty()) collectFiles(own);
  // The own folder is not read a second time when it is also the scheme folder.
  if (!m_folder.IsEmpty() && m_folder != own) collectFiles(m_folder);
  if (!own.IsEmpty()) {
    const CString backup = own + kBackupTitle + kExtension;
    // The path is kept only after a successful save, so OnCancel has nothing to load if writing
    // failed.
    if (vxUnits::saveSettings(backup)) m_backup = backup;
  }
  std::mt19937 random(std::random_device{}());
  // The examples start as random whole numbers from 1 to 20 in the base unit, for instance
  // "7.000000", or "7" for a setting based on kDnUnit.
  std::uniform_int_distribution<int> range(1, 20);
  m_examples.clear();
  for (const vxUnitSetting* s : m_settings) {
    CString text;
    text.Format(s->getBaseUnit() == kDnUnit ? L"%.0f" : L"%f", static_cast<double>(range(random)));
    m_examples.push_back(text);
  }
  m_details = false;
  // The grid starts hidden, to agree with m_details and the button's first caption.
  m_grid.ShowWindow(SW_HIDE);
  m_grid.Redraw();
  return TRUE;
}

void CVxUnitsKonfigDlg::collectFiles(const CString& folder) {
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(AfxNativePath(folder), ec)) {
    // The extension is compared with case, so a file ending in ".UNITSETTINGS" is not listed.
    if (!entry.is_regular_file(ec) || entry.path().extension() != std::string(CString(kExtension).ToUtf8())) continue;
    const CString path = AfxWindowsPath(entry.path().string());
    if (FileTitle(path).CompareNoCase(kBackupTitle) == 0) continue;
    addKnown(path);
  }
}

// Paths are compared as text. A path already in the list returns before push_back, which matters
// when OnLoad or OnSave pass a reference into m_files itself: the vector does not grow under it.
void CVxUnitsKonfigDlg::addKnown(const CString& path) {
  for (const CString& known : m_files)
    if (known == path) return;
  m_files.push_back(path);
}

BOOL CVxUnitsKonfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_settings.size())) return TRUE;
  vxUnitSetting* s = m_settings[static_cast<size_t>(nm.nRow)];
  CString& example = m_examples[static_cast<size_t>(nm.nRow)];
  // The example is stored as text in the base unit; the target columns are converted from it on
  // each request.
  const double base = _wtof(example);
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      CString text;
      switch (nm.nCol) {
        case 0: text = Translate(s->getDisplayName()); break;
        case 1: text = vxUnits::getUnitName(s); break;
        case 2: text = vxUnits::getUnitFormatName(s->getFormat()); break;
        case 3: text = vxUnits::getUnitPrecName(s->getFormat(), s->getPrecision()); break;
        case 4: text = example; break;
        case 5: text = vxUnits::getUnitLabel(s->getBaseUnit()); break;
        case 6: text = vxUnits::base2TargetString(base, s); break;
        case 7: text = vxUnits::getUnitLabel(s); break;
        case 8: text = vxUnits::base2TargetStringLabeled(base, s); break;
        // Leaves before bHandled is set, so the grid is not told that an unknown column was
        // answered.
        default: return TRUE;
      }
      nm.pValue->SetText(text);
      nm.bHandled = 1;
      break;
    }
    // Whichever column is edited, the input is turned into the base value, and the other columns
    // follow from it on the redraw.
    case VXGN_EDITEND: {
      const CString typed = nm.pValue->GetText();
      double value = 0.0;
      bool ok = false;
      if (nm.nCol == 4) {
        wchar_t* end = nullptr;
        value = wcstod(typed.GetString(), &end);
        // The whole text must be a number: "12.5" is taken, while "12 mm" and an empty text are
        // refused and the old example stays.
        ok = end && end != typed.GetString() && *end == 0;
      } else if (nm.nCol == 6) {
        ok = vxUnits::targetString2Base(typed, s, value);
      } else if (nm.nCol == 8) {
        ok = vxUnits::targetStringLabeled2Base(typed, s, value);
      }
      if (ok) {
        // The text form also rounds: 25.4 is kept as "25" for kDnUnit, and other values keep six
        // decimals.
        example.Format(s->getBaseUnit() == kDnUnit ? L"%.0f" : L"%f", value);
        nm.bHandled = 1;
      }
      // Redrawn after refused input too, so the cell shows the stored example again.
      m_grid.Redraw();
      break;
    }
    case VXGN_CELLMENU:
      if (vxUnits::doVxUnitContextMenu(s, this, CPoint(-1, -1), 1)) m_grid.Redraw();
      break;
    default: break;
  }
  return TRUE;
}

void CVxUnitsKonfigDlg::applyPreset(int command) {
  switch (command) {
    case kRestore:
    // This preset is the restored standard plus one change, so it shares the reset and then moves
    // the settings of the pressure group, base units 19000 to 19999, to 19003.
    case kGus:
      for (vxUnitSetting* s : m_settings) s->resetTargetSettings();
      if (command == kGus)
        for (vxUnitSetting* s : m_settings)
          if (s->getBaseUnit() / 1000 == kPressureUnitGus / 1000) s->setTargetUnit(kPressureUnitGus);
      break;
    case kSi:
      for (vxUnitSetting* s : m_settings) {
        int format = 0, precision = 0;
        vxUnits::getUnitStandardFormat(s->getBaseUnit(), format, precision);
        // Target and base unit become the same, so values are shown unconverted, in the standard
        // format of the base unit.
        s->setTargetUnit(s->getBaseUnit());
        s->setFormat(format);
        s->setPrecision(precision);
      }
      break;
    case kUs:
    case kUk: ApplyUsUnitPreset(command, m_settings); break;
    // An unknown command changes nothing and skips the redraw.
    default: return;
  }
  m_grid.Redraw();
}

CString CVxUnitsKonfigDlg::fileFilter() const {
  CString filter;
  // Gives a description and a pattern separated by bars, ending in
  // "(*.unitSettings)|*.unitSettings|".
  filter.Format(L"%s (*%s)|*%s|", Translate(L"unitSetting-Dateien").GetString(), kExtension, kExtension);
  return filter;
}

// The answer is a letter followed by the number from the menu entry, so "D3" gives 3 and "E-98"
// gives -98. INT_MIN stands for no choice, as -1 is already the entry for the file dialog.
int CVxUnitsKonfigDlg::chooseFromMenu(const CString& text) {
  CDynContextMenu menu;
  if (!menu.init(text, false, this)) return INT_MIN;
  const CString answer = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  if (answer.GetLength() < 2) return INT_MIN;
  return _wtoi(answer.Mid(1).GetString());
}

// The file joins the known files after it has loaded, so a broken one does not appear in the menus
// through this path.
bool CVxUnitsKonfigDlg::loadFile(const CString& path) {
  if (!vxUnits::loadSettings(path)) {
    Info(L"Laden nicht erfolgreich!");
    return false;
  }
  addKnown(path);
  m_grid.Redraw();
  return true;
}

bool CVxUnitsKonfigDlg::saveFile(const CString& path) {
  if (!vxUnits::saveSettings(path)) {
    Info(L"Speichern nicht erfolgreich!");
    return false;
  }
  addKnown(path);
  return true;
}

// Presets, files and the file dialog share one range of numbers: -98 to -94 for presets, 0 upwards
// for m_files and -1 for the dialog. A new command must avoid these values.
void CVxUnitsKonfigDlg::OnLoad() {
  CString text = L"|CMD|<T|" + Translate(L"Auswahl des Einheitenschemas") + L"><SEPARATOR>";
  static const struct {
    int command;
    const wchar_t* caption;
  } kPresets[] = {{kRestore, L"Vexaro Standard wiederherstellen"},
                  {kSi, L"Standard SI"},
                  {kUs, L"Standard US"},
                  {kUk, L"Standard UK"},
                  {kGus, L"Standard GUS"}};
  for (const auto& p : kPresets) {
    CString item;
    item.Format(L"<E%d|%s>", p.command, Translate(p.caption).GetString());
    text += item;
  }
  if (!m_files.empty()) {
    text += L"<SEPARATOR><T|" + Translate(L"Einheitenschema-Dateien") + L"><SEPARATOR>";
    for (size_t i = 0; i < m_files.size(); ++i) {
      CString item;
      item.Format(L"<D%d|%s>", static_cast<int>(i), FileTitle(m_files[i]).GetString());
      text += item;
    }
  }
  text += L"<SEPARATOR><D-1|" + Translate(L"Datei öffnen...") + L">";
  const int choice = chooseFromMenu(text);
  // kRestore + 4 is -94, the value of kGus, so the test relies on the five presets having
  // consecutive numbers. INT_MIN from a dismissed menu fits none of the branches.
  if (choice <= kRestore + 4 && choice >= kRestore) {
    applyPreset(choice);
  } else if (choice >= 0 && choice < static_cast<int>(m_files.size())) {
    loadFile(m_files[static_cast<size_t>(choice)]);
  } else if (choice == -1) {
    CFileDialog dlg(TRUE, kExtension, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, fileFilter(), this);
    dlg.m_ofn.lpstrInitialDir = m_folder.GetString();
    if (dlg.DoModal() == IDOK) loadFile(dlg.GetPathName());
  }
}

void CVxUnitsKonfigDlg::OnSave() {
  // Without known files there is no menu, and this value leads straight to the file dialog.
  int choice = -1;
  if (!m_files.empty()) {
    CString text = L"|CMD|<T|" + Translate(L"Aktuelle Einstellung speichern unter") + L"><SEPARATOR>";
    for (size_t i = 0; i < m_files.size(); ++i) {
      CString item;
      item.Format(L"<D%d|%s>", static_cast<int>(i), FileTitle(m_files[i]).GetString());
      text += item;
    }
    text += L"<SEPARATOR><D-1|" + Translate(L"Neue Datei...") + L">";
    choice = chooseFromMenu(text);
    // A dismissed menu gives INT_MIN, which ends here, while -1 for a new file passes.
    if (choice < -1 || choice >= static_cast<int>(m_files.size())) return;
  }
  if (choice >= 0) {
    const CString& path = m_files[static_cast<size_t>(choice)];
    CString question;
    // The question shows the full path, because the menu shows titles alone and two folders may
    // hold files of the same title.
    question.Format(Translate(L"Datei %s überschreiben?"), path.GetString());
    if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    saveFile(path);
    return;
  }
  // Here the file dialog itself asks before overwriting, so saveFile needs no question of its own.
  CFileDialog dlg(FALSE, kExtension, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, fileFilter(), this);
  dlg.m_ofn.lpstrInitialDir = m_folder.GetString();
  if (dlg.DoModal() == IDOK) saveFile(dlg.GetPathName());
}

void CVxUnitsKonfigDlg::OnDetails() {
  m_details = !m_details;
  m_grid.ShowWindow(m_details ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_DETAILS, m_details ? L"<< Details" : L"Details >>");
  m_grid.Redraw();
}

// The backup is loaded before the base class closes the dialog. If none was written, the changes
// made so far stay in force.
void CVxUnitsKonfigDlg::OnCancel() {
  // Only the backup written at this opening is read back.
  if (!m_backup.IsEmpty()) vxUnits::loadSettings(m_backup);
  CDialogExt::OnCancel();
}
