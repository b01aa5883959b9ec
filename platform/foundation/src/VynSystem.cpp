/*
 * Reads environment variables and reports failed checks. Each failure becomes one line that goes
 * to stderr and is also kept in a process-wide list, which callers can inspect and clear;
 * execution then continues.
 */
#include "VynSystem.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Never destroyed, so that checks failing during static destruction still report.
std::vector<std::string>& reports() {
    static auto* const instance = new std::vector<std::string>;
    return *instance;
}

void appendWord(std::string& line, const char* word) {
    if (!word || !*word) return;
    if (!line.empty()) line += ' ';
    line += word;
}
} // namespace

const char* VynGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

void VynSysCheckFailure(const char* expression, const char* text1, const char* text2, const char* text3,
                        const char* sourcePath, int line) {
    std::string report;
    for (const char* word : {expression, text1, text2, text3, sourcePath})
        appendWord(report, word);
    report += ':' + std::to_string(line);
    std::fprintf(stderr, "%s\n", report.c_str());
    reports().push_back(report);
}

const std::vector<std::string>& VynSysCheckFailureReports() { return reports(); }

void VynSysCheckFailureClearReports() { reports().clear(); }
