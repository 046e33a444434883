// The visual designs of the desktop: colours, sizes, fonts, flags and texts
// with which the library and its users draw, the simple design (system
// colours) and the complex one (a dark or a light colour scheme, skinned
// controls), and the manager that holds the current design.
#pragma once

#include <afxwin.h>

#include "DeskUi/DeskUiExport.h"

namespace Design {

enum EPropertyInt {
  eColorWindow = 0,
  eColorEditBack = 1,
  eColorEditBackFocus = 2,
  eColorEditBackHot = 3,
  eColorText = 4,
  eColorTextFocus = 5,
  eColorTextStatic = 6,
  eColorButtonFace = 7,
  eColorMenuText = 8,
  eColorTopBack = 9,
  eFontSize = 10,
  eRoundCorners = 11,
  eGradientFill = 12,
  eColorScheme = 13,
  eControlHeight = 14,
  eRowHeight = 15,
  eOption16 = 16,
  eClickSound = 17,
  eControlSpacing = 18,
  eOption19 = 19,
  eTextBorderDist = 20,
  eBitmapBorderDist = 21,
  eComplex = 22,
  ePostSizeToChildren = 23,
  eStyleVersion = 24,
  eOption25 = 25,
  eIntCount = 26
};

enum EPropertyStr {
  eFontFace = 0,
  eRegistryKey = 1,
  eRootName = 2,
  eImageFolder = 3,
  eComboArrowImage = 4,
  eClickSoundFile = 5,
  eText6 = 6,
  eStrCount = 7
};

}  // namespace Design

class DESKUI_API CDesktopDesignBase {
 public:
  CDesktopDesignBase();
  virtual ~CDesktopDesignBase() = default;
  CDesktopDesignBase(const CDesktopDesignBase&) = delete;
  CDesktopDesignBase& operator=(const CDesktopDesignBase&) = delete;

  // Applies the design's defaults and configures the desktop buttons.
  virtual void Initialize() = 0;
  virtual void Update() = 0;
  // Skins the child controls of a window (the complex design only).
  virtual void ApplyToWindow(CWnd* pWnd);
  // Gives the window the shared design font.
  virtual void SetFont(CWnd* pWnd);

  // eControlHeight is scaled by the screen's factor. An index outside the
  // table changes nothing and reads as 0 (texts: as the default).
  void SetPropertyInt(Design::EPropertyInt nProperty, int nValue);
  int GetPropertyInt(Design::EPropertyInt nProperty) const;
  void SetPropertyStr(Design::EPropertyStr nProperty, const wchar_t* value);
  const wchar_t* GetPropertyStr(Design::EPropertyStr nProperty, const wchar_t* defaultValue = L"") const;

  // The design font, made on first use (condensed: the narrow twin for long
  // titles); null before the first SetFont.
  static CFont* GetDesignFont(BOOL bCondensed = FALSE);
  static CFont* CreateDesignFont(CWnd* pWnd, BOOL bCondensed);
  // Frees the shared fonts (with the manager's release).
  static void ReleaseFonts();

 protected:
  // Reads the click sound of the navigation event into text property 5.
  void InitClickSound();
  // The desktop buttons of corebase get the design's flags and colours.
  void ConfigureDesktopButtons(bool bComplex, int nScheme);

  int m_nProps[Design::eIntCount];
  CString m_strProps[Design::eStrCount];
};

class DESKUI_API CDesktopDesignSimple : public CDesktopDesignBase {
 public:
  void Initialize() override;
  void Update() override {}
};

class DESKUI_API CDesktopDesignComplex : public CDesktopDesignBase {
 public:
  CDesktopDesignComplex();
  ~CDesktopDesignComplex() override;
  void Initialize() override;
  void Update() override {}
  void ApplyToWindow(CWnd* pWnd) override;

  // The brush of colour 0 to 9 and the pen of colour 0, 1, 2 or 7 (null
  // before Initialize).
  CBrush* GetBrush(int nColor) const;
  CPen* GetPen(int nColor) const;
  // The one complex design the skins read their colours from.
  static CDesktopDesignComplex* GetSkinDesign();
  // The screen factor recorded at construction.
  double GetDpi() const { return m_dDpi; }

 private:
  void MakeResources();
  void FreeResources();

  CBrush* m_brushes[10] = {};
  CPen* m_pens[4] = {};  // colours 0, 7, 1, 2
  double m_dDpi = 1.0;
};

class DESKUI_API CDesktopDesignManager {
 public:
  static CDesktopDesignManager* GetInstance();
  // Makes the design current; the manager owns it from now on. A design
  // that was current before is not deleted.
  void SetDesign(CDesktopDesignBase* pDesign);
  // 0: the simple design, 1 or more: the complex one, negative: any; null
  // when the current design is not of the kind asked.
  CDesktopDesignBase* GetDesign(int nKind) const;
  // Deletes the current design and the manager.
  static void Release();

  // Plays the click sound when the current design asks for it (a request
  // to the interaction driver; nothing is played or started here).
  static void PlayClickSound();

 private:
  CDesktopDesignManager() = default;
};
