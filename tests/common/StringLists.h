#pragma once
#include <string>
#include <vector>

#include "VynListValVynUnicodeString.h"

// Foundation string lists written and read as plain texts, for tables of cases.
using Texts = std::vector<std::string>;

inline VynListValVynUnicodeString listOf(const Texts& texts) {
    VynListValVynUnicodeString list;
    for (const std::string& text : texts)
        list.Append(text.c_str());
    return list;
}

inline Texts textsOf(const VynListValVynUnicodeString& list) {
    Texts texts;
    for (int position = 1; position <= list.Size(); ++position)
        texts.push_back(list[position].ConvertToChar());
    return texts;
}
