// The print-theme registry: registration, print pages with a table of
// contents, the export into files, the output run of the output dialog and
// the export file name.
#include "netframework/PrintThemes.h"

#include <afx/textfile.h>
#include <afx/encoding.h>
#include <afx/file.h>
#include <afx/path.h>
#include <afx/safefile.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/driver.h>
#include <corebase/Localizer.h>
#include <corebase/RegUtil.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "netframework/TextHelpers.h"
#include "netframework/NetModule.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/OpenWrittenFile.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// Appends a part of the text export to the UTF-16 file being written: a UTF-16 part as it is,
// piece by piece (a long report's text is never held whole), another one decoded first.
bool AppendAsUtf16(CFile& out, const CString& path) {
  std::ifstream in(AfxNativePath(path), std::ios::binary);
  if (!in) return false;
  char head[2] = {};
  in.read(head, 2);
  if (in.gcount() == 2 && static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xFE) {
    std::vector<char> buffer(1 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      out.Write(buffer.data(), static_cast<UINT>(in.gcount()));
    return !in.bad();
  }
  in.clear();
  in.seekg(0);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::string text = afx::EncodeUtf16LE(afx::NarrowToWide(bytes));
  out.Write(text.data(), static_cast<UINT>(text.size()));
  return true;
}

// The parts one after another, as one UTF-16 file with a byte-order mark.
bool JoinTextParts(const std::vector<CString>& parts, const CString& path) {
  try {
    CFile out(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    out.Write("\xFF\xFE", 2);
    for (const CString& part : parts)
      if (!AppendAsUtf16(out, part)) {
        out.Abort();
        return false;
      }
    out.Close();
    return true;
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
}

// The join of a text export left to its thread while a CTextJoinBesideScope lives.
struct TextJoin {
  int scopes = 0;
  std::thread thread;
  bool joined = true;  // the thread's answer: the file is in place
  CString reason;      // and what RunExport would have said had it failed
};
TextJoin& PendingJoin() {
  static TextJoin join;
  return join;
}

// The parts into the target by way of its temporary file, which then takes the target's name:
// joined (`join`, a text of several parts), else the first moved (one part, or one file per
// format); the parts go. False when the target was not written.
bool PartsIntoTarget(const std::vector<CString>& parts, bool join, const CString& target) {
  const CString temp = target + L".tmp~";
  bool ok = join && parts.size() > 1 ? JoinTextParts(parts, temp)
                                     : MoveFileEx(parts[0], temp, MOVEFILE_REPLACE_EXISTING) != FALSE;
  ok = ok && MoveFileEx(temp, target, MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!ok) DeleteFile(temp);
  for (const CString& part : parts) DeleteFile(part);
  return ok;
}

// The reason of a text export that could not be written.
CString TargetNotWritten(const CString& target) {
  return TranslateModuleText(L"Die Datei konnte nicht geschrieben werden:") + L" " + target;
}

}  // namespace

CTextJoinBesideScope::CTextJoinBesideScope() { ++PendingJoin().scopes; }

CTextJoinBesideScope::~CTextJoinBesideScope() {
  TextJoin& join = PendingJoin();
  if (--join.scopes == 0 && join.thread.joinable()) join.thread.join();
}

bool AwaitTextJoin(CString* why) {
  TextJoin& join = PendingJoin();
  if (!join.thread.joinable()) return true;
  join.thread.join();
  if (join.joined) return true;
  AfxBatchLog(TranslateModuleText(L"Export fehlgeschlagen:") + L" " + join.reason);
  if (why) *why = join.reason;
  return false;
}

std::vector<OutputFormatPair> SplitOutputFormats(const CString& formats) {
  std::vector<OutputFormatPair> pairs;
  int start = 0;
  while (start < formats.GetLength()) {
    int end = formats.Find(L';', start);
    if (end < 0) end = formats.GetLength();
    const CString pair = formats.Mid(start, end - start);
    start = end + 1;
    if (pair.IsEmpty()) continue;
    const int bar = pair.Find(L'|');
    if (bar < 0) continue;
    pairs.push_back({pair.Left(bar), pair.Mid(bar + 1)});
  }
  return pairs;
}

bool CPrintThemeRegistry::AddMainTheme(const CString& name) {
  for (const CString& n : m_mainThemes)
    if (n == name) return false;
  m_mainThemes.push_back(name);
  return true;
}

void CPrintThemeRegistry::RemoveMainTheme(const CString& name) {
  for (auto it = m_mainThemes.begin(); it != m_mainThemes.end(); ++it)
    if (*it == name) {
      m_mainThemes.erase(it);
      return;
    }
}

bool CPrintThemeRegistry::AddSubTheme(const PRINTINFO_DATA& record) {
  for (const auto& r : m_records)
    if (r->mainThemeKey == record.mainThemeKey && r->name == record.name) return false;
  m_records.push_back(std::make_unique<PRINTINFO_DATA>(record));
  for (const OutputFormatPair& p : SplitOutputFormats(record.outputFormats)) {
    const CString pair = p.value + L"|" + p.name;
    bool known = false;
    for (const OutputFormatPair& q : SplitOutputFormats(m_outputFormats))
      if (q.value + L"|" + q.name == pair) known = true;
    if (!known) m_outputFormats += pair + L";";
  }
  return true;
}

void CPrintThemeRegistry::RemoveSubTheme(const CString& mainKey, const CString& name) {
  for (auto it = m_records.begin(); it != m_records.end(); ++it)
    if ((*it)->mainThemeKey == mainKey && (*it)->name == name) {
      m_printed.erase(std::remove(m_printed.begin(), m_printed.end(), it->get()), m_printed.end());
      m_records.erase(it);
      return;
    }
}

CString CPrintThemeRegistry::GetFirstMainTheme(POSITION& pos) const {
  pos = nullptr;
  if (m_mainThemes.empty()) return CString();
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
  return GetNextMainTheme(pos);
}

CString CPrintThemeRegistry::GetNextMainTheme(POSITION& pos) const {
  const auto index = reinterpret_cast<INT_PTR>(pos);
  if (index <= 0 || index > static_cast<INT_PTR>(m_mainThemes.size())) {
    pos = nullptr;
    return CString();
  }
  const CString name = m_mainThemes[index - 1];
  pos = index < static_cast<INT_PTR>(m_mainThemes.size()) ? reinterpret_cast<POSITION>(index + 1) : nullptr;
  return name;
}

PRINTINFO_DATA* CPrintThemeRegistry::GetFirstSubTheme(POSITION& pos, const CString& mainKey) const {
  for (size_t i = 0; i < m_records.size(); ++i)
    if (mainKey.IsEmpty() || m_records[i]->mainThemeKey == mainKey) {
      pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 1));
      return m_records[i].get();
    }
  pos = nullptr;
  return nullptr;
}

