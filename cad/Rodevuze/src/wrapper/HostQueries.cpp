// Host queries and operations without effect in this host.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ObjectTypes.h"
#include "RodevuzeCADWrapper.h"
#include "RodevuzeGlobals.h"
#include "afx/thread.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "arx/rxmsg.h"
#include "base3d/TqmWrapper.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/HelpManager.h"
#include "namedreg/NamedRegistry.h"

namespace {

// Drawing unit factor, kept from call to call and from drawing to drawing.
double g_drawingUnit = 1.0;

// Host system variables cannot be read or written in this host: every
// access answers RTERROR and hands back no value.
int readHostVariable(const wchar_t* /*name*/, CString& value) {
  value.Empty();
  return RTERROR;
}
int readHostVariable(const wchar_t* /*name*/, short& value) {
  value = 0;
  return RTERROR;
}
int writeHostVariable(const wchar_t* /*name*/, short /*value*/) { return RTERROR; }

// The format of the program name: usable only with exactly one "%s" and no
// other conversion ("%%" is a percent sign).
bool isProgramNameFormat(const CString& format) {
  int texts = 0;
  const wchar_t* p = format.GetString();
  for (; *p; ++p) {
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') continue;
    if (*p != L's') return false;
    ++texts;
  }
  return texts == 1;
}

// The drawing type code: 1 unless the drawing says otherwise.
int readDrawingType() {
  int type = 1;
  if (VEXAROVARS* vars = GetRodevuzeVars()) vars->get(L"VX3D_ZEICHNUNGSTYP", type, VST_ANY);
  return type;
}

}  // namespace

int RodevuzeCADWrapper::getHostType() { return 1; }

// A name that the table holds already is usable as it is: that is success.
bool RodevuzeCADWrapper::registerAppName(const CString& name) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || name.IsEmpty()) return false;
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = table->has(name);
  if (!ok) {
    auto* record = new AcDbRegAppTableRecord;
    if (record->setName(name) == Acad::eOk && table->add(record) == Acad::eOk) {
      record->close();
      ok = true;
    } else {
      delete record;
    }
  }
  table->close();
  return ok;
}

// The drawing is named by the address of its database, in upper-case
// hexadecimal digits, as many as a pointer has.
void RodevuzeCADWrapper::setDocumentCallbacks(DocumentCallback initialised, DocumentCallback /*closed*/) {
  if (!initialised) return;
  auto address = reinterpret_cast<std::uintptr_t>(acdbHostApplicationServices()->workingDatabase());
  CString text;
  text.Format(L"%0*llX", static_cast<int>(2 * sizeof(void*)), static_cast<unsigned long long>(address));
  initialised(text);
}

bool RodevuzeCADWrapper::getPreselectedObject(CString& /*handle*/) { return false; }

int RodevuzeCADWrapper::getPreselectedObjects(CStringArray& /*handles*/, const CStringList& /*types*/) { return 0; }

// The user picks through the interaction driver; a batch run cancels.
bool RodevuzeCADWrapper::pickObject(const CString& prompt, CString& handle) {
  std::vector<CString> picked;
  if (!AfxGetUserInteractionDriver()->PickInDrawing(prompt, FALSE, picked) || picked.size() != 1) return false;
  if (!isValidObject(picked.front())) return false;
  handle = picked.front();
  return true;
}

bool RodevuzeCADWrapper::isInActiveView(const CString& /*handleOrPoint*/) { return true; }

bool RodevuzeCADWrapper::isShownInActiveView(const CString& /*handle*/) { return true; }

bool RodevuzeCADWrapper::selectByLayersAndTypes(const CString& /*prompt*/, const CStringList& /*layers*/,
                                                const CStringList& /*types*/) {
  getHostType();
  return false;
}

double RodevuzeCADWrapper::getDrawingUnit(bool reread) {
  if (reread) {
    VEXAROVARS* vars = GetRodevuzeVars();
    if (vars && !vars->get(L"ZEICHNUNGSEINHEIT", g_drawingUnit, VST_DRAWING))
      vars->make(L"ZEICHNUNGSEINHEIT", g_drawingUnit, VST_DRAWING);
  }
  return g_drawingUnit;
}

bool RodevuzeCADWrapper::showColorEntryObjects(double /*size*/, clrInfoArray& /*entries*/, CStringArray& /*texts*/) {
  return false;
}

int RodevuzeCADWrapper::setLineweightDisplay(int value) {
  short old = 0;
  readHostVariable(L"LWDISPLAY", old);
  writeHostVariable(L"LWDISPLAY", static_cast<short>(value));
  return old;
}

int RodevuzeCADWrapper::reserved62(int /*first*/, int /*second*/) { return 0; }

int RodevuzeCADWrapper::reserved63(int /*first*/, int /*second*/) { return 0; }

bool RodevuzeCADWrapper::storeHostNodeData(const CString& /*key*/, const CString& /*text*/, CNode& /*node*/) {
  return false;
}

void RodevuzeCADWrapper::selectObjectsInView(int /*flag*/, const CStringArray& /*handles*/) {}

void RodevuzeCADWrapper::showLocation(const vxBasePoint3d& /*point*/, CPfeilSettings* /*arrow*/, double /*size*/,
                                      int /*flag*/) {}

void RodevuzeCADWrapper::refreshView() {}

void RodevuzeCADWrapper::beginDrawingInteraction(CWnd* /*dialog*/, int /*flag*/) {}

void RodevuzeCADWrapper::endDrawingInteraction(CWnd* /*dialog*/, int /*flag*/) {}

bool RodevuzeCADWrapper::isCancelRequested() { return false; }

