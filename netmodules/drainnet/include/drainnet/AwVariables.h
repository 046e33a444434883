// The drainage module's drawing variables (module number 3): reading a setting that keeps its
// value unless the drawing holds one of the right type, finite and inside its range (a refused
// value is logged), and storing one.
#pragma once

#include <afx/string.h>

struct AwRange {
  double lo;
  double hi;
};
inline constexpr AwRange kAnyNumber{-1e300, 1e300};
inline constexpr AwRange kFlag{0, 1};

// True when the variable was taken into `value`.
bool ReadAwInt(const wchar_t* key, int& value, AwRange range = kAnyNumber, int saveKind = 0);
bool ReadAwDouble(const wchar_t* key, double& value, AwRange range = kAnyNumber, int saveKind = 0);
bool ReadAwText(const wchar_t* key, CString& value, int saveKind = 0);
void StoreAwInt(const wchar_t* key, int value, int saveKind = 0);
void StoreAwDouble(const wchar_t* key, double value, int saveKind = 0);
void StoreAwText(const wchar_t* key, const CString& value, int saveKind = 0);
// The log line of a refused drawing value.
void LogRefusedAwValue(const wchar_t* key, const CString& found, const CString& kept);
