#pragma once
#include <string>

/// An 8-bit text: widget names, catalog keys, file-system paths, filter patterns.
class VynString {
public:
    /// @{
    /// An empty text, or a copy of `text` (a null pointer gives an empty text).
    VynString() = default;
    // Null becomes the empty text, because building a std::string from a null pointer is
    // undefined.
    VynString(const char* text) : _text(text ? text : "") {}
    VynString(const std::string& text) : _text(text) {}

    /// @}
    /// @{
    /// The text, null-terminated, valid until it is changed or destroyed.
    const char* ConvertToChar() const { return _text.c_str(); }
    operator const char*() const { return _text.c_str(); }
    /// @}
    /// The length in bytes.
    int GetLength() const { return static_cast<int>(_text.size()); }
    /// Non-zero for an empty text.
    int IsEmpty() const { return _text.empty(); }
    /// The text as a standard string.
    const std::string& Std() const { return _text; }

    /// Adds `other` at the end.
    VynString& Append(const VynString& other) {
        _text += other._text;
        return *this;
    }
    /// The two texts joined.
    friend VynString operator+(const VynString& a, const VynString& b) {
        return VynString(a._text + b._text);
    }
    /// @{
    /// Whether the two texts hold the same bytes (a null pointer reads as empty).
    friend bool operator==(const VynString& a, const VynString& b) { return a._text == b._text; }
    // A null b equals the empty text, as in the constructor.
    friend bool operator==(const VynString& a, const char* b) { return a._text == (b ? b : ""); }

    /// @}
private:
    std::string _text;
};
