// A window that holds a picture (PNG, BMP, JPEG or GIF). Nothing is drawn
// here: the window keeps the file, the picture's size and how it would be
// shown (alignment, erase and stretch modes) for a drawing backend.
//   alignment: 0 top left, 8 centred (others as given)
//   erase mode: 0 none, 1 window colour, 2 button face
//   stretch mode: 0 none, 4 proportional (others as given)
#pragma once

#include <afxwin.h>

class CvxImageWnd : public CWnd {
  DECLARE_DYNAMIC(CvxImageWnd)
 public:
  CvxImageWnd() = default;
  ~CvxImageWnd() override = default;

  void SetAlignment(int nAlign) { m_nAlign = nAlign; }
  int GetAlignment() const { return m_nAlign; }
  void SetEraseMode(int nMode) { m_nErase = nMode; }
  int GetEraseMode() const { return m_nErase; }
  void SetStretchMode(int nMode) { m_nStretch = nMode; }
  int GetStretchMode() const { return m_nStretch; }

  // Loads the picture; false (and no picture) when the file is missing or
  // not a picture of a known kind.
  BOOL LoadImage(LPCTSTR lpszPath);
  BOOL LoadImageFile(LPCTSTR lpszPath) { return LoadImage(lpszPath); }
  void ClearImage();
  BOOL HasImage() const { return !m_strPath.IsEmpty(); }
  const CString& GetImagePath() const { return m_strPath; }
  CSize GetImageSize() const { return m_size; }

 private:
  int m_nAlign = 0;
  int m_nErase = 0;
  int m_nStretch = 0;
  CString m_strPath;
  CSize m_size;
};
