// The frame of the drainage printouts: per printout an engine and a data tree kept by the
// framework's report store, the build that finds the layout and fills the tree, the page and text
// operations, the availability tests by network state and the registration of the print themes.
#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <netframework/ReportDlg.h>

#include "AwPrintEntries.h"
#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

namespace {

// Engine and data tree are looked up by this name plus the number of the print. Both getters must
// use the same pair, or the engine would not belong to the tree.
constexpr const wchar_t* kFamily = L"AwPrint";
constexpr const wchar_t* kGravityKey = L"EN12056";

using InstallationFiller = void (*)(vxNetAnlage*, CDataTree*, bool);

struct AwPrintRow {
  const wchar_t* caption;
  const wchar_t* layout;  // the printed layout; the text layout has "TXT_" in front
};

// In the order of AwPrint.
const AwPrintRow kRows[] = {
    {L"Bearbeitungsdaten", L"AW_Bearbeitung.prx"},
    {L"Berechnungsergebnisse", L"AW_Berechnung.prx"},
    {L"Entwässerungsgegenstände", L"AW_Entwaesserung.prx"},
    {L"Dimensionierung Lüftung", L"AW_Lueftung.prx"},
};
// Catches a print added to AwPrint without a row here. It checks the count alone; the order has to
// be kept by hand.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == static_cast<size_t>(AwPrint::kCount));

// Without a configuration the state is 0, so both availability tests refuse.
int NetState() {
  const C12056Config* c = GetAwConfig();
  return c ? c->netState : 0;
}

// verfahren 3 stands for SP 30.13330. It switches the layout of the results as well as the way
// their headings are filled.
bool Sp30() {
  const C12056Config* c = GetAwConfig();
  return c && c->verfahren == 3;
}

bool HasInstallations(const vxNetContainer* net) { return net && net->getAnlagenArray().GetSize() > 0; }

// This and HasVent() accept null, so they can be applied to array entries without a check before.
bool IsGravity(const vxNetAnlage* a) { return a && a->isFreispiegelentwaesserung(); }
bool HasVent(const vxNetAnlage* a) { return a && a->hasLueftung(); }
// Adapter: the vent filler makes no difference between print and text, so the flag is dropped to
// fit InstallationFiller.
void FillLueftung(vxNetAnlage* a, CDataTree* node, bool) { AddAwLueftungAnlage(a, node); }

// The common frame: tree emptied, layout set, contents filled (on the root, or one child per
// installation of the kind), then laid out.
void Build(AwPrint print, CDC* pDC, CPrintInfo* pInfo, int& pageCount, InstallationFiller filler,
           bool (*ofKind)(const vxNetAnlage*)) {
  CDataTree& data = GetAwPrintData(print);
  // The tree is kept between runs, so it is emptied first; otherwise the contents of the last run
  // would be printed again. It also stays empty if the layout cannot be used, and the page count
  // is then unchanged.
  data.cleanUp();
  CPrintEngine* engine = GetAwPrintEngine(print);
  // Both a device context and print info are needed for a printed run. If either is missing, the
  // build is a text run and takes the text layout.
  const bool printing = pDC && pInfo;
  if (!engine || !UseModulePrintLayout(engine, GetAwPrintLayoutName(print, !printing))) return;
  // Under SP 30.13330 the results keep the marked-up headings in the text file too.
  const bool textRun = !printing && !(print == AwPrint::kBerechnung && Sp30());
  // The statistics are refreshed before the fillers run, so that these work on current figures.
  RefreshAwPrintStatistics();
  // No filler means that the print has a single set of data on the root, as the processing data
  // do. `ofKind` is not used in that case and may be null.
  if (!filler) {
    engine->SetDataPtr(&data);
    FillAwBearbeitungData(data, textRun);
  } else {
    for (vxNetAnlage* installation : SelectAwPrintInstallations(ofKind)) {
      CDataTree* child = data.AddChild(L"ANLAGE");
      // The engine is pointed at the new child before the filler runs, so each installation is
      // filled under its own ANLAGE node.
      engine->SetDataPtr(child);
      filler(installation, child, textRun);
    }
  }
  if (printing) {
    // Print info counts pages from 1, the engine from 0: page 5 becomes 4, and 0 or 1 both become
    // 0.
    engine->SetCurPage(static_cast<int>(pInfo->m_nCurPage) - 1 > 0 ? static_cast<int>(pInfo->m_nCurPage) - 1 : 0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  // The pages are added, not assigned, so the caller's counter can run on over several prints.
  pageCount += engine->GetPageCount();
}

void Export(AwPrint print, void (*build)(CDC*, CPrintInfo*, const CStringArray&, int&), const CString& kind,
            const CString& path, const CStringArray& items, int& pageCount) {
  // Other export kinds are ignored without a message, and the page count stays as it is.
  if (kind != L"TXT") return;
  // A separate counter is needed because `pageCount` may already hold the pages of earlier prints
  // and would not show whether this build laid out anything.
  int pages = 0;
  // The null device context and print info are what make Build() choose the text run.
  build(nullptr, nullptr, items, pages);
  // Nothing laid out: no file, so that no empty report replaces one.
  if (pages <= 0) return;
  // The pages count only when the file was written.
  if (GetAwPrintEngine(print)->OutputToTextFile(path, 1)) pageCount += pages;
}

// In the order of AwPrint, since GravityRecord() and AwPrintLayoutsUsable() pick the row by the
// print's number. The vent print has its own test; the other three share one.
const AwPrintOperations kOperations[] = {
    {BuildAwBearbeitungPrint, ExportAwBearbeitungText, IsGravityPrintAvailable},
    {BuildAwBerechnungPrint, ExportAwBerechnungText, IsGravityPrintAvailable},
    {BuildAwEntwaesserungPrint, ExportAwEntwaesserungText, IsGravityPrintAvailable},
    {BuildAwLueftungPrint, ExportAwLueftungText, IsVentPrintAvailable},
};

template <AwPrint P>
PRINTINFO_DATA GravityRecord(const CString& outputs) {
  // The print is a template argument because the page, end and engine callbacks have no parameter
  // for it; each print gets its own set of static functions.
  return AwPrintEntries<GetAwPrintEngine, GetAwPrintData, P>::record(
      kOperations[static_cast<int>(P)], kGravityKey, ModuleTranslate(L"Freispiegelentwässerung"),
      ModuleTranslate(kRows[static_cast<int>(P)].caption), outputs);
}

}  // namespace

CPrintEngine* GetAwPrintEngine(AwPrint print) { return ModuleReportEngine(kFamily, static_cast<int>(print)); }
CDataTree& GetAwPrintData(AwPrint print) { return ModuleReportData(kFamily, static_cast<int>(print)); }
CPrintEngine* GetAwBearbeitungPrintEngine() { return GetAwPrintEngine(AwPrint::kBearbeitung); }
CPrintEngine* GetAwBerechnungPrintEngine() { return GetAwPrintEngine(AwPrint::kBerechnung); }
CPrintEngine* GetAwEntwaesserungPrintEngine() { return GetAwPrintEngine(AwPrint::kEntwaesserung); }
CPrintEngine* GetAwLueftungPrintEngine() { return GetAwPrintEngine(AwPrint::kLueftung); }

CString GetAwPrintLayoutName(AwPrint print, bool textRun) {
  // The SP 30.13330 results have one layout for both kinds of run, so `textRun` plays no part
  // here.
  if (print == AwPrint::kBerechnung && Sp30()) return L"AW_Berechnung_SNIP.prx";
  const CString file = kRows[static_cast<int>(print)].layout;
  // For the vent print this gives AW_Lueftung.prx when printing and TXT_AW_Lueftung.prx for text.
  return textRun ? L"TXT_" + file : file;
}

void BuildAwBearbeitungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(AwPrint::kBearbeitung, pDC, pInfo, pageCount, nullptr, nullptr);
}
void BuildAwBerechnungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  // The build takes the installations that IsGravity() accepts, and the print's availability test
  // asks for the same property. The two should be changed together.
  Build(AwPrint::kBerechnung, pDC, pInfo, pageCount, AddAwBerechnungAnlage, IsGravity);
}
void BuildAwEntwaesserungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  Build(AwPrint::kEntwaesserung, pDC, pInfo, pageCount, AddAwEntwaesserungAnlage, IsGravity);
}
void BuildAwLueftungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  // Here the choice goes by ventilation, not by gravity drainage, in line with
  // IsVentPrintAvailable().
  Build(AwPrint::kLueftung, pDC, pInfo, pageCount, FillLueftung, HasVent);
}

void ExportAwBearbeitungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(AwPrint::kBearbeitung, BuildAwBearbeitungPrint, kind, path, items, pageCount);
}
void ExportAwBerechnungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(AwPrint::kBerechnung, BuildAwBerechnungPrint, kind, path, items, pageCount);
}
void ExportAwEntwaesserungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(AwPrint::kEntwaesserung, BuildAwEntwaesserungPrint, kind, path, items, pageCount);
}
void ExportAwLueftungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  Export(AwPrint::kLueftung, BuildAwLueftungPrint, kind, path, items, pageCount);
}

bool AwPrintLayoutsUsable() {
  bool usable = true;
  for (int i = 0; i < static_cast<int>(AwPrint::kCount); ++i) {
    const AwPrint print = static_cast<AwPrint>(i);
    // Prints that do not apply to the current network are skipped, so their layouts may be absent.
    // If none applies, the result is true.
    if (!kOperations[i].test()) continue;
    // Each is checked, so that the log names every layout that cannot be used.
    for (const bool textRun : {false, true})
      usable = UseModulePrintLayout(GetAwPrintEngine(print), GetAwPrintLayoutName(print, textRun)) && usable;
  }
  return usable;
}

// Needs at least one installation and a calculated network (state 2 or more). A current
// installation then decides alone; without one, the network must contain gravity drainage
// somewhere.
bool IsGravityPrintAvailable() {
  vxNetContainer* net = GetNetContainer();
  if (!HasInstallations(net) || NetState() < 2) return false;
  if (const vxNetAnlage* current = net->getCurrentAnlage()) return current->isFreispiegelentwaesserung();
  // The count is read right after countFliesswege(), so it reflects the network as it is now. This
  // call is also why `net` is not const here, unlike in the vent test.
  net->countFliesswege();
  return net->getFreispiegelCount() > 0;
}

