// Test implementation of the CAD wrapper: every operation gives the neutral
// answer (false, 0, an empty text, nothing).
#pragma once

#include "netcommon/CADWrapper.h"

// Lets code that depends on CADWrapper run without a CAD host behind it. The methods either do
// nothing or return a value-initialised result; getCurveLength is the exception and answers -1.0.
// The class adds no data members, so no call influences a later one, calls may come in any order,
// and a value handed to a setter can't be read back through a getter. Arguments passed by
// reference or pointer are not written, so a caller finds its own starting values in them. A test
// that needs a real answer can derive from this class and override just the methods concerned.
class StubCadWrapper : public CADWrapper {
 public:
  // The empty braces take their value from the declared return type: 0 here, false for bool, 0.0
  // for double, a null pointer for CWnd*. If a return type changes in the base class, the body can
  // often stay as it is.
  int getHostType() override { return {}; }
  bool registerAppName(const CString&) override { return {}; }
  // Both callbacks are dropped and never invoked. Code under test that waits for a document event
  // won't see one unless the test calls its handler directly.
  void setDocumentCallbacks(CADWrapper::DocumentCallback, CADWrapper::DocumentCallback) override {}
  bool getPreselectedObject(CString&) override { return {}; }
  // Returns 0 and leaves the array alone. An array that held two entries before the call still
  // holds two afterwards, so the result and the array agree only if the caller passes an empty
  // one.
  int getPreselectedObjects(CStringArray&, const CStringList&) override { return {}; }
  bool pickObject(const CString&, CString&) override { return {}; }
  bool getXData(const CString&, vxResbufList&, const CString&) override { return {}; }
  bool setXData(const CString&, vxResbufList&) override { return {}; }
  // On false neither the buffer list nor the int is assigned. A caller that reads the int without
  // checking the result sees whatever it put there, so it must be initialised first.
  bool getObjectDictRecord(const CString&, const CString&, vxResbufList&, int&) override { return {}; }
  bool askConnectedObjectFirst(const CString&, int, int) override { return {}; }
  bool askConnectedObjectSecond(const CString&, int, int) override { return {}; }
  // False for every argument, even for text that an earlier call was given. Code that checks
  // validity first will therefore take its early exit under this stub, and the steps behind that
  // check stay unexercised.
  bool isValidObject(const CString&) override { return {}; }
  bool isInActiveView(const CString&) override { return {}; }
  bool isShownInActiveView(const CString&) override { return {}; }
  bool deleteObject(const CString&) override { return {}; }
  bool selectObjects(const CString&, CStringArray&, const CStringList&, const CStringList&, const CString&) override {
    return {};
  }
  bool selectObjectsOnLayers(const CString&, CStringArray&, const CStringList&, const CString&) override { return {}; }
  bool selectAnyObjects(const CString&, CStringArray&, const CString&) override { return {}; }
  bool selectByLayersAndTypes(const CString&, const CStringList&, const CStringList&) override { return {}; }
  bool getModelSpaceObjectsOnLayers(const CStringList&, CStringArray&) override { return {}; }
  CString getObjectLayer(const CString&) override { return {}; }
  CString getObjectType(const CString&) override { return {}; }
  CString getBlockName(const CString&) override { return {}; }
  CString getInsertBlockName(const CString&) override { return {}; }
  // The unit is 0.0, not 1.0. Multiplying by it turns lengths into 0, and dividing by it gives
  // infinity or NaN in IEEE arithmetic, so a test of scaled lengths needs its own override.
  double getDrawingUnit(bool) override { return {}; }
  bool getObjectPosition(const CString&, vxBasePoint3d&) override { return {}; }
  bool getInsertionPoint(const CString&, vxBasePoint3d&, double&) override { return {}; }
  int getObjectPoints(const CString&, vxBasePoint3dArray&) override { return {}; }
  bool getConnectionRecords(const CString&, const wchar_t*, int, vxNetAnschlussPtrArray&) override { return {}; }
  bool getConnectionPositions(const CString&, const wchar_t*, int, vxBasePoint3dArray&) override { return {}; }
  bool isNetworkObject(const CString&) override { return {}; }
  int getDisplayColorIndex(const CString&) override { return {}; }
  bool getColorIndex(const CString&, int&) override { return {}; }
  bool setColorIndex(const CString&, const unsigned short&) override { return {}; }
  bool showColorEntryObjects(double, clrInfoArray&, CStringArray&) override { return {}; }
  int setLineweightDisplay(int) override { return {}; }
  bool getDynamicBlockValue(const CString&, const CString&, double&) override { return {}; }
  bool setAttributeText(const CString&, const wchar_t*, const wchar_t*) override { return {}; }
  bool getAttributeText(const CString&, const wchar_t*, CString&) override { return {}; }
  // The variable getters return 0 and don't touch the output argument. An int preset to 5 is still
  // 5 after getIntVariable, which lets a caller's default survive the call.
  int getObjectStringVariable(CADWrapper::enModuletype, CString, CString&, int, const CString&) override { return {}; }
  int getStringVariable(CADWrapper::enModuletype, CString, CString&, int) override { return {}; }
  int getIntVariable(CADWrapper::enModuletype, CString, int&, int) override { return {}; }
  int getDoubleVariable(CADWrapper::enModuletype, CString, double&, int) override { return {}; }
  // The set, define and store families discard the value and return 0. Calling setIntVariable with
  // 3 and then getIntVariable doesn't yield 3; a round-trip test needs an override that keeps
  // state.
  int setObjectStringVariable(CADWrapper::enModuletype, CString, CString, int, const CString&) override { return {}; }
  int setStringVariable(CADWrapper::enModuletype, CString, CString, int) override { return {}; }
  int setIntVariable(CADWrapper::enModuletype, CString, int, int) override { return {}; }
  int setDoubleVariable(CADWrapper::enModuletype, CString, double, int) override { return {}; }
  int defineObjectStringVariable(CADWrapper::enModuletype, CString, CString, int, const CString&) override {
    return {};
  }
  int defineStringVariable(CADWrapper::enModuletype, CString, CString, int) override { return {}; }
  int defineIntVariable(CADWrapper::enModuletype, CString, int, int) override { return {}; }
  int defineDoubleVariable(CADWrapper::enModuletype, CString, double, int) override { return {}; }
  int storeObjectStringVariable(CADWrapper::enModuletype, CString, CString, int, const CString&) override { return {}; }
  int storeStringVariable(CADWrapper::enModuletype, CString, CString, int) override { return {}; }
  int storeIntVariable(CADWrapper::enModuletype, CString, int, int) override { return {}; }
  int storeDoubleVariable(CADWrapper::enModuletype, CString, double, int) override { return {}; }
  int findVariableNames(CString, CStringList&) override { return {}; }
  bool getAttributes(const CString&, vxAttributeArray&) override { return {}; }
  bool setAttributeData(int, const CString&, vxAttributeArray&, int, int) override { return {}; }
  bool getAttributeDouble(const CString&, const CString&, int, double&) override { return {}; }
  bool getAttributeInt(const CString&, const CString&, int&) override { return {}; }
  bool getAttributeString(const CString&, const CString&, CString&) override { return {}; }
  bool getAttributeBool(const CString&, const CString&, bool&) override { return {}; }
  int reserved62(int, int) override { return {}; }
  int reserved63(int, int) override { return {}; }
  bool setAttributes(int, const CString&, vxAttributeArray&, bool) override { return {}; }
  bool storeHostNodeData(const CString&, const CString&, CNode&) override { return {}; }
  int highlightObject(const CString&, int) override { return {}; }
  int unhighlightObject(const CString&) override { return {}; }
  void selectObjectsInView(int, const CStringArray&) override {}
  void eraseReportSymbols() override {}
  void insertReportSymbol(const vxBasePoint3d&, CString) override {}
  bool drawLine(const CString&, const vxBasePoint3dArray&, const CString&, const unsigned short&,
                const double&) override {
    return {};
  }
  void showLocation(const vxBasePoint3d&, CPfeilSettings*, double, int) override {}
  void refreshView() override {}
  void beginDrawingInteraction(CWnd*, int) override {}
  void endDrawingInteraction(CWnd*, int) override {}
  // Constantly false, so a loop that polls for cancellation runs to its natural end. A test of the
  // abort path has to override this method.
  bool isCancelRequested() override { return {}; }
  void reserved77(const vxBasePoint3d&, const vxBasePoint3d&, int, int) override {}
  void zoomToExtents(const vxBaseExtents&) override {}
  void updateDisplay() override {}
  void showPreviewImages(const CStringArray&, const CString&) override {}
  bool canZoom() override { return {}; }
  CString getDrawingName(bool) override { return {}; }
  void placeTextOnLayer(const CString&, const CString&) override {}
  int openHelpTopic(int) override { return {}; }
  int getDrawingType() override { return {}; }
  int isBetaFeatureEnabled(const CString&) override { return {}; }
  void prepareNetPrint(CNetPrintDialog*) override {}
  CString getTqmVersion() override { return {}; }
  CString getProductVersion() override { return {}; }
  void addProgramName(CDataTree&, const CString&) override {}
  // With no return value, the unchanged list is the only outcome. A caller that passes a filled
  // list keeps its entries, because nothing is cleared here.
  void getCatalogList(CatalogList&, const wchar_t*, bool, const wchar_t*) override {}
  void getTecCatalogList(CatalogList&, int, bool) override {}
  bool getDuctBendData(const CString&, double&, double&, int&, int&) override { return {}; }
  bool reserved94(int, int, int, int) override { return {}; }
  bool getDuctTransitionData(const CString&, double&, double&, double&, double&) override { return {}; }
  bool getDuctBranchData(const CString&, double&, double&, double&, double&, double&) override { return {}; }
  bool reserved97(const CString&, int&, int&, int&, int&) override { return {}; }
  CString getComponentBodyData(int, const CString&, const CString&) override { return {}; }
  CString getObjectManufacturer(const CString&) override { return {}; }
  CString getObjectArticleNumber(const CString&) override { return {}; }
  CString getObjectShortText(const CString&) override { return {}; }
  bool getLayerNames(CStringList&, bool) override { return {}; }
  bool getNetworkLayerNames(int, CStringList&, bool) override { return {}; }
  void removeFrozenLayers(CStringList&) override {}
  bool getObjectExtents(const CString&, vxBaseExtents&, vxBaseExtentsArray&, bool) override { return {}; }
  // The empty text is the whole answer: no block is created, and there is no name or handle to
  // pass on to later calls.
  CString insertBlock(int, const CString&, const CString&, const CString&, const vxBasePlane3d&, int, double,
                      int) override {
    return {};
  }
  bool drawPoint(const vxBasePoint3d&, const CString&, const unsigned short&, bool) override { return {}; }
  bool updatePipes3d(CStringArray&, vxIntArray&, CStringArray&, CStringArray&) override { return {}; }
  bool updateDucts3d(CStringArray&, vxIntArray&, CStringArray&, CStringArray&) override { return {}; }
  bool getStoreyNames(CStringArray&) override { return {}; }
  bool reserved111(int, int) override { return {}; }
  CString reserved112(const CString&) override { return {}; }
  CString insertAlignedBlock(const CString&, const int&, const int&, const vxBasePlane3d&, const unsigned short&,
                             const double&) override {
    return {};
  }
  bool getBlockContours(const CString&, vxBasePoint3dArray&, bool, double, double) override { return {}; }
  CString insertBlockAtPlane(const CString&, const CString&, const vxBasePlane3d&, const double&) override {
    return {};
  }
  CString getFormatLayerName() override { return {}; }
  bool getRoofLayerNames(CStringList&, const wchar_t*) override { return {}; }
  void showFlowPath(int, const vxBasePoint3dArray&, const vxBasePoint3dArray&) override {}
  void collectTextsOnLayers(double&, const CStringList&) override {}
  int moveBlockReference(const CString&, const vxBaseVector3d&) override { return {}; }
  CString createLabelBlock(bool, const LabelElementArray&, bool, const wchar_t*) override { return {}; }
  bool getTextLayerNames(int, CStringList&, bool) override { return {}; }
  bool getLabelPlane(vxBasePlane3d&, CString&, vxBasePlane3d&, vxBasePoint3d&) override { return {}; }
  void getWorldAndUcsPlanes(vxBasePlane3d&, vxBasePlane3d&) override {}
  bool hasBlockDefinition(const CString&) override { return {}; }
  CString getComponentTextLayerName(int) override { return {}; }
  bool runHostTransaction(const CString&, int) override { return {}; }
  // False agrees with getDrawingType, which answers 0. An override of one should be matched by the
  // other, or the code under test sees contradictory answers.
  bool isDrawingTypeCode2() override { return {}; }
  bool isViewLocked() override { return {}; }
  bool reserved130(int, int, int) override { return {}; }
  bool reserved131(int, int, int) override { return {}; }
  // Reports 0 and leaves both maps as they were passed, so an iteration over maps that were empty
  // before the call does nothing.
  int getRooms(vxPositionMap&, vxRoomNodeMap&) override { return {}; }
  // The pointer behind the CNode** is not set to null on failure. The caller must initialise it
  // before the call or test the result before using it.
  bool getRoomData(const CString&, CNode**) override { return {}; }
  bool setRoomData(const CString&, CNode*) override { return {}; }
  bool reserved135(int, int, int) override { return {}; }
  bool reserved136(int, int, int) override { return {}; }
  void printMessage(const CString&) override {}
  // The first parameter is a CString by value, unlike the const reference used by most neighbours.
  // With override, a parameter list that differs from the base declaration fails to compile
  // instead of silently adding an overload.
  bool getObjectOrientation(CString, vxBasePoint3d&, vxBaseVector3d&, double&) override { return {}; }
  // Neither the points nor the const double* are read, so even a null pointer does no harm here.
  // The output vector keeps its old contents.
  bool rotatePointOnPlane(const vxBasePoint3d&, const vxBaseVector3d&, const double*, vxBaseVector3d&) override {
    return {};
  }
  CString getMediumNameOfLayer(const CString&) override { return {}; }
  CString getObjectUuid(const CString&) override { return {}; }
  double reserved142(int, int, int) override { return {}; }
  // Here the empty braces need a vxBaseVector3d that can be built without arguments; the direction
  // returned is whatever that construction gives, so a calculation should not count on a unit
  // vector.
  vxBaseVector3d getViewDirection() override { return {}; }
  void updateReportList(int, int, vxReportUtil*) override {}
  void afterReportDialogClosed() override {}
  bool hasHostFunction(const CString&) override { return {}; }
  // Returns a null pointer and leaves the CNode argument unchanged, so there is no result to
  // release. Together with hasHostFunction answering false, this describes a host that offers no
  // functions.
  CNode* callHostFunction(const CString&, CNode&, int) override { return {}; }
  CWnd* getMainWindow() override { return {}; }
  bool prepareNetworkCapture(const CString&, CString&, CString&, CString&) override { return {}; }
  // The one result that differs from the type's empty value. A length can't be negative, so a
  // caller can tell -1.0 from a curve of length 0.0; adding it to a sum unchecked would shorten
  // the total by 1.
  double getCurveLength(const CString&) override { return -1.0; }
};
