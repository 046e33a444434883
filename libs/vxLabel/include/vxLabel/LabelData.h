// Label definitions (".lbl"), text styles ("format.tree"), the caller's label
// data and the library's registry values.
#pragma once

#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

#include "corebase/ProNode.h"

#define VXL_API __attribute__((visibility("default")))

// The selected label type, every distance in the label's unit.
struct VXL_API LabelDimensions {
  enum Unit { Centimetres = 0, Millimetres = 1, Inches = 2 };
  CString name;
  int unit = Millimetres;
  double width = 0, height = 0, hGap = 0, vGap = 0;
  double left = 0, top = 0, right = 0, bottom = 0;                      // sheet margins
  double innerLeft = 0, innerTop = 0, innerRight = 0, innerBottom = 0;  // kept free of text
  int sheetWidth = 0, sheetHeight = 0;                                  // 0 without "Sheet"
};

// A font of a text style: the fields of a LOGFONT and the text colour.
struct VXL_API StyleFont {
  LOGFONT lf{};
  COLORREF color = 0;
};

namespace vxlabel {

// The largest distance a label type may hold (the editor's range too).
constexpr double kMaxDistance = 1000;
// The largest copy count of one label.
constexpr int kMaxCopies = 100000;

// The unit of a unit text by its first letter ('c', 'm', 'i'); any other
// text keeps `previous`.
VXL_API int UnitFromText(const CString& unit, int previous);

// Reads "Dimensions" (unit and twelve numbers) into d (the unit kept when
// unknown); false with the reason when a field is missing, not a number or
// outside 0 to kMaxDistance. unitText gets the unit as written.
VXL_API bool ParseDimensions(const CString& value, LabelDimensions& d, CString* unitText = nullptr,
                             CString* why = nullptr);
// The twelve numbers in file order.
VXL_API void DimensionsToArray(const LabelDimensions& d, double out[12]);
VXL_API void DimensionsFromArray(const double in[12], LabelDimensions& d);
// "unit:%g:...:%g" of the twelve numbers.
VXL_API CString FormatDimensions(const CString& unitText, const double values[12]);
// "Sheet": two integers above 0, else both 0.
VXL_API void ParseSheet(const CString& value, LabelDimensions& d);
// The label type of a "Label" node; false with the reason when its
// "Dimensions" cannot be read.
VXL_API bool ReadLabelDimensions(const CProNodeBase* label, LabelDimensions& d, CString* why = nullptr);

// The text of a new manufacturer file.
VXL_API extern const wchar_t* const kNewLabelFileText;
// A label definition tree from a file (the tree form, or the bracket form of
// a new file); null with the reason when unreadable or of another root.
VXL_API std::unique_ptr<CProNodeBase> ReadLabelFile(const CString& path, CString* why = nullptr);
// The same for the file's text (root not checked).
VXL_API std::unique_ptr<CProNodeBase> ReadLabelText(const CString& text);

// ---- text styles
VXL_API extern const wchar_t* const kDefaultText;
VXL_API extern const wchar_t* const kDefaultHighlight;
VXL_API extern const wchar_t* const kDefaultHeader;
VXL_API bool ParseStyleFont(const CString& value, StyleFont& font);
VXL_API CString FormatStyleFont(const StyleFont& font);
// Adds a "Profile" with the default style values under the name.
VXL_API CProNodeBase* AddDefaultProfile(CProNodeBase* root, const wchar_t* name = L"Default");
// The style file of a label folder ("format.tree" in it; the current folder
// for an empty one).
VXL_API CString StyleFilePath(const CString& labelFolder);
// Opens the style file, creating it with the default style when it does not
// exist. A file that exists but cannot be read or holds no "Profile" gives
// the default style for this run (not written) and the reason in `message`.
VXL_API std::unique_ptr<CProNodeBase> LoadStyles(const CString& path, CString* message = nullptr);
// The style to use: the data's "Profile" when the styles have it, else
// `lastProfile` when they have it, else the first "Profile".
VXL_API CProNodeBase* ChooseStyle(const CProNodeBase* styles, const CProNodeBase* data, const CString& lastProfile);
VXL_API CProNodeBase* FindByName(const CProNodeBase* parent, const wchar_t* childName, const CString& name);

// ---- the caller's label data
// The copies of a "Label" (first field of "Properties"); -1 when it is not a
// number from 0 to kMaxCopies.
VXL_API int CopiesOf(const CProNodeBase* label);
// The sum over the "Label" children; labels with a bad count count 0 and are
// named in `bad` (1-based).
VXL_API unsigned TotalCopies(const CProNodeBase* data, std::vector<int>* bad = nullptr);
// A paragraph with its line breaks ("\n" as two characters, CR LF, LF,
// "&n") as LF.
VXL_API CString NormaliseBreaks(const CString& paragraph);
// One content attribute: its kind and paragraphs.
struct VXL_API ContentItem {
  enum Kind { Text = 0, Highlight = 1, Header = 2 };
  Kind kind = Text;
  std::vector<CString> paragraphs;  // line breaks normalised
};
VXL_API std::vector<ContentItem> ReadContent(const CProNodeBase* label);

// ---- manufacturers
// Display name -> ".lbl" path, for the folders in order (the current folder
// without any); a repeated title becomes "%s (%u)".
VXL_API std::map<CString, CString> BuildManufacturerMap(const std::vector<CString>& folders);
// Adds a file under its unique display name; returns the name.
VXL_API CString AddManufacturer(std::map<CString, CString>& map, const CString& path);
// Refuses a manufacturer name that is not a plain file name: empty,
// "..", path separators, control characters or characters not allowed in
// file names. True when the name may be used.
VXL_API bool IsSafeFileName(const CString& name);

// ---- registry ("Software\Vexaro GmbH\vxLabel" of the current user)
VXL_API extern const wchar_t* const kRegistryKey;
VXL_API CString ReadSetting(const wchar_t* name);
VXL_API bool WriteSetting(const wchar_t* name, const CString& value);

// The text through the library's translation module.
VXL_API CString Tr(const wchar_t* text);

}  // namespace vxlabel
