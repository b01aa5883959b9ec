#!/usr/bin/env python3
"""Prints the table of benchmark targets from the JSON files the benchmarks wrote.

Each row sets an operation against its anchor, both measured in the same run: the
ratio of their medians must stay within the row's limit. A row whose anchor is a
fixed budget ("1 ms") divides the operation by that budget, "edit + 1 ms" adds
the budget to the anchor measured, and "name#anchor" is the anchor that the
benchmark `name` timed in turns with its operation (without a budget, the row's
ratio is then the median of the pairs' ratios, its counter "ratio") ("name#x_passes": the anchor
whose passes the counter x_passes counts the operation in). Usage: bench_table.py [--quick] FILE...
Exits with 1 when a row is missing (its program failed, or a benchmark reported an
error), never because of a ratio.
"""
import json
import re
import sys

MS, US = 1e-3, 1e-6

# (target, operation, benchmark, anchor, anchor benchmark or None, budget added to
# the anchor in seconds, limit)
ROWS = [
    (1, "Find next down, prose, ' the ', case on", "find.prose.down.case/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.prose.down.case/manual_time#anchor", 0, 1.5),
    (1, "Find next down, prose, ' the ', case off", "find.prose.down.nocase/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.prose.down.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next up, prose, ' the ', case on", "find.prose.up.case/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.prose.up.case/manual_time#anchor", 0, 2.0),
    (1, "Find next up, prose, ' the ', case off", "find.prose.up.nocase/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.prose.up.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next down, prose, ' the ', whole word", "find.prose.down.case.word/manual_time",
     "the same without, in turns", "find.prose.down.case.word/manual_time#anchor", 0, 1.10),
    (1, "Find next down, periodic a...aba in lines of a, case on", "find.periodic.down.case/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.periodic.down.case/manual_time#anchor", 0, 1.5),
    (1, "Find next down, periodic a...aba in lines of a, case off", "find.periodic.down.nocase/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.periodic.down.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next up, periodic a...aba in lines of a, case on", "find.periodic.up.case/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.periodic.up.case/manual_time#anchor", 0, 2.0),
    (1, "Find next up, periodic a...aba in lines of a, case off", "find.periodic.up.nocase/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.periodic.up.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next down, periodic a...aba in lines of a, whole word", "find.periodic.down.case.word/manual_time",
     "the same without, in turns", "find.periodic.down.case.word/manual_time#anchor", 0, 1.10),
    (1, "Find next down, runs of 38 a then b, a x 40 then b, case on", "find.runs38.down.case/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.runs38.down.case/manual_time#anchor", 0, 1.5),
    (1, "Find next down, runs of 38 a then b, a x 40 then b, case off", "find.runs38.down.nocase/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.runs38.down.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next up, runs of 38 a then b, a x 40 then b, case on", "find.runs38.up.case/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.runs38.up.case/manual_time#anchor", 0, 2.0),
    (1, "Find next up, runs of 38 a then b, a x 40 then b, case off", "find.runs38.up.nocase/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.runs38.up.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next down, runs of 38 a then b, a x 40 then b, whole word", "find.runs38.down.case.word/manual_time",
     "the same without, in turns", "find.runs38.down.case.word/manual_time#anchor", 0, 1.10),
    (1, "Find next down, runs of 12 a then b, a x 40 then b, case on", "find.runs12.down.case/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.runs12.down.case/manual_time#anchor", 0, 1.5),
    (1, "Find next down, runs of 12 a then b, a x 40 then b, case off", "find.runs12.down.nocase/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.runs12.down.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next up, runs of 12 a then b, a x 40 then b, case on", "find.runs12.up.case/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.runs12.up.case/manual_time#anchor", 0, 2.0),
    (1, "Find next up, runs of 12 a then b, a x 40 then b, case off", "find.runs12.up.nocase/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.runs12.up.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next down, runs of 12 a then b, a x 40 then b, whole word", "find.runs12.down.case.word/manual_time",
     "the same without, in turns", "find.runs12.down.case.word/manual_time#anchor", 0, 1.10),
    (1, "Find next down, glued occurrences, whole word, case on", "find.glued.down.case.word/manual_time",
     "memmem loop with the bound tests, UTF-8 copy, in turns", "find.glued.down.case.word/manual_time#anchor", 0, 1.5),
    (1, "Find next down, glued occurrences, whole word, case off", "find.glued.down.nocase.word/manual_time",
     "memmem loop with the bound tests, UTF-8 copy, in turns", "find.glued.down.nocase.word/manual_time#anchor", 0, 2.0),
    (1, "Find next up, glued occurrences, whole word, case on", "find.glued.up.case.word/manual_time",
     "memrchr of the rarest byte + memcmp loop with the bound tests, UTF-8 copy, in turns", "find.glued.up.case.word/manual_time#anchor", 0, 2.0),
    (1, "Find next up, glued occurrences, whole word, case off", "find.glued.up.nocase.word/manual_time",
     "memrchr of the rarest byte + memcmp loop with the bound tests, UTF-8 copy, in turns", "find.glued.up.nocase.word/manual_time#anchor", 0, 2.0),
    (1, "Find next down, surrogate pairs only, case off", "find.surrogates.down.nocase/manual_time",
     "memmem loop, UTF-8 copy, in turns", "find.surrogates.down.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next up, surrogate pairs only, case off", "find.surrogates.up.nocase/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy, in turns", "find.surrogates.up.nocase/manual_time#anchor", 0, 2.0),
    (1, "Find next down, surrogate pairs only, whole word", "find.surrogates.down.nocase.word/manual_time",
     "the same without, in turns", "find.surrogates.down.nocase.word/manual_time#anchor", 0, 1.10),
    (1, "Search engine down, every text x pattern of the search fuzz corpus, worst", "find.corpus.down/manual_time",
     "memmem loop, UTF-8 copy (lowered where case is off), in turns", "find.corpus.down/manual_time#anchor", 0, 1.5),
    (1, "Search engine up, every text x pattern of the search fuzz corpus, worst", "find.corpus.up/manual_time",
     "memrchr of the rarest byte + memcmp loop, UTF-8 copy (lowered where case is off), in turns",
     "find.corpus.up/manual_time#anchor", 0, 2.0),
    (2, "Find next 1,000 characters down, case on", "find.near.down.case", "5 us", None, 5 * US, 1.0),
    (2, "Find next 1,000 characters down, case off", "find.near.down.nocase", "5 us", None, 5 * US, 1.0),
    (2, "Find next 1,000 characters up, case on", "find.near.up.case", "5 us", None, 5 * US, 1.0),
    (2, "Find next 1,000 characters up, case off", "find.near.up.nocase", "5 us", None, 5 * US, 1.0),
    (3, "Replace all, many lines, case on, to a longer text and back", "replace.lines.all.case/manual_time",
     "one loop into one buffer, in turns", "replace.lines.all.case/manual_time#anchor", 0, 1.5),
    (3, "Replace all, many lines, case off, to a longer text and back", "replace.lines.all.nocase/manual_time",
     "one loop into one buffer, in turns", "replace.lines.all.nocase/manual_time#anchor", 0, 1.5),
    (3, "Replace all, one long line, case on, to a longer text and back", "replace.longline.all.case/manual_time",
     "one loop into one buffer, in turns", "replace.longline.all.case/manual_time#anchor", 0, 3.0),
    (3, "Replace all, one long line, case off, to a longer text and back", "replace.longline.all.nocase/manual_time",
     "one loop into one buffer, in turns", "replace.longline.all.nocase/manual_time#anchor", 0, 3.0),
    (3, "Replace all in range mode, 10 lines of 1 M", "replace.range/manual_time",
     "the same in a string of the 10 lines + 1 ms", "replace.range/manual_time#anchor", MS, 1.0),
    (3, "Replace (one) in the large text", "replace.one/manual_time", "the edit itself + 1 ms, in turns",
     "replace.one/manual_time#anchor", MS, 1.0),
    (3, "Peak resident size: Replace all, shorter replacement, case on", "replace.peak.shorter.case",
     "one UTF-16 copy of the text", "replace.peak.copy", 0, 1.5),
    (3, "Peak resident size: Replace all, replacement making the text 1.4 times longer, case on",
     "replace.peak.longer.case", "one UTF-16 copy of the longer text", "replace.peak.copy.longer", 0, 1.5),
    (3, "Peak resident size: Replace all, replacement making the text 1.4 times longer, case off",
     "replace.peak.longer.nocase", "one UTF-16 copy of the longer text", "replace.peak.copy.longer", 0, 1.5),
    (4, "Loading 1 M lines: ClearLine(-1), then SetLine per line", "lines.load/manual_time",
     "appending them to one string, in turns", "lines.load/manual_time#anchor", 0, 1.5),
    (4, "Goto line 9/10 down", "lines.goto", "2 us", None, 2 * US, 1.0),
    (4, "Idle tick after a selection change", "lines.idle.changed", "2 us", None, 2 * US, 1.0),
    (4, "Typing a range line (currentPos)", "lines.range.typed", "2 us", None, 2 * US, 1.0),
    (4, "Current-lines radio on (currentLine)", "lines.radio.current", "10 us", None, 10 * US, 1.0),
    (4, "Idle tick, nothing changed", "lines.idle.same", "0.2 us", None, 0.2 * US, 1.0),
    (5, "RemoveDirectoryW, alternated", "remove.service", "rm -rf, same tree", "remove.rm", 0, 1.0),
    (6, "Folder tree: fill 10,000 sub-folders", "Fill/subfolders:10000/manual_time",
     "readdir + a sub-folder probe per child", "Fill/subfolders:10000/manual_time#probe_passes", 0, 3.0),
    (6, "Folder tree: resync after 2 % added, 2 % removed", "ResynchroniseChanged/subfolders:10000/manual_time",
     "one readdir pass", "ResynchroniseChanged/subfolders:10000/manual_time#readdir_passes", 0, 2.0),
    (7, "Build find dialog, classic, caret at end", "dialog.build.find.classic", "0.5 ms", None, 0.5 * MS, 1.0),
    (7, "Build find dialog, extended, caret at end", "dialog.build.find.extended", "0.5 ms", None, 0.5 * MS, 1.0),
    (7, "Build find dialog, 10 M characters selected on one line", "dialog.build.find.selection", "5 ms", None,
     5 * MS, 1.0),
    (7, "Build standard file dialog", "dialog.build.stdfile", "0.1 ms", None, 0.1 * MS, 1.0),
    (7, "Build calendar", "dialog.build.calendar", "2 ms", None, 2 * MS, 1.0),
    (7, "Build directory list editor", "dialog.build.directories", "0.1 ms", None, 0.1 * MS, 1.0),
    (7, "Build options page with its frame", "dialog.build.options", "0.05 ms", None, 0.05 * MS, 1.0),
    (7, "Build and show login panel", "dialog.build.login", "0.05 ms", None, 0.05 * MS, 1.0),
    (7, "Render find dialog, classic", "dialog.render.find.classic", "1 ms", None, MS, 1.0),
    (7, "Render find dialog, extended", "dialog.render.find.extended", "1 ms", None, MS, 1.0),
    (7, "Render standard file dialog", "dialog.render.stdfile", "10 us", None, 10 * US, 1.0),
    (7, "Render calendar", "dialog.render.calendar", "2 ms", None, 2 * MS, 1.0),
    (7, "Render directory list editor", "dialog.render.directories", "0.5 ms", None, 0.5 * MS, 1.0),
    (7, "Render options page", "dialog.render.options", "0.2 ms", None, 0.2 * MS, 1.0),
    (8, "Peak resident size: load, build, find, replace, goto", "memory.peak",
     "one UTF-16 copy of the text", "memory.copy", 0, 1.5),
    (9, "100,000 delayed destructions, requested then run", "command.delayed",
     "new and delete of the same commands", "command.direct", 0, 3.0),
    (9, "Destroying windows of one application, per window, 200,000 siblings", "command.windows.many",
     "the same with 3,000 siblings", "command.windows.few", 0, 1.5),
    (9, "Destroying child widgets of one window, per widget, 200,000 siblings", "widget.children.many",
     "the same with 3,000 siblings", "widget.children.few", 0, 1.5),
    (10, "Terminal redraw after a key at 120 x 40, calendar", "terminal.key.calendar", "5 ms", None, 5 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, find dialog", "terminal.key.find", "5 ms", None, 5 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, folder tree", "terminal.key.folder", "2 ms", None, 2 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, path editor", "terminal.key.directories", "2 ms", None, 2 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, options page", "terminal.key.options", "2 ms", None, 2 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, file dialog", "terminal.key.stdfile", "5 ms", None, 5 * MS, 1.0),
    (10, "Terminal redraw after a key at 120 x 40, login panel", "terminal.key.login", "1 ms", None, MS, 1.0),
    (11, "Desktop: find dialog shown to its first frame", "desktop.show.find",
     "an empty window shown the same way", "desktop.show.empty", 0, 3.0),
    (11, "Desktop: calendar shown to its first frame", "desktop.show.calendar",
     "an empty window shown the same way", "desktop.show.empty", 0, 3.0),
    (11, "Desktop: directory list editor shown to its first frame", "desktop.show.directories",
     "an empty window shown the same way", "desktop.show.empty", 0, 3.0),
    (11, "Desktop: options page shown to its first frame", "desktop.show.options",
     "an empty window shown the same way", "desktop.show.empty", 0, 3.0),
    (11, "Desktop: find dialog shown to its first frame", "desktop.show.find",
     "its GTK widgets built by hand, shown the same way", "desktop.show.find.byhand", 0, 1.5),
    (11, "Desktop: a key in the find field to the next frame", "desktop.key.frame",
     "the same in a plain GtkEntry", "desktop.key.plain", 0, 1.2),
    (11, "Desktop: find-replace document opened on the large text", "desktop.document.open",
     "the same text set into a GTK text buffer, shown", "desktop.document.buffer", 0, 2.0),
    (11, "Desktop: peak resident size, that document open, drawn by the CPU", "desktop.memory.peak",
     "one UTF-16 copy of the text", "desktop.memory.copy", 0, 3.0),
    (12, "Terminal: CPU per key in the middle of a large document", "document.key.large",
     "the same in a 1 KB document", "document.key.small", 0, 2.0),
    (12, "Terminal: CPU per Enter in the middle of a large document", "document.enter.large",
     "the same in a 1 KB document", "document.enter.small", 0, 2.0),
    (12, "Terminal: peak resident size, typing and undoing in the large document", "document.memory.peak",
     "the file's size", "document.memory.file", 0, 3.0),
    (12, "Terminal: peak memory of undoing a Replace all of 160,000 words in the large document",
     "document.undo.peak", "those words in UTF-16, taken out and put back", "document.undo.words", 0, 4.0),
    (12, "Terminal: peak memory of undoing a Replace all of 160,000 words in the large document",
     "document.undo.peak", "one UTF-16 copy of the text", "document.undo.text", 0, 0.1),
    (12, "Desktop: a key to its frame in the middle of the 100 M-character document", "desktop.document.key.large",
     "the same in a 1 KB document", "desktop.document.key.small", 0, 2.0),
    (12, "Desktop: a key to its frame in the middle of the 100 M-character document", "desktop.document.key.large",
     "the same key in a plain GTK text view holding that text", "desktop.document.key.plain", 0, 1.5),
    (12, "Replace all in range mode, 10 lines at the top of 1 M, longer and back",
     "replace.range.top.longer/manual_time", "memmove of the text after them + their own loop + 10 us, in turns",
     "replace.range.top.longer/manual_time#anchor", 10 * US, 1.5),
    (12, "Replace all in range mode, 10 lines at the top of 1 M, same length and back",
     "replace.range.top.equal/manual_time", "their own loop + 10 us, in turns",
     "replace.range.top.equal/manual_time#anchor", 10 * US, 1.0),
    (12, "Replace all in range mode, 10 lines in the middle of 1 M, longer and back",
     "replace.range.middle.longer/manual_time", "memmove of the text after them + their own loop + 10 us, in turns",
     "replace.range.middle.longer/manual_time#anchor", 10 * US, 1.5),
    (12, "Replace all in range mode, 10 lines in the middle of 1 M, same length and back",
     "replace.range.middle.equal/manual_time", "their own loop + 10 us, in turns",
     "replace.range.middle.equal/manual_time#anchor", 10 * US, 1.0),
    (12, "Replace all in range mode, 10 lines at the end of 1 M, longer and back",
     "replace.range.end.longer/manual_time", "memmove of the text after them + their own loop + 10 us, in turns",
     "replace.range.end.longer/manual_time#anchor", 10 * US, 1.5),
    (12, "Replace all in range mode, 10 lines at the end of 1 M, same length and back",
     "replace.range.end.equal/manual_time", "their own loop + 10 us, in turns",
     "replace.range.end.equal/manual_time#anchor", 10 * US, 1.0),
]

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def runs(path):
    """The runs a program wrote, none when it wrote no whole JSON (it failed)."""
    try:
        with open(path) as file:
            return json.load(file).get("benchmarks", [])
    except (OSError, ValueError):
        return []


def contexts(paths):
    """What the programs say of the machine they ran on: the desktop's renderer."""
    found = {}
    for path in paths:
        try:
            with open(path) as file:
                found.update(json.load(file).get("context", {}))
        except (OSError, ValueError):
            pass
    return found


def medians(paths):
    found = {}
    for path in paths:
        for run in runs(path):
            if run.get("error_occurred"):  # a benchmark that saw a wrong result
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            unit = run.get("time_unit", "ns")
            scale = 1.0 if unit == "bytes" else SECONDS[unit]
            # A row run a fixed number of times is known by its name without it.
            name = re.sub(r"/iterations:\d+", "", run["run_name"])
            found[name] = (run["real_time"] * scale, unit == "bytes")
            if "anchor" in run:  # the anchor timed in turns with the operation
                found[name + "#anchor"] = (run["anchor"], False)
            if "ratio" in run:  # the median of the pairs' ratios
                found[name + "#ratio"] = (run["ratio"], False)
            for counter in (c for c in run if c.endswith("_passes") and run[c] > 0):
                # the operation's time in passes of an anchor timed alongside
                found[name + "#" + counter] = (run["real_time"] * scale / run[counter], False)
    return found


def shown(value, in_bytes):
    if in_bytes:
        return f"{value / 1e6:.1f} MB"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def main(arguments):
    quick = "--quick" in arguments
    paths = [a for a in arguments if a != "--quick"]
    data = medians(paths)
    print("sizes: quick (small texts and trees)" if quick else "sizes: full (100 M characters, 1 M lines)")
    print(f"desktop renderer: {contexts(paths).get('renderer', 'none (not run)')}")
    print("| target | operation | anchor | operation median | anchor median | ratio | limit | holds |")
    print("|---|---|---|---|---|---|---|---|")
    missing = 0
    for target, operation, name, anchor, anchor_name, budget, limit in ROWS:
        if name not in data or (anchor_name and anchor_name not in data):
            print(f"| {target} | {operation} | {anchor} | missing | missing | - | {limit:g} | no |")
            missing += 1
            continue
        value, in_bytes = data[name]
        base = (data[anchor_name][0] if anchor_name else 0) + budget
        paired = name + "#ratio" in data and budget == 0
        ratio = data[name + "#ratio"][0] if paired else value / base
        holds = ratio <= limit
        print(f"| {target} | {operation} | {anchor} | {shown(value, in_bytes)} | {shown(base, in_bytes)} "
              f"| {ratio:.3g} | {limit:g} | {'yes' if holds else 'no'} |")
    if missing:
        print(f"{missing} rows missing: a program failed or a benchmark reported an error", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
