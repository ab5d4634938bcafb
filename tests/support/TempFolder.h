#pragma once

#include <string>

// A fresh folder for one test, removed with everything in it when the test ends. With
// `asPersistentData` it also becomes the engine's persistent data folder (and so holds the
// preferences file) until then; the preferences are reloaded on both ends.
class TempFolder {
public:
    explicit TempFolder(bool asPersistentData = true);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
    bool persistent;
};
