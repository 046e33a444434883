// The room book's lists of places: strands, storeys, flats and rooms, and entries without location.
// A room carries five descriptive texts about its use and the protection of the drinking water.
#pragma once

#include <afx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// The five texts of a room: use and frequency, protection, maintenance, operator, remarks.
struct RaumTexte {
  static constexpr int kCount = 5;
  CString text[kCount];
};

class UmgebungOrtEintrag {
 public:
  UmgebungOrtEintrag() = default;
  UmgebungOrtEintrag(const UmgebungOrtEintrag& other) { *this = other; }
  UmgebungOrtEintrag& operator=(const UmgebungOrtEintrag& other);

  // The one-line entry text "name::[t1:t2:t3:t4:t5:]id" (the five room texts only with them).
  CString format(bool withRoomTexts) const;
  // Fills the entry from an entry text: a non-empty second field names a pipe-material entry, a
  // number field overrides it. True when the name is not empty or a material entry was found.
  bool parse(const CString& text, bool withRoomTexts);

  CString name;
  int32_t materialEintrag = -1;          // pipe-material entry, -1 none
  std::unique_ptr<RaumTexte> raumTexte;  // rooms only; null until a room gets texts
};

using UmgebungOrtListe = std::vector<std::unique_ptr<UmgebungOrtEintrag>>;

// List numbers.
enum : int { kOrtStraenge = 0, kOrtGeschosse = 1, kOrtRaeume = 2, kOrtOhneOrt = 3 };

// The module-wide list of the number 0 to 3; null for any other number.
UmgebungOrtListe* GetUmgebungOrtListe(int listNumber);
// Frees the entries of all four lists.
void ClearUmgebungOrte();

// Appends an entry of the name unless the list holds that exact name: 1 appended, 0 present.
int AddUmgebungOrtName(UmgebungOrtListe& list, const CString& name);

// Empties the lists, imports the older variables once and reads the four lists from the
// drawing; true when a list holds an entry.
bool LoadUmgebungOrteFromDrawing();
// Writes the four lists to the drawing; the variables of entries no longer there are emptied.
bool SaveUmgebungOrteToDrawing();

// The name of the 1-based index of the list (0 to 3); empty for 0, an index beyond the list or
// another list number.
CString GetUmgebungOrtNameAt(int listNumber, int32_t index);
// The names of a section's strand, storey and room indices (1-based, 0 none).
void GetUmgebungNames(int32_t strand, int32_t storey, int32_t room, CString& roomName, CString& storeyName,
                      CString& strandName);
// As GetUmgebungNames, with the fourth index into the list without location.
void GetUmgebungNames4(int32_t strand, int32_t storey, int32_t room, int32_t withoutLocation, CString& roomName,
                       CString& storeyName, CString& strandName, CString& withoutLocationName);
// The strand at the 0-based position; an invalid-argument error outside the list.
CString GetStrangName(int position);

// The ambient file: the four lists and the pipe-material entries. Saving answers the tree
// writer's result. Loading refuses (false, nothing changed) a file that cannot be read, is
// larger than kMaxUmgebungFileBytes or whose root is not "UMGEBUNG"; an entry whose name is
// already in its list is taken over for storeys, or when `overwrite` is set or the user
// confirms once, and dropped otherwise.
inline constexpr long long kMaxUmgebungFileBytes = 10LL * 1024 * 1024;
bool SaveUmgebungFile(const CString& path);
bool LoadUmgebungFile(const CString& path, bool overwrite, int* version = nullptr);