// Same steps as the gravity test, but the ventilation of the network can be asked for directly,
// with no counting first.
bool IsVentPrintAvailable() {
  const vxNetContainer* net = GetNetContainer();
  if (!HasInstallations(net) || NetState() < 2) return false;
  if (const vxNetAnlage* current = net->getCurrentAnlage()) return current->hasLueftung();
  return net->hasLueftung();
}

CArray<vxNetAnlage*, vxNetAnlage*> SelectAwPrintInstallations(bool (*ofKind)(const vxNetAnlage*)) {
  CArray<vxNetAnlage*, vxNetAnlage*> chosen;
  const vxNetContainer* net = GetNetContainer();
  if (!net) return chosen;
  // A current installation limits the print to itself. If it is of another kind the list stays
  // empty; there is no fallback to the other installations.
  if (vxNetAnlage* current = net->getCurrentAnlage()) {
    if (ofKind(current)) chosen.Add(current);
    return chosen;
  }
  vxNetAnlageArray all;
  // The order follows the sort setting of the print dialog, so the printout changes with that
  // choice.
  net->getAnlagen(all, CNetPrintDialog::s_sortInstallations != 0);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (ofKind(all[i])) chosen.Add(all[i]);
  return chosen;
}

CString GetAwModuleTitle() {
  CString title;
  // A product name that is registered but empty is treated like a missing one, and the title is
  // then put together from the module name.
  if (namedreg::GetNamedString(L"FTR_PRODUKTNAME_ABWASSER", title) && !title.IsEmpty()) return title;
  const CString name = ModuleTranslate(L"Entwässerungsrodevuze");
  const CString format = namedreg::GetNamedString(L"FTR_MODULENAME_FORMATSTR", L"Vexaro %s");
  const int at = format.Find(L"%s");
  // The format must hold exactly one "%s"; with none or two the plain name is returned. The text
  // is joined by position and not passed to a format function, so other percent signs in it do no
  // harm. For "X %s" the position is 2: Left(2) is "X ", the name follows, and Mid(4) is empty.
  if (at < 0 || format.Find(L"%s", at + 2) >= 0) return name;
  return format.Left(at) + name + format.Mid(at + 2);
}

// The help contexts are static members, so they hold for all dialogs of these classes from now on,
// until something sets them again.
void UseAwDialogForms() {
  CNetPrintDialog::s_helpContext = 0x274A0000;
  CNetPrintOptionsDialog::s_helpContext = 0x272F0000;
  CReportDlg::s_helpContext = 0x27680000;
}

void RegisterAwPrintThemes() {
  UseAwDialogForms();
  // "TXT" is the kind that Export() compares with, so the two must stay the same; the translated
  // part is the caption.
  const CString outputs = L"TXT|" + ModuleTranslate(L"Textdatei-Export") + L";";
  // "Deckblatt" and "Vorbemerkungen" under "Base", not in a host of kind 1.
  RegisterFrameworkPrintThemes();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // The sub-themes below carry the same key in their records, which is how they belong to this
  // main theme.
  registry.AddMainTheme(kGravityKey);
  // The order of these calls is not that of AwPrint: ventilation comes before the drainage
  // objects. Each record finds its caption and operations by its print number, so the order can be
  // changed freely here.
  registry.AddSubTheme(GravityRecord<AwPrint::kBearbeitung>(outputs));
  registry.AddSubTheme(GravityRecord<AwPrint::kBerechnung>(outputs));
  registry.AddSubTheme(GravityRecord<AwPrint::kLueftung>(outputs));
  registry.AddSubTheme(GravityRecord<AwPrint::kEntwaesserung>(outputs));
  // The siphonic printouts and the roof balance.
  RegisterDewPrintThemes();
  // "Material" with the bill by group and by section, not in a host of kind 1.
  RegisterAwBillThemes();
}
