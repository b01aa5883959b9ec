#pragma once
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Rows of parameterised tests that carry a `name`: it names the test and is what a
// failure prints of the row. A test file brings PrintTo in with
// `using NamedRows::PrintTo;` in the namespace of its rows.
namespace NamedRows {

struct RowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};

template <class Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

} // namespace NamedRows
