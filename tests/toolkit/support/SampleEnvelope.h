#pragma once
#include <cstdint>

#include "../Dialog/VynDlgStandard.m/src/VynDlgEnvelope.h"
#include "VynDlgControl.h"
#include "VynDlgWindow.h"

// Small classes built on the library's envelope frame, as its exported classes are.
// Their letters take their blocks from the foundation allocator, unlike the
// library's, so that a test can make their allocation fail.
class l_SampleEnvelope : public l_VynDlgDialog {
public:
    l_SampleEnvelope(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                     std::uint64_t style);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return VynAllocate(size); }
    static void operator delete(void* block) noexcept { VynFree(block); }
    void BuildWindow() override; // makes the label "made"
};

// A dialog with a letter and a resource file of its own ("SampleEnvelope").
class SampleEnvelope : public VynDlgDialog {
    VYN_DECLARE_IDENTITY(SampleEnvelope)
public:
    SampleEnvelope(VynDialog* parent, const VynString& name, std::uint64_t style);
    ~SampleEnvelope() override { _letter = nullptr; }
    char* GetResourceFilename(int level) const override;
    l_SampleEnvelope* OwnLetter() const { return _letter; }

private:
    l_SampleEnvelope* _letter = nullptr;
};

class l_SampleControl : public l_VynDlgControl {
public:
    using l_VynDlgControl::l_VynDlgControl;
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return VynAllocate(size); }
    static void operator delete(void* block) noexcept { VynFree(block); }
};

// A control that keeps its letter in a field of its own and ignores the stub flag.
class SampleControl : public VynDlgControl {
    VYN_DECLARE_IDENTITY(SampleControl)
public:
    SampleControl(VynDialog* parent, const VynString& name, std::uint64_t style);
    ~SampleControl() override { _letter = nullptr; }
    l_VynDialog* GetLetterObject() override;
    void ResetLetterObject() override;

private:
    l_SampleControl* _letter = nullptr;
};
