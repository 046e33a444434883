// The slot order of the CAD wrapper is fixed: modules and the CAD bridge are
// built separately against it. These checks read each operation's position
// in the table of virtual functions from its member-function pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "StubCadWrapper.h"

namespace {

// Position of a virtual member function in its class's table, or -1 for a
// pointer that does not name a virtual function (Itanium C++ ABI).
template <class MemberPtr>
long virtualSlotOf(MemberPtr pmf) {
  // Under the Itanium C++ ABI a pointer to a member function is two machine words. The first says
  // which function is meant, the second how far to shift `this`. Which of the two carries the mark
  // for a virtual function depends on the processor, hence the two branches below.
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } rep;
  // The copy below reads as many bytes as this struct has. On an ABI with member pointers of
  // another size the build stops here, before a wrong slot number could come out.
  static_assert(sizeof(MemberPtr) == sizeof(Representation));
  // The language has no cast from a member pointer to an integer or to this struct, so the bytes
  // are copied out instead.
  std::memcpy(&rep, &pmf, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
  // On ARM the low bit of a code address can select the instruction set, so the ABI puts the
  // virtual mark into the low bit of `adj`. `ptr` is then the plain byte offset in the table: with
  // 8-byte pointers, 664 gives 664 / 8 = slot 83.
  if ((rep.adj & 1) == 0) return -1;
  return long(rep.ptr / sizeof(void*));
#else
  // Elsewhere the mark sits in `ptr` itself, which holds the byte offset plus 1. It has to come
  // off before the division: slot 83 with 8-byte pointers is stored as 665, and (665 - 1) / 8 =
  // 83.
  if ((rep.ptr & 1) == 0) return -1;
  return long((rep.ptr - 1) / sizeof(void*));
#endif
}

// One row of the contract: the position agreed on, the operation's name for the failure message,
// and the position the compiler really gave it.
struct SlotEntry {
  int slot;
  const char* name;
  // Holds -1 when the operation is no longer virtual. No row has a negative `slot`, so that case
  // fails the comparison too.
  long actual;
};

// The operation is written once and serves as both the printed name and the member pointer, so the
// two can't drift apart. A renamed or removed operation breaks the build here. So does an
// overloaded one, because the template can't tell which overload is meant.
#define VX_SLOT(n, op) \
  SlotEntry { n, #op, virtualSlotOf(&CADWrapper::op) }

// The numbers are written out by hand on purpose: they are the agreed layout, not something
// derived from the class. The reserved entries hold their positions, so dropping one from the
// class would move every later operation down by one. A virtual destructor would count as well,
// since this ABI gives it two entries in the table.
const SlotEntry kContract[] = {
    VX_SLOT(0, getHostType),
    VX_SLOT(1, registerAppName),
    VX_SLOT(2, setDocumentCallbacks),
    VX_SLOT(3, getPreselectedObject),
    VX_SLOT(4, getPreselectedObjects),
    VX_SLOT(5, pickObject),
    VX_SLOT(6, getXData),
    VX_SLOT(7, setXData),
    VX_SLOT(8, getObjectDictRecord),
    VX_SLOT(9, askConnectedObjectFirst),
    VX_SLOT(10, askConnectedObjectSecond),
    VX_SLOT(11, isValidObject),
    VX_SLOT(12, isInActiveView),
    VX_SLOT(13, isShownInActiveView),
    VX_SLOT(14, deleteObject),
    VX_SLOT(15, selectObjects),
    VX_SLOT(16, selectObjectsOnLayers),
    VX_SLOT(17, selectAnyObjects),
    VX_SLOT(18, selectByLayersAndTypes),
    VX_SLOT(19, getModelSpaceObjectsOnLayers),
    VX_SLOT(20, getObjectLayer),
    VX_SLOT(21, getObjectType),
    VX_SLOT(22, getBlockName),
    VX_SLOT(23, getInsertBlockName),
    VX_SLOT(24, getDrawingUnit),
    VX_SLOT(25, getObjectPosition),
    VX_SLOT(26, getInsertionPoint),
    VX_SLOT(27, getObjectPoints),
    VX_SLOT(28, getConnectionRecords),
    VX_SLOT(29, getConnectionPositions),
    VX_SLOT(30, isNetworkObject),
    VX_SLOT(31, getDisplayColorIndex),
    VX_SLOT(32, getColorIndex),
    VX_SLOT(33, setColorIndex),
    VX_SLOT(34, showColorEntryObjects),
    VX_SLOT(35, setLineweightDisplay),
    VX_SLOT(36, getDynamicBlockValue),
    VX_SLOT(37, setAttributeText),
    VX_SLOT(38, getAttributeText),
    VX_SLOT(39, getObjectStringVariable),
    VX_SLOT(40, getStringVariable),
    VX_SLOT(41, getIntVariable),
    VX_SLOT(42, getDoubleVariable),
    VX_SLOT(43, setObjectStringVariable),
    VX_SLOT(44, setStringVariable),
    VX_SLOT(45, setIntVariable),
    VX_SLOT(46, setDoubleVariable),
    VX_SLOT(47, defineObjectStringVariable),
    VX_SLOT(48, defineStringVariable),
    VX_SLOT(49, defineIntVariable),
    VX_SLOT(50, defineDoubleVariable),
    VX_SLOT(51, storeObjectStringVariable),
    VX_SLOT(52, storeStringVariable),
    VX_SLOT(53, storeIntVariable),
    VX_SLOT(54, storeDoubleVariable),
    VX_SLOT(55, findVariableNames),
    VX_SLOT(56, getAttributes),
    VX_SLOT(57, setAttributeData),
    VX_SLOT(58, getAttributeDouble),
    VX_SLOT(59, getAttributeInt),
    VX_SLOT(60, getAttributeString),
    VX_SLOT(61, getAttributeBool),
    VX_SLOT(62, reserved62),
    VX_SLOT(63, reserved63),
    VX_SLOT(64, setAttributes),
    VX_SLOT(65, storeHostNodeData),
    VX_SLOT(66, highlightObject),
    VX_SLOT(67, unhighlightObject),
    VX_SLOT(68, selectObjectsInView),
    VX_SLOT(69, eraseReportSymbols),
    VX_SLOT(70, insertReportSymbol),
    VX_SLOT(71, drawLine),
    VX_SLOT(72, showLocation),
    VX_SLOT(73, refreshView),
    VX_SLOT(74, beginDrawingInteraction),
    VX_SLOT(75, endDrawingInteraction),
    VX_SLOT(76, isCancelRequested),
    VX_SLOT(77, reserved77),
    VX_SLOT(78, zoomToExtents),
    VX_SLOT(79, updateDisplay),
    VX_SLOT(80, showPreviewImages),
    VX_SLOT(81, canZoom),
    VX_SLOT(82, getDrawingName),
    VX_SLOT(83, placeTextOnLayer),
    VX_SLOT(84, openHelpTopic),
    VX_SLOT(85, getDrawingType),
    VX_SLOT(86, isBetaFeatureEnabled),
    VX_SLOT(87, prepareNetPrint),
    VX_SLOT(88, getTqmVersion),
    VX_SLOT(89, getProductVersion),
    VX_SLOT(90, addProgramName),
    VX_SLOT(91, getCatalogList),
    VX_SLOT(92, getTecCatalogList),
    VX_SLOT(93, getDuctBendData),
    VX_SLOT(94, reserved94),
    VX_SLOT(95, getDuctTransitionData),
    VX_SLOT(96, getDuctBranchData),
    VX_SLOT(97, reserved97),
    VX_SLOT(98, getComponentBodyData),
    VX_SLOT(99, getObjectManufacturer),
    VX_SLOT(100, getObjectArticleNumber),
    VX_SLOT(101, getObjectShortText),
    VX_SLOT(102, getLayerNames),
    VX_SLOT(103, getNetworkLayerNames),
    VX_SLOT(104, removeFrozenLayers),
    VX_SLOT(105, getObjectExtents),
    VX_SLOT(106, insertBlock),
    VX_SLOT(107, drawPoint),
    VX_SLOT(108, updatePipes3d),
    VX_SLOT(109, updateDucts3d),
    VX_SLOT(110, getStoreyNames),
    VX_SLOT(111, reserved111),
    VX_SLOT(112, reserved112),
    VX_SLOT(113, insertAlignedBlock),
    VX_SLOT(114, getBlockContours),
    VX_SLOT(115, insertBlockAtPlane),
    VX_SLOT(116, getFormatLayerName),
    VX_SLOT(117, getRoofLayerNames),
    VX_SLOT(118, showFlowPath),
    VX_SLOT(119, collectTextsOnLayers),
    VX_SLOT(120, moveBlockReference),
    VX_SLOT(121, createLabelBlock),
    VX_SLOT(122, getTextLayerNames),
    VX_SLOT(123, getLabelPlane),
    VX_SLOT(124, getWorldAndUcsPlanes),
    VX_SLOT(125, hasBlockDefinition),
    VX_SLOT(126, getComponentTextLayerName),
    VX_SLOT(127, runHostTransaction),
    VX_SLOT(128, isDrawingTypeCode2),
    VX_SLOT(129, isViewLocked),
    VX_SLOT(130, reserved130),
    VX_SLOT(131, reserved131),
    VX_SLOT(132, getRooms),
    VX_SLOT(133, getRoomData),
    VX_SLOT(134, setRoomData),
    VX_SLOT(135, reserved135),
    VX_SLOT(136, reserved136),
    VX_SLOT(137, printMessage),
    VX_SLOT(138, getObjectOrientation),
    VX_SLOT(139, rotatePointOnPlane),
    VX_SLOT(140, getMediumNameOfLayer),
    VX_SLOT(141, getObjectUuid),
    VX_SLOT(142, reserved142),
    VX_SLOT(143, getViewDirection),
    VX_SLOT(144, updateReportList),
    VX_SLOT(145, afterReportDialogClosed),
    VX_SLOT(146, hasHostFunction),
    VX_SLOT(147, callHostFunction),
    VX_SLOT(148, getMainWindow),
    VX_SLOT(149, prepareNetworkCapture),
    VX_SLOT(150, getCurveLength),
};

#undef VX_SLOT

// One virtual function more than the contract: it must land right after it.
class ProbeAfterContract : public StubCadWrapper {
 public:
  // Only its address is taken. The name must be new: a function that overrides an inherited one
  // reuses that one's slot, while a new one is appended behind all inherited slots. A new virtual
  // function in the stub class would therefore also push it back.
  virtual int firstSlotAfterContract() { return 0; }
};

}  // namespace

// A function inserted in the middle shifts everything behind it. Put in at slot 10, it leaves rows
// 0 to 9 correct and makes each row from 10 on report one more than expected, so the first failing
// name shows where the layout changed.
TEST(CADWrapperContract, EveryOperationSitsInItsSlot) {
  // EXPECT rather than ASSERT, so that the loop goes on and lists all the rows that moved.
  for (const SlotEntry& e : kContract) EXPECT_EQ(e.actual, e.slot) << "CADWrapper::" << e.name;
}

// The row-by-row test can't notice an operation appended at the end, because slots 0 to 150 would
// still match. Here the probe would move from 151 to 152 and fail.
TEST(CADWrapperContract, HoldsExactly151Operations) {
  // Slots count from 0, so 151 operations fill 0 to 150 and the next free one is 151.
  EXPECT_EQ(virtualSlotOf(&ProbeAfterContract::firstSlotAfterContract), 151);
  EXPECT_EQ(sizeof(CADWrapper), sizeof(void*));  // no data members, only the table pointer
}

// Slot 83 hands over the text and the layer it goes on.
static_assert(
    std::is_same_v<decltype(&CADWrapper::placeTextOnLayer), void (CADWrapper::*)(const CString&, const CString&)>);

// The module numbers are shared with the CAD bridge and stored in drawings.
static_assert(CADWrapper::MODULE_HEIZUNG == 1 && CADWrapper::MODULE_TRINKWASSER == 2 &&
              CADWrapper::MODULE_ABWASSER == 3 && CADWrapper::MODULE_KANAL == 4 && CADWrapper::MODULE_GAS == 5 &&
              CADWrapper::MODULE_NONE == 6 && CADWrapper::MODULE_KUEHLUNG == 7 && CADWrapper::MODULE_SPRINKLER == 8);