void RodevuzeCADWrapper::reserved77(const vxBasePoint3d& /*from*/, const vxBasePoint3d& /*to*/, int /*colorIndex*/,
                                    int /*flag*/) {}

void RodevuzeCADWrapper::zoomToExtents(const vxBaseExtents& /*box*/) {}

void RodevuzeCADWrapper::updateDisplay() {}

void RodevuzeCADWrapper::showPreviewImages(const CStringArray& /*handles*/, const CString& /*pictureFile*/) {}

bool RodevuzeCADWrapper::canZoom() { return true; }

CString RodevuzeCADWrapper::getDrawingName(bool withFolder) {
  CString name, folder;
  readHostVariable(L"DWGNAME", name);
  if (name.IsEmpty()) {
    // A host without these variables: the file the working drawing was read from.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const CString file = db ? CString(db->fileName().c_str()) : CString();
    const int slash = std::max(file.ReverseFind(L'/'), file.ReverseFind(L'\\'));
    return withFolder ? file : file.Mid(slash + 1);
  }
  if (!withFolder) return name;
  readHostVariable(L"DWGPREFIX", folder);
  return folder + name;
}

int RodevuzeCADWrapper::openHelpTopic(int topic) {
  return CHelpManager::instance()->OpenHelpTopic(static_cast<UINT>(topic));
}

int RodevuzeCADWrapper::getDrawingType() { return readDrawingType(); }

int RodevuzeCADWrapper::isBetaFeatureEnabled(const CString& name) { return BetaCode::Check(name); }

void RodevuzeCADWrapper::prepareNetPrint(CNetPrintDialog* /*dialog*/) {}

CString RodevuzeCADWrapper::getTqmVersion() { return CTqmWrapper::getTqmVersion(); }

CString RodevuzeCADWrapper::getProductVersion() { return L"21"; }

void RodevuzeCADWrapper::addProgramName(CDataTree& tree, const CString& moduleTitle) {
  const wchar_t* kDefault = L"Vexaro %s";
  CString format = namedreg::GetNamedString(L"FTR_MODULENAME_FORMATSTR", kDefault);
  if (!isProgramNameFormat(format)) format = kDefault;
  // A module title that the format already made (the modules' titles are) is taken as it is:
  // formatted again it would name the program twice.
  const int at = format.Find(L"%s");
  CString prefix = format.Left(at), suffix = format.Mid(at + 2);
  prefix.Replace(L"%%", L"%");
  suffix.Replace(L"%%", L"%");
  const int fixed = prefix.GetLength() + suffix.GetLength();
  const bool formatted = fixed > 0 && moduleTitle.GetLength() > fixed &&
                         moduleTitle.Left(prefix.GetLength()) == prefix &&
                         moduleTitle.Right(suffix.GetLength()) == suffix;
  CString name;
  if (formatted)
    name = moduleTitle;
  else
    name.Format(format, moduleTitle.GetString());
  tree.AddValue(L"PROGRAM", name);
}

bool RodevuzeCADWrapper::reserved94(int /*first*/, int /*second*/, int /*third*/, int /*fourth*/) { return false; }

bool RodevuzeCADWrapper::reserved97(const CString& /*handle*/, int& /*inlet*/, int& /*ringA*/, int& /*ringB*/,
                                    int& /*outlet*/) {
  return false;
}

bool RodevuzeCADWrapper::reserved111(int /*first*/, int /*second*/) { return false; }

CString RodevuzeCADWrapper::reserved112(const CString& /*text*/) { return CString(); }

void RodevuzeCADWrapper::showFlowPath(int /*mode*/, const vxBasePoint3dArray& /*first*/,
                                      const vxBasePoint3dArray& /*second*/) {}

void RodevuzeCADWrapper::collectTextsOnLayers(double& /*distance*/, const CStringList& /*textLayers*/) {}

bool RodevuzeCADWrapper::getLabelPlane(vxBasePlane3d& /*plane*/, CString& /*handle*/, vxBasePlane3d& /*labelPlane*/,
                                       vxBasePoint3d& /*point*/) {
  return false;
}

bool RodevuzeCADWrapper::runHostTransaction(const CString& /*step*/, int /*flag*/) { return true; }

bool RodevuzeCADWrapper::isDrawingTypeCode2() { return readDrawingType() == 2; }

bool RodevuzeCADWrapper::isViewLocked() { return false; }

bool RodevuzeCADWrapper::reserved130(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved131(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved135(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved136(int /*first*/, int /*second*/, int /*third*/) { return false; }

void RodevuzeCADWrapper::printMessage(const CString& text) { acutPrintf(L"\n%s", text.GetString()); }

CString RodevuzeCADWrapper::getObjectUuid(const CString& /*handle*/) { return CString(); }

double RodevuzeCADWrapper::reserved142(int /*first*/, int /*second*/, int /*third*/) { return 0; }

vxBaseVector3d RodevuzeCADWrapper::getViewDirection() { return vxBaseVector3d(0.0, 0.0, 1.0); }

void RodevuzeCADWrapper::afterReportDialogClosed() {}

bool RodevuzeCADWrapper::hasHostFunction(const CString& /*name*/) { return false; }

CNode* RodevuzeCADWrapper::callHostFunction(const CString& /*name*/, CNode& /*data*/, int /*flag*/) { return nullptr; }

CWnd* RodevuzeCADWrapper::getMainWindow() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

bool RodevuzeCADWrapper::prepareNetworkCapture(const CString& handle, CString& /*first*/, CString& /*second*/,
                                               CString& /*third*/) {
  // A surface-heating component gets its stored name, record and connection
  // data here, before the module reads them (getBlockName only reads).
  rdv::StoreDerivedComponentData(handle);
  return true;
}
