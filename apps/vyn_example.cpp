#include <cstdio>

#include "VynDlgStandardModule.h"

int main() {
    std::printf("VynDlgStandard loaded: marker %d\n", TORVALIX_Pela2_INTERNAL_VynDlgStandard());
    return 0;
}
