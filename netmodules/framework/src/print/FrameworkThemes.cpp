// The framework's two print themes: the front page ("Deckblatt") with the
// project data and the preliminary remarks ("Vorbemerkungen").
#include <functional>

#include <afx/ui/driver.h>
#include <corebase/DllModule.h>
#include <corebase/EditStream.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/Projekt.h>

#include "netframework/TextHelpers.h"
#include "netframework/NetModule.h"
#include "netframework/PrintThemes.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// LayOut empties this tree at the start of a run, so fields of an earlier layout do not mix with
// the new ones.
CDataTree& FrontPageData() { return ModuleReportData(L"Deckblatt", 0, L"DECKBLATT"); }
CDataTree& RemarksData() { return ModuleReportData(L"Vorbemerkungen", 0, L"VORBEMERKUNGEN"); }

CString LayoutFolder() {
  CDllModule* module = GetModuleObject();
  // Without a module object the folder is empty, and UseModulePrintLayout then looks up the bare
  // file name.
  return module ? module->Get(CDllModule::eModuleContent) + L"PrintLayouts\\" : CString();
}

}  // namespace

// Resolves the layout for the host's version and hands it to the engine. The engine must not be
// null; LayOut tests that first. On false the reason is in the log and LayOut adds no pages.
bool UseModulePrintLayout(CPrintEngine* engine, const CString& file) {
  const CString folder = LayoutFolder();
  if (CTranslationModule* tm = GetModuleTranslationModule()) tm->ScanWordbookFiles(folder);
  CADWrapper* cad = CadInterface::Get();
  const CString version = cad ? cad->getTqmVersion() : CString();
  const CString path = CLocalizer::instance()->GetLocalizedFileEx(folder + file, 1, 0, 1, 0, version);
  if (engine->SetMaskFilePath(path)) return true;
  AfxBatchLog(TranslateModuleText(L"Drucklayout nicht verwendbar:") + L" " + path + L": " + engine->GetLastError());
  return false;
}