PRINTINFO_DATA* CPrintThemeRegistry::GetNextSubTheme(POSITION& pos) const {
  const auto index = reinterpret_cast<INT_PTR>(pos);  // the current record's index + 1
  if (index <= 0 || index >= static_cast<INT_PTR>(m_records.size())) {
    pos = nullptr;
    return nullptr;
  }
  pos = reinterpret_cast<POSITION>(index + 1);
  return m_records[index].get();
}

int CPrintThemeRegistry::FillOutputCombo(CComboBox* combo) const {
  if (!combo) return 0;
  for (const OutputFormatPair& p : SplitOutputFormats(m_outputFormats)) combo->AddString(p.name);
  return combo->GetCount();
}

void CPrintThemeRegistry::SelectOutput(const CString& outputName) {
  if (outputName == TranslateModuleText(L"Windows-Ausdruck")) m_outputValue.Empty();
  for (const OutputFormatPair& p : SplitOutputFormats(m_outputFormats))
    if (p.name == outputName) {
      m_outputValue = p.value;
      return;
    }
}

bool CPrintThemeRegistry::NeedsElementSelection() const {
  for (const auto& r : m_records)
    if (r->ticked && r->worksOnElements && r->Applies()) return true;
  return false;
}

// The pages after the limit are left out: the cover says so, laid out again with the note (its
// page count can change with it). Answers the pages the cover gained.
int CPrintThemeRegistry::NoteCutOnFrontPage(CDC* pDC, CPrintInfo* pInfo, int pages) {
  CString note;
  note.Format(TranslateModuleText(L"Bericht gekürzt: nach %d Seiten abgebrochen (Grenze der Seitenzahl %d); "
                                  L"die übrigen Themen und Seiten fehlen.")
                  .GetString(),
              pages, m_pageLimit);
  AfxBatchLog(note);
  const CFrontPageNoteScope cut(note);
  int gained = 0;
  for (PRINTINFO_DATA* r : m_printed)
    if (r->begin == PrintFrontPage) {
      int count = 0;
      r->begin(pDC, pInfo, m_handles, count);
      gained = count - r->pageCount;
      r->pageCount = count;
      break;
    }
  return gained;
}

