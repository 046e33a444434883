// The drainage module's numbers of the framework's small dialogs (templates, help topics, controls).
#pragma once

#include <netframework/DialogResources.h>

enum AwDialogId : UINT {
  kAwLayersTemplate = 3052,
  kAwLayersList = 1247,
  kAwLayersReset = 1180,
  kAwChoiceTemplate = 3006,
  kAwChoiceValues = 1425,
  kAwChoiceTexts = 1450,
  kAwDimTemplate = 3042,
  kAwDimFixAll = 1182,
  kAwDimReleaseAll = 1187,
  kAwDimCancel = 1096,
  kAwArrowTemplate = 3059,
  kAwArrowSize = 1207,
  kAwArrowDelay = 1145,
  kAwArrowSizeSpin = 1374,
  kAwArrowDelaySpin = 1375,
  kAwArrowZoom = 1498,
  kAwResultTemplate = 3065,
  kAwResultText = 1245,
  kAwResultTextFile = 1426,
  kAwPinBitmap = 1478,
  kAwCentreBitmap = 1480,
};

// Help topics of those dialogs in this module.
constexpr DWORD kAwLayersHelp = 0x27420000, kAwChoiceHelp = 0x274b0000, kAwDimHelp = 0x275d0000,
                kAwArrowHelp = 0x27430000, kAwResultHelp = 0x27600000;

FrameworkDialogResources AwFrameworkDialogResources();
