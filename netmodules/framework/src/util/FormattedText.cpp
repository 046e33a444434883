// Number texts, paths in a folder and module log lines shared by the media.
#include "netframework/FormattedText.h"

#include <afx/ui/driver.h>
#include <corebase/Logger.h>

CString FormattedNumber(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

CString FormattedInteger(const wchar_t* format, int value) {
  CString text;
  text.Format(format, value);
  return text;
}

CString RoundTripNumber(double value) { return FormattedNumber(L"%.17g", value); }

CString OneDecimalNumber(double value) {
  CString text = FormattedNumber(L"%.1f", value);
  if (text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
  return text;
}

CString FileInFolder(const wchar_t* folder, const wchar_t* name) {
  CString path(folder);
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  return path + name;
}

void LogModuleLine(const wchar_t* prefix, const CString& line) {
  const CString text = CString(prefix) + line;
  CLogger::Log(text);
  AfxBatchLog(text);
}
