// The numbers a module gives the framework's small dialogs: their templates, help topics and the ids
// of their controls. The framework's own numbers until a module sets its table.
#pragma once

#include <afx/string.h>
#include <afx/wintypes.h>

#include <initializer_list>
#include <utility>

struct FrameworkDialogResources {
  // The multiple layer choice.
  struct Layers {
    UINT templateId = 30015, list = 21034, reset = 30063;
    DWORD help = 0x1F820000;
  } layers;
  // The choice of a number with its text.
  struct Choice {
    UINT templateId = 6040, values = 6119, texts = 6118;
    DWORD help = 0;
  } choice;
  // "Dimensionen festsetzen/lösen".
  struct Dimensions {
    UINT templateId = 30038, fixAll = 1188, releaseAll = 1189, cancel = 1190;
    DWORD help = 0;
  } dimensions;
  // The marker-arrow settings.
  struct Arrow {
    UINT templateId = 27210, size = 21162, delay = 1093, sizeSpin = 1388, delaySpin = 1389, zoom = 1498,
         delayLabel = 1090, delayUnit = 1091;
    DWORD help = 0x1F830000;
    bool delayLabelShown = true;  // the delay's edit, spin control and unit are always hidden
  } arrow;
  // The result lines.
  struct Result {
    UINT templateId = 30036, text = 1092, textFile = 1191;
    DWORD help = 0;
    CString closeText = L"Beenden";  // the OK button
  } result;
  // The pin and centre buttons of the expanding dialogs; kNoControl: the module's dialogs have none.
  struct Expanding {
    UINT pin = 30146, centre = 21382, pinBitmap = 26136, centreBitmap = 26156;
  } expanding;
  static constexpr UINT kNoControl = 0xFFFF;
};

const FrameworkDialogResources& GetFrameworkDialogResources();
void SetFrameworkDialogResources(const FrameworkDialogResources& resources);

// WM_COMMAND's first parameter with a module's control id replaced by the framework's one of the
// same control (pairs: module id, framework id), so that one message map serves every module.
WPARAM FrameworkCommand(WPARAM wParam, std::initializer_list<std::pair<UINT, UINT>> moduleToFramework);
