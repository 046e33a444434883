// Host queries and operations without effect in this host.
#include "RodevuzeCADWrapper.h"

int RodevuzeCADWrapper::getHostType() { return 0; }

bool RodevuzeCADWrapper::registerAppName(const CString& /*name*/) { return false; }

void RodevuzeCADWrapper::setDocumentCallbacks(DocumentCallback /*initialised*/, DocumentCallback /*closed*/) {}

bool RodevuzeCADWrapper::getPreselectedObject(CString& /*handle*/) { return false; }

int RodevuzeCADWrapper::getPreselectedObjects(CStringArray& /*handles*/, const CStringList& /*types*/) { return 0; }

bool RodevuzeCADWrapper::pickObject(const CString& /*prompt*/, CString& /*handle*/) { return false; }

bool RodevuzeCADWrapper::isInActiveView(const CString& /*handleOrPoint*/) { return false; }

bool RodevuzeCADWrapper::isShownInActiveView(const CString& /*handle*/) { return false; }

bool RodevuzeCADWrapper::selectByLayersAndTypes(const CString& /*prompt*/, const CStringList& /*layers*/, const CStringList& /*types*/) { return false; }

double RodevuzeCADWrapper::getDrawingUnit(bool /*reread*/) { return 0; }

bool RodevuzeCADWrapper::showColorEntryObjects(double /*size*/, clrInfoArray& /*entries*/, CStringArray& /*texts*/) { return false; }

int RodevuzeCADWrapper::setLineweightDisplay(int /*value*/) { return 0; }

int RodevuzeCADWrapper::reserved62(int /*first*/, int /*second*/) { return 0; }

int RodevuzeCADWrapper::reserved63(int /*first*/, int /*second*/) { return 0; }

bool RodevuzeCADWrapper::storeHostNodeData(const CString& /*key*/, const CString& /*text*/, CNode& /*node*/) { return false; }

void RodevuzeCADWrapper::selectObjectsInView(int /*flag*/, const CStringArray& /*handles*/) {}

void RodevuzeCADWrapper::showLocation(const vxBasePoint3d& /*point*/, CPfeilSettings* /*arrow*/, double /*size*/, int /*flag*/) {}

void RodevuzeCADWrapper::refreshView() {}

void RodevuzeCADWrapper::beginDrawingInteraction(CWnd* /*dialog*/, int /*flag*/) {}

void RodevuzeCADWrapper::endDrawingInteraction(CWnd* /*dialog*/, int /*flag*/) {}

bool RodevuzeCADWrapper::isCancelRequested() { return false; }

void RodevuzeCADWrapper::reserved77(const vxBasePoint3d& /*from*/, const vxBasePoint3d& /*to*/, int /*colorIndex*/, int /*flag*/) {}

void RodevuzeCADWrapper::zoomToExtents(const vxBaseExtents& /*box*/) {}

void RodevuzeCADWrapper::updateDisplay() {}

void RodevuzeCADWrapper::showPreviewImages(const CStringArray& /*handles*/, const CString& /*pictureFile*/) {}

bool RodevuzeCADWrapper::canZoom() { return false; }

CString RodevuzeCADWrapper::getDrawingName(bool /*withFolder*/) { return CString(); }

void RodevuzeCADWrapper::placeTextOnLayer(CString /*layer*/, int /*value*/) {}

int RodevuzeCADWrapper::openHelpTopic(int /*topic*/) { return 0; }

int RodevuzeCADWrapper::getDrawingType() { return 0; }

int RodevuzeCADWrapper::isBetaFeatureEnabled(const CString& /*name*/) { return 0; }

void RodevuzeCADWrapper::prepareNetPrint(CNetPrintDialog* /*dialog*/) {}

CString RodevuzeCADWrapper::getTqmVersion() { return CString(); }

CString RodevuzeCADWrapper::getProductVersion() { return CString(); }

void RodevuzeCADWrapper::addProgramName(CDataTree& /*tree*/, const CString& /*moduleTitle*/) {}

bool RodevuzeCADWrapper::reserved94(int /*first*/, int /*second*/, int /*third*/, int /*fourth*/) { return false; }

bool RodevuzeCADWrapper::reserved97(const CString& /*handle*/, int& /*inlet*/, int& /*ringA*/, int& /*ringB*/, int& /*outlet*/) { return false; }

bool RodevuzeCADWrapper::reserved111(int /*first*/, int /*second*/) { return false; }

CString RodevuzeCADWrapper::reserved112(const CString& /*text*/) { return CString(); }

void RodevuzeCADWrapper::showFlowPath(int /*mode*/, const vxBasePoint3dArray& /*first*/, const vxBasePoint3dArray& /*second*/) {}

void RodevuzeCADWrapper::collectTextsOnLayers(double& /*distance*/, const CStringList& /*textLayers*/) {}

bool RodevuzeCADWrapper::getLabelPlane(vxBasePlane3d& /*plane*/, CString& /*handle*/, vxBasePlane3d& /*labelPlane*/, vxBasePoint3d& /*point*/) { return false; }

bool RodevuzeCADWrapper::runHostTransaction(const CString& /*step*/, int /*flag*/) { return false; }

bool RodevuzeCADWrapper::isDrawingTypeCode2() { return false; }

bool RodevuzeCADWrapper::isViewLocked() { return false; }

bool RodevuzeCADWrapper::reserved130(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved131(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved135(int /*first*/, int /*second*/, int /*third*/) { return false; }

bool RodevuzeCADWrapper::reserved136(int /*first*/, int /*second*/, int /*third*/) { return false; }

void RodevuzeCADWrapper::printMessage(const CString& /*text*/) {}

CString RodevuzeCADWrapper::getObjectUuid(const CString& /*handle*/) { return CString(); }

double RodevuzeCADWrapper::reserved142(int /*first*/, int /*second*/, int /*third*/) { return 0; }

vxBaseVector3d RodevuzeCADWrapper::getViewDirection() { return vxBaseVector3d(); }

void RodevuzeCADWrapper::afterReportDialogClosed() {}

bool RodevuzeCADWrapper::hasHostFunction(const CString& /*name*/) { return false; }

CNode* RodevuzeCADWrapper::callHostFunction(const CString& /*name*/, CNode& /*data*/, int /*flag*/) { return nullptr; }

CWnd* RodevuzeCADWrapper::getMainWindow() { return nullptr; }

bool RodevuzeCADWrapper::prepareNetworkCapture(const CString& /*handle*/, CString& /*first*/, CString& /*second*/, CString& /*third*/) { return false; }
