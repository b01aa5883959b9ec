#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "VynCommand.h"
#include "VynUnicodeString.h"

class CWnd;
class l_VynDialog;
class VynDlgResourceTexts;
class VynDlgTreeView;
class VynMarshal;

/// When set, dialog envelopes that bring a letter of their own make none.
extern int VynDlgBouchon;

/// Widget values passed as numbers.
enum : int { VynDlgShow = 2, VynDlgHide = 4, VynDlgEnable = 8, VynDlgDisable = 16 };
enum : int { VynDlgStateOn = 0x40000, VynDlgStateOff = 0x80000 };

/// Where a widget sits in its parent's grid; cells count from 0.
struct VynDlgGridConstraints {
    /// @{
    /// The cell (-1 until set), the cells spanned, and the justification bits
    /// (VynDlgLayout.h).
    int row = -1, column = -1, columnSpan = 1, rowSpan = 1, justification = 0;
    /// @}
    /// Whether a cell was given.
    bool IsSet() const { return row >= 0 && column >= 0; }
};

/// Root of every toolkit widget. A widget belongs to its parent widget, which
/// destroys it; its letter (the native side) belongs to it and is disposed of with
/// it. The ownership tree is separate from the command tree: SetFather moves a
/// widget under another command without changing who owns it.
class VynDialog : public VynCommand {
    VYN_DECLARE_IDENTITY(VynDialog)
public:
    /// `parent` is a widget, which then owns this one, or the application (or null)
    /// for a top-level window, which ends when it is closed or deleted.
    VynDialog(VynCommand* parent, const VynString& name, std::uint64_t style);
    /// Member-wise: the copy refers to the source's letter and widgets but does not
    /// own them, so destroying either never disposes of them twice.
    VynDialog(VynDialog& other);
    /// Member-wise as well; what this widget owned before is disposed of first.
    VynDialog& operator=(const VynDialog& other);
    ~VynDialog() override;

    /// The foundation allocator, remembering the block so that the constructor knows
    /// the widget lives on the heap: only such a widget is destroyed by its parent or
    /// when its window closes (one made on the stack is left to its scope).
    static void* operator new(std::size_t size) noexcept;
    /// The same as the plain form, which never throws either.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    /// Gives the block back to the foundation allocator.
    static void operator delete(void* block) noexcept;

    /// The widget's letter; null when it has none.
    virtual l_VynDialog* GetLetterObject();
    virtual void ResetLetterObject(); ///< forget the letter without disposing of it
    /// The chain of resource files holding this widget's texts: level 0 first, null
    /// past the end.
    virtual char* GetResourceFilename(int level) const;

    /// The style the widget was made with.
    std::uint64_t GetStyle() const { return _style; }
    void* GetWindowHandle() const;      ///< non-null once built
    VynDialog* GetParentWidget() const; ///< null for top-level windows
    /// The child widgets, in the order they were made.
    const std::vector<VynDialog*>& GetChildren() const { return _children.Read(); }
    VynDialog* GetWindow(); ///< the nearest window holding this widget, itself included

    /// Texts. A text set by the program wins over the resource files.
    void SetTitle(const VynUnicodeString& title);
    /// The title; empty until the program or the resources give one.
    VynUnicodeString GetTitle() const;
    /// @{
    /// The short help (a tooltip, or the face of an icon-only button).
    void SetShortHelp(const VynUnicodeString& text);
    VynUnicodeString GetShortHelp() const;
    /// @}
    /// @{
    /// The long help (a status-line text).
    void SetLongHelp(const VynUnicodeString& text);
    VynUnicodeString GetLongHelp() const;
    /// @}
    /// @{
    /// The name of the icon; the other arguments are accepted for compatibility.
    void SetIconName(const VynString& icon, const char*, const char*, const char*, int);
    VynString GetIconName() const;

    /// @}
    /// States.
    virtual void SetVisibility(int visibility); ///< VynDlgShow or VynDlgHide
    /// VynDlgShow (the default) or VynDlgHide.
    int GetVisibility() const;
    void SetSensitivity(int sensitivity); ///< VynDlgEnable or VynDlgDisable
    /// VynDlgEnable (the default) or VynDlgDisable.
    int GetSensitivity() const;
    /// Visible and sensitive, and so are its ancestors up to its window; a widget on
    /// a tab page that is not selected is not usable either.
    int IsUsable() const;
    /// Gives the widget the focus of its window, taking it from the others.
    void SetFocusOn();
    /// Non-zero when the widget has the focus of its window.
    int HasFocus() const;

    /// Layout data, kept for the layout pass and readable by tests.
    void SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification);
    /// The cell given by SetGridConstraints.
    const VynDlgGridConstraints& GetGridConstraints() const;
    /// @{
    /// Whether a row or a column of the widget's grid takes the extra space
    /// (non-zero: it stretches).
    void SetGridRowResizable(int row, int resizable);
    void SetGridColumnResizable(int column, int resizable);
    int IsGridRowResizable(int row) const;
    int IsGridColumnResizable(int column) const;
    /// @}
    /// @{
    /// The orientation of children placed without constraints
    /// (VynDlgOrientationHorizontal: side by side; any other value: one below another).
    void SetDefaultOrientation(int orientation);
    int GetDefaultOrientation() const;
    /// @}
    /// A widget drawn as a box of lines (a multi-line editor, a list, a tree) with a
    /// visible line count is that many lines tall, its lines scrolling inside; a
    /// multi-line editor is then as wide as its visible width (10 when none is set).
    /// Without one (0), the box is as large as its lines.
    void SetVisibleLineCount(int lines);
    /// The count set by SetVisibleLineCount; 0 when none is set.
    int GetVisibleLineCount() const { return _visibleLines; }

    /// Saved state of this widget's own value (text, state, selection...). The
    /// default saves nothing.
    virtual void SaveWidgetState(VynMarshal& marshal);
    virtual int RestoreWidgetState(VynMarshal& marshal); ///< 0 on success

    /// Called once when the widget's window is built: default texts from resources.
    virtual void OnBuilt();

