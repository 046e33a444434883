// The drainage module's table of the framework dialogs' numbers; the module sets it at loading.
#include "drainnet/AwDialogResources.h"

FrameworkDialogResources AwFrameworkDialogResources() {
  FrameworkDialogResources r;
  r.layers = {kAwLayersTemplate, kAwLayersList, kAwLayersReset, kAwLayersHelp};
  r.choice = {kAwChoiceTemplate, kAwChoiceValues, kAwChoiceTexts, kAwChoiceHelp};
  r.dimensions = {kAwDimTemplate, kAwDimFixAll, kAwDimReleaseAll, kAwDimCancel, kAwDimHelp};
  FrameworkDialogResources::Arrow& arrow = r.arrow;
  arrow.templateId = kAwArrowTemplate;
  arrow.size = kAwArrowSize;
  arrow.delay = kAwArrowDelay;
  arrow.sizeSpin = kAwArrowSizeSpin;
  arrow.delaySpin = kAwArrowDelaySpin;
  arrow.zoom = kAwArrowZoom;
  arrow.help = kAwArrowHelp;
  arrow.delayLabelShown = false;
  FrameworkDialogResources::Result& result = r.result;
  result.templateId = kAwResultTemplate;
  result.text = kAwResultText;
  result.textFile = kAwResultTextFile;
  result.help = kAwResultHelp;
  result.closeText = L"OK";
  // The drainage expanding dialogs have the pin button only.
  r.expanding.centre = FrameworkDialogResources::kNoControl;
  r.expanding.pinBitmap = kAwPinBitmap;
  r.expanding.centreBitmap = kAwCentreBitmap;
  return r;
}
