// The peak resident size of a program that opens the find-replace document on a
// text of 100 million characters on the desktop (the editor's text, the view's
// buffer, the window drawn), against the size of one UTF-16 copy of the text. The
// window is drawn by the CPU: on a server without a graphics card, GL's renderer is
// software whose buffers count in the program's memory, while on a card they do not.
#include <cstdlib>
#include <sys/resource.h>

#include "BenchSupport.h"
#include "VynGtkSession.h"

namespace {

std::size_t Characters() { return bench::Scaled(100'000'000, 30'000'000); }

void Work() {
    VynGtkSession session;
    session.EndAtFirstFrame();
    VynDlgDocument window(&bench::FindDialog::Application(), "document", 0);
    auto* editor = new VynDlgEditor(&window, "editor", bench::fullEditor);
    editor->SetText(VynUnicodeString(bench::WordText(Characters())), 0);
    editor->SetVisibleTextWidth(60);
    editor->SetVisibleLineCount(12);
    window.SetVisibility(VynDlgShow);
    VynDlgRun how;
    how.document = true;
    session.Run(window, how);
}

} // namespace

int main() {
    setenv("GSK_RENDERER", "cairo", 0);
    if (!VynGtkSession::Available()) return 0; // no display: nothing to measure
    Work();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench::PrintMedians({{"desktop.memory.peak", static_cast<double>(usage.ru_maxrss) * 1024},
                         {"desktop.memory.copy", static_cast<double>(Characters()) * 2}},
                        "bytes");
}