protected:
    void SetLetterSlot(l_VynDialog* letter); ///< the VynDialog-level slot
    /// Whether the parent shows this widget (a tab page only when it is selected).
    virtual int IsShownByParent() const { return 1; }
    /// A heap widget that owns its content may end itself (delayed destruction).
    int MayEndItself() const { return _onHeap && _ownsContent; }

private:
    friend class l_VynDialog;
    enum TextAttribute { Title, ShortHelp, LongHelp, Icon, TextAttributeCount };
    void SetText(TextAttribute attribute, const VynUnicodeString& text);
    void ApplyResourceTexts(const VynDlgResourceTexts& texts);
    void ReleaseContent();
    void LeaveParent();

    l_VynDialog* _letter = nullptr;
    std::uint64_t _style = 0;
    std::size_t _placeInParent = 0; ///< its place in the parent's _children
    VynChildList<VynDialog, &VynDialog::_placeInParent> _children;
    VynDialog* _parentWidget = nullptr;
    bool _listedInParent = false; ///< among its parent's children (copies are not)
    bool _ownedByParent = false;  ///< a heap widget whose parent destroys it
    bool _ownsContent = true;     ///< false for copies: they share children and letter
    bool _onHeap = false;
    bool _hasFocus = false;
    VynUnicodeString _texts[TextAttributeCount];
    bool _textSetByProgram[TextAttributeCount] = {};
    int _visibility = 2;
    int _sensitivity = 8;
    VynDlgGridConstraints _grid;
    std::vector<int> _resizableRows;
    std::vector<int> _resizableColumns;
    int _orientation = 0;
    int _visibleLines = 0;
};

/// The native side of a widget. Made by the toolkit or by a subclass of an
/// envelope; disposed of by the toolkit with its envelope.
class l_VynDialog {
public:
    /// The letter of `envelope`, below `parentLetter`, named `name`.
    l_VynDialog(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope, std::uint64_t style);
    /// @{
    /// Copies are member-wise.
    l_VynDialog(const l_VynDialog&) = default;
    l_VynDialog& operator=(const l_VynDialog&) = default;
    /// @}
    virtual ~l_VynDialog();

    /// The envelope, the widget this letter is the native side of.
    VynDialog* GetAPIObject() const { return _envelope; }
    /// The letter of the parent widget; null for a window.
    l_VynDialog* GetParentLetter() const { return _parentLetter; }
    /// The widget's name.
    const VynString& GetName() const { return _name; }
    /// The letter's own style.
    std::uint64_t GetStyle() const { return _style; }

    /// With 1, the widget is left out of its dialog's saved state.
    void SetNoSaveState(int noSave) { _noSaveState = noSave; }
    /// The value set by SetNoSaveState (0 by default).
    int GetNoSaveState() const { return _noSaveState; }
    void SetVisibility(int visibility); ///< on its envelope
    /// Non-zero once the widget's window was built.
    int IsBuilt() const { return _built; }
    /// The native window's handle: non-null once built.
    void* GetWindowHandle() const { return _built ? const_cast<l_VynDialog*>(this) : nullptr; }

    /// The native window of a letter that makes one (null otherwise). The toolkit
    /// calls DeleteCWnd before it disposes of the letter.
    virtual CWnd* GetCWnd() { return nullptr; }
    /// Destroys the native window of GetCWnd; nothing by default.
    virtual void DeleteCWnd() {}
    /// The tree a letter's native window shows, for the user actions and the rendering.
    virtual VynDlgTreeView* GetTreeView() { return nullptr; }
    /// Whether the letter is of the toolkit's numbered `kind`; none by default.
    virtual int IsAKindOf(unsigned long kind) const;
    /// Delivers `notification` from the envelope to the callbacks registered on it.
    void Advise(VynNotification* notification);

protected:
    friend class VynDialog;
    friend class l_VynDlgDialog;
    /// Marks the letter built: its build step ran.
    void MarkBuilt() { _built = 1; }

private:
    l_VynDialog* _parentLetter;
    VynString _name;
    VynDialog* _envelope;
    std::uint64_t _style;
    int _noSaveState = 0;
    int _built = 0;
};

/// Finds a widget below `root` by a '/'-separated path of names, each name looked
/// for among the descendants of the previous match, depth first; null when absent.
VynDialog* VynDlgFindWidget(VynDialog* root, const char* namePath);

/// The widget of class `Widget` at `namePath` below `root`; null when there is none.
/// Built with VYN_REPORT_MISSING_WIDGETS defined (the test programs are), a null
/// result also names the path on stderr, so that a misspelt path is not mistaken
/// for a dialog that does nothing.
template <class Widget> Widget* VynDlgFind(VynDialog* root, const char* namePath) {
    Widget* widget = dynamic_cast<Widget*>(VynDlgFindWidget(root, namePath));
#ifdef VYN_REPORT_MISSING_WIDGETS
    if (!widget)
        std::fprintf(stderr, "VynDlgFind: no widget of the class asked for at \"%s\" below \"%s\"\n",
                     namePath ? namePath : "", root ? root->GetName().ConvertToChar() : "(none)");
#endif
    return widget;
}
