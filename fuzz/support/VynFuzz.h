#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "VynListValVynUnicodeString.h"
#include "VynUnicodeString.h"

// Stops the run as a finding when `condition` does not hold, naming it.
#define VYN_FUZZ_ASSERT(condition)                                                                           \
    do {                                                                                                     \
        if (!(condition)) VynFuzzFail(#condition, __FILE__, __LINE__);                                       \
    } while (0)

[[noreturn]] void VynFuzzFail(const char* condition, const char* file, int line);

// A text of at most `maxUnits` UTF-16 units drawn mostly from `alphabet` (so that
// patterns meet the texts they are searched in), now and then any unit at all.
std::u16string VynFuzzUnits(FuzzedDataProvider& data, std::size_t maxUnits, std::u16string_view alphabet);

// A list of short texts, each from `alphabet` as above.
VynListValVynUnicodeString VynFuzzList(FuzzedDataProvider& data, std::u16string_view alphabet);

// Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool VynIsUtf8(std::string_view bytes);

std::u16string VynFuzzUnitsOf(const VynUnicodeString& text);

// The text as an editor holds it: every break "\r\n", "\n" or lone "\r" becomes "\r\n".
std::u16string VynFuzzEditorForm(std::u16string_view text);
