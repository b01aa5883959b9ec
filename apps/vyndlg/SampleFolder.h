#pragma once
#include <string>

// The gallery's own sample files, made in a fresh temporary folder for as long as
// the object lives, so that what the dialogs show of them is the same on every
// machine and in every run. The working directory is the temporary folder
// meanwhile, where the samples are the folder `Name()`.
class SampleFolder {
public:
    SampleFolder();
    ~SampleFolder();
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    static const char* Name() { return "samples"; }
    bool Made() const { return !_path.empty(); }

private:
    std::string _previous;
    std::string _path; // the temporary folder; empty when it could not be made
};
