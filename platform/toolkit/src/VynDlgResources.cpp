/*
 * Reads the text files of a window's resource chain into entries grouped by widget name, then
 * answers lookups by name, attribute and ancestors. The order in which entries are added settles
 * ties, so files go in chain order and keys sorted. Scopes form a stack linked through one
 * file-wide pointer, which lets widgets share a single reading.
 */
#include "VynDlgResources.h"

#include <algorithm>

#include "VynDialog.h"
#include "VynTextFile.h"

namespace {

// Empty parts are kept and there is at least one part: "a..b" gives "a", "" and "b".
std::vector<std::string> splitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(key.substr(start, dot - start));
    parts.push_back(key.substr(start));
    return parts;
}

// Names of the widget's ancestors up to its window, outermost first.
std::vector<std::string> ancestorNames(const VynDialog& widget) {
    std::vector<std::string> names;
    const VynDialog* window = const_cast<VynDialog&>(widget).GetWindow();
    // The window's own name is included, but the window itself gets no ancestors, even if it has a
    // parent.
    for (const VynDialog* up = widget.GetParentWidget(); up && &widget != window;
         up = up->GetParentWidget()) {
        names.push_back(up->GetName().Std());
        if (up == window) break;
    }
    std::reverse(names.begin(), names.end());
    return names;
}

// Whether `qualifiers` appear in `ancestors` in the same order.
bool isSubsequence(const std::vector<std::string>& qualifiers, const std::vector<std::string>& ancestors) {
    // Taking the earliest match is enough: {a, c} is found in {a, b, c}. Empty qualifiers fit any
    // widget.
    std::size_t matched = 0;
    for (std::size_t i = 0; i < ancestors.size() && matched < qualifiers.size(); ++i)
        if (ancestors[i] == qualifiers[matched]) ++matched;
    return matched == qualifiers.size();
}

} // namespace

// Deeper than any class hierarchy: a chain that never ends is cut here.
constexpr int maxChainLevels = 32;

VynDlgResourceTexts::VynDlgResourceTexts(const VynDialog& window) {
    for (int level = 0; level < maxChainLevels; ++level) {
        const char* baseName = window.GetResourceFilename(level);
        if (!baseName) break;
        AddFile(baseName);
    }
}

void VynDlgResourceTexts::AddFile(const char* baseName) {
    // Entries keep pointers to this table's texts, so the table must outlive this object and stay
    // unchanged.
    const VynTextTable& table = VynLoadTextTable(baseName, ".VynRsc", "VYN_RESOURCE_PATH");
    std::vector<const VynTextTable::value_type*> sorted;
    for (const auto& entry : table)
        sorted.push_back(&entry);
    // Makes the order of entries independent of the table's iteration order.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : sorted) {
        std::vector<std::string> parts = splitKey(entry->first);
        if (parts.size() < 2) continue;
        // Parts are taken from the end: "pageFind.cancel.Title" gives attribute "Title", name
        // "cancel" and the qualifier "pageFind".
        std::string attribute = std::move(parts.back());
        parts.pop_back();
        std::string name = std::move(parts.back());
        parts.pop_back();
        _entriesByName[name].push_back(Entry{std::move(parts), std::move(attribute), &entry->second});
    }
}

const std::string* VynDlgResourceTexts::Find(const VynDialog& widget, const std::string& attribute) const {
    auto found = _entriesByName.find(widget.GetName().Std());
    if (found == _entriesByName.end()) return nullptr;
    const std::vector<std::string> ancestors = ancestorNames(widget);
    const Entry* best = nullptr;
    for (const Entry& entry : found->second) {
        if (entry.attribute != attribute || !isSubsequence(entry.qualifiers, ancestors)) continue;
        // The strict comparison keeps the earlier entry when two name equally many ancestors.
        if (!best || entry.qualifiers.size() > best->qualifiers.size()) best = &entry;
    }
    return best ? best->text : nullptr;
}

namespace {
// Shared by all scopes without a lock, so scopes must not be used from several threads at once.
VynDlgResourceScope* innermostScope = nullptr;
}

VynDlgResourceScope::VynDlgResourceScope(const VynDialog& window)
    : _texts(window), _window(&window), _outer(innermostScope) {
    innermostScope = this;
}

// Restores the enclosing scope, so scopes must end in the reverse order of their making.
VynDlgResourceScope::~VynDlgResourceScope() { innermostScope = _outer; }

const VynDlgResourceTexts* VynDlgResourceScope::TextsOf(const VynDialog& window) {
    // Outer scopes are not searched: while a nested window's scope lives, the outer window gets
    // null.
    return innermostScope && innermostScope->_window == &window ? &innermostScope->_texts : nullptr;
}

const std::string* VynDlgResourceTexts::FindOfWindow(const std::string& name,
                                                     const std::string& attribute) const {
    auto found = _entriesByName.find(name);
    if (found == _entriesByName.end()) return nullptr;
    // The first match wins, so a file earlier in the chain takes precedence.
    for (const Entry& entry : found->second)
        if (entry.attribute == attribute && entry.qualifiers.empty()) return entry.text;
    return nullptr;
}
