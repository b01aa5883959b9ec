// vyndlg: the gallery of the library's dialogs, worked in the terminal.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "vyndlg/Gallery.h"

namespace {

// The name must match exactly, case included; null tells the callers that there is no such entry.
const GalleryEntry* entryNamed(const std::string& name) {
    for (const GalleryEntry& entry : GalleryEntries())
        if (name == entry.name) return &entry;
    return nullptr;
}

// "  name arguments   summary" on one line of the help.
std::string helpLine(const std::string& command, const std::string& summary) {
    std::string line = "  " + command;
    // Summaries start at column 29, counted from 0. A command too long for that still gets one
    // space: a line of 13 characters is padded to 29, one of 30 to 31.
    line.resize(std::max<std::size_t>(line.size() + 1, 29), ' ');
    return line + summary + "\n";
}

std::string help() {
    std::string text = "Usage: vyndlg [COMMAND [ARGUMENTS]]\n\n"
                       "With no command, a menu of every dialog. Commands:\n";
    // The names are gathered in the same loop as the help lines, so a new gallery entry also
    // appears in the text for render.
    std::string names;
    for (const GalleryEntry& entry : GalleryEntries()) {
        text += helpLine(std::string(entry.name) + " " + entry.arguments, entry.summary);
        names += std::string(names.empty() ? "" : ", ") + entry.name;
    }
    text += helpLine("render NAME", "the dialog drawn on sample data; NAME is one of " + names) +
            helpLine("filters EXT...", "the default filter rows of those extensions") +
            helpLine("--help", "this text");
    return text +
           "\nEach dialog prints its result when it closes. Exit code 0 on OK, 1 on Cancel or an error,\n"
           "2 on a usage error. With standard output redirected, a dialog is worked on the terminal\n"
           "and only its result is printed; without any terminal, it is printed instead of waiting\n"
           "for keys.\n";
}

Outcome usage(const std::string& why) { return {exitUsage, "", why + "\nTry 'vyndlg --help'."}; }

// A negative maximum means no upper limit. With a maximum of 1, two arguments are refused.
bool countFits(const GalleryEntry& entry, std::size_t count) {
    return static_cast<int>(count) >= entry.minimumArguments &&
           (entry.maximumArguments < 0 || static_cast<int>(count) <= entry.maximumArguments);
}

// The built-in words are tested before the gallery entries, so an entry named "filters" or
// "render" could not be reached as a command.
Outcome runCommand(Gallery& gallery, const std::vector<std::string>& words) {
    if (words.empty()) return RunMenu(gallery);
    const std::string& command = words.front();
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    if (command == "--help" || command == "-h") return {exitOK, help(), ""};
    if (command == "filters")
        return arguments.empty() ? usage("filters needs at least one extension") : RunFilters(arguments);
    if (command == "render") {
        // A wrong number of arguments and an unknown name both give null here and share one usage
        // message.
        const GalleryEntry* entry = arguments.size() == 1 ? entryNamed(arguments.front()) : nullptr;
        return entry ? Outcome{exitOK, RenderEntry(gallery, *entry), ""}
                     : usage("render needs the name of one dialog");
    }
    const GalleryEntry* entry = entryNamed(command);
    if (!entry) return usage("unknown command '" + command + "'");
    // The count is checked before the entry runs, so its function may rely on having its minimum
    // of arguments.
    if (!countFits(*entry, arguments.size()))
        return usage(std::string("usage: vyndlg ") + entry->name + " " + entry->arguments);
    return entry->run(gallery, arguments);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // These words must match the built-in commands of runCommand. They only print text, so no
    // terminal screen is wanted for them; no words at all means the menu, which does want one.
    const bool printsOnly = words.empty() ? false
                                          : words.front() == "render" || words.front() == "filters" ||
                                                words.front() == "--help" || words.front() == "-h";
    // The outcome is declared outside the block because it must outlive the gallery: the screen is
    // ended and the gallery destroyed before the result is printed.
    Outcome outcome;
    {
        Gallery gallery(!printsOnly && VynTerminalScreen::IsInteractive());
        outcome = runCommand(gallery, words);
        gallery.EndScreen();
    }
    // The output is written with fputs, so a percent sign in it is not taken as a format.
    std::fputs(outcome.output.c_str(), stdout);
    if (!outcome.error.empty()) std::fprintf(stderr, "vyndlg: %s\n", outcome.error.c_str());
    return outcome.code;
}
