// The kit's colour arrays and the names of their slots, in the order the program's
// settings rely on.
#pragma once
#include <cstdint>

namespace kit {

using MENUCOLORARRAY = uint8_t[8];
using HELPCOLORARRAY = uint8_t[8];
using PICKCOLORARRAY = uint8_t[6];

enum MENUCOLORTYPE { FRAMECOLOR, HEADERCOLOR, BODYCOLOR, SELECTCOLOR, HILITECOLOR,
                     HELPCOLOR, DISABLEDCOLOR, SHADOWCOLOR };
enum HELPCOLORTYPE { FRATTR, TEATTR, HEATTR, XSATTR, XRATTR, SPATT1, SPATT2, SPATT3 };
enum PICKCOLORTYPE { WINDOWATTR, FRAMEATTR, HEADERATTR, SELECTATTR, ALTNORMAL, ALTHIGH };

}  // namespace kit
