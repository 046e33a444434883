// The desktop's visual manager: the program logo and the colour style in
// use, read from a style file.
#pragma once

#include <afx/ui/visualmanager.h>

#include "afx/string.h"
#include "calcbase/calcbase.h"

class HT_API CHtVisualManager : public CMFCVisualManager {
 public:
  // The installed manager when it is this class, else null.
  static CHtVisualManager* Get();
  // Installs a new one as the framework's manager; the one installed.
  static CHtVisualManager* Install();

  void SetProgramLogo(const CString& path) { m_logo = path; }
  const CString& GetProgramLogo() const { return m_logo; }
  // Loads a style file (XML); false when it cannot be read, and the style in
  // use stays.
  bool LoadStyle(const CString& path);
  const CString& GetStyleFile() const { return m_styleFile; }
  // The style's display name (DESCRIPTION/NAME).
  const CString& GetStyleName() const { return m_styleName; }

 private:
  CString m_logo, m_styleFile, m_styleName;
};