void CPrintThemeRegistry::BeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_contents.clear();
  int counter = 0;
  m_pagesCut = false;
  CPrintEngine::LimitPages(m_pageLimit > 0 ? std::max(0, m_pageLimit - (m_firstPage - 1)) : -1);
  // Whether a theme applies is asked once per report: the pages only look the answer up.
  m_printed.clear();
  for (const auto& r : m_records)
    if (r->ticked && r->Applies()) m_printed.push_back(r.get());
  PRINTINFO_DATA* contents = nullptr;
  for (PRINTINFO_DATA* r : m_printed)
    if (r->contentsTheme) {
      contents = r;
      break;
    }
  for (PRINTINFO_DATA* r : m_printed) {
    if (r == contents) {
      ++counter;  // its page is reserved at its place
      continue;
    }
    const int startPage = m_firstPage + counter;
    int count = 0;
    if (r->begin) r->begin(pDC, pInfo, m_handles, count);
    counter += count;
    r->pageCount = count;
    m_pagesCut = m_pagesCut || CPrintEngine::PagesWereCut();
    if (contents) m_contents.push_back({r->mainThemeTitle, r->name, startPage});
  }
  if (contents) {
    int count = 0;
    if (contents->begin) contents->begin(pDC, pInfo, m_handles, count);
    contents->pageCount = count;
  }
  CPrintEngine::LimitPages(-1);
  if (m_pagesCut) counter += NoteCutOnFrontPage(pDC, pInfo, counter);
  if (pInfo) {
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(static_cast<UINT>(static_cast<unsigned short>(counter)));
  }
  // "Seite n von N" counts the pages of every theme printed.
  CPrintEngine::SetDocumentPageCount(counter > 0 ? m_firstPage - 1 + counter : 0);
}

void CPrintThemeRegistry::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo) return;
  const int p = static_cast<int>(pInfo->m_nCurPage);
  int sum = 0;
  for (PRINTINFO_DATA* r : m_printed) {
    if (sum <= p - 1 && p - 1 < sum + r->pageCount) {
      if (r->page) r->page(pDC, pInfo, p - sum, m_firstPage - 1 + p);
      return;
    }
    sum += r->pageCount;
  }
}

void CPrintThemeRegistry::EndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  for (PRINTINFO_DATA* r : m_printed)
    if (r->end) r->end(pDC, pInfo);
  m_printed.clear();
  CPrintEngine::SetDocumentPageCount(0);
}

