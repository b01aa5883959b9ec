#pragma once
#include <string>
#include <vector>

// A screen as the terminal shows it (GalleryTerminal::ShownScreen), cut into rows
// of cells: one UTF-8 character each, the screens tested holding no wide ones.
using ScreenRow = std::vector<std::string>;
std::vector<ScreenRow> ScreenCells(const std::string& screen);
ScreenRow CellsOf(const std::string& row);
// The cells [from, to) of `row` (those it has) as one text.
std::string CellsText(const ScreenRow& row, std::size_t from, std::size_t to);
