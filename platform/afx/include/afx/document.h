// Documents of a single-document program: the document with its path and
// modified flag, the archive it is read from and written to, the template
// that holds the one document, the command line of the program and the list
// of recently used files.
#pragma once

#include <vector>

#include "afx/file.h"
#include "afx/string.h"
#include "afx/ui/cmdtarget.h"

class CDocument;
class CView;
class CObject;

// A document's file for reading or writing: the document reads or writes the
// file itself.
class AFX_EXT_CLASS CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };
  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  ~CArchive() = default;
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_mode & load) != 0; }
  BOOL IsStoring() const { return (m_mode & load) == 0; }
  CFile* GetFile() const { return m_file; }
  void Close() {}

  CDocument* m_pDocument = nullptr;

 private:
  CFile* m_file;
  UINT m_mode;
};

// Raised by a document whose file cannot be read.
class AFX_EXT_CLASS CArchiveException : public CException {
 public:
  enum { none = 0, genericException = 1, badClass = 2, badSchema = 3, endOfFile = 4 };
  explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr, LPCTSTR text = nullptr)
      : m_cause(cause), m_strFileName(fileName ? fileName : L""), m_text(text ? text : L"") {}
  CString GetMessageText() const override;
  int m_cause;
  CString m_strFileName;
  CString m_text;  // the reader's own reason; a generic one when empty
};
// Throws a new CArchiveException (caught by pointer, freed with Delete).
[[noreturn]] AFX_EXT_CLASS void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr, LPCTSTR text = nullptr);

class AFX_EXT_CLASS CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  // Views still joined are left without a document.
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  // The views that show the document, in the order they joined. A view
  // joins one document at a time: joining this one leaves the one before.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  // Every joined view but the sender gets OnUpdate with the hint.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE);
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR title) { m_strTitle = title ? title : L""; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  virtual void Serialize(CArchive&) {}
  virtual void DeleteContents() {}
  // Empties the document and clears its path.
  virtual BOOL OnNewDocument();
  // Opens the file for reading (GetFile), empties the document and reads it
  // through Serialize; a failure is reported and answers false.
  virtual BOOL OnOpenDocument(LPCTSTR path);
  // Writes the document through Serialize into a new file at the path.
  virtual BOOL OnSaveDocument(LPCTSTR path);
  virtual void OnCloseDocument();
  virtual CFile* GetFile(LPCTSTR fileName, UINT openFlags, CFileException* error);
  virtual void ReleaseFile(CFile* file, BOOL abort);
  // Asks whether a modified document is saved; false when cancelled.
  virtual BOOL SaveModified();
  // Saves under the path (the document's own for null); false on failure.
  virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);
  BOOL DoFileSave();

  // The reason of the last failed open or save (empty when none).
  const CString& GetLastFailure() const { return m_lastFailure; }

 protected:
  // Reports a failed open or save (a message box) and keeps its text.
  virtual void ReportSaveLoadException(LPCTSTR path, CException* e, BOOL saving, UINT defaultId);

  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  CString m_lastFailure;

 private:
  std::vector<CView*> m_views;
};

// The one document of a single-document program, created by the caller.
class AFX_EXT_CLASS CSingleDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex {
    windowTitle = 0,
    docName = 1,
    fileNewName = 2,
    filterName = 3,
    filterExt = 4,
    regFileTypeId = 5,
    regFileTypeName = 6
  };
  explicit CSingleDocTemplate(UINT resourceId, CDocument* document = nullptr);
  ~CSingleDocTemplate() override;

  // The document strings ("title\ndoc\n@\nfilter\n.ext\ntype\ntype name").
  virtual void LoadTemplate();
  void SetDocStrings(const CString& strings) { m_docStrings = strings; }
  BOOL GetDocString(CString& out, DocStringIndex index) const;

  CDocument* GetDocument() const { return m_document; }
  void SetDocument(CDocument* document);  // takes ownership
  // Opens the file in the document (a new document for null); the document
  // or null when that fails.
  virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);

 protected:
  UINT m_nIDResource;
  CString m_docStrings;
  CDocument* m_document = nullptr;
};

// The program's command line as the shell passes it.
class AFX_EXT_CLASS CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  virtual ~CCommandLineInfo() = default;
  // One argument: a flag (without its switch character) or a parameter.
  virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
};
// Passes the arguments after the program to ParseParam. An argument is a flag
// when it begins with '-' or '/' and does not name an existing path.
AFX_EXT_CLASS void AfxParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments);

// The recently used files, newest first, kept in the registry section
// ("Recent File List", "File1" ...).
class AFX_EXT_CLASS CRecentFileList {
 public:
  CRecentFileList(LPCTSTR section, int size) : m_section(section), m_size(size) {}
  void Add(LPCTSTR path);
  void Remove(int index);
  int GetSize() const { return static_cast<int>(m_files.size()); }
  const CString& operator[](int index) const { return m_files[static_cast<size_t>(index)]; }
  void ReadList();
  void WriteList();

 private:
  CString m_section;
  int m_size;
  std::vector<CString> m_files;
};
