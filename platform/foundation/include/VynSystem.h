#pragma once
#include <string>
#include <vector>

/// The value of the environment variable `name`, or null when it is not set.
const char* VynGetEnv(const char* name);

/// Reports a failed internal check: one line on stderr, kept for tests to read.
void VynSysCheckFailure(const char* expression, const char* text1, const char* text2, const char* text3,
                        const char* sourcePath, int line);
const std::vector<std::string>& VynSysCheckFailureReports(); ///< the lines reported so far
void VynSysCheckFailureClearReports();                       ///< forgets them

/// Checks that a member exists; reports "ExpressionCheck:" with its name, the source
/// path and the line, then returns from the calling function (with `__VA_ARGS__`).
#define VynCheckMember(member, ...)                                                                          \
    do {                                                                                                     \
        if (!(member)) {                                                                                     \
            VynSysCheckFailure("ExpressionCheck:", #member, "", "", __FILE__, __LINE__);                     \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    } while (0)
