#pragma once

#include <string>

namespace Orvane::Platform {

class IFileSaver {
public:
    virtual ~IFileSaver() = default;
    virtual bool Exists() const = 0;
    // The whole text; throws `IOException` when the file cannot be read.
    virtual std::string Read() const = 0;
    // Replaces the file's text; throws `IOException` when it cannot be written.
    virtual void Write(const std::string& content) = 0;
};

// One text file: `fileName` in the folder `filePath`.
class FileSaver : public IFileSaver {
public:
    FileSaver(std::string fileName, std::string filePath);

    const std::string fileName;
    const std::string filePath;

    std::string FullPath() const;

    // False when there is no file name.
    bool Exists() const override;
    // UTF-8, or UTF-16 when a byte-order mark says so; a UTF-8 byte-order mark is dropped.
    std::string Read() const override;
    // Makes the folder and its parents, then writes the UTF-8 text without a byte-order mark. The
    // file is replaced whole or not at all, so a crash mid-write keeps the previous content.
    void Write(const std::string& content) override;
};

}  // namespace Orvane::Platform
