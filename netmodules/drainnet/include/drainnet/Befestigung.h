// The records of the automatic pipe fixing, the fixing code of a pipe, the fixing layer and the
// removal of the fixing blocks of one installation or of all.
//
// The records are C++ types here. Where they cross to the separate fixing module they are turned
// into the fixed layouts below (little-endian, fields one after the other without gaps, texts as
// UTF-16 code units padded with zeros; a longer text is cut at its field's end), never handed
// across as C++ objects:
//
//   BefestigungGlobalsFields and BefestigungsPunktFields: the fixing module's own layouts
//   (FixingGlobals, 776 bytes, and FixingPoint, 160 bytes, of fixingmodule/FixingModule.h).
//
//   SchienenAbschnittFields (716 bytes)
//     first pipe     char16_t[ 64]            0
//     last pipe      char16_t[ 64]          128
//     start point    3 × float64            256
//     end point      3 × float64            280
//     options        char16_t[192]          304
//     smallest DN    int32                  688
//     largest DN     int32                  692
//     minimum length float32                696
//     maximum length float32                700
//     reserved       uint8[12]              704
//
#pragma once

#include <cstddef>
#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <fixingmodule/FixingModule.h>
#include <netcommon/vxBaseGeometry.h>

class vxNetAnlage;
class vxNetBauteil;

// The insertion settings of the fixing module.
struct befestigungGlobals {
  CString katalog;      // the drainage settings' manufacturer catalogue
  CString system;       // the fixing system (its table in the catalogue's fixing data)
  CString variante;     // "_%d" with the rule's variant number above 0, else empty
  CString befestigung;  // "RohrschellenSchiene" or "RohrschellenWand"
  int32_t reserved = 0;
};

// One straight run of pipes as the rail query takes it.
struct schienenAbschnitt {
  CString ersterRohr;  // identifier of the run's first pipe
  CString letzterRohr;
  vxBasePoint3d start;
  vxBasePoint3d ende;
  CString optionen;  // "OPT_NOFIXPOINT|OPT_FIX_DOUBLE_SCHELLE" ...
  int32_t minDn = 0;
  int32_t maxDn = 0;  // 0: no upper limit
  float minLaenge = 0.0f;
  float maxLaenge = 0.0f;
};

// One bracket or fixed-point position of a run.
struct schieneData {
  vxBasePoint3d position;
  int32_t art = 0;
  CString text;
};

// The answer of the rail query; it owns its positions.
struct schienenInfo {
  schienenInfo() = default;
  ~schienenInfo();
  schienenInfo(const schienenInfo&) = delete;
  schienenInfo& operator=(const schienenInfo&) = delete;

  CString meldung;            // the translated reason when the query failed
  CString anlagenSchluessel;  // identifier of the central component of the run's installation
  CArray<schieneData*, schieneData*> positionen;
};

// Deletes the positions from the last to the first, empties the array and both texts.
void FreeSchienenInfo(schienenInfo& info);

// The fixed layouts of the header's comment.
using BefestigungGlobalsFields = FixingGlobals;
using BefestigungsPunktFields = FixingPoint;
#pragma pack(push, 1)
struct SchienenAbschnittFields {
  char16_t ersterRohr[64];
  char16_t letzterRohr[64];
  double start[3];
  double ende[3];
  char16_t optionen[192];
  int32_t minDn;
  int32_t maxDn;
  float minLaenge;
  float maxLaenge;
  uint8_t reserved[12];
};
#pragma pack(pop)
static_assert(sizeof(SchienenAbschnittFields) == 716, "the run fields are 716 bytes");
static_assert(offsetof(SchienenAbschnittFields, start) == 256);
static_assert(offsetof(SchienenAbschnittFields, optionen) == 304);
static_assert(offsetof(SchienenAbschnittFields, minDn) == 688);

// A text into a field: zero-padded, cut at the field's end.
template <size_t N>
void PutFieldText(char16_t (&field)[N], const CString& text) {
  for (size_t i = 0; i < N; ++i) field[i] = 0;
  const int n = text.GetLength() < static_cast<int>(N) ? text.GetLength() : static_cast<int>(N);
  for (int i = 0; i < n; ++i) field[i] = static_cast<char16_t>(text[i]);
}
// The text of a field: it stops at its first zero or at the field's end.
template <size_t N>
CString GetFieldText(const char16_t (&field)[N]) {
  CString text;
  for (size_t i = 0; i < N && field[i] != 0; ++i) text += static_cast<wchar_t>(field[i]);
  return text;
}

void ToFields(const befestigungGlobals& record, BefestigungGlobalsFields& fields);
void FromFields(const BefestigungGlobalsFields& fields, befestigungGlobals& record);
void ToFields(const schienenAbschnitt& record, SchienenAbschnittFields& fields);
void FromFields(const SchienenAbschnittFields& fields, schienenAbschnitt& record);

// "EA", "SA", "FA" or "SL" by the effective pipe type of the component's section; "SA" for the
// other types and outside a section.
CString GetBefestigungsCode(const vxNetBauteil* component);
// The drawing variable "LAYER_AW_FIX"; when it is missing or empty "S____ZEICHNEN_FIX" is stored
// under that name and given.
void GetBefestigungsLayer(CString& layer);
// Deletes the block references on the fixing layer whose "Vexaro" extended data begin with a
// handle: of the installation's central component, or any with no installation.
void RemoveBefestigungen(vxNetAnlage* installation);
