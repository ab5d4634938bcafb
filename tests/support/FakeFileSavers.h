#pragma once

#include <string>

#include "Runtime/Core/Player/FileSaver.h"
#include "Runtime/Core/Utilities/Exception.h"

// A file saver whose writes fail as a full disk would; it has no file to read.
class FailingFileSaver : public Orvane::Platform::IFileSaver {
public:
    bool Exists() const override { return false; }
    std::string Read() const override { return {}; }
    void Write(const std::string&) override { throw Orvane::Platform::IOException("No space left on device"); }
};

// A file that is there but cannot be read; writes are kept.
class UnreadableFileSaver : public Orvane::Platform::IFileSaver {
public:
    bool Exists() const override { return true; }
    std::string Read() const override { throw Orvane::Platform::IOException("Permission denied"); }
    void Write(const std::string& text) override { written = text; }
    std::string written;
};

// Keeps the file's text in memory.
class MemoryFileSaver : public Orvane::Platform::IFileSaver {
public:
    bool Exists() const override { return !content.empty(); }
    std::string Read() const override { return content; }
    void Write(const std::string& text) override { content = text; }
    std::string content;
};
