// The entries of the pipe-fixing module, looked up by name at run time. Everything crosses as
// fixed layouts (little-endian, no gaps, texts as UTF-16 code units padded with zeros, points as
// three doubles): never C++ objects. The caller keeps what it allocates; the module reads the
// points only while "autoBefestigung" runs.
//
//   FixingGlobals (776 bytes): catalogue char16_t[128] at 0, fixing system char16_t[128] at 256,
//     variant suffix char16_t[16] at 512, block kind char16_t[114] at 544, int32 flag at 772.
//   FixingPoint (160 bytes): position 3 x float64 at 0, element char16_t[64] at 24, fixpoint
//     uint8 at 152, 3 bytes reserved, DN int32 at 156.
//   FixingHandle (128 bytes): a drawing handle, char16_t[64].
//   FixingBillLine (592 bytes): quantity float64 at 0, unit char16_t[16] at 8, manufacturer
//     char16_t[64] at 40, article number char16_t[64] at 168, short text char16_t[128] at 296,
//     dimension text char16_t[16] at 552, DN int32 at 584, kind int32 at 588 (0 rail, 1 bracket,
//     2 fixpoint).
//
// The drainage module declares no copy of these layouts: it includes this header.
//
// The spacing tables are read from "Support\Befestigung\Befestigungsabstaende.txt" below the
// installation root, once per run ("editGlobals" starts one) and on the first question.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct FixingGlobals {
  char16_t katalog[128];
  char16_t system[128];
  char16_t variante[16];
  char16_t befestigung[114];
  int32_t reserved;
};
struct FixingPoint {
  double position[3];
  char16_t element[64];
  uint8_t festpunkt;
  uint8_t reserved[3];
  int32_t dn;
};
struct FixingHandle {
  char16_t handle[64];
};
struct FixingBillLine {
  double quantity;
  char16_t unit[16];
  char16_t manufacturer[64];
  char16_t articleNumber[64];
  char16_t shortText[128];
  char16_t dimensionText[16];
  int32_t dn;
  int32_t kind;
};
#pragma pack(pop)
static_assert(sizeof(FixingGlobals) == 776);
static_assert(offsetof(FixingGlobals, reserved) == 772);
static_assert(sizeof(FixingPoint) == 160);
static_assert(offsetof(FixingPoint, element) == 24);
static_assert(offsetof(FixingPoint, festpunkt) == 152);
static_assert(offsetof(FixingPoint, dn) == 156);
static_assert(sizeof(FixingHandle) == 128);
static_assert(sizeof(FixingBillLine) == 592);
static_assert(offsetof(FixingBillLine, unit) == 8);
static_assert(offsetof(FixingBillLine, manufacturer) == 40);
static_assert(offsetof(FixingBillLine, articleNumber) == 168);
static_assert(offsetof(FixingBillLine, shortText) == 296);
static_assert(offsetof(FixingBillLine, dimensionText) == 552);
static_assert(offsetof(FixingBillLine, dn) == 584);
static_assert(offsetof(FixingBillLine, kind) == 588);

extern "C" {
// The module's own dialog; here it answers 1 when the caller and the topic are given.
using StartBefestModuleFunc = int (*)(const wchar_t* caller, const wchar_t* topic);
// Hands out the module's current defaults; 0 without them.
using EditGlobalsFunc = int (*)(FixingGlobals** globals);
// Draws the rail (for the block kind "RohrschellenSchiene") from start to end and one block per
// point on the fixing layer, each tagged with the installation's start element; the number of
// blocks drawn, 0 (nothing drawn) when an argument is missing or no point lies in the drawing.
using AutoBefestigungFunc = int (*)(const char16_t* options, const char16_t* startElement, const double* start,
                                    const double* end, const double* direction, const FixingPoint* points,
                                    int32_t count);
// Spacing in millimetres for the nominal size of the current fixing system (the three texts name
// catalogue, system and kind; empty texts take the current defaults); 0 when the tables do not
// know the system or the size.
using SpacingFunc = double (*)(const char16_t* katalog, const char16_t* system, const char16_t* kind,
                               const int32_t* dn);
// The bill lines of the given fixing elements (rails in metres, brackets and fixpoints in pieces,
// one line per fixing, block and DN, in that order); elements that are no fixing of this module
// are passed over. At most `capacity` lines are written into the caller's `lines`; the number of
// lines the elements give is answered (call again with more room when it is larger), -1 when an
// argument is missing.
using StueckListeDatenFunc = int32_t (*)(const FixingHandle* handles, int32_t count, FixingBillLine* lines,
                                         int32_t capacity);
}
