#pragma once
#include <string>

class VynDialog;
class VynDlgEditor;

/// @file
/// What a widget shows: the text of its face, and how a widget drawn on one line
/// looks. The layout measures faces and the renderings draw them, so that both
/// front ends agree on every widget's size.

/// The text a widget shows: its title, or when it has none its short help (a button
/// that carries only an icon: "Add a directory"). An icon's name is never shown.
std::u16string VynDlgFaceText(const VynDialog& widget);

/// A radio of a grid: its set (the radios of its parent) sits on more than one row
/// and more than one column of the parent's grid, as the days of a month do.
bool VynDlgIsGridRadio(const VynDialog& widget);

/// An editor's width in characters: its visible width, or 10 when none is set.
int VynDlgFieldWidth(const VynDlgEditor& editor);

/// A line of an editor as the user sees it: a password as one '*' per character.
std::u16string VynDlgShownLine(const VynDlgEditor& editor, int line);

/// How a one-line widget looks: `lead`, then `body` in a part `bodyWidth` wide (at
/// least: a wider cell widens that part), then `trail`.
struct VynDlgFace {
    /// @{
    /// The marks before the body ("[ ", "(o) "), the body (the title, the text),
    /// and the marks after it (" ]", " v]").
    std::u16string lead, body, trail;
    /// @}
    int bodyWidth = 0;      ///< the columns of the body's part (an editor: its field width)
    bool centered = false;  ///< the body is centred in its part, else left-aligned
    bool rule = false;      ///< a line across the part (a separator) instead of blanks
    int MarksWidth() const; ///< the columns of `lead` and `trail`
    /// The columns the widget takes when its cell gives it no more.
    int NaturalWidth() const { return MarksWidth() + bodyWidth; }
};
/// Labels "Title", buttons "[ Title ]", radios "(o) Title" / "( ) Title" (in a grid of
/// radios, VynDlgIsGridRadio, "[12]" / " 12 "), checks
/// "[x] Title" / "[ ] Title", editors "[text      ]" as wide as their visible width
/// (10 when none is set; passwords as '*'), combos "[entry v]", spinners "<value>",
/// separators a rule. Push and check buttons and labels without a title show
/// their short help instead (VynDlgFaceText; a label centred in its cell); an insensitive widget
/// draws its brackets as braces ("{ Title }", "{x} Title", "{o} Title", "{5}").
VynDlgFace VynDlgFaceOf(const VynDialog& widget);
/// The face with brackets whatever the widget's sensitivity, for a screen that
/// dims insensitive widgets instead.
VynDlgFace VynDlgUsableFaceOf(const VynDialog& widget);
