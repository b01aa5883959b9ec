#pragma once
#include <new>
#include <utility>

#include "VynDialog.h"

// Whether an envelope gives up its letter while the toolkit's stub flag
// VynDlgBouchon is set: dialog envelopes do, some controls do not.
enum class VynDlgStubRule { Honour, Ignore };

// Makes the letter of an envelope that brings its own: (the parent's letter,
// args...). Null, and no letter, when the stub rule says so, when there is no
// parent, when the parent has no letter of the kind `ParentLetter`, or when the
// allocation fails. The letter comes from the ordinary allocator because the
// toolkit disposes of it with the envelope; the caller stores it in its own field
// and in every letter slot of its toolkit bases.
template <class Letter, class ParentLetter = l_VynDialog, class... Args>
Letter* VynDlgMakeLetter(VynDialog* parent, VynDlgStubRule rule, Args&&... args) {
    if (rule == VynDlgStubRule::Honour && VynDlgBouchon) return nullptr;
    if (!parent) return nullptr;
    auto* parentLetter = dynamic_cast<ParentLetter*>(parent->GetLetterObject());
    if (!parentLetter) return nullptr;
    return new (std::nothrow) Letter(parentLetter, std::forward<Args>(args)...);
}

// GetLetterObject and ResetLetterObject of a control envelope that keeps its
// letter in `LetterField`: the toolkit asks for the letter through them and makes
// the envelope forget it with the reset.
#define VYN_DLG_DEFINE_OWN_LETTER(Class, LetterField)                                                        \
    l_VynDialog* Class::GetLetterObject() { return LetterField; }                                            \
    void Class::ResetLetterObject() {                                                                        \
        LetterField = nullptr;                                                                               \
        VynDialog::ResetLetterObject();                                                                      \
    }

// The resource-file chain of a class with a file of its own: a level of 0 or less
// names `ownFile`, each level above names the toolkit's file one level lower.
inline char* VynDlgResourceFilename(const VynDialog& self, int level, const char* ownFile) {
    if (level <= 0) return const_cast<char*>(ownFile);
    return self.VynDialog::GetResourceFilename(level - 1);
}
