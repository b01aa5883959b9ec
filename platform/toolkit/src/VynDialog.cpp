#include "VynDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "VynDlgResources.h"
#include "VynDlgTree.h"
#include "VynDlgWindow.h"

VYN_DEFINE_IDENTITY(VynDialog, VynCommand, "VynNull", "Toolkit")

// Set by tools that only inspect classes: envelopes then make no letter.
int VynDlgBouchon = 0;

namespace {

// Blocks handed out by VynDialog::operator new whose constructor has not run yet.
std::unordered_set<void*>& unclaimedHeapBlocks() {
    // Allocated once and not destroyed, so operator delete can still use it while static objects
    // are torn down at exit.
    static auto* const blocks = new std::unordered_set<void*>;
    return *blocks;
}

// True only for the first constructor to run at an address operator new handed out. Plain
// addresses are compared, so VynDialog has to sit at the start of the allocated object.
bool claimHeapBlock(void* object) { return unclaimedHeapBlocks().erase(object) > 0; }

void* rememberHeapBlock(void* block) {
    if (block) unclaimedHeapBlocks().insert(block);
    return block;
}

// Keeps the vector free of duplicates: making row 2 resizable twice stores one 2, so a single call
// with 0 removes it.
template <class Value> void setMembership(std::vector<Value>& values, Value value, bool member) {
    auto found = std::find(values.begin(), values.end(), value);
    if (member && found == values.end()) values.push_back(value);
    if (!member && found != values.end()) values.erase(found);
}

// Indexed by TextAttribute, so the order must follow that enum and every attribute needs an entry.
const char* const attributeNames[] = {"Title", "ShortHelp", "LongHelp", "Icon"};

} // namespace

// Being noexcept, it may return null, and the new expression then skips the constructor; null is
// therefore not remembered.
void* VynDialog::operator new(std::size_t size) noexcept {
    return rememberHeapBlock(VynBaseUnknown::operator new(size));
}

void* VynDialog::operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
    return rememberHeapBlock(VynBaseUnknown::operator new(size, tag));
}

void VynDialog::operator delete(void* block) noexcept {
    // A stale address left here would make a later widget, placed there by other means, pass for a
    // heap widget.
    unclaimedHeapBlocks().erase(block); // a block whose constructor never ran
    VynBaseUnknown::operator delete(block);
}

VynDialog::VynDialog(VynCommand* parent, const VynString& name, std::uint64_t style)
    : VynCommand(parent, name), _style(style), _onHeap(claimHeapBlock(this)) {
    _parentWidget = dynamic_cast<VynDialog*>(parent);
    if (!_parentWidget) return;
    _parentWidget->_children.Join(this);
    _listedInParent = true;
    _ownedByParent = _onHeap;
}

// The copy points to the same parent but is not added to its child list, and the children still
// name the original as their parent.
VynDialog::VynDialog(VynDialog& other)
    : VynCommand(other), _letter(other._letter), _style(other._style), _children(other._children),
      _parentWidget(other._parentWidget), _ownsContent(false), _onHeap(claimHeapBlock(this)),
      _visibility(other._visibility), _sensitivity(other._sensitivity), _grid(other._grid),
      _resizableRows(other._resizableRows), _resizableColumns(other._resizableColumns),
      _orientation(other._orientation) {
    std::copy(std::begin(other._texts), std::end(other._texts), std::begin(_texts));
    std::copy(std::begin(other._textSetByProgram), std::end(other._textSetByProgram),
              std::begin(_textSetByProgram));
}

VynDialog& VynDialog::operator=(const VynDialog& other) {
    if (this == &other) return *this;
    // The old letter and owned children must go before their pointers are overwritten. The
    // widget's own parent link is not assigned, so it keeps its place in the tree.
    if (_ownsContent) ReleaseContent();
    VynCommand::operator=(other);
    _letter = other._letter;
    _style = other._style;
    _children = other._children;
    _ownsContent = false;
    std::copy(std::begin(other._texts), std::end(other._texts), std::begin(_texts));
    std::copy(std::begin(other._textSetByProgram), std::end(other._textSetByProgram),
              std::begin(_textSetByProgram));
    _visibility = other._visibility;
    _sensitivity = other._sensitivity;
    _grid = other._grid;
    _resizableRows = other._resizableRows;
    _resizableColumns = other._resizableColumns;
    _orientation = other._orientation;
    return *this;
}

