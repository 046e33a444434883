// The wall-type pictures of the detail view ("WandTyp_<shape>_<mounted>_
// <left>_<right>_<room-high>_<face>.bmp", simple outlines of the wall's
// front) and the module's tool-bar picture, as installation data.
#pragma once

#include <string>

#define RIDARUD_BILDER_API __attribute__((visibility("default")))

// The picture of one combination: shapes 0 to 7, the others 0 or 1.
RIDARUD_BILDER_API bool ridarudWandTypBild(const std::wstring& path, int shape, int mounted, int left, int right,
                                           int roomHigh, int face);
// Every combination into the folder (made when missing); the number written,
// -1 when a picture could not be written.
RIDARUD_BILDER_API int ridarudWandTypBilder(const std::wstring& folder);
// "RidarudToolbar.bmp": one 20 x 20 image, a wall with a plus (new wall).
RIDARUD_BILDER_API bool ridarudToolbarBild(const std::wstring& path);
