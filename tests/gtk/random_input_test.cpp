// Every command of the gallery on the desktop worked by random input through the
// X server: keys, Alt and a letter, typed text, clicks on the widgets, close-box
// requests and resizes, with nested windows opened and closed. No run may crash,
// report a sanitizer finding or make GTK complain, and the file it was given is
// unchanged or saved whole.
//
// VYN_RANDOM_EVENTS sets the events per command (a couple of hundred by default)
// and VYN_RANDOM_SEED replays a run: a failure prints the seed it ran with.
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/NamedRows.h"
#include "common/RandomRun.h"
#include "common/ScopedEnvironment.h"
#include "support/DesktopGallery.h"

namespace {

constexpr char sampleText[] = "The quick brown fox\njumps over the lazy dog.\r\nfox fox\n";

// Keys as xdotool names them, and their weight in the draw.
struct Key {
    const char* name;
    int weight;
};
constexpr Key keys[] = {
    {"Escape", 8}, {"Return", 8},    {"Tab", 8},    {"shift+Tab", 3}, {"space", 6},     {"Up", 4},
    {"Down", 4},   {"Left", 3},      {"Right", 3},  {"Page_Up", 1},   {"Page_Down", 1}, {"Home", 1},
    {"End", 1},    {"BackSpace", 2}, {"Delete", 1}, {"ctrl+f", 2},    {"ctrl+r", 2},    {"ctrl+g", 1},
    {"ctrl+s", 1}, {"ctrl+z", 1},    {"ctrl+y", 1}, {"ctrl+q", 1},    {"F1", 1},        {"alt+Down", 1},
};

// One event the test draws.
struct Event {
    enum Kind { Press, Text, Click, CloseBox, Resize } kind = Press;
    std::string keys;
    double x = 0, y = 0; // of a click, as a fraction of the widget's size
    std::size_t widget = 0;
    int width = 0, height = 0;
};

class EventDraw {
public:
    explicit EventDraw(unsigned long seed) : _random(seed) {
        for (const Key& key : keys)
            _total += key.weight;
    }

    Event Next() {
        int pick = below(_total + altWeight + textWeight + clickWeight + closeWeight + resizeWeight);
        Event event;
        if (pick < _total) {
            event.keys = fromTable(pick);
        } else if ((pick -= _total) < altWeight) {
            event.keys = std::string("alt+") + char('a' + below(26));
        } else if ((pick -= altWeight) < textWeight) {
            event.kind = Event::Text;
            event.keys = word();
        } else if ((pick -= textWeight) < clickWeight) {
            event.kind = Event::Click;
            event.x = fraction();
            event.y = fraction();
            event.widget = static_cast<std::size_t>(below(1000));
        } else if ((pick -= clickWeight) < closeWeight) {
            event.kind = Event::CloseBox;
        } else {
            event.kind = Event::Resize;
            event.width = 200 + below(700);
            event.height = 150 + below(500);
        }
        return event;
    }

private:
    static constexpr int altWeight = 6, textWeight = 6, clickWeight = 12, closeWeight = 2, resizeWeight = 1;

    int below(int bound) { return static_cast<int>(_random() % static_cast<unsigned>(bound)); }
    double fraction() { return 0.1 + 0.8 * below(1000) / 1000.0; }

    std::string fromTable(int pick) {
        for (const Key& key : keys) {
            if (pick < key.weight) return key.name;
            pick -= key.weight;
        }
        return "Escape";
    }

    std::string word() {
        static const char* const pieces[] = {"fox", "a", "7", "é", "x y", "ü", "2024"};
        std::string text;
        for (int count = 1 + below(2); count > 0; --count)
            text += pieces[below(std::size(pieces))];
        return text;
    }

