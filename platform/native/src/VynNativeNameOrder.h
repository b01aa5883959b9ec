#pragma once
#include <string_view>
#include <vector>

// `names` (none holding a zero byte) in byte order, as a shell lists a folder.
std::vector<std::string_view> VynSortedNames(const std::vector<std::string_view>& names);