namespace {

CString DrawingNameWithoutFolder() {
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->getDrawingName(false) : CString();
}

// Lays out one of the two themes; adds its pages to pageCount.
void LayOut(CPrintEngine* engine, CDataTree& data, const CString& layout, CDC* pDC, int& pageCount,
            const std::function<void(CDataTree& child)>& fill) {
  // Cleared before the engine and layout are tested, so a run that stops there leaves an empty
  // tree instead of old data.
  data.cleanUp();
  if (!engine || !UseModulePrintLayout(engine, layout)) return;
  CDataTree* child = data.AddChild(L"");
  fill(*child);
  // The engine gets the tree's address after the filling and before WriteTempFile, which does the
  // layout.
  engine->SetDataPtr(&data);
  if (pDC) engine->SetEngineDC(pDC);
  // Adds to the caller's count instead of replacing it: a count of 3 and a result of 2 give 5.
  pageCount += engine->WriteTempFile(-1);
}

// The note in place for the front page.
CString& FrontPageNote() {
  // One string for the whole process: CFrontPageNoteScope sets it and FillFrontPage reads it, so
  // the note needs no parameter through the print callbacks.
  static CString note;
  return note;
}

void FillFrontPage(CDataTree& child) {
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->addProgramName(child, L"DECKBLATT");
  child.AddValue(L"Z_NAME", DrawingNameWithoutFolder());
  ProjektClass project;
  project.Load();
  // The table points into the local project, which lives until the loop is done. GEZ_DAT is listed
  // twice on purpose of the layout keys: it fills both GEZ_DAT and PR_DATUM.
  const std::pair<const wchar_t*, const CString*> values[] = {
      {L"PR_NR", &project.PR_NR},       {L"PR_1", &project.PR_1},         {L"PR_2", &project.PR_2},
      {L"PR_STR", &project.PR_STR},     {L"PR_LKZ", &project.PR_LKZ},     {L"PR_PLZ", &project.PR_PLZ},
      {L"PR_ORT", &project.PR_ORT},     {L"PR_TEL", &project.PR_TEL},     {L"PR_FAX", &project.PR_FAX},
      {L"PR_EMAIL", &project.PR_EMAIL}, {L"PR_SB", &project.PR_SB},       {L"BH_1", &project.BH_1},
      {L"BH_2", &project.BH_2},         {L"BH_STR", &project.BH_STR},     {L"BH_LKZ", &project.BH_LKZ},
      {L"BH_PLZ", &project.BH_PLZ},     {L"BH_ORT", &project.BH_ORT},     {L"BH_TEL", &project.BH_TEL},
      {L"BH_FAX", &project.BH_FAX},     {L"BH_EMAIL", &project.BH_EMAIL}, {L"BH_SB", &project.BH_SB},
      {L"PL_1", &project.PL_1},         {L"PL_2", &project.PL_2},         {L"PL_STR", &project.PL_STR},
      {L"PL_LKZ", &project.PL_LKZ},     {L"PL_PLZ", &project.PL_PLZ},     {L"PL_ORT", &project.PL_ORT},
      {L"PL_TEL", &project.PL_TEL},     {L"PL_FAX", &project.PL_FAX},     {L"PL_EMAIL", &project.PL_EMAIL},
      {L"PL_SB", &project.PL_SB},       {L"PR_BEM1", &project.PR_BEM1},   {L"GEZ_DAT", &project.GEZ_DAT},
      {L"PR_DATUM", &project.GEZ_DAT},
  };
  for (const auto& [key, value] : values) child.AddValue(key, *value);
  // A drawing that names no drawing type was read by the riser-scheme rule: the cover says so.
  int type = 0;
  // What counts is whether the variable could be read; the value placed in type is not used.
  // Without a CAD wrapper no hint is added.
  if (cad && !cad->getIntVariable(ModuleType(), L"VX3D_ZEICHNUNGSTYP", type, 2))
    child.AddValue(L"ZTYP_HINWEIS",
                   TranslateModuleText(L"Zeichnungstyp nicht angegeben: als Strangschema gelesen (y = Höhe)"));
  // An empty note adds no field at all, rather than a blank one.
  if (const CString& note = FrontPageNote(); !note.IsEmpty()) child.AddValue(L"BERICHT_HINWEIS", note);
}

// Stays empty without a CAD wrapper, and HasRemarks then reports false.
CString RemarksValue() {
  CString value;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(ModuleType(), L"PR_VORBEM", value, 2);
  return value;
}

// The remarks as plain text for the text export, else as they are stored.
void FillRemarks(CDataTree& child, bool asText) {
  // The program's name without a module title, without the blank the title would follow.
  if (CADWrapper* cad = CadInterface::Get()) {
    // A scratch tree takes the program name first, so that it can be trimmed before it enters the
    // real one.
    CDataTree named(L"");
    cad->addProgramName(named, L"");
    const CDataTree::Value* program = named.FindValue(L"PROGRAM");
    // FindValue may give null; the theme then gets an empty PROGRAM field.
    CString name = program ? program->text : CString();
    name.Trim();
    child.AddValue(L"PROGRAM", name);
  }
  const CString remarks = RemarksValue();
  child.AddValue(L"PR_VORBEM", asText ? EditStream::GetPlainText(remarks) : remarks);
}

void Render(CPrintEngine* engine, CDC* pDC, int pageInTheme, int absolutePage) {
  if (!engine) return;
  // The engine counts pages from 0, the callers from 1. For page 2 of a theme shown as absolute
  // page 7, the engine page is 1 and the offset is 5; page 1 of that theme, absolute page 6, has
  // the same offset.
  engine->SetCurPage(pageInTheme - 1);
  engine->SetEngineDC(pDC);
  engine->RenderPage(0, absolutePage - pageInTheme);
}

void ExportText(CPrintEngine* engine, const CString& path, int& pageCounter) {
  // Needs a finished layout in the engine. Pages are counted after the file was written; an empty
  // layout or a failed write leaves the counter as it was.
  if (engine && engine->GetPageCount() > 0 && engine->OutputToTextFile(path, 1)) pageCounter += engine->GetPageCount();
}

}  // namespace

