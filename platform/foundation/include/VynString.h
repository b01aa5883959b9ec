#pragma once
#include <string>

/// An 8-bit text: widget names, catalog keys, file-system paths, filter patterns.
class VynString {
public:
    VynString() = default;
    VynString(const char* text) : _text(text ? text : "") {}
    VynString(const std::string& text) : _text(text) {}

    const char* ConvertToChar() const { return _text.c_str(); }
    operator const char*() const { return _text.c_str(); }
    int GetLength() const { return static_cast<int>(_text.size()); }
    int IsEmpty() const { return _text.empty(); }
    const std::string& Std() const { return _text; }

    VynString& Append(const VynString& other) {
        _text += other._text;
        return *this;
    }
    friend VynString operator+(const VynString& a, const VynString& b) {
        return VynString(a._text + b._text);
    }
    friend bool operator==(const VynString& a, const VynString& b) { return a._text == b._text; }
    friend bool operator==(const VynString& a, const char* b) { return a._text == (b ? b : ""); }

private:
    std::string _text;
};
