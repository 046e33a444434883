// Small helpers shared by the UI and output classes of corebase.
#pragma once

#include <afx/string.h>

#include <string>
#include <vector>

class CProgressCtrl;
class CDC;

namespace coreui {

std::wstring trim(const std::wstring& s);
std::vector<std::wstring> split(const std::wstring& s, wchar_t sep);
bool parseDouble(const std::wstring& s, double& out);

// Values of the registry stand-in below the current user's hive.
bool readUserRegistryString(const std::wstring& key, const std::wstring& name, CString& value);
bool writeUserRegistryString(const std::wstring& key, const std::wstring& name, const std::wstring& value);
// "left,top,right,bottom" with a positive size.
bool parseRect(const std::wstring& text, int& left, int& top, int& right, int& bottom);

// One line to the batch log.
void logLine(const std::wstring& text);
// A message box with the error icon and OK.
void errorBox(const std::wstring& text);

void progressRange(CProgressCtrl* progress, int count);
void progressStep(CProgressCtrl* progress, int done);

}  // namespace coreui
