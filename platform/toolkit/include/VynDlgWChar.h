#pragma once
#include <string>

#include "VynUnicodeString.h"

/// A text as the null-terminated wide characters that native calls take, valid
/// while the helper lives.
class WCharHelper {
public:
    /// Converts `text` once.
    explicit WCharHelper(const VynUnicodeString& text) : _text(text.ConvertToWChar()) {}
    /// The text, null-terminated.
    operator const wchar_t*() const { return _text.c_str(); }

private:
    std::wstring _text;
};

/// Reads the null-terminated wide characters a native call wrote into `text`.
inline void GetChar(const wchar_t* wide, VynUnicodeString& text) { text.BuildFromWChar(wide); }
