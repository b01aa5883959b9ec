#!/usr/bin/env python3
"""Prints the table of benchmark targets from the JSON files the benchmarks wrote.

Each row sets an operation against its anchor, both measured in the same run: the
ratio of their medians must stay within the row's limit. A row whose anchor is a
fixed budget ("1 ms") divides the operation by that budget, "edit + 1 ms" adds
the budget to the anchor measured, and "name#anchor" is the anchor that the
benchmark `name` timed in turns with its operation ("name#x_passes": the anchor
whose passes the counter x_passes counts the operation in). Usage: bench_table.py [--quick] FILE...
"""
import json
import sys

MS, US = 1e-3, 1e-6

# (target, operation, benchmark, anchor, anchor benchmark or None, budget added to
# the anchor in seconds, limit)
ROWS = [
    (1, "Find next down, whole text, case on", "find.scan.down.case",
     "memmem, same bytes", "find.scan.memmem", 0, 2.0),
    (1, "Find next down, whole text, case off", "find.scan.down.nocase",
     "memmem, same bytes", "find.scan.memmem", 0, 3.0),
    (1, "Find next up, whole text, case on", "find.scan.up.case",
     "memmem, same bytes", "find.scan.memmem", 0, 3.0),
    (1, "Find next up, whole text, case off", "find.scan.up.nocase",
     "memmem, same bytes", "find.scan.memmem", 0, 3.0),
    (1, "Find next down, whole text, whole word", "find.scan.down.case.word/manual_time",
     "the same without, in turns", "find.scan.down.case.word/manual_time#anchor", 0, 1.10),
    (2, "Find next 1,000 characters down, case on", "find.near.down.case", "1 ms", None, MS, 1.0),
    (2, "Find next 1,000 characters down, case off", "find.near.down.nocase", "1 ms", None, MS, 1.0),
    (2, "Find next 1,000 characters up, case on", "find.near.up.case", "1 ms", None, MS, 1.0),
    (2, "Find next 1,000 characters up, case off", "find.near.up.nocase", "1 ms", None, MS, 1.0),
    (3, "Replace all, many lines, case on", "replace.lines.all.case",
     "per-line loop into a new vector", "replace.lines.loop", 0, 1.5),
    (3, "Replace all, many lines, case off", "replace.lines.all.nocase",
     "per-line loop into a new vector", "replace.lines.loop", 0, 1.5),
    (3, "Replace all, one long line, case on", "replace.longline.all.case",
     "one pass over the line", "replace.longline.loop", 0, 3.0),
    (3, "Replace all, one long line, case off", "replace.longline.all.nocase",
     "one pass over the line", "replace.longline.loop", 0, 3.0),
    (3, "Replace (one) in the large text", "replace.one", "the edit itself + 1 ms", "replace.one.edit", MS, 1.0),
    (4, "Goto line 9/10 down", "lines.goto", "0.1 ms", None, 0.1 * MS, 1.0),
    (4, "Idle tick after a selection change", "lines.idle.changed", "0.1 ms", None, 0.1 * MS, 1.0),
    (4, "Typing a range line (currentPos)", "lines.range.typed", "0.1 ms", None, 0.1 * MS, 1.0),
    (4, "Current-lines radio on (currentLine)", "lines.radio.current", "0.1 ms", None, 0.1 * MS, 1.0),
    (4, "Idle tick, nothing changed", "lines.idle.same", "1 us", None, US, 1.0),
    (5, "RemoveDirectoryW, alternated", "remove.service", "rm -rf, same tree", "remove.rm", 0, 1.0),
    (6, "Folder tree: fill 10,000 sub-folders", "Fill/subfolders:10000/manual_time",
     "readdir + a sub-folder probe per child", "Fill/subfolders:10000/manual_time#probe_passes", 0, 3.0),
    (6, "Folder tree: resync after 2 % added, 2 % removed", "ResynchroniseChanged/subfolders:10000/manual_time",
     "one readdir pass", "ResynchroniseChanged/subfolders:10000/manual_time#readdir_passes", 0, 2.0),
    (7, "Build find dialog, classic, caret at end", "dialog.build.find.classic", "5 ms", None, 5 * MS, 1.0),
    (7, "Build find dialog, extended, caret at end", "dialog.build.find.extended", "5 ms", None, 5 * MS, 1.0),
    (7, "Build standard file dialog", "dialog.build.stdfile", "5 ms", None, 5 * MS, 1.0),
    (7, "Build calendar", "dialog.build.calendar", "5 ms", None, 5 * MS, 1.0),
    (7, "Build directory list editor", "dialog.build.directories", "5 ms", None, 5 * MS, 1.0),
    (7, "Build options page with its frame", "dialog.build.options", "5 ms", None, 5 * MS, 1.0),
    (7, "Build and show login panel", "dialog.build.login", "5 ms", None, 5 * MS, 1.0),
    (7, "Render find dialog, classic", "dialog.render.find.classic", "1 ms", None, MS, 1.0),
    (7, "Render find dialog, extended", "dialog.render.find.extended", "1 ms", None, MS, 1.0),
    (7, "Render standard file dialog", "dialog.render.stdfile", "1 ms", None, MS, 1.0),
    (7, "Render calendar", "dialog.render.calendar", "1 ms", None, MS, 1.0),
    (7, "Render directory list editor", "dialog.render.directories", "1 ms", None, MS, 1.0),
    (7, "Render options page", "dialog.render.options", "1 ms", None, MS, 1.0),
    (8, "Peak resident size: load, build, find, replace, goto", "memory.peak",
     "one UTF-16 copy of the text", "memory.copy", 0, 1.5),
    (9, "100,000 delayed destructions, requested then run", "command.delayed",
     "new and delete of the same commands", "command.direct", 0, 3.0),
]

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medians(paths):
    found = {}
    for path in paths:
        with open(path) as file:
            for run in json.load(file).get("benchmarks", []):
                if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                    continue
                unit = run.get("time_unit", "ns")
                scale = 1.0 if unit == "bytes" else SECONDS[unit]
                found[run["run_name"]] = (run["real_time"] * scale, unit == "bytes")
                if "anchor" in run:  # the anchor timed in turns with the operation
                    found[run["run_name"] + "#anchor"] = (run["anchor"], False)
                for counter in (c for c in run if c.endswith("_passes") and run[c] > 0):
                    # the operation's time in passes of an anchor timed alongside
                    found[run["run_name"] + "#" + counter] = (run["real_time"] * scale / run[counter], False)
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
    data = medians([a for a in arguments if a != "--quick"])
    print("sizes: quick (small texts and trees)" if quick else "sizes: full (100 M characters, 1 M lines)")
    print("| target | operation | anchor | operation median | anchor median | ratio | limit | holds |")
    print("|---|---|---|---|---|---|---|---|")
    for target, operation, name, anchor, anchor_name, budget, limit in ROWS:
        if name not in data or (anchor_name and anchor_name not in data):
            print(f"| {target} | {operation} | {anchor} | missing | missing | - | {limit:g} | no |")
            continue
        value, in_bytes = data[name]
        base = (data[anchor_name][0] if anchor_name else 0) + budget
        ratio = value / base
        holds = ratio <= limit
        print(f"| {target} | {operation} | {anchor} | {shown(value, in_bytes)} | {shown(base, in_bytes)} "
              f"| {ratio:.3g} | {limit:g} | {'yes' if holds else 'no'} |")


if __name__ == "__main__":
    main(sys.argv[1:])