bool CPrintThemeRegistry::RunExport(CString* why) {
  CString reason;
  const CString target = m_exportPath;
  if (target.IsEmpty()) reason = L"kein Exportpfad";
  // Every theme writes its own part beside the target; the parts become the
  // target only when all went well.
  std::vector<CString> parts;
  // A part whose write failed on the way (its theme's export goes on) is joined in turn.
  const unsigned failedBefore = afx::WriteFailuresReported();
  int pageCounter = m_firstPage;
  CPrintEngine::LimitPages(m_pageLimit > 0 ? m_pageLimit : -1);
  for (const auto& r : m_records) {
    if (!reason.IsEmpty()) break;
    if (!r->ticked || !r->exportFn || !r->Applies()) continue;
    CString part;
    part.Format(L"%s.part%d~", target.GetString(), static_cast<int>(parts.size()));
    DeleteFile(part);
    r->exportFn(m_outputValue, part, m_handles, pageCounter);
    if (PathFileExists(part)) parts.push_back(part);
  }
  if (CPrintEngine::PagesWereCut()) {
    CString note;
    note.Format(TranslateModuleText(L"Export gekürzt: nach %d Seiten abgebrochen (Grenze der Seitenzahl).").GetString(),
                m_pageLimit);
    AfxBatchLog(note);
  }
  CPrintEngine::LimitPages(-1);
  if (reason.IsEmpty() && parts.empty()) reason = TranslateModuleText(L"Es wurde nichts geschrieben:") + L" " + target;
  const bool text = m_outputValue.CompareNoCase(L"TXT") == 0;
  if (reason.IsEmpty() && parts.size() > 1 && text && PendingJoin().scopes > 0 && !PendingJoin().thread.joinable() &&
      afx::WriteFailuresReported() == failedBefore) {
    // Joined beside: the thread owns the parts from here on.
    TextJoin& join = PendingJoin();
    join.reason = TargetNotWritten(target);
    join.joined = false;
    try {
      join.thread = std::thread([&join, parts, target] { join.joined = PartsIntoTarget(parts, true, target); });
      // The request to open the file is made where the export made it; the file follows.
      if (GetOpenExportFileSetting()) OpenWrittenFile(target, true, false);
      return true;
    } catch (const std::system_error&) {
      join.joined = true;  // no thread: joined here
    }
  }
  if (!reason.IsEmpty()) {
    for (const CString& part : parts) DeleteFile(part);
  } else if (!PartsIntoTarget(parts, text, target)) {
    reason = TargetNotWritten(target);
  }
  if (!reason.IsEmpty()) {
    AfxBatchLog(TranslateModuleText(L"Export fehlgeschlagen:") + L" " + reason);
    if (why) *why = reason;
    return false;
  }
  // Only the file just written is opened, with the user's editor.
  if (m_outputValue.CompareNoCase(L"TXT") == 0 && GetOpenExportFileSetting()) OpenWrittenFile(target, true);
  return true;
}

CPrintThemeRegistry& GetPrintThemeRegistry() {
  static CPrintThemeRegistry registry;
  return registry;
}

void CCommonPrintView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  BeginWaitCursor();
  GetPrintThemeRegistry().BeginPrinting(pDC, pInfo);
  // The base resets its page counter; the page range stays as set above.
  CPrintView::OnBeginPrinting(pDC, pInfo);
  EndWaitCursor();
}

void CCommonPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { GetPrintThemeRegistry().PrintPage(pDC, pInfo); }

void CCommonPrintView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  GetPrintThemeRegistry().EndPrinting(pDC, pInfo);
  CPrintView::OnEndPrinting(pDC, pInfo);
}

int CCommonPrintView::StartOutput(BOOL bPreview) { return bPreview ? OnFilePrintPreview() : OnFilePrint(); }

CString ThemeTickVariable(const PRINTINFO_DATA& record) {
  return GetModuleNetCode() + record.mainThemeKey + record.name;
}

bool StoredThemeTick(const PRINTINFO_DATA& record, int& tick) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getIntVariable(ModuleType(), ThemeTickVariable(record), tick, 1);
}

namespace {

void LoadTicksOf(const CString& mainKey) {
  for (const auto& r : GetPrintThemeRegistry().Records()) {
    if (r->mainThemeKey != mainKey || !r->Applies()) continue;
    int tick = 0;
    if (StoredThemeTick(*r, tick)) r->ticked = tick;
  }
}

CString OptionsKey() { return CRegUtil::getSettingsKey() + L"Druckoptionen"; }

}  // namespace

void LoadThemeTicks() {
  LoadTicksOf(L"Allgemeines");
  for (const CString& key : GetPrintThemeRegistry().MainThemes())
    if (key != L"Allgemeines") LoadTicksOf(key);
}

bool GetOpenExportFileSetting() {
  int open = 1;
  CRegUtil::GetProfileIntCurUser(OptionsKey(), L"ExportFileExecute", open);
  return open != 0;
}

void SetOpenExportFileSetting(bool open) {
  CRegUtil::WriteProfileIntCurUser(OptionsKey(), L"ExportFileExecute", open ? 1 : 0);
}