CPrintEngine* GetFrontPagePrintEngine() { return ModuleReportEngine(L"Deckblatt"); }
CPrintEngine* GetRemarksPrintEngine() { return ModuleReportEngine(L"Vorbemerkungen"); }

// The old note is saved before the new one replaces it, and the destructor puts it back, so nested
// scopes unwind to the outer note.
CFrontPageNoteScope::CFrontPageNoteScope(const CString& note) : m_before(FrontPageNote()) { FrontPageNote() = note; }

CFrontPageNoteScope::~CFrontPageNoteScope() { FrontPageNote() = m_before; }

// A null device context means text output and selects the TXT layout.
void PrintFrontPage(CDC* pDC, CPrintInfo*, const CStringArray&, int& pageCount) {
  LayOut(GetFrontPagePrintEngine(), FrontPageData(), pDC ? L"Deckblatt.prx" : L"TXT_Deckblatt.prx", pDC, pageCount,
         FillFrontPage);
}

void RenderFrontPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  Render(GetFrontPagePrintEngine(), pDC, pageInTheme, absolutePage);
}

void ExportFrontPage(const CString& outputValue, const CString& path, const CStringArray& handles, int& pageCounter) {
  if (outputValue.CompareNoCase(L"TXT") != 0) return;
  // This count is dropped because ExportText adds the engine's page count itself; passing
  // pageCounter to both would count 3 pages as 6.
  int pages = 0;
  PrintFrontPage(nullptr, nullptr, handles, pages);
  ExportText(GetFrontPagePrintEngine(), path, pageCounter);
}

void PrintRemarks(CDC* pDC, CPrintInfo*, const CStringArray&, int& pageCount) {
  // One flag picks both the layout file and the form of the remarks, so the text layout gets plain
  // text.
  const bool asText = pDC == nullptr;
  LayOut(GetRemarksPrintEngine(), RemarksData(), asText ? L"TXT_Vorbemerkungen.prx" : L"Vorbemerkungen.prx", pDC,
         pageCount, [asText](CDataTree& child) { FillRemarks(child, asText); });
}

void RenderRemarks(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  Render(GetRemarksPrintEngine(), pDC, pageInTheme, absolutePage);
}

void ExportRemarks(const CString& outputValue, const CString& path, const CStringArray& handles, int& pageCounter) {
  if (outputValue.CompareNoCase(L"TXT") != 0) return;
  int pages = 0;
  PrintRemarks(nullptr, nullptr, handles, pages);
  ExportText(GetRemarksPrintEngine(), path, pageCounter);
}

bool HasRemarks() { return !RemarksValue().IsEmpty(); }

// Registers nothing without a CAD wrapper or in an Editorless host; AddFrameworkPrintThemes itself
// makes no such test.
void RegisterFrameworkPrintThemes() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || cad->getHostKind() == HostKind::Editorless) return;
  AddFrameworkPrintThemes();
}

void AddFrameworkPrintThemes() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(L"Base");
  // One record serves both themes. The remarks inherit the main theme, title, tick and formats
  // from the first filling, so a field that differs must be set again before the second
  // AddSubTheme.
  PRINTINFO_DATA record;
  record.mainThemeKey = L"Base";
  record.mainThemeTitle = TranslateModuleText(L"Allgemeines");
  record.ticked = 1;
  // The value stands before the bar and the shown name after it. The print dialog searches for
  // "TXT|", so the bar has to follow the value directly.
  record.outputFormats = L"TXT|" + TranslateModuleText(L"Textdatei-Export") + L";";
  record.name = TranslateModuleText(L"Deckblatt");
  record.begin = PrintFrontPage;
  record.page = RenderFrontPage;
  record.exportFn = ExportFrontPage;
  record.engineFactory = GetFrontPagePrintEngine;
  registry.AddSubTheme(record);
  record.name = TranslateModuleText(L"Vorbemerkungen");
  record.begin = PrintRemarks;
  record.page = RenderRemarks;
  record.exportFn = ExportRemarks;
  // Set after the front page was registered; moved further up, it would tie the front page to the
  // presence of remarks too.
  record.test = HasRemarks;
  record.engineFactory = GetRemarksPrintEngine;
  registry.AddSubTheme(record);
}
