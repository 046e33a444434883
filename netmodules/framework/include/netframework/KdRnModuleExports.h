// The module object of a network module: the interface through which the
// other libraries of the process (the desktop's extension modules, the
// riser-scheme plug-in) drive the module without knowing its classes. Its 30
// virtual operations keep their order: other libraries are built against it.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <condition_variable>
#include <mutex>

#include "netframework/ReportElementIds.h"

class CASCIIExport;
class CComboBox;
class CNode;
class CPrintEngine;
class CWnd;
class SDim;
class vxNetBauteil;
class vxReportUtil;
struct PRINTINFO_DATA;

namespace KdRnModule {

// One report handed to the desktop side.
struct tReport {
  int kind = 0;  // 1 error, 2 warning
  CString text;
  CString componentId;  // empty when none
  // The components of the report's flow path, kept as runs shared with the flow path and its
  // sections: the reports of one flow path hold its identifiers once.
  ReportElementIds flowPathIds;
};

struct tMainTheme {
  struct tSubTheme {
    CString name;
    CPrintEngine* engine = nullptr;
    int (*print)(int, int, CPrintEngine*) = nullptr;
  };
  CString name;
  CArray<tSubTheme, const tSubTheme&> subThemes;
};

}  // namespace KdRnModule

typedef CArray<KdRnModule::tMainTheme, const KdRnModule::tMainTheme&> CMainThemeArray;
typedef CArray<SDim*, SDim*> CSDimArray;

class CKdRnModuleExports {
 public:
  CKdRnModuleExports();
  virtual ~CKdRnModuleExports();
  CKdRnModuleExports(const CKdRnModuleExports&) = delete;
  CKdRnModuleExports& operator=(const CKdRnModuleExports&) = delete;

  virtual bool editBauteil(const CString& id, CWnd* parent);
  virtual bool getRohrsystemName(bool flexible, int index, CString& name);
  virtual bool getRohrDimensionen(bool flexible, int index, CSDimArray& dims);
  virtual bool setDefaultRohrsystem(bool rigid, int index);
  virtual void setDeaktivierteRohre(const CString& systems, const CString& deactivated);
  virtual void setLabelBlocks(const CString& baseName);
  virtual int setLabelTextHeight(double height);
  virtual void resetNetwork();
  virtual int getPrintThemes(CMainThemeArray& themes);
  virtual void exportStuecklisteAsd(const CString& path);
  virtual void exportStueckliste(CASCIIExport* tree);
  virtual void fillKatalogCombo(CComboBox* combo);
  virtual bool setKatalog(const CString& key, const CString& text);
  virtual bool ensureInitialized(bool synchronous);
  virtual bool exportNetToString(CString& text);
  virtual bool isBauteilKind(vxNetBauteil* component, int kind);
  virtual bool getLabelRef(const CString& id, CString& labelId);
  virtual bool setLabelRef(const CString& id, const CString& labelId);
  virtual CString getLabelsFolder();
  virtual bool initialize() = 0;
  virtual void setSettingsString(const CString& settings) = 0;
  virtual bool normalizeSettingsString(CString& settings) = 0;
  // The pipe-system chooser over the parent for rigid (else flexible)
  // systems; the chosen index and the joined list of manufacturer systems.
  virtual bool selectRohrsystem(CWnd* parent, bool rigid, int& index, CString& systems) = 0;
  // The default rigid and flexible indices in the joined list of manufacturer
  // systems and the deactivated pipes; true when any of them changed.
  virtual bool getRohrsysteme(int& rigidIndex, int& flexibleIndex, CString& systems, CString& deactivated) = 0;
  virtual void runCalculation() = 0;
  virtual bool isNetCaptured() = 0;
  virtual bool runLabelling() = 0;
  virtual bool onDocumentActivated(const CString& document) = 0;
  virtual bool onDocumentClosed(const CString& document) = 0;

  // Appends one report per entry of the network's list (nothing for null).
  void collectReports(const vxReportUtil* reports);
  const CArray<KdRnModule::tReport, const KdRnModule::tReport&>& reports() const { return m_reports; }
  // Drops the reports once the host has taken them (those of a large network hold much).
  void releaseReports() { m_reports.RemoveAll(); }
  int initializedFlag() const;
  // The print sub-theme record of an engine handed out by getPrintThemes; null for any other.
  PRINTINFO_DATA* findPrintRecord(CPrintEngine* engine) const;
  // The module's print function entered into every sub-theme (the module object's constructor
  // sets it).
  void SetModulePrintFunction(int (*print)(int, int, CPrintEngine*)) { m_printFunction = print; }

 protected:
  // Waits while an initialisation runs; reports a failed one (on the calling
  // thread) and answers false then.
  bool waitForInitialization();

  int m_initialized = 0;
  CArray<KdRnModule::tReport, const KdRnModule::tReport&> m_reports;
  CMap<CPrintEngine*, CPrintEngine*, PRINTINFO_DATA*, PRINTINFO_DATA*> m_engines;

 private:
  static void initializeOnWorker(CKdRnModuleExports* self);

  mutable std::mutex m_initMutex;
  std::condition_variable m_initDone;
  bool m_initRunning = false;
  bool m_initFailurePending = false;
  int (*m_printFunction)(int, int, CPrintEngine*) = nullptr;
};

// Parts of the text between separators (see the definition); the count.
int SplitText(const CString& text, const CString& separator, CStringArray& parts);
// Adds the leaf "Ptr" that names the object within one text export: the
// key map gives each object one opaque key per text.
class CPtrKeys {
 public:
  CString keyOf(const void* object);

 private:
  CMap<const void*, const void*, int, int> m_keys;
  int m_next = 0;
};
void AddPtrLeaf(CNode* node, const void* object, CPtrKeys& keys);
// The network tree "Net" of the snapshot ("Bauteile" with each component's connections, then
// "Anlagen" > "Anl" > "Fl" > "Ts" > "Bt") as text, each object named by its key; the result of the
// write.
struct NetSnapshot;
bool WriteNetSnapshotText(const NetSnapshot& net, CString& text);
