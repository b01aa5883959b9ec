#pragma once
#include "VynDlgStandardExport.h"
#include "VynUnicodeString.h"

/// The library's marker: present and returning 1 in every build of the module.
extern "C" VYNDLGSTANDARD_API int TORVALIX_Pela2_INTERNAL_VynDlgStandard();

/// The line break "\r\n", built when the module is loaded and destroyed at unload.
const VynUnicodeString& VynDlgLineBreak();