CString BuildExportFileName(const CString& netKey) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return CString();
  CString name = cad->getDrawingName(true);
  if (name.IsEmpty()) return CString();  // no drawing: no place for the file
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  const int dot = name.ReverseFind(L'.');
  if (dot > slash) name = name.Left(dot);
  CString version = cad->getProductVersion();
  version.Remove(L'.');
  CString value = GetPrintThemeRegistry().getOutputValue();
  value.MakeLower();
  return name + L"_" + (netKey.IsEmpty() ? CString(L"TW") : netKey) + L"_" +
         CTranslationManager::GetInstance().GetActualPrintLanguage() + L"_CS_" + version + L"." + value;
}

bool RunPrintOutput(CWnd* dialog) {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  CString value = registry.getOutputValue();
  value.MakeLower();
  if (value == L"xls") value = L"xlsx";
  if (value.IsEmpty()) {
    if (registry.m_printMode == 1) {
      CPrintFrame frame;
      frame.m_pOwnerWnd = dialog;
      frame.SetView(new CCommonPrintView);
      return frame.StartPrinting(TRUE) > 0;
    }
    CCommonPrintView view;
    return view.StartOutput(FALSE) > 0;
  }
  CADWrapper* cad = CadInterface::Get();
  CString name = cad ? cad->getDrawingName(false) : CString();
  const int dot = name.ReverseFind(L'.');
  if (dot > 0) name = name.Left(dot);
  name += L"." + value;
  CString filter;
  filter.Format(L"%s (*.%s)|*.%s|", TranslateModuleText(L"Datei erstellen").GetString(), value.GetString(),
                value.GetString());
  CFileDialog save(FALSE, value, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, dialog);
  if (save.DoModal() != IDOK) return false;
  const CString path = save.GetPathName();
  registry.SetExportPath(path);
  return registry.RunExport();
}

CString ExportAsTextFile(const CString& netKey) {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.SelectOutput(TranslateModuleText(L"Textdatei-Export"));
  const CString file = BuildExportFileName(netKey);
  if (file.IsEmpty()) return CString();
  LoadThemeTicks();
  registry.SetExportPath(file);
  CNetModuleAccess* access = GetNetModuleAccess();
  void* installation = access ? access->installationToPrint() : nullptr;
  if (access) access->setInstallationToPrint(nullptr);
  const bool ok = registry.RunExport();
  if (access) access->setInstallationToPrint(installation);
  return ok ? file : CString();
}

namespace {

// The end of a print with its first page's picture: whether both were written (a picture not
// written said in the batch log).
bool PrintedWithPicture(bool printed, bool pictureWritten, const CString& picture) {
  if (!printed) return false;
  if (pictureWritten) return true;
  AfxBatchLog(TranslateModuleText(L"Vorschau nicht geschrieben:") + L" " + picture);
  return false;
}

}  // namespace

bool PrintWithFirstPagePicture(const CString& picture, bool* printed) {
  CCommonPrintView view;
  view.SetFirstPagePicture(picture);
  const bool ok = view.StartOutput(FALSE) > 0;
  if (printed) *printed = ok;
  return PrintedWithPicture(ok, view.FirstPagePictureWritten(), picture);
}

bool AwaitPrintWithFirstPagePicture(const CString& picture) {
  CPrintBesideScope* scope = CPrintBesideScope::Current();
  if (!scope || !scope->Beside()) return true;
  const CPrintBesideScope::Outcome done = scope->Await();
  return PrintedWithPicture(done.printed > 0, done.pictureWritten, picture);
}

CString GetBillOutputFormats() {
  CString outputs;
  for (const auto& [value, name] :
       {std::pair{L"TXT", L"Textdatei-Export"}, std::pair{L"XLS", L"Excel-Export"}, std::pair{L"ASD", L"ASD-Export"},
        std::pair{L"UGS", L"UGS-Export"}, std::pair{L"D81", L"GAEB-Export"}})
    outputs += CString(value) + L"|" + TranslateModuleText(name) + L";";
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  if (region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0)
    outputs += L"gost|" + TranslateModuleText(L"GOST-Stückliste") + L";";
  return outputs;
}
