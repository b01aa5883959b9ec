/*
 * Cuts a screen into rows at its line breaks and each row into UTF-8 characters, so that a range
 * of columns can be read back as text.
 */
#include "ScreenCells.h"

#include <sstream>

ScreenRow CellsOf(const std::string& row) {
    ScreenRow cells;
    for (char byte : row) {
        // A continuation byte (10xxxxxx) joins the cell before it; with no cell yet it opens one.
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80 && !cells.empty())
            cells.back() += byte;
        else
            cells.emplace_back(1, byte);
    }
    return cells;
}

std::vector<ScreenRow> ScreenCells(const std::string& screen) {
    std::vector<ScreenRow> rows;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(CellsOf(line));
    return rows;
}

std::string CellsText(const ScreenRow& row, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < row.size(); ++i)
        text += row[i];
    return text;
}
