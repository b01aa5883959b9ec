#include "VynDlgStandardModule.h"

namespace {
// Built by the loader before any exported class can be used.
const VynUnicodeString lineBreak("\r\n");
} // namespace

extern "C" int TORVALIX_Pela2_INTERNAL_VynDlgStandard() { return 1; }

const VynUnicodeString& VynDlgLineBreak() { return lineBreak; }