    std::mt19937 _random;
    int _total = 0;
};

std::string shown(const Event& event) {
    switch (event.kind) {
    case Event::Press:
        return event.keys;
    case Event::Text:
        return "'" + event.keys + "'";
    case Event::Click:
        return "[click " + std::to_string(event.widget) + "]";
    case Event::CloseBox:
        return "[close box]";
    case Event::Resize:
        return "[resize " + std::to_string(event.width) + "x" + std::to_string(event.height) + "]";
    }
    return {};
}

void Work(DesktopGallery& gallery, const Event& event) {
    const std::vector<ShownWindow> windows = gallery.Windows();
    switch (event.kind) {
    case Event::Press:
        return gallery.Keys(event.keys);
    case Event::Text:
        return gallery.Type(event.keys);
    case Event::Click:
        if (windows.empty() || windows.back().widgets.empty()) return;
        {
            const ShownWidget& widget = windows.back().widgets[event.widget % windows.back().widgets.size()];
            gallery.ClickAt(widget.x + static_cast<int>(widget.width * event.x),
                            widget.y + static_cast<int>(widget.height * event.y));
        }
        return;
    case Event::CloseBox:
        return gallery.CloseBox();
    case Event::Resize:
        return gallery.Resize(event.width, event.height);
    }
}

// The runs check every sanitizer finding but leaks: after random edits and redraws
// GTK 4.8's text view loses a reference to a cached line display of its own (176
// bytes, allocated and dropped inside GTK, with no frame of ours), at random. The
// other desktop tests, whose steps are fixed, keep the leak check.
std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return (options ? std::string(options) + ":" : std::string()) + "detect_leaks=0";
}

// A signal that ends the runs keeps unsaved work; any other is a crash.
bool crashed(int code) { return code < 0 || (code > 2 && code != 128 + SIGTERM); }

// What the runs left in the folder beyond the given files, the program's own files
// and the emergency copies a termination with unsaved work writes (removed: each
// run may leave its own).
std::vector<std::string> leftovers(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("notes.txt.save"))
            std::filesystem::remove(entry.path());
        else if (!entry.is_directory())
            names.push_back(name);
    }
    return names;
}

struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
};
using NamedRows::PrintTo;

class RandomInputDesktop : public ::testing::TestWithParam<CommandRow> {
protected:
    void SetUp() override {
#ifndef VYNDLG_DESKTOP
        GTEST_SKIP() << "the desktop front end is not built (GTK 4 was not found)";
#endif
    }
};

TEST_P(RandomInputDesktop, NoCrashNoFindingNoGtkComplaintAndTheFileWhole) {
    const RandomRun random("VYN_RANDOM_EVENTS", 200);
    const unsigned long seed = random.seed, budget = random.amount;
    SCOPED_TRACE("replay with VYN_RANDOM_SEED=" + std::to_string(seed));
    const ScopedEnvironment noLeakCheck("ASAN_OPTIONS", withoutLeakCheck().c_str());
    DesktopGallery gallery;
    gallery.Folder().WriteFile("notes.txt", sampleText);
    gallery.Folder().WriteFile("a/b/c.txt");
    EventDraw draw(seed);
    unsigned long sent = 0;
    for (int run = 0; sent < budget; ++run) {
        gallery.Start(GetParam().arguments);
        ASSERT_TRUE(gallery.WaitForWindow([](const ShownWindow&) { return true; })) << gallery.Error();
        std::string lastEvents; // of this run, for the failure message
        for (; sent < budget && gallery.Running(); ++sent) {
            if (!gallery.WorkTop()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            const Event event = draw.Next();
            Work(gallery, event);
            lastEvents = (lastEvents + " " + shown(event))
                             .substr(lastEvents.size() > 300 ? lastEvents.size() - 300 : 0);
        }
        if (gallery.Running()) gallery.Signal(SIGTERM);
        const int code = gallery.WaitExit();
        const std::string errors = gallery.Error();
        ASSERT_FALSE(crashed(code)) << "run " << run << " ended with " << code << " after" << lastEvents
                                    << "\n"
                                    << errors;
        ASSERT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        ASSERT_EQ(errors.find("runtime error"), std::string::npos) << errors;
        ASSERT_THAT(GtkComplaints(errors), ::testing::IsEmpty()) << "after" << lastEvents;
        EXPECT_THAT(leftovers(gallery.Folder().Path()),
                    ::testing::UnorderedElementsAre("notes.txt", "c.txt", "structure", "output", "error"))
            << "run " << run;
    }
    // Saved or not, the file is still there; a save renames a whole new file over it,
    // so no half-written one is left beside it either (checked above).
    EXPECT_TRUE(std::filesystem::is_regular_file(gallery.Folder() / "notes.txt"));
}

INSTANTIATE_TEST_SUITE_P(Commands, RandomInputDesktop,
                         ::testing::Values(CommandRow{"Menu", {}},
                                           CommandRow{"Calendar", {"calendar", "2024-02-29"}},
                                           CommandRow{"Login", {"login"}}, CommandRow{"Options", {"options"}},
                                           CommandRow{"PathEditor", {"path-editor", "/usr:/tmp"}},
                                           CommandRow{"Folder", {"folder", "."}},
                                           CommandRow{"FindReplace", {"find-replace", "notes.txt"}}),
                         NamedRows::RowName());

} // namespace