VynDialog::~VynDialog() {
    if (_ownsContent) ReleaseContent();
    // Deleting a child directly takes it off the parent's list, so the parent does not delete it
    // again.
    LeaveParent();
}

// The letter goes first, while the widgets it may still refer to are alive.
void VynDialog::ReleaseContent() {
    if (_letter) _letter->DeleteCWnd();
    delete _letter;
    _letter = nullptr;
    const std::vector<VynDialog*> children = _children.TakeAll();
    for (VynDialog* child : children) {
        if (child->_ownedByParent)
            delete child;
        else
            child->_parentWidget = nullptr;
    }
}

void VynDialog::LeaveParent() {
    if (!_parentWidget || !_listedInParent) return;
    _parentWidget->_children.Leave(this);
    _parentWidget = nullptr;
}

l_VynDialog* VynDialog::GetLetterObject() { return _letter; }
// Forgets the letter without deleting it, so ReleaseContent will not touch it afterwards.
void VynDialog::ResetLetterObject() { _letter = nullptr; }
void VynDialog::SetLetterSlot(l_VynDialog* letter) { _letter = letter; }

char* VynDialog::GetResourceFilename(int level) const {
    static char toolkitFile[] = "VynDialog";
    return level <= 0 ? toolkitFile : nullptr;
}

void* VynDialog::GetWindowHandle() const { return _letter ? _letter->GetWindowHandle() : nullptr; }
VynDialog* VynDialog::GetParentWidget() const { return _parentWidget; }

VynDialog* VynDialog::GetWindow() {
    // The search starts at the widget itself, so a window returns itself and a widget in a nested
    // window gets the innermost one.
    for (VynDialog* up = this; up; up = up->_parentWidget)
        if (dynamic_cast<VynDlgWindow*>(up)) return up;
    return nullptr;
}

void VynDialog::SetText(TextAttribute attribute, const VynUnicodeString& text) {
    _texts[attribute] = text;
    // Marks even an empty text as the program's choice, which keeps ApplyResourceTexts from
    // replacing it.
    _textSetByProgram[attribute] = true;
}

void VynDialog::SetTitle(const VynUnicodeString& title) { SetText(Title, title); }
VynUnicodeString VynDialog::GetTitle() const { return _texts[Title]; }
void VynDialog::SetShortHelp(const VynUnicodeString& text) { SetText(ShortHelp, text); }
VynUnicodeString VynDialog::GetShortHelp() const { return _texts[ShortHelp]; }
void VynDialog::SetLongHelp(const VynUnicodeString& text) { SetText(LongHelp, text); }
VynUnicodeString VynDialog::GetLongHelp() const { return _texts[LongHelp]; }
// Only the first name is kept; the other arguments have no effect.
void VynDialog::SetIconName(const VynString& icon, const char*, const char*, const char*, int) {
    SetText(Icon, VynUnicodeString(icon));
}
VynString VynDialog::GetIconName() const { return VynString(_texts[Icon].ConvertToChar()); }

// Texts the program set are kept; the others come from the window's resource files.
void VynDialog::OnBuilt() {
    VynDialog* window = GetWindow();
    if (!window) return;
    // Texts already held by a resource scope are shared; otherwise a temporary set is made for
    // this one widget.
    if (const VynDlgResourceTexts* texts = VynDlgResourceScope::TextsOf(*window))
        ApplyResourceTexts(*texts);
    else
        ApplyResourceTexts(VynDlgResourceTexts(*window));
}

void VynDialog::ApplyResourceTexts(const VynDlgResourceTexts& texts) {
    for (int attribute = 0; attribute < TextAttributeCount; ++attribute) {
        if (_textSetByProgram[attribute]) continue;
        // The set-by-program mark stays off, so a later build may replace the text again; an
        // attribute without a resource keeps its value.
        if (const std::string* text = texts.Find(*this, attributeNames[attribute]))
            _texts[attribute] = VynUnicodeString(VynString(*text));
    }
}

void VynDialog::SetVisibility(int visibility) {
    if (visibility == VynDlgShow || visibility == VynDlgHide) _visibility = visibility;
}
int VynDialog::GetVisibility() const { return _visibility; }

