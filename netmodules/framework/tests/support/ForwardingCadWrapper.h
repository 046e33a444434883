// A CAD wrapper that hands every call to another one (the real host's); tests override the few
// calls whose answers they give themselves.
#pragma once

#include "netcommon/CADWrapper.h"

// Passes each call it overrides to the wrapper given to the constructor, with the arguments in the
// same order, and hands the result back unchanged. Its only state is that pointer, so output
// references are filled directly in the caller's objects, and after a failed call they hold
// whatever the wrapped object left there. A derived class replaces single answers, as
// HostKindWrapper does for the host kind. Such a replacement is seen only by callers that hold the
// outer object: calls the wrapped object makes on itself still reach its own methods.
class ForwardingCadWrapper : public CADWrapper {
 public:
  // Borrows the pointer: the inner wrapper must not be null when a call is forwarded and must
  // outlive this object. The explicit keyword keeps a plain CADWrapper pointer from turning into a
  // forwarding layer by implicit conversion.
  explicit ForwardingCadWrapper(CADWrapper* inner) : m_inner(inner) {}
  // Asks the inner object on each call and keeps nothing, so a changed inner answer shows at once.
  int getHostType() override { return m_inner->getHostType(); }
  bool registerAppName(const CString& a0) override { return m_inner->registerAppName(a0); }
  // Both callbacks are handed on and no copy stays here. When the inner object invokes them, they
  // do not pass through this layer or through an override in a derived class.
  void setDocumentCallbacks(CADWrapper::DocumentCallback a0, CADWrapper::DocumentCallback a1) override {
    m_inner->setDocumentCallbacks(a0, a1);
  }
  bool getPreselectedObject(CString& a0) override { return m_inner->getPreselectedObject(a0); }
  int getPreselectedObjects(CStringArray& a0, const CStringList& a1) override {
    return m_inner->getPreselectedObjects(a0, a1);
  }
  bool pickObject(const CString& a0, CString& a1) override { return m_inner->pickObject(a0, a1); }
  // The inner object works on the caller's own list. An override that only adjusts a real record
  // can call this version first and then edit a1 if it returned true.
  bool getXData(const CString& a0, vxResbufList& a1, const CString& a2) override {
    return m_inner->getXData(a0, a1, a2);
  }
  // Reading and writing are forwarded separately. An override that merely captures writes leaves
  // getXData answering from the inner object, so the captured record is not read back.
  bool setXData(const CString& a0, vxResbufList& a1) override { return m_inner->setXData(a0, a1); }
  bool getObjectDictRecord(const CString& a0, const CString& a1, vxResbufList& a2, int& a3) override {
    return m_inner->getObjectDictRecord(a0, a1, a2, a3);
  }
  // This call and askConnectedObjectSecond have identical parameter lists, so a body calling the
  // wrong one would still compile. Each must stay paired with its namesake.
  bool askConnectedObjectFirst(const CString& a0, int a1, int a2) override {
    return m_inner->askConnectedObjectFirst(a0, a1, a2);
  }
  bool askConnectedObjectSecond(const CString& a0, int a1, int a2) override {
    return m_inner->askConnectedObjectSecond(a0, a1, a2);
  }
  bool isValidObject(const CString& a0) override { return m_inner->isValidObject(a0); }
  bool isInActiveView(const CString& a0) override { return m_inner->isInActiveView(a0); }
  bool isShownInActiveView(const CString& a0) override { return m_inner->isShownInActiveView(a0); }
  // The deletion is carried out by the inner object. A test that only wants to know what would be
  // deleted has to override this, in the way XDataWrapper merely records the handle.
  bool deleteObject(const CString& a0) override { return m_inner->deleteObject(a0); }
  // Each selection call goes to its own inner counterpart. Overriding this one does not change
  // selectObjectsOnLayers, selectAnyObjects or selectByLayersAndTypes, so code that selects by
  // another route still gets the inner object's answer.
  bool selectObjects(const CString& a0, CStringArray& a1, const CStringList& a2, const CStringList& a3,
                     const CString& a4) override {
    return m_inner->selectObjects(a0, a1, a2, a3, a4);
  }
  bool selectObjectsOnLayers(const CString& a0, CStringArray& a1, const CStringList& a2, const CString& a3) override {
    return m_inner->selectObjectsOnLayers(a0, a1, a2, a3);
  }
  bool selectAnyObjects(const CString& a0, CStringArray& a1, const CString& a2) override {
    return m_inner->selectAnyObjects(a0, a1, a2);
  }
  // Has no array for handles, unlike the selection calls above; the bool is all that comes back
  // through this layer.
  bool selectByLayersAndTypes(const CString& a0, const CStringList& a1, const CStringList& a2) override {
    return m_inner->selectByLayersAndTypes(a0, a1, a2);
  }
  bool getModelSpaceObjectsOnLayers(const CStringList& a0, CStringArray& a1) override {
    return m_inner->getModelSpaceObjectsOnLayers(a0, a1);
  }
  CString getObjectLayer(const CString& a0) override { return m_inner->getObjectLayer(a0); }
  CString getObjectType(const CString& a0) override { return m_inner->getObjectType(a0); }
  CString getBlockName(const CString& a0) override { return m_inner->getBlockName(a0); }
  CString getInsertBlockName(const CString& a0) override { return m_inner->getInsertBlockName(a0); }
  double getDrawingUnit(bool a0) override { return m_inner->getDrawingUnit(a0); }
  bool getObjectPosition(const CString& a0, vxBasePoint3d& a1) override { return m_inner->getObjectPosition(a0, a1); }
  bool getInsertionPoint(const CString& a0, vxBasePoint3d& a1, double& a2) override {
    return m_inner->getInsertionPoint(a0, a1, a2);
  }
  int getObjectPoints(const CString& a0, vxBasePoint3dArray& a1) override { return m_inner->getObjectPoints(a0, a1); }
  // The text pointer is passed on as it is, so it must stay valid for the whole call. Pointers the
  // inner object puts into a3 are neither copied nor freed here.
  bool getConnectionRecords(const CString& a0, const wchar_t* a1, int a2, vxNetAnschlussPtrArray& a3) override {
    return m_inner->getConnectionRecords(a0, a1, a2, a3);
  }
  bool getConnectionPositions(const CString& a0, const wchar_t* a1, int a2, vxBasePoint3dArray& a3) override {
    return m_inner->getConnectionPositions(a0, a1, a2, a3);
  }
  bool isNetworkObject(const CString& a0) override { return m_inner->isNetworkObject(a0); }
  int getDisplayColorIndex(const CString& a0) override { return m_inner->getDisplayColorIndex(a0); }
  bool getColorIndex(const CString& a0, int& a1) override { return m_inner->getColorIndex(a0, a1); }
  // The colour is a reference to const unsigned short, and an override must repeat that exactly.
  // Taking it by value would be a different signature, which the override keyword turns into a
  // compile error instead of a silent new overload.
  bool setColorIndex(const CString& a0, const unsigned short& a1) override { return m_inner->setColorIndex(a0, a1); }
  bool showColorEntryObjects(double a0, clrInfoArray& a1, CStringArray& a2) override {
    return m_inner->showColorEntryObjects(a0, a1, a2);
  }
  int setLineweightDisplay(int a0) override { return m_inner->setLineweightDisplay(a0); }
  bool getDynamicBlockValue(const CString& a0, const CString& a1, double& a2) override {
    return m_inner->getDynamicBlockValue(a0, a1, a2);
  }
  bool setAttributeText(const CString& a0, const wchar_t* a1, const wchar_t* a2) override {
    return m_inner->setAttributeText(a0, a1, a2);
  }
  bool getAttributeText(const CString& a0, const wchar_t* a1, CString& a2) override {
    return m_inner->getAttributeText(a0, a1, a2);
  }
  // The name is taken by value and copied again for the inner call, while a2 is the caller's own
  // string. The int result is passed on as an int, so codes other than 0 and 1 would survive.
  int getObjectStringVariable(CADWrapper::enModuletype a0, CString a1, CString& a2, int a3,
                              const CString& a4) override {
    return m_inner->getObjectStringVariable(a0, a1, a2, a3, a4);
  }
  int getStringVariable(CADWrapper::enModuletype a0, CString a1, CString& a2, int a3) override {
    return m_inner->getStringVariable(a0, a1, a2, a3);
  }
  int getIntVariable(CADWrapper::enModuletype a0, CString a1, int& a2, int a3) override {
    return m_inner->getIntVariable(a0, a1, a2, a3);
  }
  int getDoubleVariable(CADWrapper::enModuletype a0, CString a1, double& a2, int a3) override {
    return m_inner->getDoubleVariable(a0, a1, a2, a3);
  }
  // The set, define and store calls are three separate routes into the inner object. Intercepting
  // one of them leaves the other two still reaching it, so a test that must keep all variable
  // writes away from the host has to override each route it expects.
  int setObjectStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3, const CString& a4) override {
    return m_inner->setObjectStringVariable(a0, a1, a2, a3, a4);
  }
  int setStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3) override {
    return m_inner->setStringVariable(a0, a1, a2, a3);
  }
  // Here a2 and a3 are both int, so swapping them would compile unnoticed; in the string form
  // above the types would catch it.
  int setIntVariable(CADWrapper::enModuletype a0, CString a1, int a2, int a3) override {
    return m_inner->setIntVariable(a0, a1, a2, a3);
  }
  int setDoubleVariable(CADWrapper::enModuletype a0, CString a1, double a2, int a3) override {
    return m_inner->setDoubleVariable(a0, a1, a2, a3);
  }
  int defineObjectStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3,
                                 const CString& a4) override {
    return m_inner->defineObjectStringVariable(a0, a1, a2, a3, a4);
  }
  int defineStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3) override {
    return m_inner->defineStringVariable(a0, a1, a2, a3);
  }
  int defineIntVariable(CADWrapper::enModuletype a0, CString a1, int a2, int a3) override {
    return m_inner->defineIntVariable(a0, a1, a2, a3);
  }
  int defineDoubleVariable(CADWrapper::enModuletype a0, CString a1, double a2, int a3) override {
    return m_inner->defineDoubleVariable(a0, a1, a2, a3);
  }
  // An override that keeps the value itself needs getObjectStringVariable overridden too, as
  // XDataWrapper does. Otherwise the read goes to the inner object, which never received the
  // value.
  int storeObjectStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3,
                                const CString& a4) override {
    return m_inner->storeObjectStringVariable(a0, a1, a2, a3, a4);
  }
  int storeStringVariable(CADWrapper::enModuletype a0, CString a1, CString a2, int a3) override {
    return m_inner->storeStringVariable(a0, a1, a2, a3);
  }
  int storeIntVariable(CADWrapper::enModuletype a0, CString a1, int a2, int a3) override {
    return m_inner->storeIntVariable(a0, a1, a2, a3);
  }
  int storeDoubleVariable(CADWrapper::enModuletype a0, CString a1, double a2, int a3) override {
    return m_inner->storeDoubleVariable(a0, a1, a2, a3);
  }
  // Lists names from the inner object only; variables that a derived class keeps for itself do not
  // appear unless it adds them here.
  int findVariableNames(CString a0, CStringList& a1) override { return m_inner->findVariableNames(a0, a1); }
  bool getAttributes(const CString& a0, vxAttributeArray& a1) override { return m_inner->getAttributes(a0, a1); }
  // The attribute array is a non-const reference, so any change the inner object makes to it is
  // visible to the caller afterwards.
  bool setAttributeData(int a0, const CString& a1, vxAttributeArray& a2, int a3, int a4) override {
    return m_inner->setAttributeData(a0, a1, a2, a3, a4);
  }
  // Takes an extra int before the output, which the int, string and bool readers below do not
  // have; the result is therefore a3 here and a2 there.
  bool getAttributeDouble(const CString& a0, const CString& a1, int a2, double& a3) override {
    return m_inner->getAttributeDouble(a0, a1, a2, a3);
  }
  bool getAttributeInt(const CString& a0, const CString& a1, int& a2) override {
    return m_inner->getAttributeInt(a0, a1, a2);
  }
  bool getAttributeString(const CString& a0, const CString& a1, CString& a2) override {
    return m_inner->getAttributeString(a0, a1, a2);
  }
  bool getAttributeBool(const CString& a0, const CString& a1, bool& a2) override {
    return m_inner->getAttributeBool(a0, a1, a2);
  }
  // The reserved calls are forwarded like the named ones. Without this line CADWrapper's own
  // version would answer in place of the wrapped object, or this class would become abstract if
  // that version is pure virtual.
  int reserved62(int a0, int a1) override { return m_inner->reserved62(a0, a1); }
  int reserved63(int a0, int a1) override { return m_inner->reserved63(a0, a1); }
  bool setAttributes(int a0, const CString& a1, vxAttributeArray& a2, bool a3) override {
    return m_inner->setAttributes(a0, a1, a2, a3);
  }
  bool storeHostNodeData(const CString& a0, const CString& a1, CNode& a2) override {
    return m_inner->storeHostNodeData(a0, a1, a2);
  }
  int highlightObject(const CString& a0, int a1) override { return m_inner->highlightObject(a0, a1); }
  int unhighlightObject(const CString& a0) override { return m_inner->unhighlightObject(a0); }
  void selectObjectsInView(int a0, const CStringArray& a1) override { m_inner->selectObjectsInView(a0, a1); }
  void eraseReportSymbols() override { m_inner->eraseReportSymbols(); }
  void insertReportSymbol(const vxBasePoint3d& a0, CString a1) override { m_inner->insertReportSymbol(a0, a1); }
  bool drawLine(const CString& a0, const vxBasePoint3dArray& a1, const CString& a2, const unsigned short& a3,
                const double& a4) override {
    return m_inner->drawLine(a0, a1, a2, a3, a4);
  }
  // The settings pointer is passed on unread, so a null pointer arrives at the inner object as
  // null.
  void showLocation(const vxBasePoint3d& a0, CPfeilSettings* a1, double a2, int a3) override {
    m_inner->showLocation(a0, a1, a2, a3);
  }
  void refreshView() override { m_inner->refreshView(); }
  // Begin and end are forwarded one by one, with no count kept here. A derived class that
  // suppresses one should suppress the other too, or the inner object sees an unmatched call.
  void beginDrawingInteraction(CWnd* a0, int a1) override { m_inner->beginDrawingInteraction(a0, a1); }
  void endDrawingInteraction(CWnd* a0, int a1) override { m_inner->endDrawingInteraction(a0, a1); }
  // Asked of the inner object each time. An override can return true to take the caller's cancel
  // path without any input from a user.
  bool isCancelRequested() override { return m_inner->isCancelRequested(); }
  void reserved77(const vxBasePoint3d& a0, const vxBasePoint3d& a1, int a2, int a3) override {
    m_inner->reserved77(a0, a1, a2, a3);
  }
  void zoomToExtents(const vxBaseExtents& a0) override { m_inner->zoomToExtents(a0); }
  void updateDisplay() override { m_inner->updateDisplay(); }
  void showPreviewImages(const CStringArray& a0, const CString& a1) override { m_inner->showPreviewImages(a0, a1); }
  bool canZoom() override { return m_inner->canZoom(); }
  CString getDrawingName(bool a0) override { return m_inner->getDrawingName(a0); }
  void placeTextOnLayer(const CString& a0, const CString& a1) override { m_inner->placeTextOnLayer(a0, a1); }
  int openHelpTopic(int a0) override { return m_inner->openHelpTopic(a0); }
  int getDrawingType() override { return m_inner->getDrawingType(); }
  int isBetaFeatureEnabled(const CString& a0) override { return m_inner->isBetaFeatureEnabled(a0); }
  void prepareNetPrint(CNetPrintDialog* a0) override { m_inner->prepareNetPrint(a0); }
  CString getTqmVersion() override { return m_inner->getTqmVersion(); }
  CString getProductVersion() override { return m_inner->getProductVersion(); }
  void addProgramName(CDataTree& a0, const CString& a1) override { m_inner->addProgramName(a0, a1); }
  void getCatalogList(CatalogList& a0, const wchar_t* a1, bool a2, const wchar_t* a3) override {
    m_inner->getCatalogList(a0, a1, a2, a3);
  }
  void getTecCatalogList(CatalogList& a0, int a1, bool a2) override { m_inner->getTecCatalogList(a0, a1, a2); }
  bool getDuctBendData(const CString& a0, double& a1, double& a2, int& a3, int& a4) override {
    return m_inner->getDuctBendData(a0, a1, a2, a3, a4);
  }
  bool reserved94(int a0, int a1, int a2, int a3) override { return m_inner->reserved94(a0, a1, a2, a3); }
  bool getDuctTransitionData(const CString& a0, double& a1, double& a2, double& a3, double& a4) override {
    return m_inner->getDuctTransitionData(a0, a1, a2, a3, a4);
  }
  // Five double references in a row are told apart by their order alone; a swapped pair would
  // compile and hand back exchanged values.
  bool getDuctBranchData(const CString& a0, double& a1, double& a2, double& a3, double& a4, double& a5) override {
    return m_inner->getDuctBranchData(a0, a1, a2, a3, a4, a5);
  }
  bool reserved97(const CString& a0, int& a1, int& a2, int& a3, int& a4) override {
    return m_inner->reserved97(a0, a1, a2, a3, a4);
  }
  CString getComponentBodyData(int a0, const CString& a1, const CString& a2) override {
    return m_inner->getComponentBodyData(a0, a1, a2);
  }
  CString getObjectManufacturer(const CString& a0) override { return m_inner->getObjectManufacturer(a0); }
  CString getObjectArticleNumber(const CString& a0) override { return m_inner->getObjectArticleNumber(a0); }
  CString getObjectShortText(const CString& a0) override { return m_inner->getObjectShortText(a0); }
  bool getLayerNames(CStringList& a0, bool a1) override { return m_inner->getLayerNames(a0, a1); }
  bool getNetworkLayerNames(int a0, CStringList& a1, bool a2) override {
    return m_inner->getNetworkLayerNames(a0, a1, a2);
  }
  void removeFrozenLayers(CStringList& a0) override { m_inner->removeFrozenLayers(a0); }
  bool getObjectExtents(const CString& a0, vxBaseExtents& a1, vxBaseExtentsArray& a2, bool a3) override {
    return m_inner->getObjectExtents(a0, a1, a2, a3);
  }
  // The tail is int, double, int, and these convert into each other implicitly. Exchanging a5 and
  // a6 in the call would compile, and a factor of 0.5 would arrive as 0.
  CString insertBlock(int a0, const CString& a1, const CString& a2, const CString& a3, const vxBasePlane3d& a4, int a5,
                      double a6, int a7) override {
    return m_inner->insertBlock(a0, a1, a2, a3, a4, a5, a6, a7);
  }
  bool drawPoint(const vxBasePoint3d& a0, const CString& a1, const unsigned short& a2, bool a3) override {
    return m_inner->drawPoint(a0, a1, a2, a3);
  }
  // Takes the same four arrays as updateDucts3d, so the types do not reveal a mix-up between the
  // two bodies. All four are non-const and may come back changed.
  bool updatePipes3d(CStringArray& a0, vxIntArray& a1, CStringArray& a2, CStringArray& a3) override {
    return m_inner->updatePipes3d(a0, a1, a2, a3);
  }
  bool updateDucts3d(CStringArray& a0, vxIntArray& a1, CStringArray& a2, CStringArray& a3) override {
    return m_inner->updateDucts3d(a0, a1, a2, a3);
  }
  bool getStoreyNames(CStringArray& a0) override { return m_inner->getStoreyNames(a0); }
  bool reserved111(int a0, int a1) override { return m_inner->reserved111(a0, a1); }
  CString reserved112(const CString& a0) override { return m_inner->reserved112(a0); }
  CString insertAlignedBlock(const CString& a0, const int& a1, const int& a2, const vxBasePlane3d& a3,
                             const unsigned short& a4, const double& a5) override {
    return m_inner->insertAlignedBlock(a0, a1, a2, a3, a4, a5);
  }
  bool getBlockContours(const CString& a0, vxBasePoint3dArray& a1, bool a2, double a3, double a4) override {
    return m_inner->getBlockContours(a0, a1, a2, a3, a4);
  }
  CString insertBlockAtPlane(const CString& a0, const CString& a1, const vxBasePlane3d& a2, const double& a3) override {
    return m_inner->insertBlockAtPlane(a0, a1, a2, a3);
  }
  CString getFormatLayerName() override { return m_inner->getFormatLayerName(); }
  bool getRoofLayerNames(CStringList& a0, const wchar_t* a1) override { return m_inner->getRoofLayerNames(a0, a1); }
  void showFlowPath(int a0, const vxBasePoint3dArray& a1, const vxBasePoint3dArray& a2) override {
    m_inner->showFlowPath(a0, a1, a2);
  }
  void collectTextsOnLayers(double& a0, const CStringList& a1) override { m_inner->collectTextsOnLayers(a0, a1); }
  int moveBlockReference(const CString& a0, const vxBaseVector3d& a1) override {
    return m_inner->moveBlockReference(a0, a1);
  }
  CString createLabelBlock(bool a0, const LabelElementArray& a1, bool a2, const wchar_t* a3) override {
    return m_inner->createLabelBlock(a0, a1, a2, a3);
  }
  bool getTextLayerNames(int a0, CStringList& a1, bool a2) override { return m_inner->getTextLayerNames(a0, a1, a2); }
  bool getLabelPlane(vxBasePlane3d& a0, CString& a1, vxBasePlane3d& a2, vxBasePoint3d& a3) override {
    return m_inner->getLabelPlane(a0, a1, a2, a3);
  }
  // Both outputs have the same type; the first argument must stay first, or the caller gets the
  // two planes exchanged.
  void getWorldAndUcsPlanes(vxBasePlane3d& a0, vxBasePlane3d& a1) override { m_inner->getWorldAndUcsPlanes(a0, a1); }
  bool hasBlockDefinition(const CString& a0) override { return m_inner->hasBlockDefinition(a0); }
  CString getComponentTextLayerName(int a0) override { return m_inner->getComponentTextLayerName(a0); }
  bool runHostTransaction(const CString& a0, int a1) override { return m_inner->runHostTransaction(a0, a1); }
  // Answered by the inner object on its own. Overriding getDrawingType in a derived class does not
  // alter this result, so a test that fakes the drawing type has to override both to stay
  // consistent.
  bool isDrawingTypeCode2() override { return m_inner->isDrawingTypeCode2(); }
  bool isViewLocked() override { return m_inner->isViewLocked(); }
  bool reserved130(int a0, int a1, int a2) override { return m_inner->reserved130(a0, a1, a2); }
  bool reserved131(int a0, int a1, int a2) override { return m_inner->reserved131(a0, a1, a2); }
  int getRooms(vxPositionMap& a0, vxRoomNodeMap& a1) override { return m_inner->getRooms(a0, a1); }
  // The inner object writes a node pointer straight into the caller's variable. This layer neither
  // copies nor frees the node, so whatever ownership rule the inner object has applies unchanged.
  bool getRoomData(const CString& a0, CNode** a1) override { return m_inner->getRoomData(a0, a1); }
  bool setRoomData(const CString& a0, CNode* a1) override { return m_inner->setRoomData(a0, a1); }
  bool reserved135(int a0, int a1, int a2) override { return m_inner->reserved135(a0, a1, a2); }
  bool reserved136(int a0, int a1, int a2) override { return m_inner->reserved136(a0, a1, a2); }
  void printMessage(const CString& a0) override { m_inner->printMessage(a0); }
  // The handle is a CString by value here, unlike the const reference most calls use; an override
  // has to match that.
  bool getObjectOrientation(CString a0, vxBasePoint3d& a1, vxBaseVector3d& a2, double& a3) override {
    return m_inner->getObjectOrientation(a0, a1, a2, a3);
  }
  bool rotatePointOnPlane(const vxBasePoint3d& a0, const vxBaseVector3d& a1, const double* a2,
                          vxBaseVector3d& a3) override {
    return m_inner->rotatePointOnPlane(a0, a1, a2, a3);
  }
  CString getMediumNameOfLayer(const CString& a0) override { return m_inner->getMediumNameOfLayer(a0); }
  CString getObjectUuid(const CString& a0) override { return m_inner->getObjectUuid(a0); }
  double reserved142(int a0, int a1, int a2) override { return m_inner->reserved142(a0, a1, a2); }
  vxBaseVector3d getViewDirection() override { return m_inner->getViewDirection(); }
  void updateReportList(int a0, int a1, vxReportUtil* a2) override { m_inner->updateReportList(a0, a1, a2); }
  void afterReportDialogClosed() override { m_inner->afterReportDialogClosed(); }
  // Belongs together with callHostFunction: a derived class that announces a function of its own
  // here must also handle that name there, since the call would otherwise go to the inner object.
  bool hasHostFunction(const CString& a0) override { return m_inner->hasHostFunction(a0); }
  // The node a1 is the caller's own object, and the returned pointer is exactly the one the inner
  // object gave, null included.
  CNode* callHostFunction(const CString& a0, CNode& a1, int a2) override {
    return m_inner->callHostFunction(a0, a1, a2);
  }
  CWnd* getMainWindow() override { return m_inner->getMainWindow(); }
  bool prepareNetworkCapture(const CString& a0, CString& a1, CString& a2, CString& a3) override {
    return m_inner->prepareNetworkCapture(a0, a1, a2, a3);
  }
  double getCurveLength(const CString& a0) override { return m_inner->getCurveLength(a0); }

 protected:
  // Not owned: no destructor here deletes it, and copies of the wrapper share the same inner
  // object. Being protected, it lets a derived class reach the inner object directly, past its own
  // overrides.
  CADWrapper* m_inner;
};

// The wrapped bridge answering another host kind (for what a host kind withholds or changes).
class HostKindWrapper : public ForwardingCadWrapper {
 public:
  // With kind 2, for example, callers of this object get 2 from getHostType while the inner object
  // keeps reporting its own kind to anyone who asks it directly. All other calls still behave as
  // the inner host does.
  HostKindWrapper(CADWrapper* inner, int kind) : ForwardingCadWrapper(inner), m_kind(kind) {}
  // Never consults the inner object. An answer that was cached before this wrapper came into use
  // is not changed by it; HostKindCachesScope sets both module caches to -1 for its lifetime for
  // that purpose.
  int getHostType() override { return m_kind; }

 private:
  // Set once by the constructor and not changed afterwards.
  int m_kind;
};
