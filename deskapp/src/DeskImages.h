// Our own simple images of the main window: tool bar strips, page icons,
// element icons, the module on/off icons and the about button, drawn from a
// few shapes and colours.
#pragma once

#include <afx/string.h>
#include <afx/ui/pictures.h>

// A strip of square cells of that size: cell i a shape of its own colour on
// the background colour (0xAARRGGBB).
CPictureData DrawIconStrip(int cells, int size, std::uint32_t background);
// Registers the bitmap resources of the program (4086 to 4089) once.
void RegisterDeskBitmaps();
// Writes the image files the frame reads into the folder (with a trailing
// separator): the tool bar strips, "BaseWorkBenchBtns.png" and the about
// buttons. False when one could not be written.
bool WriteDeskImageFiles(const CString& folder);

// The program's picture of the about box (160 x 120): a house with its
// drinking-water and heating lines.
CPictureData DrawAboutPicture();
bool WriteAboutPicture(const CString& path);
