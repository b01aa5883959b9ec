#pragma once
#include <string>
#include <unordered_map>
#include <vector>

class VynDialog;

// The resource texts of one window's widgets, read from the files of its
// resource-file chain (its first 32 levels, so that a chain that never ends
// cannot hang the build). Keys read `<name>.<Attribute>`, the name optionally preceded
// by names of the widget's ancestors up to its window, in order but not
// necessarily adjacent (`pageFind.cancel.Title`). The key naming the most
// ancestors wins; between equals, the file earlier in the chain, then the key that
// sorts first.
class VynDlgResourceTexts {
public:
    explicit VynDlgResourceTexts(const VynDialog& window);
    // The text of `attribute` ("Title", "ShortHelp", "LongHelp", "Icon") for `widget`.
    const std::string* Find(const VynDialog& widget, const std::string& attribute) const;
    // The text of `attribute` for a widget `name` that the window does not hold (one
    // a front end adds): its key names no ancestor.
    const std::string* FindOfWindow(const std::string& name, const std::string& attribute) const;

private:
    struct Entry {
        std::vector<std::string> qualifiers; // ancestor names, outermost first
        std::string attribute;
        const std::string* text;
    };
    void AddFile(const char* baseName);

    std::unordered_map<std::string, std::vector<Entry>> _entriesByName; // files in chain order
};

// While it lives, the widgets of `window` take their texts from this one reading
// of its files instead of reading them each. Scopes nest, for a window built while
// another is.
class VynDlgResourceScope {
public:
    explicit VynDlgResourceScope(const VynDialog& window);
    ~VynDlgResourceScope();
    VynDlgResourceScope(const VynDlgResourceScope&) = delete;
    VynDlgResourceScope& operator=(const VynDlgResourceScope&) = delete;

    // The texts of the innermost scope when it is `window`'s; null otherwise.
    static const VynDlgResourceTexts* TextsOf(const VynDialog& window);

private:
    VynDlgResourceTexts _texts;
    const VynDialog* _window;
    VynDlgResourceScope* _outer;
};