void VynDialog::SetSensitivity(int sensitivity) {
    if (sensitivity == VynDlgEnable || sensitivity == VynDlgDisable) _sensitivity = sensitivity;
}
int VynDialog::GetSensitivity() const { return _sensitivity; }

// Any hidden, insensitive or unshown link up to the window makes the widget unusable. The window
// itself is tested before the loop stops, but nothing above it counts: a nested dialog stays
// usable under a disabled parent window.
int VynDialog::IsUsable() const {
    for (const VynDialog* up = this; up; up = up->_parentWidget) {
        if (up->_visibility != VynDlgShow || up->_sensitivity != VynDlgEnable || !up->IsShownByParent())
            return 0;
        if (dynamic_cast<const VynDlgWindow*>(up)) break;
    }
    return 1;
}

// One widget of a window has the focus.
void VynDialog::SetFocusOn() {
    if (VynDialog* window = GetWindow()) {
        window->_hasFocus = false;
        VynDlgWalkWindow(*window, [](VynDialog& widget) {
            widget._hasFocus = false;
            return true;
        });
    }
    // Set last, since the walk clears this widget's flag too. Without a window no other flag is
    // cleared.
    _hasFocus = true;
}
int VynDialog::HasFocus() const { return _hasFocus; }

void VynDialog::SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification) {
    _grid = VynDlgGridConstraints{row, column, columnSpan, rowSpan, justification};
}
const VynDlgGridConstraints& VynDialog::GetGridConstraints() const { return _grid; }
void VynDialog::SetGridRowResizable(int row, int resizable) {
    setMembership(_resizableRows, row, resizable != 0);
}
void VynDialog::SetGridColumnResizable(int column, int resizable) {
    setMembership(_resizableColumns, column, resizable != 0);
}
int VynDialog::IsGridRowResizable(int row) const {
    return std::find(_resizableRows.begin(), _resizableRows.end(), row) != _resizableRows.end();
}
int VynDialog::IsGridColumnResizable(int column) const {
    return std::find(_resizableColumns.begin(), _resizableColumns.end(), column) != _resizableColumns.end();
}
void VynDialog::SetDefaultOrientation(int orientation) { _orientation = orientation; }
int VynDialog::GetDefaultOrientation() const { return _orientation; }
void VynDialog::SetVisibleLineCount(int lines) { _visibleLines = std::max(lines, 0); }

// Writes nothing, and the matching restore reads nothing and reports success. An override must
// read exactly what it wrote, because the widgets' states follow one another in one stream.
void VynDialog::SaveWidgetState(VynMarshal&) {}
int VynDialog::RestoreWidgetState(VynMarshal&) { return 0; }

l_VynDialog::l_VynDialog(l_VynDialog* parentLetter, const VynString& name, VynDialog* envelope,
                         std::uint64_t style)
    : _parentLetter(parentLetter), _name(name), _envelope(envelope), _style(style) {}

l_VynDialog::~l_VynDialog() = default;

int l_VynDialog::IsAKindOf(unsigned long) const { return 0; }

void l_VynDialog::Advise(VynNotification* notification) {
    // The envelope is the sender, so receivers see the widget and not its letter.
    if (_envelope) _envelope->SendNotification(_envelope, notification);
}

void l_VynDialog::SetVisibility(int visibility) {
    // The call is virtual, so a dialog's letter reaches the override that builds the dialog before
    // showing it.
    if (_envelope) _envelope->SetVisibility(visibility);
}

namespace {

// Searches depth first, so a match deep under the first child wins over a direct child listed
// later. The root itself is not compared.
VynDialog* findDescendant(VynDialog& root, const std::string& name) {
    for (VynDialog* child : root.GetChildren()) {
        if (child->GetName().Std() == name) return child;
        if (VynDialog* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

// Each name may lie at any depth below the previous match. For "bar/ok", start 0 and slash 3 give
// "bar", then start 4 and the end at 6 give "ok", and start 7 ends the loop. Only the first "bar"
// is tried, even if another one holds an "ok".
VynDialog* VynDlgFindWidget(VynDialog* root, const char* namePath) {
    if (!root || !namePath || !*namePath) return nullptr;
    std::string path(namePath);
    VynDialog* current = root;
    for (std::size_t start = 0; current && start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        // An empty name fails the lookup, so "bar/" and "/ok" both give null.
        current = name.empty() ? nullptr : findDescendant(*current, name);
        start = slash + 1;
    }
    return current;
}
