// The document, its archive and template, the command line and the recent
// files of a single-document program.
#include "afx/document.h"

#include <sys/stat.h>

#include <algorithm>

#include "afx/app.h"
#include "afx/path.h"
#include "afx/ui/bars.h"
#include "afx/ui/wnd.h"

// Takes a document through new, open, save and close, and keeps the views, command line and recent
// files around it. The template owns one document and opens a path in a fixed order: SaveModified,
// then OnOpenDocument, then SetPathName. Loading and saving run an archive over a file obtained
// from GetFile and handed back to ReleaseFile, which commits or drops it. A failed load or save
// ends as a message box, a text in m_lastFailure and FALSE for the caller.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CArchive::CArchive(CFile* file, UINT mode, int, void*) : m_file(file), m_mode(mode) {}

CString CArchiveException::GetMessageText() const {
  if (!m_text.IsEmpty()) return m_text;
  return L"An unexpected file format was found while reading " + m_strFileName + L".";
}

void AfxThrowArchiveException(int cause, LPCTSTR fileName, LPCTSTR text) {
  throw new CArchiveException(cause, fileName, text);
}

// The views outlive the document: they are not deleted here, only their back pointers are cleared.
CDocument::~CDocument() {
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

// A view sits in one document's list at a time, so it leaves its old document first. Adding it
// again to the same document does nothing, which keeps duplicates out of m_views.
void CDocument::AddView(CView* pView) {
  if (!pView || pView->m_pDocument == this) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

// Positions are 1-based indices into the list.
POSITION CDocument::GetFirstViewPosition() const {
  return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t(1));
}

// With two views, position 1 returns m_views[0] and advances to 2; position 2 returns m_views[1]
// and becomes null, which ends the walk. A position beyond the list, as after a removal, also
// yields null.
CView* CDocument::GetNextView(POSITION& rPosition) const {
  const uintptr_t i = reinterpret_cast<uintptr_t>(rPosition);
  if (i == 0 || i > m_views.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  rPosition = i < m_views.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
  return m_views[i - 1];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view may leave while it updates.
  const std::vector<CView*> views = m_views;
  // Each view is looked up again in the live list before its call, so one removed by an earlier
  // update is not touched. A view added meanwhile is not in the copy and gets no call this time.
  for (CView* v : views)
    if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
      v->OnUpdate(pSender, lHint, pHint);
}

void CDocument::SetPathName(LPCTSTR path, BOOL) {
  m_strPathName = path ? path : L"";
  m_strTitle = afx::PathFileName(m_strPathName);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The caller owns the returned file and gives it back through ReleaseFile. On failure the reason
// is in error and nothing is left to free.
CFile* CDocument::GetFile(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  auto* file = new CFile;
  if (!file->Open(fileName, openFlags, error)) {
    delete file;
    return nullptr;
  }
  return file;
}

void CDocument::ReleaseFile(CFile* file, BOOL abort) {
  if (!file) return;
  if (abort)
    file->Abort();
  else
    file->Close();
  // Not reached when Close throws. The pointer then stays valid, and the handlers in
  // OnOpenDocument and OnSaveDocument release it a second time with abort set.
  delete file;
}

void CDocument::ReportSaveLoadException(LPCTSTR path, CException* e, BOOL saving, UINT) {
  CString reason = e ? e->GetMessageText() : CString(L"An unknown error occurred.");
  m_lastFailure = CString(saving ? L"Cannot save " : L"Cannot open ") + (path ? path : L"") + L": " + reason;
  AfxMessageBox(m_lastFailure, MB_ICONEXCLAMATION);
}

// The file is opened before the old contents are dropped, so a path that cannot be opened leaves
// the current document as it was. A failure later, while reading, leaves it emptied.
BOOL CDocument::OnOpenDocument(LPCTSTR path) {
  if (!path) AfxThrowInvalidArgException();
  m_lastFailure.Empty();
  CFileException fe;
  CFile* file = GetFile(path, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (!file) {
    ReportSaveLoadException(path, &fe, FALSE, 0);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);
  try {
    // Declared inside the try block, so that when Serialize throws, the archive is destroyed
    // before the handler deletes the file it points to.
    CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    // The archive must be closed before ReleaseFile deletes the file, because its destructor runs
    // only at the end of the block.
    ar.Close();
    ReleaseFile(file, FALSE);
  } catch (CException* e) {
    ReleaseFile(file, TRUE);
    DeleteContents();
    ReportSaveLoadException(path, e, FALSE, 0);
    // Deleted last, since the report above still reads its text.
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path) {
  m_lastFailure.Empty();
  CFileException fe;
  // modeCreate makes CFile write under a temporary name, so the previous file keeps its content
  // until Close renames the new one over it.
  CFile* file = GetFile(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
  if (!file) {
    ReportSaveLoadException(path, &fe, TRUE, 0);
    return FALSE;
  }
  try {
    CArchive ar(file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    // Closing is part of saving: the rename happens here, and its failure must reach the handler
    // below and be reported as a failed save.
    ReleaseFile(file, FALSE);
  } catch (CException* e) {
    ReleaseFile(file, TRUE);
    ReportSaveLoadException(path, e, TRUE, 0);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
}

// TRUE means the caller may go on and discard the contents: nothing was modified, the user
// answered No, or the save succeeded. Cancel or a failed save gives FALSE, and OpenDocumentFile
// then stops.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  const CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  switch (AfxMessageBox(L"Save changes to " + name + L"?", MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

// An explicit path wins over the document's own; with neither there is no target and the result is
// FALSE. Only with replace does the document take over the new path and title.
BOOL CDocument::DoSave(LPCTSTR path, BOOL replace) {
  CString target = path ? CString(path) : m_strPathName;
  if (target.IsEmpty()) return FALSE;
  if (!OnSaveDocument(target)) return FALSE;
  if (replace) SetPathName(target);
  return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CDocument* document)
    : m_nIDResource(resourceId), m_document(document) {}

CSingleDocTemplate::~CSingleDocTemplate() { delete m_document; }

void CSingleDocTemplate::LoadTemplate() {}

// The strings lie in one text separated by newlines. For "A\nB\nC" and index 1 the loop moves
// start to 2, end is found at 3, and "B" results. An empty field gives FALSE just as a missing one
// does.
BOOL CSingleDocTemplate::GetDocString(CString& out, DocStringIndex index) const {
  out.Empty();
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int nl = m_docStrings.Find(L'\n', start);
    if (nl < 0) return FALSE;
    start = nl + 1;
  }
  const int end = m_docStrings.Find(L'\n', start);
  out = end < 0 ? m_docStrings.Mid(start) : m_docStrings.Mid(start, end - start);
  return !out.IsEmpty();
}

// The template deletes the document it held. Without the first test, setting the same document
// again would delete it and keep the dangling pointer.
void CSingleDocTemplate::SetDocument(CDocument* document) {
  if (document == m_document) return;
  delete m_document;
  m_document = document;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL) {
  if (!m_document) return nullptr;
  if (!path || !*path) return m_document->OnNewDocument() ? m_document : nullptr;
  if (!m_document->SaveModified()) return nullptr;
  if (!m_document->OnOpenDocument(path)) return nullptr;
  m_document->SetPathName(path);
  return m_document;
}

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL) {
  if (flag) {
    const CString p(param);
    if (p.CompareNoCase(L"Embedding") == 0) m_bRunEmbedded = TRUE;
    if (p.CompareNoCase(L"Automation") == 0) m_bRunAutomated = TRUE;
    if (p.CompareNoCase(L"Unregister") == 0 || p.CompareNoCase(L"Unregserver") == 0) m_nShellCommand = AppUnregister;
    if (p.CompareNoCase(L"nologo") == 0) m_bShowSplash = FALSE;
    return;
  }
  // The first plain argument becomes the file to open; later ones are ignored.
  if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
    m_nShellCommand = FileOpen;
  }
}

void AfxParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const CString& a = arguments[i];
    struct stat st {};
    // A leading slash may start a path as well as an option. An argument that names an existing
    // file or folder is passed on whole; otherwise "/nologo" is taken as a flag and passed as
    // "nologo".
    const bool isPath = ::stat(AfxNativePath(a).c_str(), &st) == 0;
    const bool flag = !isPath && !a.IsEmpty() && (a[0] == L'-' || a[0] == L'/');
    info.ParseParam(flag ? a.GetString() + 1 : a.GetString(), flag, i + 1 == arguments.size());
  }
}

void CRecentFileList::Add(LPCTSTR path) {
  const CString p(path ? path : L"");
  if (p.IsEmpty()) return;
  // An entry that differs only in case counts as the same file, so adding it again moves it to the
  // front in its new spelling.
  m_files.erase(
      std::remove_if(m_files.begin(), m_files.end(), [&](const CString& f) { return f.CompareNoCase(p) == 0; }),
      m_files.end());
  m_files.insert(m_files.begin(), p);
  if (static_cast<int>(m_files.size()) > m_size) m_files.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < GetSize()) m_files.erase(m_files.begin() + index);
}

// Empty entries are skipped, so a gap in the stored numbering closes up in the list.
void CRecentFileList::ReadList() {
  m_files.clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 1; i <= m_size; ++i) {
    CString entry;
    entry.Format(L"File%d", i);
    const CString path = app->GetProfileString(m_section, entry, L"");
    if (!path.IsEmpty()) m_files.push_back(path);
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // A null entry name removes the whole section, so that a list which has become shorter leaves no
  // old higher-numbered entries behind.
  app->WriteProfileString(m_section, nullptr, nullptr);
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(L"File%d", i + 1);
    app->WriteProfileString(m_section, entry, m_files[static_cast<size_t>(i)]);
  }
}
