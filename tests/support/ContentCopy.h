#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDeployment.h"

// A copy of the shipped content/ in a folder of the test's own, made the engine's data folder
// while it lives, so a test can replace or remove one designer file.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(SourcePath("content"), folder / "content", std::filesystem::copy_options::recursive);
        engine::Folders::SetDataPath(folder / "content");
    }
    ~ContentCopy() { engine::Folders::ResetForTests(); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // The file at `relative` under the copy ("missions/first_contact.json").
    std::string PathOf(const std::string& relative) const { return folder / ("content/" + relative); }
    void Replace(const std::string& relative, const std::string& text) const {
        ASSERT_TRUE(engine::AtomicWrite(PathOf(relative), text)) << relative;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(PathOf(relative)); }

private:
    TempFolder folder{false};
};
