// The program information and the printer set-up of the application.
#pragma once

#include <afx/ui/printdlgex.h>
#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

class CVexaroHTApp;

// The about box's picture: drawn into its control, as large as fits with its
// proportions kept, centred; nothing without a picture.
class CAboutPicture : public CStatic {
 public:
  // Reads the picture file (BMP or PNG); false when it cannot be read.
  bool Load(const CString& file);
  bool HasPicture() const { return m_bitmap.GetSafeHandle() != nullptr; }
  CSize PictureSize() const { return m_size; }
  // Where the picture goes in a rectangle of that size.
  static CRect Placement(CSize picture, const CRect& area);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  CBitmap m_bitmap;
  CSize m_size;
};

// The program information: the maker's picture and the program's and the
// project's texts; its position is kept in the settings.
class CDynAboutBox : public CDialogExt {
 public:
  enum { IDD = 4101 };
  static constexpr UINT kTitle = 1001, kText = 1002, kPicture = 1003;
  explicit CDynAboutBox(CWnd* pParent = nullptr);
  // The picture: "<first word of the company>_About.png" in the program's
  // resource folder, then its support folder, else the edition's "About.png"
  // in the support folder.
  static CString ImageFile();
  // The texts shown: edition and version, then the program's folder and date
  // and the project file.
  static CString InfoText();
  const CString& Image() const { return m_image; }
  const CAboutPicture& Picture() const { return m_picture; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_image;
  CAboutPicture m_picture;
};

// The printer set-up: the print dialog without page choice, selection and
// print-to-file, asking for the printer only. Its sheet shows no print
// button, keeps the page's comment read-only and carries the set-up caption.
class CPrintDialogExt : public CPrintDialogEx {
 public:
  static constexpr DWORD kFlags = 0x94000C;
  explicit CPrintDialogExt(CWnd* parent = nullptr);
  // The caption the set-up shows.
  CString m_title;

 protected:
  void InitDone() override;
};

// Lets the user choose the printer for a print context; true when chosen
// (the application and the context keep it), false when cancelled (the
// earlier choice stays).
bool DoPrinterSetup(CVexaroHTApp& app, int context);
