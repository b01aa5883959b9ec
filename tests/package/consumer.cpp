#include "VynDlgServices.h"
#include "VynDlgStandardModule.h"

// Links against the installed package and uses one service of each kind.
int main() {
    VynUnicodeString extension = VynDlgServices::GetFileExtensionName("part.prt.3");
    return TORVALIX_Pela2_INTERNAL_VynDlgStandard() == 1 && extension == VynUnicodeString("prt") ? 0 : 1;
}
